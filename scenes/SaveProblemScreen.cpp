/*
 * Checks the save and, only when the check fails, fills the scene with a backdrop, a veil and one
 * card. An AvisoGuardado component on the card receives the check's report and pointers to the
 * empty labels, and the close button calls back into it. The return value tells the caller which
 * of the two screens it has.
 */
#include "scenes/SaveProblemScreen.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/DatabaseManager.h"
#include "scenes/SceneKit.h"
#include "ui/AvisoGuardado.h"
#include "ui/IdiomaController.h"

namespace qm::castle {

using namespace kit;

namespace {
constexpr Color kVelo{0.12f, 0.08f, 0.22f, 0.72f};
constexpr Color kRuta{0.36f, 0.25f, 0.56f, 1};

// Sliced drawing keeps the corners, borde pixels deep, at their own size and stretches only what
// lies between, so a small picture can frame a large box.
Image& Marco(SceneObject& o, const char* sprite, int borde) {
    Image& img = AddImage(o, Color::White(), LoadSprite(o.engine(), sprite));
    img.setType(ImageType::Sliced);
    img.setSliceBorder(borde, 1);
    return img;
}

// Lines hang from the card's top edge, so y is negative and grows downwards: -90 for the title,
// -700 for the hint. Text that does not fit shrinks to half of tam at the least.
Text& Linea(SceneObject& tarjeta, const char* nombre, float y, float alto, int tam, Color color,
            bool negrita) {
    SceneObject& o = Ui(tarjeta, nombre, {0.5f, 1}, {0, y}, {800, alto});
    Text& t = AddText(o, "", tam, color, TextAnchor::MiddleCenter, negrita);
    t.setBestFit(true, tam / 2, tam);
    return t;
}
}  // namespace

bool BuildSaveProblemScreenIfNeeded(Engine& engine) {
    RevisionGuardado revision = DatabaseManager::Instance().RevisarGuardado();
    // Leaves before any object is created, so a good save finds the scene untouched.
    if (revision.bien()) return false;

    // Gets no label lists, because the labels of this screen go to AvisoGuardado.
    engine.CreateObject("IdiomaController").AddComponent<IdiomaController>();
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    AddImage(Fill(canvas, "Fondo"), Color::White(),
             SheetSprite(engine, "Sprites/Fondo/fondo_0", 0));
    AddImage(Fill(canvas, "Velo"), kVelo);

    SceneObject& tarjeta = Ui(canvas, "SaveProblemPanel", {0.5f, 0.5f}, {0, 40}, {920, 1080});
    Marco(tarjeta, "Sprites/UI/marco_popup", 72);
    AvisoGuardado& aviso = tarjeta.AddComponent<AvisoGuardado>();
    // Moved, so revision must not be read below this point.
    aviso.revision = std::move(revision);
    aviso.titulo = &Linea(tarjeta, "SaveProblemTitle", -90, 200, 64, colors::kInk, true);
    aviso.texto = &Linea(tarjeta, "SaveProblemText", -300, 170, 44, colors::kInk, false);
    SceneObject& caja = Ui(tarjeta, "SaveProblemPathBox", {0.5f, 1}, {0, -490}, {820, 190});
    Marco(caja, "Sprites/UI/marco_linea", 36).setColor({1, 1, 1, 0.9f});
    Text& ruta =
        AddText(Fill(caja, "SaveProblemPath", 24), "", 34, kRuta, TextAnchor::MiddleCenter, false);
    ruta.setBestFit(true, 18, 34);
    aviso.ruta = &ruta;
    aviso.cierre = &Linea(tarjeta, "SaveProblemHint", -700, 130, 40, colors::kInk, false);

    SceneObject& cerrar = Ui(tarjeta, "SaveProblemCloseButton", {0.5f, 0}, {0, 70}, {440, 140});
    Marco(cerrar, "Sprites/UI/marco_boton", 40);
    // The captured reference holds as long as the button does: aviso sits on the card, which is
    // the button's parent.
    AddButton(cerrar).onClick().AddListener([&aviso] { aviso.Cerrar(); });
    Text& etiqueta =
        AddText(Fill(cerrar, "Texto", 10), "", 48, colors::kCream, TextAnchor::MiddleCenter, true);
    etiqueta.setBestFit(true, 20, 48);
    aviso.boton = &etiqueta;
    return true;
}

}  // namespace qm::castle
