// Laying out and rendering the texts of the castle's first frame on a first run (the board with
// the settings panel over it), as Text::Draw does, one language per argument (0 English ...
// 5 Japanese). "Cold" closes every font first, as a start finds them; "warm" keeps them open,
// as when a text changes later in a session; "measure" lays them out without drawing. Then the
// wrapping of long texts alone: a language's tutorial and saved-game messages, wrapped into a
// narrow box at one size, fonts open, the measured widths forgotten before each pass as for a
// text wrapped the first time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchCastle.h"
#include "engine/FontLibrary.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TextLayout.h"
#include "engine/ui/Text.h"
#include "ui/IDIOMA.h"
#include "ui/IdiomaController.h"

namespace {

using Texts = std::vector<std::pair<std::string, qm::TextStyle>>;

// Every shown text of the castle with the style its drawing asks for.
Texts CastleTexts(int idioma) {
    qm::LogCapture quiet;
    qm::SimulatedClock clock{
        qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, qm::DateTimeKind::Utc)};
    const std::string dir = qm::bench::TempDir();
    Texts texts;
    {
        auto engine = qm::bench::StartCastle(clock, dir);
        qm::IdiomaController::Instance()->cambiarIdioma(idioma);
        engine->Frame(1.0 / 60.0);
        engine->ForEachObject([&](qm::SceneObject& o) {
            const auto* text = o.GetComponent<qm::Text>();
            const auto* rt = o.GetComponent<qm::RectTransform>();
            if (!text || !rt || !text->enabled() || !o.activeInHierarchy()) return;
            const float k = std::sqrt(std::fabs(rt->localToScreen().Determinant()));
            texts.emplace_back(text->text(), text->StyleFor(rt->size(), k));
        });
    }
    std::filesystem::remove_all(dir);
    return texts;
}

// Opens the fonts afresh: a new folder closes them, and the old one is read again when asked.
void CloseFonts(const std::string& folder) {
    qm::FontLibrary::Shared().SetPreferredFolder("");
    qm::FontLibrary::Shared().SetPreferredFolder(folder);
}

void RenderAll(const Texts& texts, benchmark::State& state) {
    for (const auto& [text, style] : texts)
        benchmark::DoNotOptimize(qm::TextLayout::Render(text, style).bitmap);
    state.counters["texts"] = static_cast<double>(texts.size());
}

void BM_CastleTextsColdFonts(benchmark::State& state) {
    const Texts texts = CastleTexts(static_cast<int>(state.range(0)));
    const std::string folder = QM_ASSETS_DIR "/Fonts";
    for (auto _ : state) {
        CloseFonts(folder);
        RenderAll(texts, state);
    }
}
BENCHMARK(BM_CastleTextsColdFonts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_CastleTextsWarmFonts(benchmark::State& state) {
    const Texts texts = CastleTexts(static_cast<int>(state.range(0)));
    RenderAll(texts, state);
    for (auto _ : state) RenderAll(texts, state);
}
BENCHMARK(BM_CastleTextsWarmFonts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_CastleTextsMeasureColdFonts(benchmark::State& state) {
    const Texts texts = CastleTexts(static_cast<int>(state.range(0)));
    const std::string folder = QM_ASSETS_DIR "/Fonts";
    for (auto _ : state) {
        CloseFonts(folder);
        for (const auto& [text, style] : texts)
            benchmark::DoNotOptimize(qm::TextLayout::Measure(text, style).width);
    }
}
BENCHMARK(BM_CastleTextsMeasureColdFonts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_WrapLongTexts(benchmark::State& state) {
    const qm::IDIOMA idioma(static_cast<int>(state.range(0)));
    std::vector<std::string> texts = idioma.DATOS_DE_TUTORIAL;
    texts.insert(texts.end(), idioma.DATOS_GUARDADO.begin(), idioma.DATOS_GUARDADO.end());
    qm::FontLibrary::Shared().SetPreferredFolder(QM_ASSETS_DIR "/Fonts");
    qm::TextStyle style;
    style.pixelSize = 36;
    style.boxWidth = 420;
    int lines = 0;
    for (const auto& text : texts)
        lines += static_cast<int>(qm::TextLayout::Measure(text, style).lines.size());
    for (auto _ : state) {
        qm::FontLibrary::Shared().ForgetMeasurements();
        for (const auto& text : texts)
            benchmark::DoNotOptimize(qm::TextLayout::Measure(text, style).width);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_WrapLongTexts)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
