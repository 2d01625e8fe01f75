/*
 * Assembles UI objects by creating a child through the parent's engine and attaching components to
 * it. Object builders return the new object and component builders the component they added, so
 * callers can configure either further. Sprite lookups go through the engine's Resources, and an
 * empty result is passed on to the image as it is.
 */
#include "scenes/SceneKit.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace qm::kit {

SceneObject& Ui(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = parent.engine().CreateObject(std::move(name), &parent);
    o.AddComponent<RectTransform>().Place(anchor, position, size);
    return o;
}

SceneObject& Fill(SceneObject& parent, std::string name, float inset) {
    SceneObject& o = parent.engine().CreateObject(std::move(name), &parent);
    o.AddComponent<RectTransform>().Stretch(inset);
    return o;
}

Image& AddImage(SceneObject& object, Color color, std::optional<Sprite> sprite) {
    Image& image = object.AddComponent<Image>();
    image.setColor(color);
    image.setSprite(std::move(sprite));
    return image;
}

Image& AddFrame(SceneObject& object, std::string_view sprite, int border, float scale) {
    // A missing sprite does not stop the build: the object still gets a white, sliced Image, only
    // without art.
    Image& image = AddImage(object, Color::White(), LoadSprite(object.engine(), sprite));
    image.setType(ImageType::Sliced);
    image.setSliceBorder(border, scale);
    return image;
}

Text& AddText(SceneObject& object, std::string text, int size, Color color, TextAnchor alignment,
              bool bold) {
    Text& t = object.AddComponent<Text>();
    t.setText(std::move(text));
    t.setFontSize(size);
    t.setColor(color);
    t.setAlignment(alignment);
    t.setBold(bold);
    // Long text is not wrapped to the rectangle; a caller that needs wrapping turns it on through
    // the returned Text.
    t.setWrap(false);
    return t;
}

Button& AddButton(SceneObject& object) {
    return object.AddComponent<Button>();
}

std::optional<Sprite> LoadSprite(Engine& engine, std::string_view path) {
    Resources* resources = Resources::Of(engine);
    // An engine without Resources gives the same empty result as missing art, so callers handle
    // one case.
    if (!resources) return std::nullopt;
    return resources->LoadSprite(path);
}

std::optional<Sprite> SheetSprite(Engine& engine, std::string_view sheet, int index) {
    Resources* resources = Resources::Of(engine);
    if (!resources) return std::nullopt;
    return resources->LoadSheetSprite(sheet, index);
}

}  // namespace qm::kit
