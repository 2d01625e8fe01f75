#include "customization/EditSceneManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "game/EspaciosManager.h"

namespace qm {

void EditSceneManager::Awake() {
    current_ = this;
    EspaciosManager* espacios = espacioManager.get();
    if (!espacios) throw std::runtime_error("espacioManager es NULL :: Asignar en el inspector");
    espacios->colocarEspacios();
    _GatoSeleccionado = engine().FindWithTag("EspacioSpawn");
}

}  // namespace qm
