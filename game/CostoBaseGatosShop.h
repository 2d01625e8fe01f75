#pragma once
// The cat shop's price table: filled on the first run, lowered by the price upgrade.

namespace qm {

class CostoBaseGatosShop {
public:
    // Fills the table once, on the first run: 250 for cat 0, each next cat 2.1 times the
    // previous (a running product, so the values match the ones players have always seen).
    static void IniciarCostoBaseGatosShop(int cantidadGatos);
    // Multiplies every current price by (1 - porcentajeReduccion); 0.3 takes 30 % off.
    static void ActualizarCostoBaseGatosShop(double porcentajeReduccion);
};

}  // namespace qm
