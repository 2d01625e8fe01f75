#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (min, max; fractions of
// the parent's rectangle), pivot (the fraction of its own rectangle its position refers to),
// anchored position (of the pivot from the anchor reference point), size delta (added to the
// span of the anchors: with both anchors at one point it is the size) and, from the scene
// object, scale and rotation. Units are canvas reference units (the canvas is 1080 x 1920),
// y up.
//
// Layout writes the object's local position (its pivot relative to its parent's pivot). The
// transform stays authoritative: when game code moves the object (its local or world
// position), the next layout keeps the move and derives the anchored position from it. The
// setters below win over such a move made in the same frame.

#include <cstdint>

#include "engine/Affine.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace qm {

class SceneObject;

class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 point) { SetAnchors(point, point); }
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    // With both anchors at one point the size is the size delta.
    void SetSize(Vec2 size) { SetSizeDelta(size); }
    // Fills the parent's rectangle, inset by `inset` on every side.
    void Stretch(float inset = 0);
    // One call for the common case: anchors and pivot at `anchor`, position and size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // Children are drawn (and hit) only inside this rectangle.
    bool clipChildren() const { return clipChildren_; }
    void setClipChildren(bool clip);

    // --- results of the last layout ---
    // Size in this object's own units.
    Vec2 size() const { return size_; }
    // The rectangle's bottom-left corner relative to the pivot (= -size * pivot).
    Vec2 rectMin() const { return {-size_.x * pivot_.x, -size_.y * pivot_.y}; }
    // This object's local space (origin at the pivot, y up) onto the screen.
    const Affine& localToScreen() const { return toScreen_; }
    // Axis-aligned bounds on the screen (pixels, y down).
    ScreenRect screenRect() const;
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen_.Inverse().Apply(screen); }
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    bool laidOut() const { return laidOut_; }
    // Whether the last layout placed this rectangle in the same parent rectangle through the
    // same screen map (so, with nothing of its own changed, it would come out the same).
    bool LaidOutIn(Vec2 parentMin, Vec2 parentSize, const Affine& parentToScreen) const {
        return laidOut_ && parentMin == inMin_ && parentSize == inSize_ &&
               parentToScreen == inToScreen_;
    }

    // Layout step (called by the render system): places this rectangle inside its parent's
    // rectangle (bottom-left corner `parentMin` and `parentSize`, in the parent's local space)
    // and computes the screen map through `parentToScreen`.
    void Layout(Vec2 parentMin, Vec2 parentSize, const Affine& parentToScreen);
    // Layout step of a canvas root: its fixed reference rectangle, centred on its position.
    void SetCanvasRect(Vec2 size, const Affine& toScreen);

    // Kept by the render system: the layout that last placed this rectangle, and where the draw
    // items of this object's subtree sit in the draw list of the layout that last collected
    // them, with the clip they were collected under. Layouts are numbered across the process,
    // so a span written by another render system never passes for one's own.
    struct DrawSpan {
        uint64_t laidOut = 0;
        uint64_t collected = 0;
        uint32_t first = 0, count = 0;
        bool clipped = false;
        ScreenRect clip{};
    };
    DrawSpan& drawSpan() { return drawSpan_; }

private:
    void Changed();
    bool Unmoved() const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{}, sizeDelta_{100, 100};
    bool clipChildren_ = false;
    bool explicitPosition_ = false;
    Vec3 explicitLocal_{};  // the object's local position when the rectangle was set in code
    bool laidOut_ = false;
    Vec3 written_{};
    const SceneObject* writtenParent_ = nullptr;
    Vec2 size_{100, 100};
    Affine toScreen_{};
    Vec2 inMin_{}, inSize_{};
    Affine inToScreen_{};
    DrawSpan drawSpan_;
};

template <>
struct ComponentKind<RectTransform> {
    static constexpr uint32_t bit = kKindRectTransform;
};

}  // namespace qm
