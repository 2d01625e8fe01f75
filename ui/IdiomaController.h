#pragma once
// Picks the stored language, builds its text tables, fills the labels of the current scene and
// keeps the cat names of that language for the rest of the game. Labels outside the lists
// below read their entry when they are shown (TextoIdioma); panels and managers read the
// entry they need when they show it.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "ui/IDIOMA.h"

namespace qm {

class IdiomaController final : public Component, public SceneSingleton<IdiomaController> {
public:
    // The language indices, as stored under "ESTA_BLECER_IDIOMA".
    static constexpr int INGLES = 0, ESPAÑOL = 1, PORTUGUES = 2, ARABE = 3, RUSO = 4, JAPONES = 5;

    // Scene references: the label lists, filled in order by cambiarIdioma.
    std::vector<Handle<Text>> MainSceneTexts;    // DATOS_DE_LAYOUT_MAIN
    std::vector<Handle<Text>> SettingsText;      // DATOS_DE_CONFIGURACION
    std::vector<Handle<Text>> LuckyMachineText;  // DATOS_DE_LUCKY_MACHINE 0..6
    std::vector<Handle<Text>> MiniJuegosText;    // minigame scenes: 5 labels
    std::vector<Handle<Text>> DailyLogText;      // 8 day titles, then the panel title
    std::vector<Handle<Text>> ReviewText;        // DATOS_REVIEW
    Handle<Text> LoadingAdText;
    Handle<Dropdown> idiomaDropDown;  // the settings panel's; none in the minigame scenes
    // Writes the cat names the album tiles and the shop entries show, after the castle's labels
    // (ui/ sits below the board and does not call it). The castle sets it.
    std::function<void()> renameCats;

    IDIOMA idiomaActual{INGLES};
    std::vector<std::string> listaNombresGato;

    // The registered component; before one registers, the one on the object named
    // "IdiomaController", which is then remembered.
    static IdiomaController* Instance();

    void Awake() override;
    void Start() override;

    const IDIOMA& obtenerIDIOMA() const { return idiomaActual; }
    std::vector<std::string>& ListaNombresGato() { return listaNombresGato; }
    void ListaNombresGato(std::vector<std::string> nombres) {
        listaNombresGato = std::move(nombres);
    }
    // The cat-name column of language `num`; empty outside 0..5.
    static std::string NombreIdioma(int num);
    // Entry `i` of `tabla` in the current language; empty before a controller exists or for an
    // entry the table does not have.
    static std::string Texto(const std::vector<std::string> IDIOMA::*tabla, size_t i);
    // The name of cat `numero` in the current language; empty when there is none.
    static std::string NombreGato(int numero);

    // Shows the scene in language `idioma` (0..5; anything else reads as English). Does not
    // store the choice.
    void cambiarIdioma(int idioma);
    // The dropdown's value-change handler: shows the picked language and stores it.
    void setIdioma();

private:
    void CargarNombres(int idioma);
};

}  // namespace qm
