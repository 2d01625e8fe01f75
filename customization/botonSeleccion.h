#pragma once
// The pictures of the castle editor's category buttons, selected and normal, indexed by
// category: "casa" 0, "fondoCasa" 1, "cama" 2, "castillo" 3, "fondo" 4; any other category
// is 0. One instance serves the whole run: it survives scene loads, and the copy that a later
// load of the castle brings destroys its own object.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"

namespace qm {

class botonSeleccion final : public Component, public SceneSingleton<botonSeleccion> {
public:
    // Scene data, by category index.
    std::vector<Sprite> botonesSeleccionados;
    std::vector<Sprite> botonesNormales;

    void Awake() override;

    // The selected or the normal picture of `categoria`; nothing when the scene gave none.
    std::optional<Sprite> devolverBotonSeleccionado(std::string_view categoria,
                                                    bool seleccionado) const;
    static int categoriaR(std::string_view categoria);
};

}  // namespace qm
