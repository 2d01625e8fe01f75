// Rect transforms under several window sizes, letterboxing, grid placement and column count,
// screen <-> world conversion.

#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "ui_fixture.h"

namespace qm {
namespace {

using test::UiTest;

// One window size and the area the 1080 x 1920 canvas takes in it, scaled by the smaller of w /
// 1080 and h / 1920.
struct WindowCase {
    int w, h;
    ScreenRect viewport;  // expected letterboxed canvas area
};

// At 1920 x 1080 the scale is 1080 / 1920 = 0.5625, so the width is 1080 * 0.5625 = 607.5 and each
// bar (1920 - 607.5) / 2 = 656.25, cut to 656. At 1000 x 1000 the bar is 218.75, cut to 218, not
// rounded up; the width keeps its fraction.
const WindowCase kWindows[] = {
    {1080, 1920, {0, 0, 1080, 1920}},
    {540, 960, {0, 0, 540, 960}},
    {1920, 1080, {656, 0, 607.5f, 1080}},  // wide: bars left and right
    {720, 1600, {0, 160, 720, 1280}},      // tall: bars above and below
    {1000, 1000, {218, 0, 562.5f, 1000}}   // whole-pixel bars,
};

// A rectangle in reference units (origin top left of the canvas, y down) for checking.
struct RectCase {
    const char* what;
    // These have y up: `position` leads from the anchor to the pivot, and `sizeDelta` is added to
    // the span between the anchors. Only `expected` has y down.
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    ScreenRect expected;
};

// Bottom right: the pivot lands at (1080 - 30, 1920 - 40) = (1050, 1880), and the rectangle
// reaches 300 left and 60 up from it, to (750, 1820). Stretched: the span is the whole canvas, so
// the size is 1080 - 100 by 1920 - 200. Pivot off centre: its bottom left corner is at y 960 - 100
// = 860, its top at 760.
const RectCase kRects[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20, 100, 50}},
    {"bottom right, pivot at its corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {-30, 40},
     {300, 60},
     {750, 1820, 300, 60}},
    {"stretched with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     {50, 100, 980, 1720}},
    {"top bar stretched across",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -10},
     {-40, 150},
     {20, 10, 1040, 150}},
    {"pivot off centre moved up",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 100},
     {100, 100},
     {540, 760, 100, 100}},
};

class LayoutTableTest : public UiTest, public ::testing::WithParamInterface<WindowCase> {};

// Puts all the rectangles under one canvas, lays them out in a single frame and compares each with
// its reference rectangle moved and scaled into the viewport.
TEST_P(LayoutTableTest, AnchorsAndPivotsScaleWithTheLetterboxedCanvas) {
    const WindowCase wc = GetParam();
    Install(wc.w, wc.h);
    SceneObject& canvas = MakeCanvas();
    std::vector<RectTransform*> rts;
    for (const RectCase& rc : kRects) {
        auto& rt = engine->CreateObject(rc.what, &canvas).AddComponent<RectTransform>();
        rt.SetAnchors(rc.anchorMin, rc.anchorMax);
        rt.SetPivot(rc.pivot);
        rt.SetAnchoredPosition(rc.position);
        rt.SetSizeDelta(rc.sizeDelta);
        rts.push_back(&rt);
    }
    Frames(1);
    const ScreenRect vp = render->camera().viewport();
    EXPECT_NEAR(vp.x, wc.viewport.x, 0.01f);
    EXPECT_NEAR(vp.y, wc.viewport.y, 0.01f);
    EXPECT_NEAR(vp.w, wc.viewport.w, 0.01f);
    EXPECT_NEAR(vp.h, wc.viewport.h, 0.01f);
    // Pixels per reference unit. At 1920 x 1080 it is 0.5625, so the centred case starts at x =
    // 656 + 440 * 0.5625 = 903.5 and is 112.5 wide.
    const float k = vp.h / 1920;
    for (size_t i = 0; i < rts.size(); ++i) {
        SCOPED_TRACE(kRects[i].what);
        const ScreenRect r = rts[i]->screenRect(), e = kRects[i].expected;
        EXPECT_NEAR(r.x, vp.x + e.x * k, 0.05f);
        EXPECT_NEAR(r.y, vp.y + e.y * k, 0.05f);
        EXPECT_NEAR(r.w, e.w * k, 0.05f);
        EXPECT_NEAR(r.h, e.h * k, 0.05f);
    }
}

// Names each case by its size, such as 1920x1080; the sizes must stay distinct, as gtest refuses
// duplicate test names.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutTableTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

// A game class made from an engine kind is that kind and each of its bases to the engine's
// lookups, and no other kind; a class of the game's own is found as itself and its bases.
class Marco final : public Image {};
class Nota final : public Component {};
class Apunte : public Component {};
class ApunteLargo final : public Apunte {};

TEST_F(UiTest, AComponentIsFoundAsTheKindsOfItsClassAndItsBasesOnly) {
    SceneObject& o = engine->CreateObject("o");
    struct Case {
        const char* what;
        Component& component;
        uint32_t kinds;
    };
    // The components all go on one object, so each mask must come from the component's own class
    // and not from its neighbours.
    const Case cases[] = {
        {"a rectangle", o.AddComponent<RectTransform>(), kKindRectTransform},
        {"an image", o.AddComponent<Image>(), kKindImage | kKindGraphic},
        {"a game class made from an image", o.AddComponent<Marco>(), kKindImage | kKindGraphic},
        {"a text", o.AddComponent<Text>(), kKindText | kKindGraphic},
        {"a canvas", o.AddComponent<Canvas>(), kKindCanvas},
        {"a grid, a layout helper", o.AddComponent<GridLayout>(), kKindLayoutController},
        {"a button", o.AddComponent<Button>(), 0},
    };
    // Compares whole masks, so a surplus kind fails as well as a missing one.
    for (const Case& c : cases) EXPECT_EQ(c.component.kinds(), c.kinds) << c.what;
    SceneObject& p = engine->CreateObject("p");
    Marco& marco = p.AddComponent<Marco>();
    EXPECT_EQ(p.GetComponent<Graphic>(), &marco);
    EXPECT_EQ(p.GetComponent<Image>(), &marco);
    EXPECT_EQ(p.GetComponent<Text>(), nullptr);
    EXPECT_EQ(p.GetComponent<LayoutController>(), nullptr);
    EXPECT_EQ(p.GetComponent<Nota>(), nullptr);
    SceneObject& q = engine->CreateObject("q");
    // Added first, so the lookups below have to pass over a component of another class before they
    // reach theirs.
    q.AddComponent<Button>();
    ApunteLargo& largo = q.AddComponent<ApunteLargo>();
    Nota& nota = q.AddComponent<Nota>();
    EXPECT_EQ(q.GetComponent<Nota>(), &nota);
    EXPECT_EQ(q.GetComponent<ApunteLargo>(), &largo);
    EXPECT_EQ(q.GetComponent<Apunte>(), &largo);
    EXPECT_EQ(q.GetComponentsInChildren<Nota>(), std::vector<Nota*>{&nota});
}

// The canvas area spans x from 656 to 1263.5 here, so 960 lies in it while 100 and 1800 lie in the
// bars.
TEST_F(UiTest, LetterboxBarsStayOutsideTheCanvas) {
    Install(1920, 1080);
    SceneObject& canvas = MakeCanvas();
    auto& bg = canvas.AddComponent<Image>();
    bg.setColor({1, 0, 0, 1});
    Frames(1);
    Picture p = render->Capture(*engine);
    ASSERT_EQ(p.width, 1920);
    EXPECT_EQ(p.At(960, 540), 0xFF0000u);
    EXPECT_NE(p.At(100, 540), 0xFF0000u);   // bar on the left
    EXPECT_NE(p.At(1800, 540), 0xFF0000u);  // and on the right
}

// At the default size one reference unit is one pixel, so the rectangles can be compared exactly.
// Cells step by 100 + 10 across and 50 + 20 down from the padding at (5, 7).
TEST_F(UiTest, GridPlacesCellsRowByRowAndFollowsAColumnCountChange) {
    Install();
    SceneObject& canvas = MakeCanvas();
    SceneObject& grid = Node("Grid", canvas, {0, 1}, {0, 0}, {1080, 600});
    auto& layout = grid.AddComponent<GridLayout>();
    layout.setCellSize({100, 50});
    layout.setSpacing({10, 20});
    layout.setPadding({5, 0, 7, 0});
    layout.setFixedColumnCount(2);
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) {
        SceneObject& c = engine->CreateObject("Cell" + std::to_string(i), &grid);
        c.AddComponent<RectTransform>();
        cells.push_back(&c);
    }
    cells[1]->SetActive(false);  // inactive children take no cell
    Frames(1);
    auto at = [&](int i) { return cells[i]->GetComponent<RectTransform>()->screenRect(); };
    EXPECT_EQ(at(0), (ScreenRect{5, 7, 100, 50}));
    // Cell 1 is inactive, so cell 2 takes the second place, at 5 + 110 = 115, and cell 3 opens the
    // next row at 7 + 70 = 77.
    EXPECT_EQ(at(2), (ScreenRect{115, 7, 100, 50}));
    EXPECT_EQ(at(3), (ScreenRect{5, 77, 100, 50}));
    EXPECT_EQ(at(4), (ScreenRect{115, 77, 100, 50}));
    // The grid is laid out again every frame; frames that move no cell leave what places the
    // cells as it was (their colliders are kept), and a move says so.
    const uint64_t placed = cells[4]->worldPlacementStamp();
    Frames(2);
    EXPECT_EQ(cells[4]->worldPlacementStamp(), placed);

    layout.setFixedColumnCount(3);
    Frames(1);
    EXPECT_GT(cells[4]->worldPlacementStamp(), placed);
    EXPECT_EQ(layout.columnCount(), 3);
    // Cells 0, 2 and 3 now fill the first row, which puts cell 3 at 5 + 2 * 110 = 225 and cell 4
    // at the start of the second.
    EXPECT_EQ(at(3), (ScreenRect{225, 7, 100, 50}));
    EXPECT_EQ(at(4), (ScreenRect{5, 77, 100, 50}));

    // The 10 is added because the last column needs no gap after it; 1085 / 110 = 9.86 is cut to
    // 9.
    layout.setFixedColumnCount(0);  // as many as fit: (1080 - 5 + 10) / 110 = 9
    Frames(1);
    EXPECT_EQ(layout.columnCount(), 9);
}

// The strip is built with width 0, so the width measured below comes wholly from the fitting. It
// counts the columns in use, not the 50 allowed.
TEST_F(UiTest, AStripGrowsToTheColumnsItsCellsFill) {
    Install();
    SceneObject& canvas = MakeCanvas();
    SceneObject& strip = Node("Strip", canvas, {0, 1}, {0, 0}, {0, 120});
    auto& layout = strip.AddComponent<GridLayout>();
    layout.setCellSize({100, 100});
    layout.setSpacing({10, 0});
    layout.setPadding({5, 7, 10, 10});
    layout.setFixedColumnCount(50);  // far more than there are cells: one row
    layout.setFitWidth(true);
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 4; ++i) {
        SceneObject& c = engine->CreateObject("Cell" + std::to_string(i), &strip);
        c.AddComponent<RectTransform>();
        cells.push_back(&c);
    }
    cells[2]->SetActive(false);
    Frames(1);
    auto* rt = strip.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->size().x, 5 + 3 * 100 + 2 * 10 + 7) << "three cells, no gap after them";
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->screenRect(),
              (ScreenRect{225, 10, 100, 100}));
    for (SceneObject* c : cells) c->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(rt->size().x, 12) << "only the padding is left";
}

// Needs only a Camera. In the letterboxed windows (0, 0) lies in a bar, so the conversion must
// carry on outside the viewport instead of clamping; z must come back as well.
TEST_F(UiTest, ScreenAndWorldRoundTripAtEverySize) {
    for (const WindowCase& wc : kWindows) {
        Camera cam;
        cam.SetScreenSize(wc.w, wc.h);
        for (Vec3 s : {Vec3{0, 0, 100}, Vec3{wc.w * 0.3f, wc.h * 0.8f, 5},
                       Vec3{static_cast<float>(wc.w), static_cast<float>(wc.h), 0}}) {
            const Vec3 w = cam.ScreenToWorldPoint(s);
            const Vec3 back = cam.WorldToScreenPoint(w);
            EXPECT_NEAR(back.x, s.x, 1e-3f);
            EXPECT_NEAR(back.y, s.y, 1e-3f);
            EXPECT_NEAR(back.z, s.z, 1e-4f);
        }
        // Ten world units fill the canvas height; the centre is the origin.
        const Vec3 top = cam.ScreenToWorldPoint({cam.viewport().Center().x, cam.viewport().y, 0});
        // The origin is the centre of the viewport, not of the window: at 1000 x 1000 the cut bar
        // puts it at 218 + 281.25 = 499.25, not 500.
        EXPECT_NEAR(top.x, 0, 1e-4f);
        EXPECT_NEAR(top.y, 5, 1e-4f);
    }
}

TEST_F(UiTest, UiObjectsHaveWorldPositionsOnTheCameraView) {
    Install(540, 960);
    SceneObject& canvas = MakeCanvas();
    SceneObject& corner = Node("Corner", canvas, {1, 1}, {0, 0}, {10, 10});
    SceneObject& middle = Node("Middle", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Frames(1);
    EXPECT_NEAR(middle.position().x, 0, 1e-4f);
    EXPECT_NEAR(middle.position().y, 0, 1e-4f);
    // An object's position is its pivot, here the canvas's top right corner. Half the height is 5
    // units, so half the width is 5 * 1080 / 1920 = 2.8125.
    EXPECT_NEAR(corner.position().x, 5.0f * 1080 / 1920, 1e-4f);
    EXPECT_NEAR(corner.position().y, 5, 1e-4f);
    // The world position maps back onto where it is drawn.
    const Vec3 s = render->camera().WorldToScreenPoint(corner.position());
    EXPECT_NEAR(s.x, 540, 1e-2f);
    EXPECT_NEAR(s.y, 0, 1e-2f);
}

TEST_F(UiTest, AMoveByGameCodeSurvivesTheNextLayout) {
    Install();
    SceneObject& canvas = MakeCanvas();
    SceneObject& piece = Node("Piece", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Frames(1);
    piece.setPosition({1, 2, 0});
    // The second frame shows that the move was taken over for good and is not undone by a later
    // layout.
    Frames(2);
    EXPECT_NEAR(piece.position().x, 1, 1e-4f);
    EXPECT_NEAR(piece.position().y, 2, 1e-4f);
    // 1920 pixels show 10 units, so one unit right is 192 pixels right of the centre at 540.
    EXPECT_NEAR(piece.GetComponent<RectTransform>()->screenRect().Center().x, 540 + 192, 0.01f);
}

TEST_F(UiTest, AMoveBeforeTheFirstLayoutWinsOverThePlaceItWasBuiltAt) {
    Install();
    SceneObject& canvas = MakeCanvas();
    // Built in place and hidden, as pop-ups are; shown and moved by game code later.
    SceneObject& box = Node("Box", canvas, {0.5f, 0.5f}, {0, 300}, {100, 100});
    box.SetActive(false);
    // The counterpart to `box`: built and hidden the same way but never moved, it shows that the
    // built place is not lost while waiting for a first layout.
    SceneObject& kept = Node("Kept", canvas, {0.5f, 0.5f}, {0, 300}, {100, 100});
    kept.SetActive(false);
    Frames(1);
    box.SetActive(true);
    // The order matters here: the move comes after the object is shown but before any layout has
    // placed it.
    box.setPosition({-2, 1, 0});
    kept.SetActive(true);
    Frames(2);
    EXPECT_NEAR(box.position().x, -2, 1e-4f);
    EXPECT_NEAR(box.position().y, 1, 1e-4f);
    // 300 reference units up at 192 per world unit is 1.5625.
    EXPECT_NEAR(kept.position().y, 300 * 10.0f / 1920, 1e-4f) << "not moved: where it was built";
}

// Setting an unchanged value must cost no layout, yet it must not be skipped when a move in the
// same frame has left the object elsewhere.
TEST_F(UiTest, ASetterKeepingItsValueWinsOverAMoveAndOtherwiseMarksNothing) {
    Install();
    SceneObject& canvas = MakeCanvas();
    SceneObject& cell = Node("Cell", canvas, {0, 0}, {100, 200}, {50, 50});
    auto* rt = cell.GetComponent<RectTransform>();
    struct Case {
        const char* what;
        bool moveFirst;  // game code moves the cell in the same frame, before the setter
        Vec2 set;
        bool marked;
        Vec2 expected;  // anchored position after the next layout
    };
    const Case cases[] = {
        {"the same place, not moved", false, {100, 200}, false, {100, 200}},
        {"the same place after a move: the setter wins", true, {100, 200}, true, {100, 200}},
        {"a new place", false, {120, 200}, true, {120, 200}},
    };
    for (const Case& c : cases) {
        // Puts the cell back, since an earlier case may have left it at another place; the frame
        // after it clears the mark.
        rt->SetAnchoredPosition({100, 200});
        Frames(1);
        // A mark left over from the reset would make the check of `marked` below meaningless, so
        // the case stops here.
        ASSERT_FALSE(cell.layoutDirty()) << c.what;
        if (c.moveFirst) cell.setLocalPosition(cell.localPosition() + Vec3{30, 0, 0});
        // These are the anchors the cell already has, so in the first case this call must leave no
        // mark either.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition(c.set);
        EXPECT_EQ(cell.layoutDirty(), c.marked) << c.what;
        Frames(1);
        // Read after a layout, so a move that had won over the setter would show up as a shifted
        // x.
        EXPECT_EQ(rt->anchoredPosition(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace qm
