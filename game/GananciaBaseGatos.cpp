/*
 * Seeds an empty earnings table by doubling from 1.
 */
#include "game/GananciaBaseGatos.h"

#include <map>

#include "persistence/DatabaseManager.h"

namespace qm {

void GananciaBaseGatos::IniciarGananciaBaseGatos(int cantidadGatos) {
    DatabaseManager& db = DatabaseManager::Instance();
    if (!db.IsTablaGananciaGatoVacia()) return;
    std::map<int, double> ganancias;
    double x = 1;
    for (int k = 0; k < cantidadGatos; ++k) {
        // Powers of two are exact in a double, so the running sum gathers no rounding error.
        if (k > 0) x = x + x;
        ganancias[k] = x;
    }
    db.AgregarGananciasGatos(ganancias);
}

}  // namespace qm
