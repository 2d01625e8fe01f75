#include "ui/IdiomaController.h"

#include "persistence/DatabaseManager.h"
#include "persistence/ManejadorDatos.h"

namespace qm {

void IdiomaController::Awake() {
    if (!ClaimInstance()) return;
    const int idioma = ManejadorDatos::Instance().obtenerIdioma();
    idiomaActual = IDIOMA(idioma);
    // A save the start-up check kept closed has no cat names to give.
    if (DatabaseManager::Instance().Bloqueado()) return;
    const auto nombres = DatabaseManager::Instance().ObtenerNombreGatoIdioma(NombreIdioma(idioma));
    listaNombresGato.assign(nombres.begin(), nombres.end());
}

std::string IdiomaController::NombreIdioma(int num) {
    switch (num) {
        case INGLES:
            return "Ingles";
        case ESPANOL:
            return "Espanol";
        case PORTUGUES:
            return "Portugues";
        case ARABE:
            return "Arabe";
        case RUSO:
            return "Ruso";
        case JAPONES:
            return "Japones";
        default:
            return "";
    }
}

}  // namespace qm
