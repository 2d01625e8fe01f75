#include "game/ItemsGato.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/ui/Image.h"

namespace qm {

int ItemsGato::NumeroEnNombre(std::string_view nombre) {
    size_t i = 0;
    while (i < nombre.size() && !std::isdigit(static_cast<unsigned char>(nombre[i]))) ++i;
    if (i == nombre.size()) return -1;
    size_t j = i;
    while (j < nombre.size() && std::isdigit(static_cast<unsigned char>(nombre[j]))) ++j;
    return std::stoi(std::string(nombre.substr(i, j - i)));
}

int ItemsGato::ObtenerNumeroGato() const {
    const int numero = NumeroEnNombre(object().name());
    if (numero < 0) throw std::runtime_error("El gato no lleva número: " + object().name());
    return numero;
}

std::optional<Sprite> ItemsGato::obtenerSpriteItem(int index) const {
    SceneObject* item = items.at(index).get();
    if (!item) return std::nullopt;
    if (auto* image = item->GetComponent<Image>()) return image->sprite();
    return std::nullopt;
}

}  // namespace qm
