/*
 * Builds the overlay in which the player restyles the castle, with its title bar, tabs, item list
 * and colour card, and the templates for the entries those lists show later.
 * RegisterEditorTemplates has to run before BuildCastleEditor, because the list and the card look
 * their templates up while they are being built. The builders lay out objects and fill the pointer
 * fields of EditSceneManager, ColorPickerV, DragColor and ObjectPooler, which do the actual
 * editing. Buttons find their target when pressed, through current(), Instance() or a Handle, and
 * do nothing when there is none. The overlay, the list's content and the card start inactive.
 */
#include "scenes/CastleEditor.h"

#include <functional>
#include <string>

#include "customization/ColorPickerV.h"
#include "customization/DragColor.h"
#include "customization/EditSceneManager.h"
#include "customization/ModoEdicion.h"
#include "customization/ObjectPooler.h"
#include "customization/botonSeleccion.h"
#include "customization/colorController.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/EspaciosManager.h"
#include "scenes/SceneKit.h"
#include "ui/UIManager.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Color kRojo{0.86f, 0.22f, 0.34f, 1};
constexpr Color kSeleccionTexto{0.55f, 0.78f, 1.0f, 0.55f};

// The gradient is shown at the size of its picture; the handle is a seventh of its width.
constexpr float kAnchoDegradado = 616;
constexpr float kAltoDegradado = 224;
// 616 / 7 = 88 units. Half of that, 44, is the shift BuildColores puts between the handle's space
// and the gradient.
constexpr float kLadoManija = kAnchoDegradado / 7;
constexpr float kLadoMuestra = 110;

// Category index order of the category pictures.
constexpr const char* kCategorias[] = {"casa", "fondoCasa", "cama", "castillo", "fondo"};

// Boton("cama", true) gives "Sprites/Editor/boton_cama_on". Tabs, target buttons and category
// pictures get their paths here, so the picture files have to keep this naming.
std::string Boton(const std::string& categoria, bool seleccionado) {
    return "Sprites/Editor/boton_" + categoria + (seleccionado ? "_on" : "_off");
}

// A click handler that reaches the live editor.
std::function<void()> AlEditor(std::function<void(EditSceneManager&)> accion) {
    // The editor is looked up on each press, not when the button is built, so the handler holds no
    // pointer that could go stale and may be made before the editor is ready.
    return [accion = std::move(accion)] {
        if (EditSceneManager* editor = EditSceneManager::current()) accion(*editor);
    };
}

// A rectangle whose top-left corner is `x`, `y` units in from its parent's top-left corner.
SceneObject& Arriba(SceneObject& parent, const std::string& nombre, float x, float y, Vec2 size) {
    // Ui counts y upwards, so the distance down is negated: x 318, y 33 becomes {318, -33} from
    // the top-left anchor.
    return Ui(parent, nombre, {0, 1}, {x, -y}, size);
}

SceneObject& Imagen(SceneObject& parent, const std::string& nombre, Vec2 anchor, Vec2 pos,
                    Vec2 size, const std::string& sprite, Color color = Color::White()) {
    SceneObject& o = Ui(parent, nombre, anchor, pos, size);
    // With raycasts off, a tap on the picture goes to whatever lies behind it, such as the swatch
    // button under the delete cross.
    AddImage(o, color, LoadSprite(parent.engine(), sprite)).setRaycastTarget(false);
    return o;
}

// A horizontal strip of cells in a clipped viewport that the player drags sideways.
SceneObject& Tira(SceneObject& vista, const std::string& nombre, Vec2 celda, float espacio,
                  Padding relleno, int columnas) {
    // `vista` must already have a RectTransform, as it is used unchecked. It becomes the fixed,
    // clipping window; the returned content slides behind it and is where callers put their cells.
    vista.GetComponent<RectTransform>()->setClipChildren(true);
    AddImage(vista, Color::Clear());  // drags between the cells reach the scroll view
    ScrollView& scroll = vista.AddComponent<ScrollView>();
    scroll.setDirections(true, false);
    SceneObject& contenido = Ui(vista, nombre, {0, 1}, {0, 0}, {0, 0});
    if (auto* rt = contenido.GetComponent<RectTransform>()) {
        // Pinned to the left edge and stretched between bottom and top with a zero size delta: the
        // height follows the viewport, while the width comes from the grid through setFitWidth.
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({0, 0});
    }
    GridLayout& layout = contenido.AddComponent<GridLayout>();
    layout.setCellSize(celda);
    layout.setSpacing({espacio, 0});
    layout.setPadding(relleno);
    // The strip stays a single row only while it has no more cells than columns; the item list
    // asks for 1000 to keep from wrapping.
    layout.setFixedColumnCount(columnas);
    layout.setFitWidth(true);
    scroll.setContent(contenido.GetComponent<RectTransform>());
    return contenido;
}

// --- templates ---

void BuildEditorItem(SceneObject& root) {
    Engine& engine = root.engine();
    root.AddComponent<RectTransform>().Place(kCentro, {0, 0}, {192, 192});
    AddImage(root, Color::White(), LoadSprite(engine, "Sprites/Editor/casilla"))
        .setRaycastTarget(false);
    // The image starts without a sprite and keeps the proportions of the one it is given, so items
    // of different shapes are not stretched to the square.
    SceneObject& boton = Fill(root, "Boton", 20);
    AddImage(boton, Color::White()).setPreserveAspect(true);
    AddButton(boton);
}

// A colour swatch: a white picture the entry's colour tints, its frame over it.
colorController& Muestra(SceneObject& root) {
    // Shared by the palette and delete templates. The base picture goes on taking taps because the
    // callers put a Button on the same root, while the frame lets them through. The controller
    // reaches the picture it tints through imgColor.
    Engine& engine = root.engine();
    root.AddComponent<RectTransform>().Place(kCentro, {0, 0}, {kLadoMuestra, kLadoMuestra});
    Image& imagen = AddImage(root, Color::White(), LoadSprite(engine, "Sprites/Editor/muestra"));
    AddImage(Fill(root, "Marco"), Color::White(),
             LoadSprite(engine, "Sprites/Editor/muestra_marco"))
        .setRaycastTarget(false);
    colorController& control = root.AddComponent<colorController>();
    control.imgColor = &imagen;
    return control;
}

void BuildPaletteColor(SceneObject& root) {
    Handle<colorController> control = &Muestra(root);
    AddButton(root).onClick().AddListener([control] {
        if (colorController* c = control.get()) c->AplicarColor();
    });
}

// The same swatch, but a tap deletes the colour. The cross takes no taps of its own: the whole
// swatch is the button, and the 8 units of cross outside its top-right corner are only picture.
void BuildDeleteColor(SceneObject& root) {
    Handle<colorController> control = &Muestra(root);
    Imagen(root, "Quitar", {1, 1}, {8, 8}, {52, 52}, "Sprites/Editor/quitar");
    AddButton(root).onClick().AddListener([control] {
        if (colorController* c = control.get()) c->BorrarColor();
    });
}

// --- the overlay ---

struct Editor {
    EditSceneManager* manager = nullptr;
    SceneObject* panel = nullptr;
};

// The overlay fades in and out as a whole; the castle under it stays.
void AnimarOverlay(SceneObject& o) {
    // Each state has the name of the trigger that starts it and can be entered from any state, so
    // a close can cut into the opening fade. Code that sets the triggers depends on these two
    // names.
    Animator& a = o.AddComponent<Animator>();
    a.AddState("isOpen", AnimationClip("isOpen", 0.2f).Alpha(0, 0).Alpha(0.2f, 1));
    a.AddState("isClose", AnimationClip("isClose", 0.3f).Alpha(0, 1).Alpha(0.3f, 0));
    a.AddAnyStateTransition("isOpen", "isOpen");
    a.AddAnyStateTransition("isClose", "isClose");
}

// A card that pops up a little each time it is shown.
void AnimarTarjeta(SceneObject& o) {
    // Full opacity is reached at 0.12 s while the growth from 94% runs on to 0.18 s, so the last
    // third of the movement is seen at full strength.
    Animator& a = o.AddComponent<Animator>();
    a.AddState("aparecer", AnimationClip("aparecer", 0.18f)
                               .Scale(0, 0.94f)
                               .Scale(0.18f, 1.0f)
                               .Alpha(0, 0)
                               .Alpha(0.12f, 1));
}

void BuildBarra(SceneObject& panel) {
    SceneObject& barra = Ui(panel, "Barra", {0.5f, 1}, {0, 0}, {1080, 170});
    AddImage(barra, colors::kBar);
    // Its text in the current language comes with the castle's labels (scenes/SceneIdioma).
    SceneObject& titulo = Ui(barra, "Titulo", kCentro, {0, 0}, {700, 120});
    Text& texto =
        AddText(titulo, "Edit Castle", 64, colors::kCream, TextAnchor::MiddleCenter, true);
    // A longer title shrinks from 64 down to 28 at the least to stay within its 700 units.
    texto.setBestFit(true, 28, 64);
    SceneObject& cerrar = Ui(barra, "EditorCloseButton", {1, 0.5f}, {-30, 0}, {124, 124});
    AddImage(cerrar, Color::White(), LoadSprite(panel.engine(), "Sprites/UI/icon_close"))
        .setPreserveAspect(true);
    AddButton(cerrar).onClick().AddListener([] {
        if (UIManager* ui = UIManager::Instance()) ui->CerrarPanelEditScene();
    });
}

// Fills the bottom bar with tabs 240 wide at steps of 260, which leaves gaps of 20. Three of them
// call ConstruirPanelCategoria with their key; the colour tab calls AbrirColores instead and hands
// its image and both its pictures to the editor.
void BuildPestanas(SceneObject& panel, EditSceneManager& editor, ModoEdicion& modo) {
    Engine& engine = panel.engine();
    SceneObject& hoja = Ui(panel, "Pestanas", {0.5f, 0}, {0, 0}, {1080, 170});
    AddImage(hoja, colors::kBar);
    // `categoria` is the key used for the object's name and the editor, `imagen` the picture's
    // name. They differ only for the last tab, whose key is "color" and whose picture is
    // boton_colores.
    struct Pestana {
        const char* categoria;
        const char* imagen;
        float x;
    };
    const Pestana pestanas[] = {{"casa", "casa", -390},
                                {"castillo", "castillo", -130},
                                {"fondo", "fondo", 130},
                                {"color", "colores", 390}};
    for (const Pestana& p : pestanas) {
        const std::string categoria = p.categoria;
        SceneObject& boton = Ui(hoja, "EditorCategory_" + categoria, kCentro, {p.x, 6}, {240, 130});
        Image& imagen = AddImage(boton, Color::White(), LoadSprite(engine, Boton(p.imagen, false)));
        Button& b = AddButton(boton);
        if (categoria == "color") {
            b.onClick().AddListener(AlEditor([](EditSceneManager& e) { e.AbrirColores(); }));
            editor.btnCategoriaColor = &imagen;
            editor.imgColoresSeleccionado = LoadSprite(engine, Boton("colores", true));
            editor.imgColoresNormal = LoadSprite(engine, Boton("colores", false));
        } else {
            // The key is captured by value, since the loop's variables are gone by the time the
            // tab is pressed.
            b.onClick().AddListener(AlEditor(
                [categoria](EditSceneManager& e) { e.ConstruirPanelCategoria(categoria); }));
        }
        // This is why ModoEdicion has to be added to the panel before the tabs are built.
        if (categoria == "casa") modo.botonCasas = &boton;
    }
}

void BuildLista(SceneObject& panel, EditSceneManager& editor) {
    Engine& engine = panel.engine();
    // Between the tabs and the castle's lowest row.
    SceneObject& vista = Ui(panel, "ListaElementos", {0.5f, 0}, {0, 172}, {1060, 222});
    // 15 + 192 + 15 = 222, the height of the viewport, so the single row fills it exactly.
    // Changing the cell or the padding means changing the viewport too.
    SceneObject& contenido = Tira(vista, "PANEL", {192, 192}, 16, {8, 8, 15, 15}, 1000);
    contenido.setTag(EditSceneManager::kTagPanelElemento);
    ObjectPooler& pooler = contenido.AddComponent<ObjectPooler>();
    pooler.pooledObject = engine.templates().Find(kPrefabEditorItem);
    pooler.parent = &contenido;
    pooler.basicImg = LoadSprite(engine, "Sprites/UI/bloqueado");
    // Only the content is switched off; the viewport and its scroll view stay active.
    contenido.SetActive(false);
    editor._PanelElementos = &contenido;
    editor.objectPooler = &pooler;
}

// A target button of the colour panel (bed, house background) with a swatch of the selected
// slot's colour for that target in its corner.
Image& BotonParte(SceneObject& tarjeta, const std::string& nombre, const std::string& parte,
                  float x, SceneObject*& boton) {
    // Hands back two things: the swatch image as the result, for the picker, and the button object
    // through `boton`, for the editor. `parte` names the picture and is also the argument of
    // ConstruirPanelCategoriaColor.
    Engine& engine = tarjeta.engine();
    SceneObject& o = Arriba(tarjeta, nombre, x, 28, {120, 120});
    AddImage(o, Color::White(), LoadSprite(engine, Boton(parte, false)));
    AddButton(o).onClick().AddListener(
        AlEditor([parte](EditSceneManager& e) { e.ConstruirPanelCategoriaColor(parte); }));
    // Hangs 10 units outside the button's bottom-right corner. Swatch and frame let taps through,
    // so the part over the button still presses it.
    SceneObject& muestra = Ui(o, "Muestra", {1, 0}, {10, -10}, {50, 50});
    Image& color = AddImage(muestra, Color::White(), LoadSprite(engine, "Sprites/Editor/muestra"));
    color.setRaycastTarget(false);
    AddImage(Fill(muestra, "Marco"), Color::White(),
             LoadSprite(engine, "Sprites/Editor/muestra_marco"))
        .setRaycastTarget(false);
    boton = &o;
    return color;
}

Slider& Deslizador(SceneObject& tarjeta, const std::string& nombre, float y, const char* barra,
                   float min, float max, float valor) {
    Engine& engine = tarjeta.engine();
    // The knob's centre runs between the track's rounded ends, so it never hangs over them.
    SceneObject& o = Arriba(tarjeta, nombre, 706, y, {294, 80});
    // The transparent image makes the whole 294 x 80 area touchable. The visible track is only a
    // picture: at 350 wide it reaches 28 units past this area on each side, half its height of 56.
    AddImage(o, Color::Clear());
    SceneObject& pista = Ui(o, "Pista", kCentro, {0, 0}, {350, 56});
    AddImage(pista, Color::White(), LoadSprite(engine, barra)).setRaycastTarget(false);
    Slider& slider = o.AddComponent<Slider>();
    // The range comes first, so the value is set within its final limits. It is set silently, and
    // callers add their listeners afterwards, so building the slider changes no colour.
    slider.setRange(min, max);
    slider.SetValueWithoutNotify(valor);
    SceneObject& manija = Ui(o, "Handle", kCentro, {0, 0}, {76, 76});
    AddImage(manija, Color::White(), LoadSprite(engine, "Sprites/Editor/perilla"));
    slider.setHandleRect(manija.GetComponent<RectTransform>());
    return slider;
}

// Builds the card row by row and stores each widget in the picker, the drag component or the
// editor as it is made. Positions are fixed distances from the card's top-left corner, so moving
// one widget means checking its neighbours: the bed button covers 30 to 150 and the house
// background button starts at 165.
void BuildColores(SceneObject& panel, EditSceneManager& editor) {
    Engine& engine = panel.engine();
    SceneObject& tarjeta = Ui(panel, "PanelColores", {0.5f, 0}, {0, 176}, {1060, 548});
    tarjeta.setTag("ColorPicker");
    Image& marco = AddImage(tarjeta, Color::White(), LoadSprite(engine, "Sprites/UI/marco_popup"));
    marco.setType(ImageType::Sliced);
    marco.setSliceBorder(72, 0.75f);
    AnimarTarjeta(tarjeta);

    SceneObject& manejador = engine.CreateObject("colorPickerHandler", &tarjeta);
    ColorPickerV& picker = manejador.AddComponent<ColorPickerV>();
    // The listeners of the field, the sliders and the palette buttons capture this handle and test
    // it before each call, so an event that comes after the picker is gone is dropped.
    Handle<ColorPickerV> h = &picker;

    // Row 1: the bed and house-background buttons, the preview and the colour as text.
    SceneObject* cama = nullptr;
    SceneObject* fondoCasa = nullptr;
    picker.muestraCama = &BotonParte(tarjeta, "BedTargetButton", "cama", 30, cama);
    picker.muestraFondoCasa =
        &BotonParte(tarjeta, "HouseBackgroundTargetButton", "fondoCasa", 165, fondoCasa);
    editor.btnCama = cama;
    editor.btnFondoCasa = fondoCasa;

    SceneObject& vista = Arriba(tarjeta, "Vista", 318, 33, {kLadoMuestra, kLadoMuestra});
    Image& preview = AddImage(vista, Color::White(), LoadSprite(engine, "Sprites/Editor/muestra"));
    preview.setRaycastTarget(false);
    AddImage(Fill(vista, "Marco"), Color::White(),
             LoadSprite(engine, "Sprites/Editor/muestra_marco"))
        .setRaycastTarget(false);
    picker.colorShow = &preview;

    AddText(Arriba(tarjeta, "Almohadilla", 440, 38, {50, 100}), "#", 56, colors::kInk,
            TextAnchor::MiddleCenter, true);
    SceneObject& campo = Arriba(tarjeta, "ColorHexField", 490, 38, {330, 100});
    Image& fondoCampo =
        AddImage(campo, Color::White(), LoadSprite(engine, "Sprites/UI/marco_linea"));
    fondoCampo.setType(ImageType::Sliced);
    fondoCampo.setSliceBorder(36, 1);
    InputField& field = campo.AddComponent<InputField>();
    // The "#" is a label of its own outside the field and takes none of these eight characters.
    field.setCharacterLimit(8);
    field.setSelectAllOnFocus(true);
    SceneObject& seleccion = Fill(campo, "Seleccion", 22);
    Image& resaltado = AddImage(seleccion, kSeleccionTexto);
    resaltado.setRaycastTarget(false);
    // Off from the start, so an unfocused field shows no highlight.
    resaltado.setEnabled(false);
    field.setSelectionGraphic(&resaltado);
    Text& texto =
        AddText(Fill(campo, "Texto", 14), "", 50, colors::kInk, TextAnchor::MiddleCenter, true);
    texto.setBestFit(true, 24, 50);
    field.setTextComponent(&texto);
    // The new text is ignored here: tryTextColor takes no argument, and the picker has the field
    // itself through inputColor.
    field.onValueChanged().AddListener([h](const std::string&) {
        if (ColorPickerV* p = h.get()) p->tryTextColor();
    });
    picker.inputColor = &field;
    Text& mensaje = AddText(Arriba(tarjeta, "Mensaje", 832, 38, {200, 100}), "", 30, kRojo,
                            TextAnchor::MiddleCenter, true);
    mensaje.setWrap(true);
    mensaje.setBestFit(true, 16, 30);
    picker.textformat = &mensaje;

    // Row 2: the gradient with its handle, and the two sliders. The handle's space has its
    // origin where the sampling expects it: the gradient sits a fourteenth of its width
    // lower and to the left, so the pixel read is the one under the ring's centre.
    const float desplazamiento = kAnchoDegradado / 14;
    // The shift is 616 / 14 = 44. It puts the centre of this space at {382, -234} in the card, and
    // the gradient's lower-left corner, {-352, -156} from there, at {30, -390}. The shifts cancel
    // out, so the picture still covers 30 to 646 across and 166 to 390 down.
    SceneObject& espacio =
        Ui(tarjeta, "Degradado", {0, 1}, {0, 0}, {kAnchoDegradado, kAltoDegradado});
    if (auto* rt = espacio.GetComponent<RectTransform>()) {
        rt->SetPivot(kCentro);
        rt->SetAnchoredPosition({30 + kAnchoDegradado / 2 + desplazamiento,
                                 -(166 + kAltoDegradado / 2) + desplazamiento});
    }
    SceneObject& degradado =
        Ui(espacio, "Gradiente", kCentro, {0, 0}, {kAnchoDegradado, kAltoDegradado});
    if (auto* rt = degradado.GetComponent<RectTransform>()) {
        // With the pivot in the lower-left corner, the gradient's position is the position of that
        // corner. The local position is written along with the anchored one, so both give the same
        // corner from the start.
        rt->SetPivot({0, 0});
        const Vec2 esquina{-kAnchoDegradado / 2 - desplazamiento,
                           -kAltoDegradado / 2 - desplazamiento};
        rt->SetAnchoredPosition(esquina);
        degradado.setLocalPosition({esquina.x, esquina.y, 0});
    }
    // The gradient takes the taps itself, so none reaches the castle under the panel.
    Image& imagenDegradado =
        AddImage(degradado, Color::White(), LoadSprite(engine, "Sprites/UI/gradiente"));
    SceneObject& manija = Ui(espacio, "Manija", kCentro, {0, 0}, {kLadoManija, kLadoManija});
    // It starts on a pink of the middle row, where the colours are full.
    const Vec3 inicio{214, -desplazamiento, -1};
    // {214, -44} from the centre of the space is {596, -278} in the card: 566 units into the
    // gradient and 112 below its top, half of its 224.
    manija.GetComponent<RectTransform>()->SetAnchoredPosition({inicio.x, inicio.y});
    manija.setLocalPosition(inicio);
    Image& imagenManija =
        AddImage(manija, Color::White(), LoadSprite(engine, "Sprites/UI/gradiente_manija"));
    // The ring lets taps through to the gradient beneath it.
    imagenManija.setRaycastTarget(false);
    CircleCollider2D& circulo = manija.AddComponent<CircleCollider2D>();
    // 88 * 0.45 = 39.6, a little inside the ring picture's half width of 44.
    circulo.setRadius(kLadoManija * 0.45f);
    circulo.setTrigger(true);
    DragColor& drag = manija.AddComponent<DragColor>();
    // The drag component and the picker point at each other and share one preview image, so
    // replacing any of these widgets means updating both.
    drag.panel = degradado.GetComponent<RectTransform>();
    drag.gradient = &imagenDegradado;
    drag.colorShow = &preview;
    drag.colorPicker = &imagenManija;
    drag.collider = &circulo;
    drag.colorPickerV = &picker;
    picker.dragColor = &drag;

    // Runs from -1 to 1 and starts at 0, the middle of the track; the slider below it runs from 0
    // to 1 and starts at its low end.
    Slider& saturacion =
        Deslizador(tarjeta, "SliderSaturacion", 172, "Sprites/Editor/barra_saturacion", -1, 1, 0);
    saturacion.onValueChanged().AddListener([h](float) {
        if (ColorPickerV* p = h.get()) p->changeSaturation();
    });
    // One control under two names: the object is SliderBrillo, but it drives changeOpacidad and is
    // stored as slider_Opacidad.
    Slider& brillo =
        Deslizador(tarjeta, "SliderBrillo", 300, "Sprites/Editor/barra_brillo", 0, 1, 0);
    brillo.onValueChanged().AddListener([h](float) {
        if (ColorPickerV* p = h.get()) p->changeOpacidad();
    });
    picker.slider_sat = &saturacion;
    picker.slider_Opacidad = &brillo;

    // Row 3: the palette (add and delete first), and the delete panel over it.
    SceneObject& paleta = Arriba(tarjeta, "Paleta", 30, 410, {1000, 120});
    // 5 + 110 + 5 = 120 fills the strip's height. The add and delete buttons are created first and
    // so take the first two cells.
    SceneObject& grilla = Tira(paleta, "panel_color", {kLadoMuestra, kLadoMuestra}, 14,
                               {5, 5, 5, 5}, ColorPickerV::kPrimeraEntrada);
    SceneObject& agregar =
        Ui(grilla, "ColorAddButton", kCentro, {0, 0}, {kLadoMuestra, kLadoMuestra});
    AddImage(agregar, Color::White(), LoadSprite(engine, "Sprites/Editor/agregar"));
    AddButton(agregar).onClick().AddListener([h] {
        if (ColorPickerV* p = h.get()) p->addColor();
    });
    SceneObject& borrar =
        Ui(grilla, "ColorDeleteButton", kCentro, {0, 0}, {kLadoMuestra, kLadoMuestra});
    AddImage(borrar, Color::White(), LoadSprite(engine, "Sprites/Editor/borrar"));
    // The done button of the delete panel makes this same call, so showPanelColores has to serve
    // both for entering and for leaving.
    AddButton(borrar).onClick().AddListener([h] {
        if (ColorPickerV* p = h.get()) p->showPanelColores();
    });
    picker.panel_color = &grilla;
    picker.colorPrefab = engine.templates().Find(kPrefabPaletteColor);

    // Created after the palette, so it is drawn over it, and large enough to cover it: 22 to 1038
    // across and 400 to 540 down, against 30 to 1030 and 410 to 530.
    SceneObject& panelBorrar = Arriba(tarjeta, "PanelBorrar", 22, 400, {1016, 140});
    Image& fondoBorrar = AddImage(panelBorrar, {1.0f, 0.86f, 0.90f, 1},
                                  LoadSprite(engine, "Sprites/UI/marco_linea"));
    fondoBorrar.setType(ImageType::Sliced);
    fondoBorrar.setSliceBorder(36, 1);
    SceneObject& listo =
        Arriba(panelBorrar, "ColorDeleteDoneButton", 10, 15, {kLadoMuestra, kLadoMuestra});
    AddImage(listo, Color::White(), LoadSprite(engine, "Sprites/Editor/listo"));
    AddButton(listo).onClick().AddListener([h] {
        if (ColorPickerV* p = h.get()) p->showPanelColores();
    });
    // Room above the swatches for the crosses on their corners.
    SceneObject& listaBorrar = Arriba(panelBorrar, "ListaBorrar", 132, 6, {874, 128});
    // 12 + 110 + 6 = 128, the strip's height. The crosses stick out 8 units at the top and right,
    // and the clipping viewport would cut them off without the wider padding there.
    SceneObject& borrables =
        Tira(listaBorrar, "panelColores", {kLadoMuestra, kLadoMuestra}, 14, {5, 14, 12, 6}, 0);
    panelBorrar.SetActive(false);
    // Three similar names to keep apart: panel_color is the palette's grid, panelColores the grid
    // of deletable swatches, and panelColor the whole delete panel.
    picker.panelColores = &borrables;
    picker.borrarPrefab = engine.templates().Find(kPrefabDeleteColor);
    picker.panelColor = &panelBorrar;

    tarjeta.SetActive(false);
    editor._PanelElementosColor = &tarjeta;
}

// The category pictures, kept by one object for the whole run.
void BuildImagenesCategorias(Engine& engine) {
    botonSeleccion& imagenes = engine.CreateObject("botonSeleccion").AddComponent<botonSeleccion>();
    // Both lists are read by category index, so a picture that fails to load still takes its place
    // as an empty Sprite. If "cama" were missing, "castillo" would keep index 3.
    for (const char* categoria : kCategorias) {
        imagenes.botonesSeleccionados.push_back(
            LoadSprite(engine, Boton(categoria, true)).value_or(Sprite{}));
        imagenes.botonesNormales.push_back(
            LoadSprite(engine, Boton(categoria, false)).value_or(Sprite{}));
    }
}

}  // namespace

void RegisterEditorTemplates(Engine& engine) {
    engine.templates().Register(kPrefabEditorItem, BuildEditorItem);
    engine.templates().Register(kPrefabPaletteColor, BuildPaletteColor);
    engine.templates().Register(kPrefabDeleteColor, BuildDeleteColor);
}

// Creates the manager first, because the panel builders store their widgets in it, then the
// overlay, and last hands the panel to `ui`.
void BuildCastleEditor(SceneObject& canvas, UIManager& ui, EspaciosManager& espacios) {
    Engine& engine = canvas.engine();
    BuildImagenesCategorias(engine);

    EditSceneManager& editor =
        engine.CreateObject("EditSceneManager").AddComponent<EditSceneManager>();
    editor.espacioManager = &espacios;
    editor._imgSeleccionada = LoadSprite(engine, "Sprites/Espacio/seleccionado");
    editor._imgMask = LoadSprite(engine, "Sprites/Espacio/no_seleccionado");
    // Index 0 is "Fondo" and index 1 "Fondo2"; a layer the canvas lacks leaves its entry as it
    // was.
    for (int i = 0; i < 2; ++i)
        if (SceneObject* capa = canvas.FindChild(i == 0 ? "Fondo" : "Fondo2"))
            editor._Fondo[i] = capa->GetComponent<Image>();

    // No picture of its own: taps go through to the castle, except on its bars and panels.
    SceneObject& panel = Fill(canvas, "EditScenePanel");
    AnimarOverlay(panel);
    ModoEdicion& modo = panel.AddComponent<ModoEdicion>();
    // Later siblings are drawn over earlier ones, so the colour card lies over the item list,
    // whose area it overlaps.
    BuildLista(panel, editor);
    BuildColores(panel, editor);
    BuildPestanas(panel, editor, modo);
    BuildBarra(panel);
    // Above every panel and pop-up, under the confirmation message and the effects.
    if (SceneObject* mensaje = canvas.FindChild("ConfirmacionPanel"))
        panel.SetSiblingIndex(mensaje->siblingIndex());
    panel.SetActive(false);
    ui.editScenePanel = &panel;
}

}  // namespace qm::castle
