/*
 * Keeps a chosen index within a list of texts and builds the pop-up for picking one out of scene
 * objects made on each opening. A click toggles Show and Hide; an option's button closes the list
 * and passes its index to setValue, which notifies. The caption is not written by the setters but
 * follows on the next Update. The list and its blocker hang under the topmost ancestor, so Hide
 * has to destroy them explicitly.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace qm {

// With no options the upper bound would be -1, below the lower one, which std::clamp does not
// allow; hence the early 0.
int Dropdown::Clamp(int v) const {
    if (options_.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // A shorter list can move the value without notifying: 4 becomes 2 when three options remain.
    value_ = Clamp(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
}

void Dropdown::setValue(int v) {
    const int old = value_;
    value_ = Clamp(v);
    // Compared after clamping: with three options and value 2, setValue(9) stays at 2 and calls no
    // handler.
    if (value_ != old)
        onValueChanged_.Invoke(
            [this](auto&& call) { engine().GuardCall(this, "onValueChanged", call); }, value_);
}

void Dropdown::Update() {
    Selectable::Update();
    if (Text* t = caption_.get())
        t->setText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!interactable()) return;
    if (expanded())
        Hide();
    else
        Show();
}

// The list is no child of the dropdown, so it would stay on screen if this did not close it.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Show() {
    Hide();
    SceneObject* root = &object();
    while (root->parent()) root = root->parent();
    auto* rt = GetComponent<RectTransform>();
    // The pop-up needs a rectangle to measure and an ancestor to hang from; without either,
    // nothing opens.
    if (!rt || root == &object()) return;
    Engine& e = engine();

    // A full-canvas blocker behind the list: a press anywhere else closes it.
    SceneObject& blocker = e.CreateObject("Blocker", root);
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().setColor({0, 0, 0, 0.25f});
    blocker.AddComponent<Button>().onClick().AddListener([this] { Hide(); });
    blocker_ = &blocker;

    // The list goes just below the dropdown, in the canvas's space.
    const Vec2 size = rt->size();
    // Bottom centre of the dropdown, taken through world space into the root's, so nesting in
    // between doesn't matter.
    const Vec3 top = root->InverseTransformPoint(
        object().TransformPoint(Vec3{rt->rectMin().x + size.x / 2, rt->rectMin().y, 0}));
    const float itemH = size.y;
    // The open list carries its dropdown's name, so scripts reach an option as
    // "<dropdown>/Option_<i>" wherever the dropdown itself sits.
    SceneObject& list = e.CreateObject(object().name(), root);
    auto& lrt = list.AddComponent<RectTransform>();
    // The extra 16 is padding: three options 40 high give 136, with items placed at -8, -48 and
    // -88.
    lrt.Place({0.5f, 0.5f}, {}, {size.x, itemH * static_cast<float>(options_.size()) + 16});
    const float listH = itemH * static_cast<float>(options_.size()) + 16;
    // With top.y at -100 and a height of 136, the list would end at -240, which must not pass the
    // canvas's lower edge.
    if (top.y - 4 - listH >= -Camera::kReferenceHeight / 2) {
        lrt.SetPivot({0.5f, 1});
        lrt.SetAnchoredPosition({top.x, top.y - 4});
    } else {
        // No room below: open upwards from the dropdown's top edge.
        const Vec3 above = root->InverseTransformPoint(object().TransformPoint(
            Vec3{rt->rectMin().x + size.x / 2, rt->rectMin().y + size.y, 0}));
        lrt.SetPivot({0.5f, 0});
        lrt.SetAnchoredPosition({above.x, above.y + 4});
    }
    auto& listImage = list.AddComponent<Image>();
    if (auto* img = GetComponent<Image>()) {
        listImage.setSprite(img->sprite());
        listImage.setType(img->type());
        listImage.setSliceBorder(img->sliceBorder(), img->sliceScale());
        listImage.setColor(img->color());
    }
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject& item = e.CreateObject("Option_" + std::to_string(i), &list);
        item.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -8 - itemH * i},
                                                 {size.x - 16, itemH});
        auto& img = item.AddComponent<Image>();
        img.setSprite(listImage.sprite());
        img.setType(listImage.type());
        img.setSliceBorder(listImage.sliceBorder(), listImage.sliceScale());
        img.setColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.8f, 0.95f, 1}
                                                   : Color{1, 1, 1, 0.01f});
        const int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick().AddListener([this, index] {
            // Closed before notifying, so a handler that opens the list again finds it still open
            // afterwards.
            Hide();
            setValue(index);
        });
        SceneObject& label = e.CreateObject("Item Label", &item);
        label.AddComponent<RectTransform>().Stretch(12);
        auto& t = label.AddComponent<Text>();
        t.setText(options_[i]);
        if (Text* c = caption_.get()) {
            t.setFontSize(c->fontSize());
            t.setColor(c->color());
            t.setAlignment(c->alignment());
        }
    }
    list_ = &list;
}

// Harmless when nothing is open; resetting the handles makes expanded() false at once.
void Dropdown::Hide() {
    if (SceneObject* l = list_.get(); l && !l->destroyed()) engine().Destroy(l);
    if (SceneObject* b = blocker_.get(); b && !b->destroyed()) engine().Destroy(b);
    list_.reset();
    blocker_.reset();
}

}  // namespace qm
