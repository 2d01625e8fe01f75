/*
 * Builds the save-backup part of the settings panel and connects it to a RespaldoManager. The
 * visible pieces come first: the row with the export and import buttons, a message line, and a
 * hidden card with a scrolling list of save files. The manager receives pointers to them, a
 * function that builds one list line and another that finds the documents folder. Last, the three
 * buttons are wired to the manager's export, open and close actions, which needs their Button
 * components in place.
 */
#include "scenes/CastleSaves.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "platform/DocumentsFolder.h"
#include "scenes/SceneKit.h"
#include "ui/RespaldoManager.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Color kSuave{0.50f, 0.42f, 0.62f, 1};
// Shared by the line itself and the grid's cell size, so the two stay equal.
constexpr float kAnchoLinea = 760, kAltoLinea = 150;

// A button of the row: a frame, an icon on its left and a label that fits beside it.
Text& BotonRespaldo(SceneObject& fila, const char* nombre, float x, const char* marco,
                    const char* icono) {
    // Returns the label and not the button: the manager sets its wording, and the button is found
    // again by name when it is wired.
    SceneObject& o = Ui(fila, nombre, {0.5f, 0.5f}, {x, 0}, {400, 130});
    o.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    AddFrame(o, marco, 40);
    AddButton(o);
    Image& imagen = AddImage(Ui(o, "Icono", {0, 0.5f}, {18, 4}, {84, 84}), Color::White(),
                             LoadSprite(o.engine(), icono));
    imagen.setPreserveAspect(true);
    imagen.setRaycastTarget(false);
    Text& texto = AddText(Ui(o, "Texto", {1, 0.5f}, {-16, 2}, {270, 110}), "", 40, colors::kCream,
                          TextAnchor::MiddleCenter, true);
    // Wrapping and best fit work together, so a long label may take several lines and shrink from
    // 40 down to 20.
    texto.setWrap(true);
    texto.setBestFit(true, 20, 40);
    return texto;
}

// One save file of the import list: its name, its size, and a tap that imports it.
Button& Linea(SceneObject& lista, int i, const std::string& nombre, const std::string& detalle) {
    // The position is left at zero because the list's grid places the line. The index only makes
    // the name unique.
    SceneObject& o =
        Ui(lista, "Item_" + std::to_string(i), {0.5f, 1}, {0, 0}, {kAnchoLinea, kAltoLinea});
    AddFrame(o, "Sprites/UI/marco_linea", 36, 1.5f);
    Button& boton = AddButton(o);
    Image& icono = AddImage(Ui(o, "Icono", {0, 0.5f}, {24, 0}, {90, 90}), Color::White(),
                            LoadSprite(o.engine(), "Sprites/UI/icon_save"));
    icono.setPreserveAspect(true);
    icono.setRaycastTarget(false);
    // The width leaves out 136 units for the icon on the left and 34 on the right: 760 - 170 =
    // 590.
    Text& titulo = AddText(Ui(o, "Nombre", {0, 1}, {136, -18}, {kAnchoLinea - 170, 66}), nombre, 38,
                           colors::kInk, TextAnchor::MiddleLeft, true);
    titulo.setBestFit(true, 20, 38);
    AddText(Ui(o, "Detalle", {0, 0}, {136, 16}, {kAnchoLinea - 170, 50}), detalle, 30, kSuave,
            TextAnchor::MiddleLeft, false);
    // No listener is added here. The caller gets the button and decides what a tap does.
    return boton;
}

}  // namespace

void BuildSaveBackup(SceneObject& contenido, float arriba) {
    Engine& engine = contenido.engine();
    // The offset is used directly as the y position from the top edge, so a negative value moves
    // the row down.
    SceneObject& fila = Ui(contenido, "Respaldo", {0.5f, 1}, {0, arriba}, {860, 150});
    // The manager stands outside the panel: after an import it opens the panel itself.
    RespaldoManager& respaldo =
        engine.CreateObject("RespaldoManager").AddComponent<RespaldoManager>();
    respaldo.fila = &fila;
    // Two 400-unit buttons centred at -212 and 212 leave a gap of 24 and span 824 of the row's 860
    // units.
    respaldo.textoExportar = &BotonRespaldo(fila, "ExportSaveButton", -212,
                                            "Sprites/UI/marco_boton_azul", "Sprites/UI/icon_save");
    respaldo.textoImportar = &BotonRespaldo(fila, "ImportSaveButton", 212,
                                            "Sprites/UI/marco_boton_verde", "Sprites/UI/icon_next");
    // Placed one row height, 150 units, below the row: with an offset of -500 the message sits at
    // -650.
    Text& mensaje =
        AddText(Ui(contenido, "SaveMessageText", {0.5f, 1}, {0, arriba - 150}, {860, 96}), "", 28,
                colors::kInk, TextAnchor::MiddleCenter, false);
    mensaje.setWrap(true);
    mensaje.setBestFit(true, 16, 28);
    respaldo.mensaje = &mensaje;

    // The import card covers the panel's content, drawn over every row.
    SceneObject& tarjeta = Fill(contenido, "ImportSaveCard", -10);
    AddFrame(tarjeta, "Sprites/UI/marco_popup", 48);
    Text& titulo = AddText(Ui(tarjeta, "Titulo", {0.5f, 1}, {0, -40}, {700, 100}), "", 50,
                           colors::kInk, TextAnchor::MiddleCenter, true);
    titulo.setBestFit(true, 24, 50);
    respaldo.tituloLista = &titulo;

    SceneObject& vista = Ui(tarjeta, "Scroll", {0.5f, 1}, {0, -160}, {kAnchoLinea + 40, 700});
    // Lines scrolled past the edges of the view are cut off instead of showing over the title and
    // the close button.
    vista.GetComponent<RectTransform>()->setClipChildren(true);
    // The image draws nothing, but gives the view an area that touches can hit between the lines.
    AddImage(vista, Color::Clear());
    ScrollView& scroll = vista.AddComponent<ScrollView>();
    SceneObject& lista = Ui(vista, "ImportSaveList", {0, 1}, {0, 0}, {kAnchoLinea + 40, 200});
    if (auto* rt = lista.GetComponent<RectTransform>()) {
        // Tied to the view's top edge at full width, so the list grows downwards as lines are
        // added.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({0, 200});
    }
    GridLayout& layout = lista.AddComponent<GridLayout>();
    layout.setCellSize({kAnchoLinea, kAltoLinea});
    layout.setSpacing({0, 16});
    layout.setPadding({0, 0, 6, 6});
    layout.setFixedColumnCount(1);
    layout.setCentered(true);
    // Four lines need 4 x 150 + 3 x 16 + 12 = 660 units and fit the 700-unit view. A fifth makes
    // 826, and the list has to scroll.
    layout.setFitHeight(true);
    // The scroll view moves this rectangle, so it must be the list that holds the lines and not
    // the view around it.
    scroll.setContent(lista.GetComponent<RectTransform>());
    respaldo.lista = &lista;

    Text& mensajeLista =
        AddText(Ui(tarjeta, "ImportSaveListMessage", {0.5f, 0}, {0, 170}, {760, 150}), "", 32,
                colors::kInk, TextAnchor::MiddleCenter, false);
    mensajeLista.setWrap(true);
    mensajeLista.setBestFit(true, 16, 32);
    respaldo.mensajeLista = &mensajeLista;

    SceneObject& cerrar = Ui(tarjeta, "ImportSaveCloseButton", {0.5f, 0}, {0, 30}, {130, 130});
    cerrar.GetComponent<RectTransform>()->SetPivot({0.5f, 0});
    AddImage(cerrar, Color::White(), LoadSprite(engine, "Sprites/UI/icon_close"))
        .setPreserveAspect(true);
    // The card stays hidden until the manager opens it, since it would cover the whole settings
    // panel.
    tarjeta.SetActive(false);
    respaldo.tarjeta = &tarjeta;

    // The manager makes its lines through this function, so their look stays in this file. Its
    // signature must keep matching the one above.
    respaldo.construirLinea = Linea;
    Engine* motor = &engine;
    // The folder is looked up at each call and not while the scene is built. The engine is
    // captured by pointer and must outlive the manager.
    respaldo.carpetaDocumentos = [motor] { return DocumentsFolder::Of(*motor); };
    Handle<RespaldoManager> r = &respaldo;
    // Wraps an action so that each tap first checks that the manager still exists. The handle is
    // copied into the listener, so nothing refers to this function's locals afterwards.
    auto al = [](SceneObject& o, std::function<void(RespaldoManager&)> accion,
                 Handle<RespaldoManager> h) {
        // The object must already have its Button, as the result is used without a check.
        o.GetComponent<Button>()->onClick().AddListener([h, accion] {
            if (RespaldoManager* m = h.get()) accion(*m);
        });
    };
    // The names must stay the same as those given to the row's buttons above, because the child
    // found is dereferenced at once.
    al(
        *fila.FindChild("ExportSaveButton"), [](RespaldoManager& m) { m.Exportar(); }, r);
    al(
        *fila.FindChild("ImportSaveButton"), [](RespaldoManager& m) { m.AbrirImportar(); }, r);
    // The close button gets its Button only here, and it has to come before the wiring that
    // follows.
    AddButton(cerrar);
    al(
        cerrar, [](RespaldoManager& m) { m.CerrarImportar(); }, r);
}

}  // namespace qm::castle
