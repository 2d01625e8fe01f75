#pragma once
// Picks the stored language, builds its text tables and keeps the cat names of that language
// for the rest of the game. Panels and managers read the entry they need when they show it.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "ui/IDIOMA.h"

namespace qm {

class IdiomaController final : public Component, public SceneSingleton<IdiomaController> {
public:
    static constexpr int INGLES = 0, ESPANOL = 1, PORTUGUES = 2, ARABE = 3, RUSO = 4, JAPONES = 5;

    IDIOMA idiomaActual{INGLES};
    std::vector<std::string> listaNombresGato;

    void Awake() override;

    const IDIOMA& obtenerIDIOMA() const { return idiomaActual; }
    std::vector<std::string>& ListaNombresGato() { return listaNombresGato; }
    // The cat-name column of language `num`; empty outside 0..5.
    static std::string NombreIdioma(int num);
};

}  // namespace qm
