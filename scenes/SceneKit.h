#pragma once
// Small builders for scene data: UI objects with a rectangle, images, texts and buttons.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

namespace qm {

class Button;
class Image;
class RectTransform;

namespace kit {

// A UI object under `parent` with a rectangle placed at `anchor` (pivot there too).
SceneObject& Ui(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A UI object filling its parent, inset on every side.
SceneObject& Fill(SceneObject& parent, std::string name, float inset = 0);

Image& AddImage(SceneObject& object, Color color, std::optional<Sprite> sprite = std::nullopt);
// A 9-sliced frame from a packaged sprite (border in the sprite's pixels, drawn `scale` times).
Image& AddFrame(SceneObject& object, std::string_view sprite, int border, float scale = 1);
Text& AddText(SceneObject& object, std::string text, int size, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
Button& AddButton(SceneObject& object);

// A packaged sprite by path, or nothing when the art is not there.
std::optional<Sprite> LoadSprite(Engine& engine, std::string_view path);
// Sprite `index` of a sheet, or nothing.
std::optional<Sprite> SheetSprite(Engine& engine, std::string_view sheet, int index);

// The palette of the castle screen.
namespace colors {
constexpr Color kInk{0.24f, 0.16f, 0.38f, 1};
constexpr Color kCream{1.0f, 0.98f, 0.93f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr Color kBar{0.36f, 0.25f, 0.56f, 0.92f};
constexpr Color kPill{0.18f, 0.12f, 0.30f, 0.85f};
constexpr Color kButton{1.0f, 0.62f, 0.30f, 1};
constexpr Color kButtonDark{0.58f, 0.44f, 0.86f, 1};
}  // namespace colors

}  // namespace kit
}  // namespace qm
