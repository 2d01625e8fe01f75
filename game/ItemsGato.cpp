/*
 * Reads a cat's number from its object name and shows or hides the cat's item objects. Showing an
 * item and asking for its sprite both go through ImagenDeItem, so whichever comes first loads the
 * picture.
 */
#include "game/ItemsGato.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/Resources.h"
#include "engine/ui/Image.h"

namespace qm {

int ItemsGato::NumeroEnNombre(std::string_view nombre) {
    size_t i = 0;
    while (i < nombre.size() && !std::isdigit(static_cast<unsigned char>(nombre[i]))) ++i;
    if (i == nombre.size()) return -1;
    size_t j = i;
    while (j < nombre.size() && std::isdigit(static_cast<unsigned char>(nombre[j]))) ++j;
    // A digit run too large for an int makes stoi throw std::out_of_range.
    return std::stoi(std::string(nombre.substr(i, j - i)));
}

int ItemsGato::ObtenerNumeroGato() const {
    const int numero = NumeroEnNombre(object().name());
    if (numero < 0) throw std::runtime_error("El gato no lleva número: " + object().name());
    return numero;
}

namespace {
// The item's picture, loaded from the sheet when the image has none yet.
Image* ImagenDeItem(const ItemsGato& gato, SceneObject& item, int index) {
    Image* image = item.GetComponent<Image>();
    // A picture already set is kept, and without a sheet name there is nothing to load from.
    if (!image || image->sprite() || gato.hojaItems.empty()) return image;
    if (Resources* resources = Resources::Of(item.engine())) {
        const auto sprites = resources->LoadAll(gato.hojaItems);
        const int i = gato.primerSprite + index;
        // An index outside the sheet leaves the image without a sprite.
        if (i >= 0 && i < static_cast<int>(sprites.size())) image->setSprite(sprites[i]);
    }
    return image;
}
}  // namespace

void ItemsGato::MostrarItem(int index, bool mostrar) {
    // at() throws for an index outside the list, whereas an empty handle inside it is simply
    // skipped.
    SceneObject* item = items.at(index).get();
    if (!item) return;
    if (mostrar) ImagenDeItem(*this, *item, index);
    item->SetActive(mostrar);
}

std::optional<Sprite> ItemsGato::obtenerSpriteItem(int index) const {
    SceneObject* item = items.at(index).get();
    if (!item) return std::nullopt;
    if (Image* image = ImagenDeItem(*this, *item, index)) return image->sprite();
    return std::nullopt;
}

}  // namespace qm
