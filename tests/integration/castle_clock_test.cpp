// The clock never pays twice: the stored last-login time never moves backwards, so a clock
// set back and forward again credits nothing extra and counts no extra login, and a clock set
// far ahead credits at most the cap.

#include <initializer_list>
#include <string>
#include <vector>

#include "CastleFixture.h"

namespace qm::test {
namespace {

// One thing the player does: the clock jumps (hours), the app closes or opens, goes to the
// background or comes back.
struct Paso {
    enum Tipo { Reloj, Cierre, Apertura, Pausa, Vuelta } tipo;
    double horas = 0;
};
constexpr Paso Reloj(double h) {
    return {Paso::Reloj, h};
}
constexpr Paso kCierre{Paso::Cierre};
constexpr Paso kApertura{Paso::Apertura};
constexpr Paso kPausa{Paso::Pausa};
constexpr Paso kVuelta{Paso::Vuelta};
// The clock jumps while the app is closed.
std::vector<Paso> Fuera(std::initializer_list<double> horas) {
    std::vector<Paso> pasos;
    for (double h : horas) pasos.insert(pasos.end(), {kCierre, Reloj(h), kApertura});
    return pasos;
}

struct CasoReloj {
    const char* nombre;
    std::vector<Paso> pasos;
    double monedas;  // credited over all the steps (the highest cat earns 16: 768 at the cap)
    int logins;      // login counts over all the steps
};

void PrintTo(const CasoReloj& c, std::ostream* os) {
    *os << c.nombre;
}

class ClockTest : public CastleTest, public ::testing::WithParamInterface<CasoReloj> {};

TEST_P(ClockTest, PaysOnlyForTimeThatReallyPassed) {
    const CasoReloj& caso = GetParam();
    Start();  // the first run counts its login; nothing is credited
    db().ActualizarGatoMaximo(4);
    Sql("UPDATE DailyTask SET progresoActual = 0, progresoMaximo = 100 WHERE idDailyTask = 5");
    Restart();  // the time of this quit is the one every case starts from
    const double antes = Monedas();
    const int loginsAntes = ProgresoTarea(5);
    for (const Paso& p : caso.pasos) {
        switch (p.tipo) {
            case Paso::Reloj:
                clock.Advance(p.horas * 3600);
                break;
            case Paso::Cierre:
                Quit();
                break;
            case Paso::Apertura:
                Start();
                break;
            case Paso::Pausa:
                engine->Pause();
                break;
            case Paso::Vuelta:
                engine->Resume();
                break;
        }
    }
    EXPECT_NEAR(Monedas() - antes, caso.monedas, 1e-6);
    EXPECT_EQ(ProgresoTarea(5) - loginsAntes, caso.logins);
}

INSTANTIATE_TEST_SUITE_P(
    Reloj, ClockTest,
    ::testing::Values(
        CasoReloj{"adelante_25_horas", Fuera({25}), 768, 1},
        CasoReloj{"atras_1_hora", Fuera({-1}), 0, 0},
        CasoReloj{"atras_1_hora_y_de_vuelta", Fuera({-1, 1}), 0, 0},
        CasoReloj{"atras_48_horas_y_adelante", Fuera({-48, 48}), 0, 0},
        CasoReloj{"atras_48_horas_y_adelante_dos_veces", Fuera({-48, 48, -48, 48}), 0, 0},
        // The real time away after the round trip still pays.
        CasoReloj{"atras_48_horas_adelante_y_dos_horas_fuera", Fuera({-48, 50}), 16.0 / 5 * 120, 0},
        CasoReloj{"muy_adelante", Fuera({24 * 365 * 10}), 768, 1},
        CasoReloj{"atras_48_horas_en_la_sesion",
                  {kPausa, Reloj(-48), kVuelta, kPausa, Reloj(48), kVuelta, kCierre, kApertura},
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qm::test
