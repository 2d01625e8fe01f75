#pragma once
// The castle editor of scene 1: its manager, the category pictures kept for the whole run,
// and the overlay (title bar with the close button, the category tabs, the scrolling item
// list and the colour picker) that the castle shows while it is being restyled; and the
// templates of a list entry, a palette colour and a delete entry.

namespace qm {

class Engine;
class EspaciosManager;
class SceneObject;
class UIManager;

namespace castle {

constexpr const char* kPrefabEditorItem = "Prefabs/EditorItem";
constexpr const char* kPrefabPaletteColor = "Prefabs/PaletteColor";
constexpr const char* kPrefabDeleteColor = "Prefabs/DeleteColor";

void RegisterEditorTemplates(Engine& engine);
// Builds the editor over everything under `canvas` except the confirmation message and the
// particle effects, and wires it to `ui` and the slot layout `espacios`.
void BuildCastleEditor(SceneObject& canvas, UIManager& ui, EspaciosManager& espacios);

}  // namespace castle
}  // namespace qm
