#pragma once
// The templates of the castle scene: the slot, the castle ornament, the earnings label and
// the fifty cats "Prefabs/Gatos/Gato_0" ... "Gato_49".

#include <string_view>

namespace qm {

class Engine;

namespace castle {

constexpr std::string_view kPrefabEspacio = "Prefabs/Espacio";
constexpr std::string_view kPrefabCastillo = "Prefabs/Castillo";
constexpr std::string_view kGananciaPrefab = "Prefabs/GananciaPrefab";
constexpr int kCantidadGatos = 50;
// Where the art keeps the pictures.
constexpr std::string_view kHojaGatos = "Sprites/AtlasGatos/Gatos";
constexpr std::string_view kHojaItems = "Sprites/Items/Items";  // three per cat, in cat order

// Size of a cat on the board, in canvas units.
constexpr float kLadoGato = 150;

void RegisterCastleTemplates(Engine& engine);

}  // namespace castle
}  // namespace qm
