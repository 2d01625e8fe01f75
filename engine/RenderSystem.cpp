#include "engine/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "engine/Canvas.h"
#include "engine/FrameHash.h"
#include "engine/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/SpriteRenderer.h"

namespace qm {

namespace {
ScreenRect Intersect(ScreenRect a, ScreenRect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
uint64_t gLayouts = 0;  // of every render system, so no two layouts share a number
ScreenRect Snap(ScreenRect r) {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}
}  // namespace

RenderSystem::RenderSystem(RenderTarget& target) : target_(&target) {}
RenderSystem::RenderSystem(std::unique_ptr<RenderTarget> owned)
    : owned_(std::move(owned)), target_(owned_.get()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Of(Engine& engine) {
    return engine.GetSystem<RenderSystem>();
}

void RenderSystem::LayoutNode(SceneObject& o, Vec2 parentMin, Vec2 parentSize,
                              const Affine& parentToScreen) {
    if (!o.activeSelf() || o.destroyed()) return;
    RectTransform* rt = o.GetComponent<RectTransform>();
    // Nothing of this object or below it changed, and its parent's rectangle is where it was:
    // the last layout of the subtree stands.
    if (rt && !o.layoutDirty() && !o.descendantLayoutDirty() &&
        rt->LaidOutIn(parentMin, parentSize, parentToScreen))
        return;
    Vec2 min = parentMin, size = parentSize;
    Affine toScreen;
    std::vector<LayoutController*> controllers;
    if (rt) {
        rt->drawSpan().laidOut = layoutSerial_;
        rt->Layout(parentMin, parentSize, parentToScreen);
        for (auto& c : o.components())
            if (c->kinds() & kKindLayoutController && c->enabled())
                if (auto* lc = Component::As<LayoutController>(c.get())) controllers.push_back(lc);
        if (!controllers.empty()) {
            const Vec2 before = rt->sizeDelta();
            for (auto* lc : controllers) lc->ArrangeChildren(*rt);
            if (rt->sizeDelta() != before) rt->Layout(parentMin, parentSize, parentToScreen);
        }
        min = rt->rectMin();
        size = rt->size();
        toScreen = rt->localToScreen();
    } else {
        const Vec3 p = o.localPosition(), s = o.localScale();
        toScreen = parentToScreen * Affine::Translate(p.xy()) * Affine::Rotate(o.localRotation()) *
                   Affine::Scale({s.x, s.y});
        min = parentMin - p.xy();
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& child : o.children()) LayoutNode(*child, min, size, toScreen);
        bool again = false;
        for (auto* lc : controllers) again = lc->AfterChildren(*rt) || again;
        if (!again) break;
    }
    // A layout helper reads its children and settings, which change without marking it, so it
    // stays marked and runs every layout; the rest of its subtree is skipped where unchanged.
    // Inactive children keep their marks for when they come back.
    bool below = false;
    for (auto& child : o.children())
        if (child->activeSelf() && !child->destroyed() &&
            (child->layoutDirty() || child->descendantLayoutDirty()))
            below = true;
    if (controllers.empty())
        o.ClearLayoutDirty(below);
    else
        o.KeepLayoutDirty();
}

void RenderSystem::Collect(SceneObject& o, const Affine& parentToScreen, bool clipped,
                           ScreenRect clip) {
    if (!o.activeSelf() || o.destroyed()) return;
    RectTransform* rt = o.GetComponent<RectTransform>();
    const auto first = static_cast<uint32_t>(items_.size());
    const bool clippedIn = clipped;
    const ScreenRect clipIn = clip;
    if (rt) {
        // This layout left the subtree as it was (everything its items are made of marks the
        // object when it changes), and the previous draw list holds it under the same clip:
        // its items are those again.
        RectTransform::DrawSpan& span = rt->drawSpan();
        if (span.laidOut != layoutSerial_ && previousSerial_ != 0 &&
            span.collected == previousSerial_ && span.clipped == clipped &&
            (!clipped || span.clip == clip)) {
            const auto from = previous_.begin() + span.first;
            items_.insert(items_.end(), from, from + span.count);
            span.first = first;
            span.collected = layoutSerial_;
            return;
        }
    }
    Affine toScreen = parentToScreen;
    Vec2 min{}, size{};
    if (rt) {
        toScreen = rt->localToScreen();
        min = rt->rectMin();
        size = rt->size();
    } else {
        const Vec3 p = o.localPosition(), s = o.localScale();
        toScreen = parentToScreen * Affine::Translate(p.xy()) * Affine::Rotate(o.localRotation()) *
                   Affine::Scale({s.x, s.y});
    }
    const float pixelScale = std::sqrt(std::fabs(toScreen.Determinant()));
    for (auto& c : o.components()) {
        auto* g = Component::As<Graphic>(c.get());
        if (!g || !g->enabled() || g->destroyed()) continue;
        items_.push_back({g, g->handleIndex(), toScreen, min, size, pixelScale, clipped, clip});
    }
    if (rt && rt->clipChildren()) {
        const ScreenRect mine = Snap(rt->screenRect());
        clip = clipped ? Intersect(clip, mine) : mine;
        clipped = true;
    }
    for (auto& child : o.children()) Collect(*child, toScreen, clipped, clip);
    if (rt) {
        RectTransform::DrawSpan& span = rt->drawSpan();
        span.collected = layoutSerial_;
        span.first = first;
        span.count = static_cast<uint32_t>(items_.size()) - first;
        span.clipped = clippedIn;
        span.clip = clipIn;
    }
}

void RenderSystem::CollectWorld(SceneObject& o, const Affine& parentToScreen) {
    if (!o.activeSelf() || o.destroyed()) return;
    bool sprites = false;
    for (auto& c : o.components()) sprites = sprites || (c->kinds() & kKindSpriteRenderer);
    // A leaf without sprites needs no screen map.
    if (!sprites && o.children().empty()) return;
    const Vec3 p = o.localPosition(), sc = o.localScale();
    const Affine m = parentToScreen * Affine::Translate(p.xy()) *
                     Affine::Rotate(o.localRotation()) * Affine::Scale({sc.x, sc.y});
    for (auto& c : o.components()) {
        if (!sprites) break;
        auto* sr = Component::As<SpriteRenderer>(c.get());
        if (!sr || !sr->enabled() || sr->destroyed()) continue;
        const Vec2 size = sr->worldSize();
        const Vec2 pivot = sr->sprite() ? sr->sprite()->pivot : Vec2{0.5f, 0.5f};
        Affine toScreen = m;
        if (sr->flipX()) toScreen = m * Affine::Scale({-1, 1});
        world_.push_back({sr->sortingOrder(),
                          {sr,
                           sr->handleIndex(),
                           toScreen,
                           {-size.x * pivot.x, -size.y * pivot.y},
                           size,
                           std::sqrt(std::fabs(toScreen.Determinant())),
                           false,
                           {}}});
    }
    for (auto& child : o.children()) CollectWorld(*child, m);
}

void RenderSystem::Layout(Engine& engine) {
    int w = 0, h = 0;
    target_->OutputSize(w, h);
    camera_.SetScreenSize(w, h);
    std::vector<std::pair<int, SceneObject*>>& canvases = canvases_;
    canvases.clear();
    for (auto& root : engine.roots()) {
        if (!root->activeSelf() || root->destroyed()) continue;
        if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->enabled())
            canvases.push_back({canvas->sortOrder(), root.get()});
    }
    auto bySortOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(canvases.begin(), canvases.end(), bySortOrder))
        std::stable_sort(canvases.begin(), canvases.end(), bySortOrder);
    previousSerial_ = layoutSerial_;
    layoutSerial_ = ++gLayouts;
    previous_.swap(items_);
    items_.clear();
    // World sprites first (behind every canvas), by sorting order, then hierarchy order.
    world_.clear();
    const Affine worldToScreen = camera_.WorldToScreen();
    for (auto& root : engine.roots())
        if (!root->GetComponent<Canvas>()) CollectWorld(*root, worldToScreen);
    // Sorted already (one sorting order, as usual): the stable sort would keep it as it is.
    auto byOrder = [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; };
    if (!std::is_sorted(world_.begin(), world_.end(), byOrder))
        std::stable_sort(world_.begin(), world_.end(), byOrder);
    for (auto& w : world_) items_.push_back(w.item);

    const Vec2 refSize{Camera::kReferenceWidth, Camera::kReferenceHeight};
    const Vec2 refMin{-refSize.x / 2, -refSize.y / 2};
    const float s = 2 * camera_.orthographicSize() / Camera::kReferenceHeight;
    for (auto& [order, root] : canvases) {
        // The canvas sits on the camera's view: one reference unit = s world units.
        const Vec3 cam = camera_.position();
        root->setLocalPosition({cam.x, cam.y, root->localPosition().z});
        root->setLocalScale({s, s, 1});
        root->setLocalRotation(0);
        const Affine toScreen =
            camera_.WorldToScreen() * Affine::Translate(cam.xy()) * Affine::Scale({s, s});
        if (auto* rt = root->GetComponent<RectTransform>()) rt->SetCanvasRect(refSize, toScreen);
        for (auto& child : root->children()) LayoutNode(*child, refMin, refSize, toScreen);
        for (auto& c : root->components())
            if (auto* g = Component::As<Graphic>(c.get()); g && g->enabled())
                items_.push_back({g,
                                  g->handleIndex(),
                                  toScreen,
                                  refMin,
                                  refSize,
                                  std::sqrt(std::fabs(toScreen.Determinant())),
                                  false,
                                  {}});
        for (auto& child : root->children()) Collect(*child, toScreen, false, {});
    }
    FrameHash frame;
    frame.Add(static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h));
    frame.Add(background_);
    const ScreenRect& vp = camera_.viewport();
    frame.Add(Vec2{vp.x, vp.y});
    frame.Add(Vec2{vp.w, vp.h});
    frameKey_ = frame.value;
    hashed_ = false;
    laidOut_ = true;
}

void RenderSystem::Hash() const {
    if (hashed_) return;
    FrameHash hash;
    hash.value = frameKey_;
    for (DrawItem& it : items_) {
        const Graphic* g = it.graphic.get();
        if (!g) {
            it.key = 0;
            continue;
        }
        FrameHash item;
        item.Add(static_cast<uint64_t>(it.graphicIndex));
        const Affine& m = it.toScreen;
        for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) item.Add(f);
        item.Add(it.rectMin);
        item.Add(it.size);
        if (it.clipped) {
            item.Add(Vec2{it.clip.x, it.clip.y});
            item.Add(Vec2{it.clip.w, it.clip.h});
        }
        g->AddToHash(item);
        it.key = item.value;
        hash.Add(it.key);
    }
    hash_ = hash.value;
    hashed_ = true;
}

PixelBox RenderSystem::Screen() const {
    int w = 0, h = 0;
    target_->OutputSize(w, h);
    return {0, 0, w, h};
}

namespace {
PixelBox ClipBox(const DrawItem& it) {
    return {static_cast<int>(it.clip.x), static_cast<int>(it.clip.y),
            static_cast<int>(it.clip.x + it.clip.w), static_cast<int>(it.clip.y + it.clip.h)};
}
}  // namespace

namespace {
// What an item drew: its box within its clip and the screen, and, when its primitives are
// scattered, the boxes of its clusters (the primitives in each cell of a coarse grid) when
// they cover less than half of the box.
void Settle(std::vector<PixelBox>& pieces, const PixelBox& within, PixelBox& box,
            std::vector<PixelBox>& clusters) {
    box = box.Intersect(within);
    clusters.clear();
    if (pieces.size() < 2) return;
    constexpr int kCell = 160;
    std::unordered_map<uint64_t, PixelBox> cells;
    for (const PixelBox& p : pieces) {
        const PixelBox b = p.Intersect(within);
        if (b.empty()) continue;
        const uint64_t cell = static_cast<uint64_t>(static_cast<uint32_t>(b.x0 / kCell)) << 32 |
                              static_cast<uint32_t>(b.y0 / kCell);
        cells[cell].Add(b);
    }
    long long covered = 0;
    for (const auto& [cell, b] : cells) covered += b.area();
    if (cells.size() < 2 || covered * 2 >= box.area()) return;
    for (const auto& [cell, b] : cells) clusters.push_back(b);
    // The same primitives give the same clusters in the same order, whatever the map's order.
    std::sort(clusters.begin(), clusters.end(), [](const PixelBox& a, const PixelBox& b) {
        return std::tie(a.y0, a.x0, a.y1, a.x1) < std::tie(b.y0, b.x0, b.y1, b.x1);
    });
}

void AddClip(FrameHash& ops, const DrawItem& it) {
    if (!it.clipped) return;
    const PixelBox c = ClipBox(it);
    for (int v : {c.x0, c.y0, c.x1, c.y1}) ops.Add(static_cast<uint64_t>(static_cast<uint32_t>(v)));
}
}  // namespace

RenderSystem::Look RenderSystem::Measure(const DrawItem& it) {
    Graphic* g = it.graphic.get();
    if (!g) return {};
    PixelBox box;
    FrameHash ops;
    std::vector<PixelBox> pieces;
    DrawContext ctx{*target_,    target_->renderer(),
                    it.toScreen, it.rectMin,
                    it.size,     it.pixelScale,
                    &box,        true,
                    &ops,        &pieces};
    g->Draw(ctx);
    AddClip(ops, it);
    Look look{box, ops.value, {}};
    Settle(pieces, it.clipped ? ClipBox(it).Intersect(Screen()) : Screen(), look.box, look.pieces);
    return look;
}

void RenderSystem::Paint(const PixelBox& area, std::vector<Look>& looks, bool measure) {
    SDL_Renderer* r = target_->renderer();
    const SDL_Rect all{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderSetClipRect(r, &all);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const ScreenRect& vp = camera_.viewport();
    // The bars show only outside a canvas area of whole pixels that covers the region.
    const bool whole = vp.x == std::floor(vp.x) && vp.y == std::floor(vp.y) &&
                       vp.w == std::floor(vp.w) && vp.h == std::floor(vp.h);
    if (!whole || vp.x > area.x0 || vp.y > area.y0 || vp.x + vp.w < area.x1 ||
        vp.y + vp.h < area.y1) {
        SDL_SetRenderDrawColor(r, 0x14, 0x10, 0x1C, 0xFF);
        SDL_RenderFillRect(r, &all);
    }
    const SDL_FRect bg{vp.x, vp.y, vp.w, vp.h};
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(background_.r * 255),
                           static_cast<Uint8>(background_.g * 255),
                           static_cast<Uint8>(background_.b * 255), 0xFF);
    SDL_RenderFillRectF(r, &bg);
    const PixelBox screen = Screen();
    PixelBox current = area;
    std::vector<PixelBox> pieces;
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        if (!measure && !looks[i].box.Overlaps(area)) continue;
        PixelBox clip = area;
        if (it.clipped) {
            clip = clip.Intersect(ClipBox(it));
            if (clip.empty()) {
                if (measure) looks[i] = {};
                continue;
            }
        }
        if (!(clip == current)) {
            const SDL_Rect c{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
            SDL_RenderSetClipRect(r, &c);
            current = clip;
        }
        PixelBox touched;
        FrameHash ops;
        pieces.clear();
        DrawContext ctx{*target_,
                        r,
                        it.toScreen,
                        it.rectMin,
                        it.size,
                        it.pixelScale,
                        measure ? &touched : nullptr,
                        false,
                        measure ? &ops : nullptr,
                        measure ? &pieces : nullptr};
        if (Graphic* g = it.graphic.get()) g->Draw(ctx);
        if (measure) {
            AddClip(ops, it);
            looks[i].box = touched;
            looks[i].ops = ops.value;
            Settle(pieces, it.clipped ? ClipBox(it).Intersect(screen) : screen, looks[i].box,
                   looks[i].pieces);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void RenderSystem::Remember(const std::vector<Look>& looks, bool painted) {
    drawn_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i)
        drawn_[i] = {items_[i].key, items_[i].graphicIndex, looks[i]};
    drawnHash_ = hash_;
    drawnFrameKey_ = frameKey_;
    drawnValid_ = true;
    if (painted) ++drawnFrames_;
}

void RenderSystem::DrawFrame() {
    if (!target_->renderer()) return;
    // The pictures of a window's first run decode side by side, on the resources' decoding
    // threads, while the frame draws the ones it reaches first (Bitmap::StartDecodingIfNotKept;
    // a picture already decoded or kept, or a run without kept pixels, starts nothing). An
    // image that draws no picture now (faded out, clipped away, no particles) is left alone.
    for (const DrawItem& it : items_) {
        Graphic* g = it.graphic.get();  // nullptr: freed since the layout
        const Image* image = g ? Component::As<Image>(g) : nullptr;
        if (!image || (it.clipped && ClipBox(it).empty())) continue;
        if (Bitmap* picture = image->PictureDrawn(); picture && !picture->decoded())
            picture->StartDecodingIfNotKept();
    }
    Hash();
    target_->BeginDraw();
    std::vector<Look> looks(items_.size());
    const PixelBox screen = Screen();
    Paint(screen, looks, true);
    target_->EndDraw();
    redrawn_.assign(1, screen);
    Remember(looks, true);
}

bool RenderSystem::DrawChanges() {
    if (!target_->renderer()) return false;
    Hash();
    const bool frameKept = target_->BeginDraw();
    if (!incremental_ || !frameKept || !drawnValid_ || drawnFrameKey_ != frameKey_) {
        target_->EndDraw();
        DrawFrame();
        return true;
    }
    // Kept items by key and by graphic; a key or graphic seen twice is not matched at all.
    std::unordered_map<uint64_t, size_t> byKey;
    std::unordered_map<uint32_t, size_t> byGraphic;
    byKey.reserve(drawn_.size() * 2);
    byGraphic.reserve(drawn_.size() * 2);
    for (size_t j = 0; j < drawn_.size(); ++j) {
        if (auto [at, fresh] = byKey.emplace(drawn_[j].key, j); !fresh) at->second = SIZE_MAX;
        if (auto [at, fresh] = byGraphic.emplace(drawn_[j].graphic, j); !fresh)
            at->second = SIZE_MAX;
    }
    std::vector<Look> looks(items_.size());
    std::vector<char> kept(drawn_.size(), 0);
    std::vector<PixelBox> damage;
    auto damaged = [&damage](const Look& look) {
        if (look.pieces.empty())
            damage.push_back(look.box);
        else
            damage.insert(damage.end(), look.pieces.begin(), look.pieces.end());
    };
    size_t last = 0;
    bool inOrder = true, anyKept = false;
    auto keep = [&](size_t i, size_t j) {
        kept[j] = 1;
        looks[i] = drawn_[j].look;
        if (anyKept && j < last) inOrder = false;
        last = j;
        anyKept = true;
    };
    // Most items changed (a panel opening, a scroll): the whole frame, without measuring.
    size_t changed = 0;
    for (const DrawItem& it : items_) {
        auto at = byKey.find(it.key);
        changed += at == byKey.end() || at->second == SIZE_MAX;
    }
    if (changed * 2 > items_.size()) {
        target_->EndDraw();
        DrawFrame();
        return true;
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        auto at = byKey.find(items_[i].key);
        if (at != byKey.end() && at->second != SIZE_MAX && !kept[at->second]) {
            keep(i, at->second);
            continue;
        }
        // A new key: the same graphic drawing the very same primitives changes no pixel.
        looks[i] = Measure(items_[i]);
        const uint32_t graphic = items_[i].graphicIndex;
        auto same = byGraphic.find(graphic);
        if (same != byGraphic.end() && same->second != SIZE_MAX && !kept[same->second] &&
            drawn_[same->second].look.ops == looks[i].ops &&
            drawn_[same->second].look.box == looks[i].box) {
            keep(i, same->second);
            continue;
        }
        damaged(looks[i]);
    }
    for (size_t j = 0; j < drawn_.size(); ++j)
        if (!kept[j]) damaged(drawn_[j].look);
    // Items kept in another order cover one another differently wherever they overlap.
    if (!inOrder) {
        target_->EndDraw();
        DrawFrame();
        return true;
    }
    // Two boxes become their union where that costs little more than both (each box drawn
    // costs a pass over the items, worth this many pixels); overlapping pixels of boxes kept
    // apart are drawn twice, which gives the same pixels. While there are too many boxes, the
    // allowance grows, joining the nearest first.
    constexpr long long kBoxCost = 64 * 64;
    constexpr size_t kMostAreas = 48;
    const PixelBox screen = Screen();
    std::vector<PixelBox> areas;
    for (const PixelBox& d : damage)
        if (PixelBox b = d.Intersect(screen); !b.empty()) areas.push_back(b);
    for (long long allowance = kBoxCost;; allowance *= 4) {
        std::vector<PixelBox> joined;
        for (PixelBox b : areas) {
            for (bool merged = true; merged;) {
                merged = false;
                for (size_t k = 0; k < joined.size(); ++k) {
                    PixelBox u = b;
                    u.Add(joined[k]);
                    if (u.area() <= b.area() + joined[k].area() + allowance) {
                        b = u;
                        joined.erase(joined.begin() + static_cast<long>(k));
                        merged = true;
                        break;
                    }
                }
            }
            joined.push_back(b);
        }
        areas = std::move(joined);
        if (areas.size() <= kMostAreas) break;
    }
    long long area = 0;
    for (const PixelBox& a : areas) area += a.area();
    if (area * 10 > screen.area() * 6) {
        // Most of the screen changed: one whole frame is cheaper than its parts.
        target_->EndDraw();
        DrawFrame();
        return true;
    }
    for (const PixelBox& a : areas) Paint(a, looks, false);
    target_->EndDraw();
    redrawn_ = areas;
    Remember(looks, !areas.empty());
    return !areas.empty();
}

long long RenderSystem::lastRedrawnArea() const {
    long long area = 0;
    for (const PixelBox& b : redrawn_) area += b.area();
    return area;
}

bool RenderSystem::DrawIfChanged(Engine& engine) {
    Layout(engine);
    const bool invalid = target_->TakeInvalid();
    Hash();
    if (drawnValid_ && drawnHash_ == hash_ && !invalid) return false;
    if (invalid) {
        DrawFrame();
        return true;
    }
    return DrawChanges();
}

void RenderSystem::Render(Engine& engine) {
    if (target_->offscreen()) {
        // Drawn when read; laid out now so hit tests and scripts see this frame.
        Layout(engine);
        return;
    }
    if (DrawIfChanged(engine)) {
        target_->AddDrawn(redrawn_);
        target_->Present();
    }
}

void RenderSystem::EndFrame(Engine& engine) {
    target_->SweepTextures();
}

Picture RenderSystem::Capture(Engine& engine) {
    if (target_->offscreen()) {
        DrawIfChanged(engine);
        return target_->ReadPixels();
    }
    // A window keeps its frame in a texture, read once it is brought up to date; without one
    // the back buffer holds no frame after a flip, so the frame is drawn again to be read.
    const bool drew = DrawIfChanged(engine);
    const bool kept = target_->keepsFrame();
    if (!kept && !drew) DrawFrame();
    Picture p = target_->ReadPixels();
    if (drew || !kept) {
        target_->AddDrawn(redrawn_);
        target_->Present();
    }
    return p;
}

std::vector<Graphic*> RenderSystem::RaycastAll(Vec2 screen) const {
    std::vector<Graphic*> hits;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (it->toScreen.Determinant() == 0) continue;
        const Vec2 l = it->toScreen.Inverse().Apply(screen);
        if (l.x >= it->rectMin.x && l.y >= it->rectMin.y && l.x < it->rectMin.x + it->size.x &&
            l.y < it->rectMin.y + it->size.y)
            hits.push_back(g);
    }
    return hits;
}

}  // namespace qm
