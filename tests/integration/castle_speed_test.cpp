// A headless run at a high --speed takes frames of a whole second (60 frames of 1/60 s in
// one), so it must play the same game as a run at real speed: every fixed step runs, and the
// timed sequences and timers resume at the same simulated instants, only later within their
// frame. The same played stretch at 1/60 s and at 1 s frames ends with the same board and
// counters, and with coins within one payment of every cat of each other.

#include <cmath>
#include <filesystem>
#include <vector>

#include "MergeFixture.h"
#include "persistence/DailyTask.h"
#include "persistence/Logro.h"

namespace qm::test {
namespace {

struct Resultado {
    std::vector<int> tablero;
    double monedas = 0;
    std::vector<int> logros, tareas;
};

class SpeedTest : public MergeTest {
protected:
    // Plays ten simulated minutes on a board of four cats in frames of `frame` seconds, with
    // a cat bought from the spawn bar whenever it is full.
    Resultado Jugar(double frame) {
        Tablero({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 4);
        const int frames = static_cast<int>(std::lround(600 / frame));
        for (int i = 0; i < frames; ++i) {
            engine->Frame(frame);
            if (rutina().PorcentajeLlenado() >= 1 && GatoEn(7) < 0) spawn().BuyNewCat(0);
        }
        Resultado r;
        for (int i = 0; i < 8; ++i) r.tablero.push_back(GatoEn(i));
        r.monedas = Monedas();
        for (const Logro& l : db().ObtenerLogrosActuales()) r.logros.push_back(l.progresoActual);
        for (const DailyTask& t : db().ObtenerTodosDailyTask())
            r.tareas.push_back(t.progresoActual);
        return r;
    }
    // Back to a fresh folder and the same starting instant.
    void DeNuevo() {
        Quit();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        clock = SimulatedClock{DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc)};
    }
};

TEST_F(SpeedTest, FramesOfASecondPlayTheSameGameAsFramesOfASixtieth) {
    const Resultado lento = Jugar(1.0 / 60.0);
    DeNuevo();
    const Resultado rapido = Jugar(1.0);

    EXPECT_EQ(rapido.tablero, lento.tablero);
    EXPECT_EQ(rapido.logros, lento.logros);
    EXPECT_EQ(rapido.tareas, lento.tareas);
    EXPECT_GT(lento.monedas, 0);
    // A payment due inside the last frame lands in it at either speed; one falling on the very
    // end may land on either side of it, so the coins may differ by one payment of each cat
    // on the board at the end.
    double unaPagaDeCadaGato = 0;
    for (int gato : lento.tablero)
        if (gato >= 0) unaPagaDeCadaGato += db().ObtenerGananciaGatoById(gato);
    EXPECT_NEAR(rapido.monedas, lento.monedas, unaPagaDeCadaGato);
}

}  // namespace
}  // namespace qm::test
