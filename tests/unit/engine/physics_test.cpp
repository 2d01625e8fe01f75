// The 2D physics world: point and ray casts, overlap queries, bounds, trigger contacts after
// the step, bouncing and launched bodies.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnimatorSystem.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/ParticleEffectSystem.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runner.h"
#include "engine/SceneObject.h"
#include "engine/SimulationSystems.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// Builds small scenes of colliders and bodies and checks what the physics world answers and
// reports. Queries such as Raycast and bounds are asked straight after a change, with no step
// between, so they must follow the objects by themselves. Contacts and motion need steps, which
// come either from Frames, at 60 frames a second with fixed steps of 0.02 s, or from calling
// Simulate directly for an exact number of steps. Scenes made in Load hand out pointers to their
// objects, which the tests then follow.
class PhysicsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        physics = Physics2D::Of(*engine);  // the fixture installs the simulation systems
    }
    // Makes a collider with no rigid body of its own. The position is set in world terms even
    // under a parent, while the size is in the object's own units and grows with its scale.
    SceneObject& Box(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = engine->CreateObject(name, parent);
        o.setPosition({at.x, at.y, 0});
        o.AddComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    // A direction of zero makes the ray a point cast. An empty name means nothing was hit, so an
    // object used with this needs a name.
    std::string HitName(Vec2 point) {
        RaycastHit2D hit = physics->Raycast(point, {0, 0});
        return hit ? hit.collider->object().name() : "";
    }
    Physics2D* physics = nullptr;
};

// Enabling, disabling and deactivating must each count at the very next query, without a step.
TEST_F(PhysicsTest, PointCastFindsTheColliderOfAUiObjectUnderThePointOnly) {
    // A canvas scaled so that one reference pixel is 10/1920 world units, as the UI maps onto
    // the camera; the cat is 200 x 200 pixels at pixel (300, 400) of the canvas.
    SceneObject& canvas = engine->CreateObject("Canvas");
    const float px = 10.0f / 1920.0f;
    canvas.setLocalScale({px, px, 1});
    SceneObject& cat = engine->CreateObject("Gato_3(Clone)", &canvas);
    cat.setLocalPosition({300, 400, 0});
    cat.AddComponent<BoxCollider2D>().setSize({200, 200});
    // The cat's centre in world units: 300 * 10 / 1920 = 1.5625 and 400 * 10 / 1920, about 2.083.
    // The box reaches 100 pixels from it, so 95 is inside and 105 and 120 are outside.
    const Vec2 c{300 * px, 400 * px};

    struct Case {
        Vec2 point;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {c, "Gato_3(Clone)"},
        {c + Vec2{95 * px, -95 * px}, "Gato_3(Clone)"},
        {c + Vec2{105 * px, 0}, ""},
        {c + Vec2{0, -120 * px}, ""},
        {{0, 0}, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(HitName(k.point), k.expected) << k.point.x << "," << k.point.y;

    // The dragged cat's own collider is switched off: the point finds nothing there.
    cat.GetComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(HitName(c), "");
    cat.GetComponent<BoxCollider2D>()->setEnabled(true);
    EXPECT_EQ(HitName(c), "Gato_3(Clone)");
    cat.SetActive(false);
    EXPECT_EQ(HitName(c), "");
}

TEST_F(PhysicsTest, PointCastFollowsAnObjectMovedByItsTransform) {
    SceneObject& box = Box("Box", {0, 0}, {1, 1});
    EXPECT_EQ(HitName({0, 0}), "Box");
    box.setPosition({3, 0, 0});
    EXPECT_EQ(HitName({0, 0}), "");
    // The box now spans 2.5 to 3.5; doubled in scale below, it spans 2 to 4 and takes in 3.9.
    EXPECT_EQ(HitName({3.4f, 0.4f}), "Box");
    box.setLocalScale({2, 2, 1});
    EXPECT_EQ(HitName({3.9f, 0}), "Box");
}

// A collider's shape is brought in line only when something that places it changed: a change
// to the object, to any ancestor or to the collider itself must still move it.
TEST_F(PhysicsTest, PointCastFollowsEveryChangeThatPlacesTheCollider) {
    // After the change, the box must be found at hit and no longer at miss. Both points are
    // needed: a shape left behind fails the first, one that is too large fails the second.
    struct Case {
        const char* name;
        std::function<void(SceneObject& top, SceneObject& mid, SceneObject& box)> change;
        Vec2 hit, miss;
    };
    const std::vector<Case> cases = {
        {"own position",
         [](auto&, auto&, auto& b) {
             b.setLocalPosition({5, 0, 0});
         },
         {5, 0},
         {0, 0}},
        {"parent position",
         [](auto&, auto& m, auto&) {
             m.setLocalPosition({0, 4, 0});
         },
         {0, 4},
         {0, 0}},
        {"grandparent scale",
         [](auto& t, auto&, auto&) {
             // Half the box's width is 0.5, times 4 is 2, so 1.8 is inside and 2.2 outside.
             t.setLocalScale({4, 4, 1});
         },
         {1.8f, 0},
         {2.2f, 0}},
        {"grandparent rotation",
         [](auto& t, auto&, auto& b) {
             b.setLocalPosition({3, 0, 0});
             // A quarter turn counterclockwise takes the box from (3, 0) to (0, 3), though its own
             // local position stays the same.
             t.setLocalRotation(90);
         },
         {0, 3},
         {3, 0}},
        {"new parent",
         [this](auto&, auto&, auto& b) {
             SceneObject& away = engine->CreateObject("Away");
             away.setLocalPosition({-6, 0, 0});
             // SetParent keeps the local position, here (0, 0), so the box jumps to its new
             // parent's place.
             b.SetParent(&away);
         },
         {-6, 0},
         {0, 0}},
        {"collider size",
         [](auto&, auto&, auto& b) {
             // The argument's type is deduced, so the template keyword is needed for this call to
             // parse. The new half sizes are 3 and 0.5: 2.5 across is inside, 0.8 up is outside.
             b.template GetComponent<BoxCollider2D>()->setSize({6, 1});
         },
         {2.5f, 0},
         {0, 0.8f}},
        {"collider offset",
         [](auto&, auto&, auto& b) {
             b.template GetComponent<BoxCollider2D>()->setOffset({0, -3});
         },
         {0, -3},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& top = engine->CreateObject("Top");
        SceneObject& mid = engine->CreateObject("Mid", &top);
        SceneObject& box = Box("Box", {0, 0}, {1, 1}, &mid);
        // This cast also brings the shape in line before the change. Without it the first query
        // would come after the change and could not show a stale shape.
        ASSERT_EQ(HitName({0, 0}), "Box");
        c.change(top, mid, box);
        EXPECT_EQ(HitName(c.hit), "Box");
        EXPECT_EQ(HitName(c.miss), "");
        engine->Destroy(&top);
        // The box is named as well as its top object because the new-parent case has moved it out
        // from under Top. Left at the origin, a box would answer the next case's miss point.
        engine->Destroy(&box);
        engine->Frame(0.02);
    }
}

// The query picks by drawing order: a child over its parent, a later sibling over an earlier one.
// At (0.8, 0.8) the point is outside the cat, which reaches 0.5, but inside the slot, which
// reaches 1.
TEST_F(PhysicsTest, OverlappingCollidersUnderAPointGiveTheOneDrawnOnTop) {
    SceneObject& slot = Box("Slot", {0, 0}, {2, 2});
    Box("Cat", {0, 0}, {1, 1}, &slot);  // child of the slot, drawn over it
    Box("Later", {3, 0}, {1, 1});
    Box("Latest", {3, 0}, {1, 1});  // later sibling, drawn over "Later"
    EXPECT_EQ(HitName({0, 0}), "Cat");
    EXPECT_EQ(HitName({0.8f, 0.8f}), "Slot");
    EXPECT_EQ(HitName({3, 0}), "Latest");
    EXPECT_EQ(physics->OverlapPointAll({3, 0}).size(), 2u);
}

TEST_F(PhysicsTest, RayWithDirectionHitsTheNearestCollider) {
    Box("Near", {3, 0}, {1, 1});
    Box("Far", {6, 0}, {1, 1});
    RaycastHit2D hit = physics->Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name(), "Near");
    // The distance is in world units, from 0 to the near face at 3 - 0.5, and does not depend on
    // the direction's length of 2. The normal points back towards the ray's start.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4);
    EXPECT_FALSE(physics->Raycast({0, 0}, {0, 1}));
    // A reach of 2 ends before the face at 2.5.
    EXPECT_FALSE(physics->Raycast({0, 0}, {1, 0}, 2.0f));
}

// Range is measured to a collider's nearest point, not its centre. Outside's nearest corner is
// (2.5, 2.5), about 3.5 away. Triggers count, while Off lies at the very centre and is left out
// because it is disabled.
TEST_F(PhysicsTest, OverlapCircleReturnsEveryColliderInRangeAndNothingElse) {
    Box("A", {1, 0}, {0.5f, 0.5f});
    Box("B", {0, -2.6f}, {1, 1});  // its top edge at -2.1, inside a radius of 2.2
    SceneObject& c = engine->CreateObject("C");
    c.setPosition({-1, 1, 0});
    c.AddComponent<CircleCollider2D>().setRadius(0.3f);
    c.GetComponent<CircleCollider2D>()->setTrigger(true);
    Box("Outside", {3, 3}, {1, 1});
    Box("Off", {0, 0}, {1, 1}).GetComponent<BoxCollider2D>()->setEnabled(false);

    std::vector<std::string> names;
    for (Collider2D* hit : physics->OverlapCircleAll({0, 0}, 2.2f))
        names.push_back(hit->object().name());
    // The comparison includes the order, which is the order the objects were created in.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(physics->OverlapCircleAll({10, 10}, 1.0f).empty());
}

TEST_F(PhysicsTest, BoundsGiveCentreAndExtentsOfTheWorldShape) {
    SceneObject& box = Box("Box", {2, 1}, {2, 1});
    box.setLocalScale({2, 1, 1});
    box.GetComponent<BoxCollider2D>()->setOffset({0.5f, 0});
    Bounds2D b = box.GetComponent<BoxCollider2D>()->bounds();
    // The offset is scaled with the object: 2 + 0.5 * 2 = 3. Extents are half sizes, so a width of
    // 2 at scale 2 gives 2.
    EXPECT_NEAR(b.center.x, 3.0f, 1e-5);
    EXPECT_NEAR(b.center.y, 1.0f, 1e-5);
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-5);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5);
    EXPECT_TRUE(b.Contains({5.0f, 1.5f}));  // edges included
    EXPECT_FALSE(b.Contains({5.01f, 1.0f}));

    box.setLocalRotation(90);
    // b is a copy taken before the turn, so the bounds are asked for again. A quarter turn swaps
    // the two extents.
    b = box.GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4);

    SceneObject& ball = engine->CreateObject("Ball");
    ball.setPosition({-1, -1, 0});
    ball.setLocalScale({1, 3, 1});
    ball.AddComponent<CircleCollider2D>().setRadius(0.5f);
    b = ball.GetComponent<CircleCollider2D>()->bounds();
    // A circle stays a circle under uneven scale and takes the larger factor: 0.5 * 3 = 1.5 on
    // both axes.
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5);
    EXPECT_NEAR(b.extents.y, 1.5f, 1e-5);
}

// Counts trigger contacts and notes when they arrive.
class TriggerLog : public Component {
public:
    void FixedUpdate() override { ++fixedUpdates; }
    // Names are kept rather than pointers, so the lists stay readable whatever becomes of the
    // other object. The step count and height are overwritten by each enter, so they describe the
    // latest one.
    void OnTriggerEnter2D(Collider2D& other) override {
        enters.push_back(other.object().name());
        fixedUpdatesAtEnter = fixedUpdates;
        yAtEnter = object().position().y;
    }
    void OnTriggerExit2D(Collider2D& other) override { exits.push_back(other.object().name()); }
    std::vector<std::string> enters, exits;
    int fixedUpdates = 0;
    // -1 means no contact yet, which a count of zero steps could not tell apart.
    int fixedUpdatesAtEnter = -1;
    float yAtEnter = 0;
};

// A long frame must not drop steps to catch up, or game time and physics would drift apart.
TEST_F(PhysicsTest, AHeadlessFrameRunsEveryFixedStepItCovers) {
    SceneObject* counter = nullptr;
    Load([&](Engine& e) {
        counter = &e.CreateObject("Counter");
        counter->AddComponent<TriggerLog>();
    });
    auto* log = counter->GetComponent<TriggerLog>();
    Frames(1);  // frame 0 runs at game time 0
    // Counting from here leaves out whatever the first frame ran.
    const int before = log->fixedUpdates;
    engine->Frame(1.0);  // fifty steps of 0.02 s in one frame, as --speed 60 makes
    EXPECT_EQ(log->fixedUpdates - before, 50);
}

// Both objects carry a log because each side of a contact is told about the other. One enter and
// one exit on each side shows that staying inside is not reported again.
TEST_F(PhysicsTest, FallingTriggerBodyEnteringAZoneIsReportedOnceAfterTheStep) {
    SceneObject* item = nullptr;
    SceneObject* zone = nullptr;
    Load([&](Engine& e) {
        zone = &e.CreateObject("Despawn");
        zone->setPosition({0, -3, 0});
        auto& area = zone->AddComponent<BoxCollider2D>();
        area.setSize({10, 1});
        area.setTrigger(true);
        zone->AddComponent<TriggerLog>();

        item = &e.CreateObject("Coin");
        item->setPosition({0, 0, 0});
        item->AddComponent<Rigidbody2D>();
        auto& shape = item->AddComponent<CircleCollider2D>();
        shape.setRadius(0.25f);
        shape.setTrigger(true);
        item->AddComponent<TriggerLog>();
    });
    auto* itemLog = item->GetComponent<TriggerLog>();
    auto* zoneLog = zone->GetComponent<TriggerLog>();

    Frames(30);  // half a second: 1.2 units down, still above the zone's top at -2.5
    EXPECT_TRUE(itemLog->enters.empty());
    Frames(150);  // falls into the zone and on through it
    EXPECT_EQ(itemLog->enters, std::vector<std::string>{"Despawn"});
    EXPECT_EQ(zoneLog->enters, std::vector<std::string>{"Coin"});
    EXPECT_EQ(itemLog->exits, std::vector<std::string>{"Despawn"});
    EXPECT_EQ(zoneLog->exits, std::vector<std::string>{"Coin"});
    // Delivered after the step that moved it in: the body is already inside, and the step's
    // FixedUpdate ran before.
    EXPECT_LE(itemLog->yAtEnter, -2.5f + 0.25f);
    EXPECT_GE(itemLog->yAtEnter, -2.5f + 0.25f - 0.5f);
    EXPECT_GT(itemLog->fixedUpdatesAtEnter, 0);
}

// Neither object is moved by forces here, so the contact has to come from the moves alone, and the
// exit from switching the collider off.
TEST_F(PhysicsTest, KinematicBodyMovedIntoAStaticZoneAndDisabledWithinItReportEnterAndExit) {
    SceneObject& zone = Box("Zone", {0, -2}, {4, 1});
    zone.GetComponent<BoxCollider2D>()->setTrigger(true);
    auto& zoneLog = zone.AddComponent<TriggerLog>();
    SceneObject& cat = engine->CreateObject("Cat");
    auto& rb = cat.AddComponent<Rigidbody2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    auto& box = cat.AddComponent<BoxCollider2D>();
    box.setSize({0.5f, 0.5f});

    for (int i = 0; i < 20; ++i) {
        // MovePosition sets a target that the following step carries out, so each move needs its
        // own Simulate. Twenty moves of 0.1 end at -2, in the middle of the zone.
        rb.MovePosition(rb.position() + Vec2{0, -0.1f});
        physics->Simulate(*engine, 0.02);
    }
    EXPECT_NEAR(cat.position().y, -2.0f, 1e-3);
    EXPECT_EQ(zoneLog.enters, std::vector<std::string>{"Cat"});
    EXPECT_TRUE(zoneLog.exits.empty());
    box.setEnabled(false);
    // The exit is reported by the next step after the collider is switched off, even though
    // nothing moved.
    physics->Simulate(*engine, 0.02);
    EXPECT_EQ(zoneLog.exits, std::vector<std::string>{"Cat"});
    EXPECT_EQ(zoneLog.enters.size(), 1u);
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheBodyAndBothObjectsHearItsContacts) {
    SceneObject& coin = Box("Coin", {2, 0}, {0.5f, 0.5f});
    coin.GetComponent<BoxCollider2D>()->setTrigger(true);
    auto& coinLog = coin.AddComponent<TriggerLog>();
    SceneObject& cat = engine->CreateObject("Cat");
    auto& rb = cat.AddComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    auto& catLog = cat.AddComponent<TriggerLog>();
    SceneObject& hitbox = Box("Hitbox", {0, 0}, {0.5f, 0.5f}, &cat);
    // Replaces the world position given to Box with one relative to the cat, so that the hitbox
    // sits half a unit to its right.
    hitbox.setLocalPosition({0.5f, 0, 0});
    auto& hitboxLog = hitbox.AddComponent<TriggerLog>();
    EXPECT_EQ(hitbox.GetComponent<BoxCollider2D>()->attachedRigidbody(), &rb);

    rb.setVelocity({3, 0});
    for (int i = 0; i < 20; ++i) physics->Simulate(*engine, 0.02);  // 1.2 units to the right
    // 0.5 + 3 units a second * 0.4 s = 1.7. The hitbox then reaches 1.95, past the coin's near
    // edge at 1.75.
    EXPECT_NEAR(hitbox.position().x, 1.7f, 1e-3);
    // The coin is told the object that holds the collider, not the one that holds the body, while
    // below both of those hear of the coin.
    EXPECT_EQ(coinLog.enters, std::vector<std::string>{"Hitbox"});
    EXPECT_EQ(hitboxLog.enters, std::vector<std::string>{"Coin"});
    EXPECT_EQ(catLog.enters, std::vector<std::string>{"Coin"});
    // The coin begins at 1.75, so only the hitbox covers this point.
    EXPECT_EQ(physics->OverlapPoint({1.7f, 0}), hitbox.GetComponent<BoxCollider2D>());
}

// Falls at a fixed speed through its rigid body, as a falling pick-up does.
class Faller : public Component {
public:
    // Each step aims 4 * 0.02 = 0.08 below where the body is now, so an unfinished move would show
    // up as lost speed.
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->position() +
                         Vec2{0, -4.0f * static_cast<float>(time().fixedDeltaTime)});
    }
};

TEST_F(PhysicsTest, MovePositionEveryStepMovesAtExactlyThatSpeedWhateverTheBodyType) {
    const std::vector<RigidbodyType2D> types = {RigidbodyType2D::Dynamic,
                                                RigidbodyType2D::Kinematic};
    std::vector<SceneObject*> items;
    Load([&](Engine& e) {
        for (size_t i = 0; i < types.size(); ++i) {
            SceneObject& item = e.CreateObject("Item" + std::to_string(i));
            item.setPosition({static_cast<float>(i) * 2, 3, 0});
            // Triggers pass through each other, so no collision can disturb the fall.
            item.AddComponent<CircleCollider2D>().setTrigger(true);
            item.AddComponent<Rigidbody2D>().setBodyType(types[i]);
            item.AddComponent<Faller>();
            items.push_back(&item);
        }
    });
    Frames(61);  // one second of fixed steps (the first frame has no time)
    for (SceneObject* item : items) {
        EXPECT_NEAR(item->position().y, 3.0f - 4.0f, 1e-3) << item->name();
        // The move must leave no velocity behind. For the dynamic body, gravity must not build up
        // from step to step either, or it would fall faster than it is told to.
        EXPECT_NEAR(item->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 1e-4) << item->name();
    }
}

// Walls are colliders without bodies, and gravity is off, so only the bounces can change the
// ball's speed. Small losses or gains at each would add up over a minute.
TEST_F(PhysicsTest, BodyBouncingBetweenWallsWithFullBouncinessKeepsItsSpeedForAMinute) {
    SceneObject* ball = nullptr;
    Load([&](Engine& e) {
        auto wall = [&](const char* name, Vec2 at, Vec2 size) {
            SceneObject& w = e.CreateObject(name);
            w.setPosition({at.x, at.y, 0});
            w.AddComponent<BoxCollider2D>().setSize(size);
        };
        wall("Top", {0, 4.5f}, {10, 1});
        wall("Bottom", {0, -4.5f}, {10, 1});
        wall("Left", {-3, 0}, {1, 10});
        wall("Right", {3, 0}, {1, 10});
        ball = &e.CreateObject("Bubble");
        auto& rb = ball->AddComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setVelocity({3.0f, 2.2f});
        auto& shape = ball->AddComponent<CircleCollider2D>();
        shape.setRadius(0.4f);
        shape.setMaterial({0.0f, 1.0f});
    });
    auto* rb = ball->GetComponent<Rigidbody2D>();
    const float speed = rb->velocity().Length();
    int flipsX = 0;
    float lastVx = rb->velocity().x;
    for (int i = 0; i < 60 * 60; ++i) {
        Frames(1);
        // A change of sign in the sideways velocity between two frames counts as one bounce off a
        // side wall.
        if ((rb->velocity().x > 0) != (lastVx > 0)) ++flipsX;
        lastVx = rb->velocity().x;
        // The walls' inner faces are at 2.5 and 4; a centre beyond them means the ball went into
        // or through a wall. ASSERT stops at the first such frame.
        ASSERT_LT(std::fabs(ball->position().x), 2.5f);
        ASSERT_LT(std::fabs(ball->position().y), 4.0f);
    }
    EXPECT_GE(flipsX, 40);  // it really bounced: 4.2 units across at 3 units/s, 1.4 s a wall
    EXPECT_NEAR(rb->velocity().Length(), speed, speed * 0.01f);
}

TEST_F(PhysicsTest, ABodyLaunchedAfterAStillSpellMovesAsOneLaunchedAtOnce) {
    // A resting kinematic body falls asleep and the world has nothing to step; however long
    // that lasts (around the bound on steps left out), the launch moves it the same.
    auto flight = [&](int stillSteps) {
        SceneObject* box = nullptr;
        Load([&](Engine& e) {
            Box("Zone", {3, 0}, {1, 1});
            box = &Box("MisteryBox", {0, 0}, {1, 1});
            auto& rb = box->AddComponent<Rigidbody2D>();
            rb.setBodyType(RigidbodyType2D::Kinematic);
            rb.setGravityScale(0);
        });
        for (int i = 0; i < stillSteps; ++i) physics->Simulate(*engine, 0.02);
        box->GetComponent<Rigidbody2D>()->setVelocity({1.5f, -0.25f});
        for (int i = 0; i < 40; ++i) physics->Simulate(*engine, 0.02);
        return box->position();
    };
    const Vec3 atOnce = flight(0);
    // 40 steps of 0.02 s at 1.5 units a second come to 1.2.
    EXPECT_NEAR(atOnce.x, 1.2f, 1e-4f);
    // 74, 75 and 76 lie on both sides of the bound, where a miscount by one step would show; 200
    // is well past it. The positions are compared exactly, not within a tolerance.
    for (int still : {30, 74, 75, 76, 200}) {
        SCOPED_TRACE(still);
        EXPECT_EQ(flight(still), atOnce);
    }
}

TEST_F(PhysicsTest, LaunchVelocityStaysUnchangedWithoutGravity) {
    SceneObject* box = nullptr;
    Load([&](Engine& e) {
        box = &e.CreateObject("MisteryBox");
        box->setPosition({-4.8f, 4.0f, 100});
        box->AddComponent<BoxCollider2D>();
        box->AddComponent<Rigidbody2D>().setGravityScale(0);
    });
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->setVelocity({0.5f, -0.1f});
    // Fifteen seconds at 0.5 and -0.1 units a second come to 7.5 and -1.5. Being one step short
    // costs 0.01 across, which the tolerance of 0.02 allows.
    Frames(15 * 60);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.5f);
    EXPECT_FLOAT_EQ(rb->velocity().y, -0.1f);
    EXPECT_NEAR(box->position().x, -4.8f + 7.5f, 0.02f);
    EXPECT_NEAR(box->position().y, 4.0f - 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(box->position().z, 100.0f);  // depth is the game's, not the physics'
}

TEST_F(PhysicsTest, GravityForcesAndBodyTypes) {
    SceneObject& fall = engine->CreateObject("Fall");
    fall.AddComponent<CircleCollider2D>();
    auto& falling = fall.AddComponent<Rigidbody2D>();
    SceneObject& push = engine->CreateObject("Push");
    push.setPosition({5, 0, 0});
    push.AddComponent<CircleCollider2D>();
    auto& pushed = push.AddComponent<Rigidbody2D>();
    pushed.setGravityScale(0);
    pushed.setMass(2);
    SceneObject& stay = engine->CreateObject("Stay");
    stay.setPosition({-5, 0, 0});
    auto& still = stay.AddComponent<Rigidbody2D>();
    still.setBodyType(RigidbodyType2D::Static);

    // An impulse acts on the velocity at once, before any step runs.
    pushed.AddForce({4, 0}, ForceMode2D::Impulse);  // 4 / mass 2: 2 units/s at once
    EXPECT_NEAR(pushed.velocity().x, 2.0f, 1e-5);
    for (int i = 0; i < 50; ++i) {
        // A plain force lasts for one step, so it is added again before each one. A second of it
        // brings the velocity from 2 to 3.
        pushed.AddForce({2, 0});  // 1 unit/s² on mass 2, over one second
        physics->Simulate(*engine, 0.02);
    }
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.01f);
    EXPECT_LT(fall.position().y, -4.5f);
    EXPECT_NEAR(pushed.velocity().x, 3.0f, 1e-3);
    // Compared exactly: a static body ignores gravity altogether, though its gravity scale was
    // left alone.
    EXPECT_EQ(stay.position(), (Vec3{-5, 0, 0}));
}

// The systems are looked up inside the start callback, so the runner must have installed them
// before it calls the game's own set-up.
TEST(SimulationSystemsTest, TheRunnerInstallsThemForTheGameItStarts) {
    const std::string dir = test::MakeTempDir("qm-sim-runner");
    RunOptions options;
    options.headless = true;
    options.dataDir = dir + "/data";
    options.assetsDir = dir;
    // Ends the run by itself after a tenth of a second, so that Run returns.
    options.seconds = 0.1;
    int games = 0;
    bool complete = false;
    Runner runner(options, [&](Engine& e) {
        ++games;
        complete = Physics2D::Of(e) && AnimatorSystem::Of(e) && ParticleEffectSystem::Of(e) &&
                   AudioSystem::Of(e);
        Physics2D* first = Physics2D::Of(e);
        SimulationSystems::Install(e);  // a second call keeps the systems there are
        // The same pointer shows that the second Install did not replace a system the game may
        // already be using.
        complete = complete && Physics2D::Of(e) == first;
    });
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(games, 1);
    EXPECT_TRUE(complete);
    std::error_code ec;
    // Passing an error code keeps a failed clean-up from throwing and failing the test.
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace qm
