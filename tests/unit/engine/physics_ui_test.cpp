// Colliders on UI objects: a box collider takes its object's laid-out rect, so a point cast
// at the world point of a touch finds what is drawn under it; canvases of a higher sort order
// win over lower ones.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Physics2D.h"
#include "ui_fixture.h"

namespace qm {
namespace {

class PhysicsUiTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Install(540, 960);
        physics = Physics2D::Of(*engine);  // the fixture installs the simulation systems
    }
    // What a touch at a screen point finds.
    std::string At(Vec2 screen) {
        const Vec3 world = render->camera().ScreenToWorldPoint({screen.x, screen.y, 100});
        RaycastHit2D hit = physics->Raycast(world.xy(), {0, 0});
        return hit ? hit.collider->object().name() : "";
    }
    Physics2D* physics = nullptr;
};

TEST_F(PhysicsUiTest, CollidersOnUiObjectsCoverTheirDrawnRectangles) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& slot = Node("Espacio_0", canvas, {0.5f, 0.5f}, {-200, 300}, {300, 300});
    slot.AddComponent<BoxCollider2D>();
    // Anchored and pivoted off centre, as cats sit in their slots.
    SceneObject& cat = Node("Gato_3", slot, {0.5f, 0.65f}, {0.5f, -50}, {200, 160});
    cat.AddComponent<BoxCollider2D>();
    Frames(1);

    const ScreenRect r = cat.GetComponent<RectTransform>()->screenRect();
    const ScreenRect s = slot.GetComponent<RectTransform>()->screenRect();
    ASSERT_GT(r.w, 50);
    struct Case {
        Vec2 screen;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {r.Center(), "Gato_3"},
        {{r.x + 2, r.y + 2}, "Gato_3"},
        {{r.x + r.w - 2, r.y + r.h - 2}, "Gato_3"},
        {{r.x - 3, r.y + r.h / 2}, "Espacio_0"},
        {{r.x + r.w / 2, r.y + r.h + 3}, "Espacio_0"},
        {{s.x - 3, s.y + 5}, ""},
        {{s.x + s.w + 3, s.y + s.h / 2}, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(At(k.screen), k.expected) << k.screen.x << "," << k.screen.y;

    // A rect resized by layout code takes its collider along at the next layout.
    cat.GetComponent<RectTransform>()->SetSizeDelta({100, 80});
    Frames(1);
    EXPECT_EQ(At({r.x + 2, r.y + 2}), "Espacio_0");
    EXPECT_EQ(At(cat.GetComponent<RectTransform>()->screenRect().Center()), "Gato_3");

    // An explicit size wins over the rect.
    cat.GetComponent<BoxCollider2D>()->setSize({10, 10});
    const ScreenRect small = cat.GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(At({small.x + 2, small.y + 2}), "Espacio_0");
}

TEST_F(PhysicsUiTest, ACanvasOfHigherSortOrderIsOnTopWhateverTheHierarchy) {
    SceneObject& popup = MakeCanvas();
    popup.setName("Popup");
    popup.GetComponent<Canvas>()->setSortOrder(5);
    Node("Panel", popup, {0.5f, 0.5f}, {0, 0}, {400, 400}).AddComponent<BoxCollider2D>();
    SceneObject& main = MakeCanvas();
    Node("Board", main, {0.5f, 0.5f}, {0, 0}, {800, 800}).AddComponent<BoxCollider2D>();
    Frames(1);
    EXPECT_EQ(At({270, 480}), "Panel");
    popup.GetComponent<Canvas>()->setSortOrder(-1);
    EXPECT_EQ(At({270, 480}), "Board");
}

}  // namespace
}  // namespace qm
