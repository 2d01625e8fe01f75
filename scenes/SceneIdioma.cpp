/*
 * Connects the castle's labels to the language controller by their paths under the canvas. Labels
 * go one of two ways: into the controller's ordered lists, where the position stands for the
 * entry, or to a TextoIdioma component on the label that reads its own entry. The language
 * dropdown and the renaming of cats are hooked up as well. The canvas must be fully built first,
 * since paths are looked up at once and a label missing then stays unwired.
 */
#include "scenes/SceneIdioma.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AlbumManager.h"
#include "game/CatShopManager.h"
#include "scenes/SceneKit.h"
#include "ui/IdiomaController.h"
#include "ui/TextoIdioma.h"

namespace qm::castle {

namespace {

using namespace kit;

// A missing object and an object without a Text end the same way: an error in the log and a null
// result, which the callers must allow for.
Text* Etiqueta(SceneObject& canvas, const std::string& ruta) {
    SceneObject* o = canvas.FindChild(ruta);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    if (!t) Log::Error("Textos: no hay texto en " + canvas.name() + "/" + ruta);
    return t;
}

// A label that is not found still takes its place as an empty handle. Dropping it would move the
// later ones up: with the third path missing, the fourth label would show the third entry.
std::vector<Handle<Text>> Lista(SceneObject& canvas, const std::vector<std::string>& rutas) {
    std::vector<Handle<Text>> out;
    for (const std::string& r : rutas) out.emplace_back(Etiqueta(canvas, r));
    return out;
}

// These prefixes end in a slash, so a child's name is appended directly; Titulo takes a bare panel
// name and adds the slash itself.
const std::string kBarra = "MainCanvas/BarraInferior/";
const std::string kMenu = "ExtraMenuPanel/Botones/";
const std::string kAjustes = "SettingsContent/Contenido/";

std::string Titulo(const std::string& panel) {
    return panel + "/Titulo/Texto";
}

using Lectura = std::function<std::string(const IDIOMA&)>;

// Entry `i` of one of a language's tables.
Lectura Entrada(std::vector<std::string> IDIOMA::*tabla, size_t i) {
    // Captures which table and which index, not the text, so the same reader works for whatever
    // language it is called with. A table too short for the index makes at() throw.
    return [tabla, i](const IDIOMA& t) { return (t.*tabla).at(i); };
}

// The path of a label together with the function that reads its text from a language.
struct Leida {
    std::string ruta;
    Lectura entrada;
};

}  // namespace

void WireCastleIdioma(SceneObject& canvas, IdiomaController& idioma) {
    // The main screen's buttons first, then the panel titles and the panels' own labels.
    const std::vector<std::string> principal = {
        kBarra + "MenuButton/Texto",
        kMenu + "EditCastleButton/Texto",
        kBarra + "DailyTaskButton/Texto",
        kMenu + "LuckyMachineButton/Texto",
        kBarra + "ShopButton/Texto",
        kBarra + "UpgradeButton/Texto",
        kMenu + "AlbumButton/Texto",
        kMenu + "MinigamesButton/Texto",
        "MainCanvas/HUD/AddSlotButton/Texto",
        Titulo("minigamesContent"),
        Titulo("dailyTasksContent"),
        Titulo("achivementsContent"),
        Titulo("catAlbumContent"),
        Titulo("catShopContent"),
        Titulo("screenshotContent"),
        Titulo("puzzlesContent"),
        "puzzlesContent/Contenido/GetMoreButton/Texto",
        kMenu + "DailyRewardButton/Texto",
        "UpgradeContent/Contenido/GetMoreButton/Texto",
        "RecompenzasPanel/Tarjeta/Titulo",
        kBarra + "BorrarButton/Texto",
    };
    // The order is the contract with the language tables: insert or remove a path in the middle
    // and the labels after it show the wrong entry. The indices further down count on it too, such
    // as 11 for the achievements title and 15 for the puzzles title.
    idioma.MainSceneTexts = Lista(canvas, principal);
    const std::vector<std::string> ajustes = {
        Titulo("SettingsContent"),        kAjustes + "Musica/Texto",
        kAjustes + "Sonidos/Texto",       kAjustes + "GiveReviewButton/Texto",
        kAjustes + "PrivacyPolicyButton/Texto", kAjustes + "Creditos",
        kAjustes + "Idioma/Texto",
    };
    // The title comes first, so entry 0 also serves the SettingsButton label below.
    idioma.SettingsText = Lista(canvas, ajustes);
    std::vector<std::string> maquina = {Titulo("luckyMachineContent")};
    // The title holds place 0, so the prizes are shifted by one: Premio_0 is at 1 and Premio_5 at
    // 6.
    for (int i = 0; i < 6; ++i)
        maquina.push_back("InfoLuckyMachinePanel/Premio_" + std::to_string(i) + "/Texto");
    idioma.LuckyMachineText = Lista(canvas, maquina);
    std::vector<std::string> dias;
    // Objects count from 1 but the list from 0: Dia_1 is at 0 and Dia_8 at 7, which leaves 8 for
    // the panel's title.
    for (int i = 1; i <= 8; ++i)
        dias.push_back("DailyLogContent/Contenido/Dias/Dia_" + std::to_string(i) + "/Titulo");
    dias.push_back(Titulo("DailyLogContent"));
    idioma.DailyLogText = Lista(canvas, dias);
    idioma.ReviewText = Lista(canvas, {"ReviewPanel/Titulo", "ReviewPanel/Texto"});
    idioma.LoadingAdText = Etiqueta(canvas, "PorAdPanel/Tarjeta/LoadingAdText");

    // Unlike a missing label, a missing dropdown is passed over without a log entry.
    if (SceneObject* o = canvas.FindChild(kAjustes + "Idioma/LanguageDropdown")) {
        if (Dropdown* lista = o->GetComponent<Dropdown>()) {
            idioma.idiomaDropDown = lista;
            // Looks the controller up when the choice changes instead of capturing idioma, and
            // does nothing if there is none. The chosen index is ignored here, as setIdioma takes
            // no argument.
            lista->onValueChanged().AddListener([](int) {
                if (IdiomaController* c = IdiomaController::Instance()) c->setIdioma();
            });
        }
    }

    // Labels that repeat an entry of the lists, or that no list holds: they read their entry
    // when they are shown.
    const Leida leidas[] = {
        {kMenu + "AchievementsButton/Texto", Entrada(&IDIOMA::DATOS_DE_LAYOUT_MAIN, 11)},
        {kMenu + "PuzzleButton/Texto", Entrada(&IDIOMA::DATOS_DE_LAYOUT_MAIN, 15)},
        {kMenu + "DiamondShopButton/Texto", Entrada(&IDIOMA::DATOS_DE_LAYOUT_MAIN, 13)},
        {kMenu + "ScreenshotButton/Texto", Entrada(&IDIOMA::DATOS_DE_LAYOUT_MAIN, 14)},
        {kMenu + "SettingsButton/Texto", Entrada(&IDIOMA::DATOS_DE_CONFIGURACION, 0)},
        {Titulo("moneyShopContent"), Entrada(&IDIOMA::DATOS_DE_LAYOUT_MAIN, 13)},
        {Titulo("UpgradeContent"), Entrada(&IDIOMA::DATOS_UPGRADE, 3)},
        {"InfoLuckyMachinePanel/Titulo", Entrada(&IDIOMA::DATOS_DE_LUCKY_MACHINE, 0)},
        {"EditScenePanel/Barra/Titulo", Entrada(&IDIOMA::DATOS_DE_LAYOUT_MAIN, 1)},
    };
    // The array ends with this function, so each component gets its own copy of the reader. A
    // label that was not found is already logged and is skipped.
    for (const Leida& l : leidas)
        if (Text* t = Etiqueta(canvas, l.ruta))
            t->object().AddComponent<TextoIdioma>().entrada = l.entrada;

    // The album first, then the shop.
    idioma.renameCats = [] {
        // Both managers are looked up on each call, so one that is absent only skips its own half.
        if (AlbumManager* album = AlbumManager::Instance()) album->cambiarNombreGatitos();
        if (CatShopManager* tienda = CatShopManager::Instance()) tienda->ActualizarNombresGatos();
    };
}

}  // namespace qm::castle
