/*
 * Reads the level from the database on each call, so no cached copy goes stale.
 */
#include "progression/UpgradeManager.h"

#include "persistence/DatabaseManager.h"

namespace qm {

int UpgradeManager::ObtenerNivelGatoSpawneado() {
    auto upgrade = DatabaseManager::Instance().ObtenerUpgradeById(SUBE_NIVEL_GATO_SPAWNER);
    return upgrade ? upgrade->progresoActual : 0;
}

}  // namespace qm
