/*
 * Turns a category name into an index and returns the sprite at that place in the selected or the
 * normal list.
 */
#include "customization/botonSeleccion.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace qm {

void botonSeleccion::Awake() {
    // An instance that fails to claim the place must not be marked to outlive the scene.
    if (!ClaimInstance()) return;
    engine().DontDestroyOnLoad(object());
}

std::optional<Sprite> botonSeleccion::devolverBotonSeleccionado(std::string_view categoria,
                                                                bool seleccionado) const {
    const std::vector<Sprite>& imagenes = seleccionado ? botonesSeleccionados : botonesNormales;
    const size_t i = static_cast<size_t>(categoriaR(categoria));
    // With only four sprites in the list, "fondo" (4) gives nothing instead of reading past the
    // end.
    if (i >= imagenes.size()) return std::nullopt;
    return imagenes[i];
}

int botonSeleccion::categoriaR(std::string_view categoria) {
    if (categoria == "fondoCasa") return 1;
    if (categoria == "cama") return 2;
    if (categoria == "castillo") return 3;
    if (categoria == "fondo") return 4;
    return 0;
}

}  // namespace qm
