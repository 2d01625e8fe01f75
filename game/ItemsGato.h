#pragma once
// On every cat template: the cat's item objects (in the order of its item rows) and the cat's
// number, read from the object's name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace qm {

class ItemsGato final : public Component {
public:
    std::vector<Handle<SceneObject>> items;
    const std::vector<Handle<SceneObject>>& Items() const { return items; }

    // Where the item pictures come from: sprite `primerSprite + i` of the sheet `hojaItems`
    // is item i. They are loaded the first time an item is shown, so a start with no unlocked
    // items never decodes the item sheet.
    std::string hojaItems;
    int primerSprite = 0;

    // Shows or hides item object `index` (loading its picture first when shown).
    void MostrarItem(int index, bool mostrar);

    // The first run of decimal digits in this object's name: "Gato_12(Clone)" is cat 12.
    int ObtenerNumeroGato() const;
    // The picture shown by item object `index`; nothing when it has none.
    std::optional<Sprite> obtenerSpriteItem(int index) const;

    // The first run of decimal digits in `nombre` as a number; -1 when there is none.
    static int NumeroEnNombre(std::string_view nombre);
};

}  // namespace qm
