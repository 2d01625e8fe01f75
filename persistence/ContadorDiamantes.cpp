/*
 * Keeps running sums of diamonds in static storage, one per source plus one for spending, shared
 * by the whole program. A source's enum value is its index in the array, so kFuentes must equal
 * the number of enumerators. Sums only change through Sumar, Gastar and Reiniciar.
 */
#include "persistence/ContadorDiamantes.h"

namespace qm {

std::array<double, ContadorDiamantes::kFuentes> ContadorDiamantes::sumas_{};
double ContadorDiamantes::gastado_ = 0;

// Minijuegos has the value 5, so its payments add up in sumas_[5].
void ContadorDiamantes::Sumar(FuenteDiamantes fuente, double cantidad) {
    sumas_[static_cast<int>(fuente)] += cantidad;
}

void ContadorDiamantes::Gastar(double cantidad) {
    gastado_ += cantidad;
}

double ContadorDiamantes::Total(FuenteDiamantes fuente) {
    return sumas_[static_cast<int>(fuente)];
}

double ContadorDiamantes::Gastado() {
    return gastado_;
}

void ContadorDiamantes::Reiniciar() {
    sumas_.fill(0);
    gastado_ = 0;
}

// A new source needs its own case here, or it gets the empty name below.
const char* ContadorDiamantes::Nombre(FuenteDiamantes fuente) {
    switch (fuente) {
        case FuenteDiamantes::Logros:
            return "achievements";
        case FuenteDiamantes::TareasDiarias:
            return "daily_tasks";
        case FuenteDiamantes::RecompensaDiaria:
            return "login_rewards";
        case FuenteDiamantes::Anuncios:
            return "ads";
        case FuenteDiamantes::CajaMisteriosa:
            return "mystery_box";
        case FuenteDiamantes::Minijuegos:
            return "minigames";
        case FuenteDiamantes::Devoluciones:
            return "refunds";
    }
    return "";
}

}  // namespace qm
