/*
 * Seeds the per-cat price table when it is empty and later scales the stored prices, going through
 * DatabaseManager both times.
 */
#include "game/CostoBaseGatosShop.h"

#include <map>

#include "persistence/DatabaseManager.h"

namespace qm {

void CostoBaseGatosShop::IniciarCostoBaseGatosShop(int cantidadGatos) {
    DatabaseManager& db = DatabaseManager::Instance();
    if (!db.IsTablaCostoGatoVacia()) return;
    std::map<int, double> costos;
    double x = 250;
    for (int k = 0; k < cantidadGatos; ++k) {
        // Cat 0 keeps 250, so cat 1 costs 525 and cat 2 costs 1102.5.
        if (k > 0) x = x * 2.1;
        costos[k] = x;
    }
    db.AgregarCostosGatos(costos);
}

void CostoBaseGatosShop::ActualizarCostoBaseGatosShop(double porcentajeReduccion) {
    DatabaseManager& db = DatabaseManager::Instance();
    std::map<int, double> costos = db.ObtenerTodosCostoGato();
    // Starts from the stored prices, so reductions compound.
    for (auto& [idGato, costo] : costos) costo = (1 - porcentajeReduccion) * costo;
    db.AgregarCostosGatos(costos);
}

}  // namespace qm
