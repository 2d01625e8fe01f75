#pragma once
// Diamonds paid and spent in this run of the program, by where they came from. Each place that
// pays diamonds counts them here beside its write of the new balance, so a tool that plays the
// game (the economy simulator) tells the sources apart without guessing from the balance.
// Nothing here is stored: the balance itself is the database's.

#include <array>

namespace qm {

enum class FuenteDiamantes {
    Logros,            // achievements claimed
    TareasDiarias,     // daily tasks claimed
    RecompensaDiaria,  // the daily login reward
    Anuncios,          // rewarded ads: the free-diamonds card, a doubled login reward
    CajaMisteriosa,    // the mystery box's diamond offer
    Minijuegos,        // the floating cat and the bubbles
    Devoluciones,      // spins of the lucky machine paid back
};

class ContadorDiamantes {
public:
    static constexpr int kFuentes = 7;

    static void Sumar(FuenteDiamantes fuente, double cantidad);
    static void Gastar(double cantidad);
    static double Total(FuenteDiamantes fuente);
    static double Gastado();
    // Back to zero (a tool starting a fresh count).
    static void Reiniciar();
    // The source's name in the simulator's CSV ("achievements", "daily_tasks", ...).
    static const char* Nombre(FuenteDiamantes fuente);

private:
    static std::array<double, kFuentes> sumas_;
    static double gastado_;
};

}  // namespace qm
