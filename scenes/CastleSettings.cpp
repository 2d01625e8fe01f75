#include "scenes/CastleSettings.h"

#include <string>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/CastleReview.h"
#include "scenes/CastleSaves.h"
#include "scenes/SceneKit.h"
#include "ui/UIManager.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Color kSuave{0.50f, 0.42f, 0.62f, 1};
constexpr float kInterruptor = 170, kDesplegable = 360;

// A label on the left of a row and a control `control` units wide on its right. The label
// fills the rest of the row, so a right-to-left one (which aligns right) sits by its control.
SceneObject& Fila(SceneObject& contenido, const std::string& nombre, float y,
                  const std::string& etiqueta, float control) {
    constexpr float kAncho = 760;
    SceneObject& fila = Ui(contenido, nombre, {0.5f, 1}, {0, y}, {kAncho, 170});
    AddText(Ui(fila, "Texto", {0, 0.5f}, {0, 0}, {kAncho - control - 30, 110}), etiqueta, 56,
            colors::kInk, TextAnchor::MiddleLeft, true)
        .setBestFit(true, 26, 56);
    return fila;
}

// A switch: its picture is the on/off state the audio settings set.
Image& Interruptor(SceneObject& fila, const std::string& nombre) {
    SceneObject& boton = Ui(fila, nombre, {1, 0.5f}, {0, 0}, {kInterruptor, kInterruptor});
    Image& img =
        AddImage(boton, Color::White(), SheetSprite(fila.engine(), "Sprites/UI/sonido", 0));
    img.setPreserveAspect(true);
    AddButton(boton);
    return img;
}

void BotonAncho(SceneObject& contenido, const std::string& nombre, float y,
                const std::string& etiqueta, const char* sprite) {
    SceneObject& o = Ui(contenido, nombre, {0.5f, 1}, {0, y}, {680, 140});
    AddFrame(o, sprite, 40);
    AddButton(o);
    AddText(Fill(o, "Texto", 16), etiqueta, 48, colors::kCream, TextAnchor::MiddleCenter, true)
        .setBestFit(true, 22, 48);
}

void Desplegable(SceneObject& fila) {
    Engine& engine = fila.engine();
    SceneObject& o = Ui(fila, "LanguageDropdown", {1, 0.5f}, {0, 0}, {kDesplegable, 120});
    AddFrame(o, "Sprites/UI/marco_linea", 36);
    Dropdown& lista = o.AddComponent<Dropdown>();
    lista.setOptions({std::begin(kNombresIdiomas), std::end(kNombresIdiomas)});
    Text& titulo = AddText(Ui(o, "Caption", {0, 0.5f}, {24, 0}, {250, 96}), kNombresIdiomas[0], 44,
                           colors::kInk, TextAnchor::MiddleCenter, true);
    titulo.setBestFit(true, 22, 44);
    lista.setCaptionText(&titulo);
    // The arrow says it folds out: the "next" icon turned to point down.
    SceneObject& flecha = Ui(o, "Flecha", {1, 0.5f}, {-56, 0}, {64, 64});
    flecha.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    AddImage(flecha, Color::White(), LoadSprite(engine, "Sprites/UI/icon_next"))
        .setPreserveAspect(true);
    flecha.GetComponent<Image>()->setRaycastTarget(false);
    flecha.setLocalRotation(-90);
}

}  // namespace

void BuildSettings(SceneObject& contenido, UIManager& ui) {
    SceneObject& sonidos = Fila(contenido, "Sonidos", -20, "Sounds", kInterruptor);
    ui.sonidosButton = &Interruptor(sonidos, "SoundButton");
    SceneObject& musica = Fila(contenido, "Musica", -190, "Music", kInterruptor);
    ui.musicaButton = &Interruptor(musica, "MusicButton");

    BotonAncho(contenido, "GiveReviewButton", -390, "Give Review", "Sprites/UI/marco_boton");
    BotonAncho(contenido, "PrivacyPolicyButton", -550, "Privacy policy", "Sprites/UI/marco_boton");
    BuildSettingsLinks(contenido);

    Desplegable(Fila(contenido, "Idioma", -715, "Language", kDesplegable));

    AddText(Ui(contenido, "Creditos", {0.5f, 0}, {0, 10}, {860, 80}), "Developed By Tervane", 38,
            kSuave, TextAnchor::MiddleCenter, false)
        .setBestFit(true, 20, 38);
    // Last, so the import card draws over every row.
    BuildSaveBackup(contenido, -885);
}

}  // namespace qm::castle
