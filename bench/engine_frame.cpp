// Cost of the engine's frame loop with many live components.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

// A component with next to no work of its own, so that a timed frame is mostly the engine's calls
// to Update and FixedUpdate on many children of one root.
class Spinner final : public qm::Component {
public:
    void Update() override { angle_ += static_cast<float>(time().deltaTime); }
    void FixedUpdate() override { ++steps_; }

private:
    float angle_ = 0;
    int steps_ = 0;
};

void BM_FrameWithComponents(benchmark::State& state) {
    qm::SimulatedClock clock(qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0));
    qm::EngineConfig config;
    config.clock = &clock;
    config.preferencesFile.clear();
    qm::Engine engine(config);
    engine.RegisterScene(1, "bench", [&](qm::Engine& e) {
        auto& root = e.CreateObject("root");
        for (int i = 0; i < state.range(0); ++i)
            e.CreateObject("o" + std::to_string(i), &root).AddComponent<Spinner>();
    });
    engine.LoadSceneNow(1);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    // Items are component-frames: 300 components over 1000 frames count as 300000, which makes the
    // rates of the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(50)->Arg(300)->Arg(1000);

}  // namespace
