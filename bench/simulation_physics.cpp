// Cost of one fixed physics step: bouncing bodies crossing trigger zones, with the contacts
// delivered to components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace {

// Gives the trigger callbacks a receiver. Entering and leaving both count, so one full crossing of
// a zone adds 2.
class Counter final : public qm::Component {
public:
    void OnTriggerEnter2D(qm::Collider2D&) override { ++contacts; }
    void OnTriggerExit2D(qm::Collider2D&) override { ++contacts; }
    int contacts = 0;
};

// The arguments are the number of bodies and of trigger zones. Steps are run straight on the
// physics system rather than through Engine::Frame, so other frame work stays out of the timing.
void BM_FixedStepBodiesAndTriggers(benchmark::State& state) {
    qm::SimulatedClock clock(qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0));
    qm::EngineConfig config;
    config.clock = &clock;
    config.preferencesFile.clear();
    qm::Engine engine(config);
    auto& physics = engine.AddSystem(std::make_unique<qm::Physics2D>());
    const int bodies = static_cast<int>(state.range(0));
    const int triggers = static_cast<int>(state.range(1));
    engine.RegisterScene(1, "bench", [&](qm::Engine& e) {
        auto wall = [&](qm::Vec2 at, qm::Vec2 size) {
            auto& w = e.CreateObject("Wall");
            w.setPosition({at.x, at.y, 0});
            w.AddComponent<qm::BoxCollider2D>().setSize(size);
        };
        // The walls are one unit thick and centred at 5.5 and 3.3 from the origin, so their inner
        // faces lie at y = 5 and -5 and at x = 2.8 and -2.8.
        wall({0, 5.5f}, {12, 1});
        wall({0, -5.5f}, {12, 1});
        wall({-3.3f, 0}, {1, 12});
        wall({3.3f, 0}, {1, 12});
        for (int i = 0; i < triggers; ++i) {
            auto& zone = e.CreateObject("Zone" + std::to_string(i));
            // Zones fill a grid of four columns and ten rows, so 40 of them use each place once;
            // the row wraps after that. Zone 39 is column 3, row 9, at (2.25, 4.5).
            zone.setPosition({-2.25f + 1.5f * static_cast<float>(i % 4),
                              -4.5f + 1.0f * static_cast<float>(i / 4 % 10), 0});
            auto& box = zone.AddComponent<qm::BoxCollider2D>();
            box.setSize({0.6f, 0.4f});
            box.setTrigger(true);
            zone.AddComponent<Counter>();
        }
        for (int i = 0; i < bodies; ++i) {
            auto& bubble = e.CreateObject("Bubble" + std::to_string(i));
            // Nine bubbles to a row: bubble 10 is column 1, row 1, at (-1.9, -3.1). The 0.6
            // spacing exceeds the 0.4 diameter, so neighbours start apart.
            bubble.setPosition({-2.5f + 0.6f * static_cast<float>(i % 9),
                                -4.0f + 0.9f * static_cast<float>(i / 9), 0});
            auto& rb = bubble.AddComponent<qm::Rigidbody2D>();
            rb.setGravityScale(0);
            // The cycles of 7 and 5 share no factor, so a velocity pair repeats only after 35
            // bodies.
            rb.setVelocity({1.5f + 0.1f * static_cast<float>(i % 7), 2.0f - 0.2f * (i % 5)});
            auto& shape = bubble.AddComponent<qm::CircleCollider2D>();
            shape.setRadius(0.2f);
            shape.setMaterial({0.0f, 1.0f});
        }
    });
    engine.LoadSceneNow(1);
    // Fifty steps of 0.02 are one simulated second.
    for (int i = 0; i < 50; ++i) physics.Simulate(engine, 0.02);  // past the first contacts
    for (auto _ : state) physics.Simulate(engine, 0.02);
    state.SetItemsProcessed(state.iterations() * (bodies + triggers));
}
BENCHMARK(BM_FixedStepBodiesAndTriggers)->Args({40, 40})->Args({100, 40});

}  // namespace
