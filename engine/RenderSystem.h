#pragma once
// Lays out the canvases and draws the frame. Draw order is hierarchy order (a parent before
// its children, later siblings on top) within a canvas, canvases by sort order. A frame is
// drawn only when something that decides its look changed since the last drawn frame (a hash
// of every drawn rectangle, sprite, colour and text), so an idle game does no drawing work.
// On an off-screen target (headless) the frame is drawn when it is read (Capture), which
// gives the same pixels as drawing it every frame.
//
// The target keeps the last drawn frame, and a frame is drawn again only where it changed:
// every drawn item has a key (a hash of everything that decides its pixels) and the box of
// pixels it touched when last drawn. Items whose key is new, and items that are gone, mark
// their boxes (old and new) as damaged; the damaged boxes are filled with the background and
// every item that overlaps them is drawn again, clipped to them. Every primitive gives the
// same pixels clipped as unclipped (copies are 1:1 from textures of the drawn size, fills are
// whole pixels), so the kept frame is always the frame a whole redraw gives. A change of the
// order of kept items, of the output size or background, or damage over most of the screen
// draws the whole frame.

#include <memory>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Picture.h"
#include "engine/PixelBox.h"
#include "engine/RenderTarget.h"

struct SDL_Rect;

namespace qm {

class Graphic;
class RectTransform;

struct DrawItem {
    Handle<Graphic> graphic;
    uint32_t graphicIndex = 0;  // the graphic's handle slot: which graphic, even once it is gone
    Affine toScreen;
    Vec2 rectMin, size;
    float pixelScale = 1;
    bool clipped = false;
    ScreenRect clip;   // whole pixels
    uint64_t key = 0;  // everything that decides this item's pixels
};

class RenderSystem final : public EngineSystem {
public:
    // Draws into `target` (not owned: the window, which outlives engines).
    explicit RenderSystem(RenderTarget& target);
    // Draws into a target it owns (headless runs, tests).
    explicit RenderSystem(std::unique_ptr<RenderTarget> owned);
    ~RenderSystem() override;
    static RenderSystem* Of(Engine& engine);

    Camera& camera() { return camera_; }
    RenderTarget& target() { return *target_; }
    // Colour of the canvas area behind everything; the bars outside it are darker.
    void setBackground(Color c) { background_ = c; }

    void Render(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // Lays out every canvas of `engine` and rebuilds the draw list now.
    void Layout(Engine& engine);
    // Draws the whole current draw list into the target (whether or not anything changed).
    void DrawFrame();
    // Draws the current draw list where it differs from the last drawn frame (all of it when
    // incremental drawing is off or the kept frame is gone). Returns whether it drew anything.
    bool DrawChanges();
    // Lays out, then draws when something changed since the last drawn frame. Returns whether
    // it drew.
    bool DrawIfChanged(Engine& engine);
    // Whether frames are drawn only where they changed (on by default; off draws every
    // changed frame whole, the reference the incremental frames are compared with).
    void setIncremental(bool on) { incremental_ = on; }
    // The boxes the last drawn frame filled and drew again (the whole screen for a whole
    // frame), and their total area.
    const std::vector<PixelBox>& lastRedrawn() const { return redrawn_; }
    long long lastRedrawnArea() const;
    // The current frame as RGB pixels (laid out and drawn first when needed).
    Picture Capture(Engine& engine);

    // Raycast targets under a screen point, topmost first (from the last layout).
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;
    const std::vector<DrawItem>& drawList() const {
        Hash();
        return items_;
    }
    uint64_t frameHash() const {
        Hash();
        return hash_;
    }
    // Frames actually drawn so far (whole or in part).
    int drawnFrames() const { return drawnFrames_; }
    bool laidOut() const { return laidOut_; }

private:
    void LayoutNode(SceneObject& o, Vec2 parentMin, Vec2 parentSize, const Affine& parentToScreen);
    void Collect(SceneObject& o, const Affine& parentToScreen, bool clipped, ScreenRect clip);
    // The world sprites of `o`'s subtree (outside the canvases) into world_.
    void CollectWorld(SceneObject& o, const Affine& parentToScreen);
    // Finds every item's key and the frame's hash, once per layout, when something first needs
    // them (drawing, a reader): a headless frame that nobody draws never hashes. A graphic
    // freed since the layout drew nothing and is left out of the hash.
    void Hash() const;
    // What an item drew: its box, and the sum of its primitives (with its clip), which equal
    // items with another key (a transform moved by less than a pixel) still share.
    struct Look {
        PixelBox box;
        uint64_t ops = 0;
        // For an item of scattered primitives (particles), the boxes of its clusters: where a
        // change damages the frame, instead of the whole box (empty: the box).
        std::vector<PixelBox> pieces;
    };
    struct Drawn {
        uint64_t key;
        uint32_t graphic;
        Look look;
    };
    // Fills `area` with the background and draws the items that overlap it, clipped to it;
    // with `measure`, every item's look is found while drawing (a whole frame) into `looks`.
    void Paint(const PixelBox& area, std::vector<Look>& looks, bool measure);
    Look Measure(const DrawItem& item);
    PixelBox Screen() const;
    void Remember(const std::vector<Look>& looks, bool painted);

    std::unique_ptr<RenderTarget> owned_;
    RenderTarget* target_;
    Camera camera_;
    Color background_{0.91f, 0.87f, 0.97f, 1};
    mutable std::vector<DrawItem> items_;  // keys found by Hash
    // The draw list of the previous layout, whose spans an unchanged subtree copies; the number
    // of this layout and of the previous one (RectTransform::DrawSpan).
    std::vector<DrawItem> previous_;
    // Kept between layouts so a layout allocates nothing: the world sprites with their sorting
    // order, and the canvases with their sort order.
    struct WorldItem {
        int order;
        DrawItem item;
    };
    std::vector<WorldItem> world_;
    std::vector<std::pair<int, SceneObject*>> canvases_;
    uint64_t layoutSerial_ = 0;
    uint64_t previousSerial_ = 0;
    mutable uint64_t hash_ = 0;
    mutable bool hashed_ = false;
    uint64_t frameKey_ = 0;  // output size, background, viewport
    uint64_t drawnHash_ = 0;
    uint64_t drawnFrameKey_ = 0;
    std::vector<Drawn> drawn_;
    std::vector<PixelBox> redrawn_;
    bool incremental_ = true;
    bool drawnValid_ = false;
    bool laidOut_ = false;
    int drawnFrames_ = 0;
};

}  // namespace qm
