#pragma once
// The settings panel's content: the sound and music switches with their labels, the review and
// privacy-policy buttons, the language label with its dropdown, the credits line and the save
// backup (scenes/CastleSaves.h).

namespace qm {

class SceneObject;
class UIManager;

namespace castle {

// The six languages in the dropdown, each named in its own script, in language-index order.
constexpr const char* kNombresIdiomas[] = {"English", "Español", "Português",
                                           "العربية", "Русский", "日本語"};

// Fills `contenido`, the settings panel's content area, and wires the switch pictures into `ui`.
void BuildSettings(SceneObject& contenido, UIManager& ui);

}  // namespace castle
}  // namespace qm
