// The castle editor and its colour picker, played through the event system: selecting slots,
// houses, castle ornaments on the last four slots, backgrounds, the list built once per
// category, cats and labels while editing, the gradient, sliders, typed colours and the
// palette; and that every change is saved the moment it is made.

#include <cctype>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MergeFixture.h"
#include "customization/ColorPickerV.h"
#include "customization/DragColor.h"
#include "customization/EditSceneManager.h"
#include "customization/botonSeleccion.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/ui/ScrollView.h"
#include "game/EspaciosManager.h"
#include "persistence/Helper.h"

namespace qm::test {
namespace {

// Shared helpers for every test of the editor and the picker. The accessors look their component
// up again on each call instead of keeping it, because Matar() and Restart() replace the engine; a
// pointer a test took before either of them must not be used afterwards.
class EditorTest : public MergeTest {
protected:
    // Also called after Matar(), and then it comes up on whatever the killed run had already
    // written to disk. The two frames run before a test reads or taps anything.
    void Empezar() {
        Start();
        Frames(2);
    }
    // Expects the menu to be closed: MenuButton toggles it, so a tap while it is open would fold
    // away the button needed next. Each pause lets the panel open before the following tap is
    // aimed.
    void AbrirEditor() {
        Tocar("MenuButton");
        Seconds(0.3);
        Tocar("EditCastleButton");
        Seconds(0.3);
    }
    // The category buttons belong to the editor, so AbrirEditor() comes first. Until this has run,
    // Escribir() has no field to press.
    void AbrirColores() {
        Tocar("EditorCategory_color");
        Seconds(0.2);
    }
    // Presses the text field (which selects its text) and types `texto`.
    void Escribir(const std::string& texto) {
        Tocar("ColorHexField");
        input().TextInput(texto);
        Frames(1);
    }
    // Closed without a pause, as when the app is killed.
    void Matar() { engine.reset(); }

    // Dereferenced without a check, so it may be called only once the castle scene is loaded. The
    // same holds for picker() and drag().
    EditSceneManager& editor() { return *EditSceneManager::current(); }
    ColorPickerV& picker() { return *engine->FindComponent<ColorPickerV>(true); }
    DragColor& drag() { return *engine->FindComponent<DragColor>(true); }
    // The preview as eight hex digits, RRGGBBAA without the "#". Tests cut it by position:
    // substr(0, 2) is the red channel and substr(6) the alpha.
    std::string Vista() { return Helper::HexColor(picker().colorShow->color()); }
    std::string ColorDe(SceneObject* o) {
        Image* image = o ? o->GetComponent<Image>() : nullptr;
        return image ? Helper::HexColor(image->color()) : "<none>";
    }
    // Reads the slots back from the database, not from the scene. Tests that write Filas()[2]
    // count on the rows coming in slot order; the castle test compares by `posicion` instead.
    std::vector<EspacioJuego> Filas() { return db().ObtenerEspaciosjuego(); }
    // Opens the file itself rather than asking the engine, whose answer could come from memory. If
    // the file does not exist the result is an empty string, so a search in it fails as it should.
    std::string Preferencias() {
        std::ifstream in(dataDir + "/preferences.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A point of the gradient picture, `x` pixels from its left and `y` from its bottom.
    Vec2 PuntoDelDegradado(float x, float y) {
        // The offset is added in the rectangle's own space, where y grows upwards, and only then
        // turned into a screen point. Offsets ending in .5 hit the centre of a pixel: 0.5 is the
        // middle of the first column.
        RectTransform* rt = drag().gradient->rectTransform();
        return rt->localToScreen().Apply({rt->rectMin().x + x, rt->rectMin().y + y});
    }
    // Press and release are handled in separate frames, as with a real finger. It takes a point
    // and not a name, for places that have no object of their own.
    void TocarEn(Vec2 p) {
        input().PointerDown(0, p);
        Frames(1);
        input().PointerUp(0, p);
        Frames(1);
    }
};

// --- the editor ---

class CastillosTest : public EditorTest, public ::testing::WithParamInterface<int> {};

// Walks every slot, tries the same castle on each, and checks three things in turn: how the entry
// looks, what the scene shows and what the database holds.
TEST_P(CastillosTest, CastleOrnamentsGoOnlyOnTheLastFourSlots) {
    const int n = GetParam();
    Empezar();
    // The castle has eight slots at first, so the loop adds none for 8 and eight for 16.
    for (int i = 8; i < n; ++i) engine->FindComponent<EspaciosManager>()->agregarEspacio();
    Frames(1);
    AbrirEditor();
    Tocar("EditorCategory_castillo");
    for (int i = 0; i < n; ++i) {
        Tocar("Espacio_" + std::to_string(i));
        ASSERT_EQ(editor().GatoSeleccionado(), &Espacio(i));
        // With 8 slots this is true for 4 to 7, with 16 for 12 to 15: the allowed places move as
        // slots are added.
        const bool corona = i >= n - 4;
        SceneObject* boton = engine->Find("castillo_2");
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->GetComponent<Button>()->interactable(), corona)
            << "slot " << i << ": the castle entries look the way a tap would work";
        // Whatever the entries look like, a castle applied here lands on the last four only.
        EventSystem::Of(*engine)->SetSelected(boton);
        // CambiarItem is given only the category; which item is meant comes from the object
        // selected in the event system. Calling it directly goes round the button's disabled
        // state, so the rule has to hold in the editor as well.
        editor().CambiarItem("castillo");
        // The ornament is a child of the house and exists only where one was applied, so a null
        // result is the expected answer for the other slots.
        SceneObject* castillo = Espacio(i).FindChild("casa/castillo");
        if (corona)
            EXPECT_EQ(NombreImagen(castillo), "castillo_2") << i;
        else
            EXPECT_EQ(castillo, nullptr) << i;
    }
    // Read straight after the last change, with no frame or wait between them; a save that was put
    // off would be missed here.
    const auto filas = Filas();
    ASSERT_EQ(static_cast<int>(filas.size()), n) << "saved at once, no pause needed";
    // -1 in the row stands for no castle. With 16 slots, rows 12 to 15 hold 2 and the other twelve
    // hold -1.
    for (const EspacioJuego& fila : filas)
        EXPECT_EQ(fila.numeroCastillo, fila.posicion >= n - 4 ? 2 : -1) << fila.posicion;
}

INSTANTIATE_TEST_SUITE_P(Espacios, CastillosTest, ::testing::Values(8, 16),
                         [](const auto& info) { return "slots_" + std::to_string(info.param); });

// Covers both ways to an item, a real tap for one in view and a selection set by hand for one far
// down the list, then kills the app to see what had reached the disk.
TEST_F(EditorTest, AHouseChosenForASlotIsSavedAsItsHouseNumberAtOnce) {
    Empezar();
    AbrirEditor();
    EXPECT_NE(engine->Find("PANELcasa"), nullptr) << "the editor opens on the houses";
    Tocar("Espacio_2");
    // Counted just before the tap, so that the comparison below shows exactly one click for
    // choosing the house, without those of earlier taps.
    const int clics = Sonidos("click");
    Tocar("EditorItem_3");
    EXPECT_EQ(NombreImagen(Espacio(2).FindChild("casa")), "casa_3");
    EXPECT_EQ(Sonidos("click"), clics + 1);
    EXPECT_EQ(Filas()[2].numeroCasa, 3);
    // A house further down the list, two digits long.
    Tocar("Espacio_6");
    EventSystem::Of(*engine)->SetSelected(engine->Find("casa_12"));
    // Two digits matter because the number is taken from the item's name: reading a single digit
    // of "casa_12" would store 1 or 2.
    editor().CambiarItem("casa");
    EXPECT_EQ(Filas()[6].numeroCasa, 12);

    // Nothing gets a chance to save on the way out, so the houses found after the restart were
    // written when they were chosen. Slot 0, never touched, must still have house 0.
    Matar();
    Empezar();
    EXPECT_EQ(NombreImagen(Espacio(2).FindChild("casa")), "casa_3");
    EXPECT_EQ(NombreImagen(Espacio(6).FindChild("casa")), "casa_12");
    EXPECT_EQ(NombreImagen(Espacio(0).FindChild("casa")), "casa_0");
}

// One background is two pictures, "_0" on Fondo and "_1" on Fondo2, while the stored value is only
// the common part, "fondo_3". Both have to be rebuilt from it at the next start.
TEST_F(EditorTest, BackgroundThreeShowsBothItsPicturesAndSurvivesARestart) {
    Empezar();
    AbrirEditor();
    Tocar("EditorCategory_fondo");
    const int clics = Sonidos("click");
    Tocar("EditorItem_3");
    EXPECT_EQ(NombreImagen(engine->Find("Fondo")), "fondo_3_0");
    EXPECT_EQ(NombreImagen(engine->Find("Fondo2")), "fondo_3_1");
    EXPECT_EQ(Sonidos("click"), clics + 1);
    EXPECT_EQ(datos().obtenerFondoEscena(), "fondo_3");
    // The file keeps key and value on one line with a tab between them, so this matches the pair
    // and not just the key.
    EXPECT_NE(Preferencias().find("fondo_escena\tfondo_3"), std::string::npos)
        << "on disk before any pause";
    Matar();
    Empezar();
    EXPECT_EQ(NombreImagen(engine->Find("Fondo")), "fondo_3_0");
    EXPECT_EQ(NombreImagen(engine->Find("Fondo2")), "fondo_3_1");
}

struct CasoFondo {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores; it must also be unique within the list.
    const char* nombre;
    // Stored exactly as written, including the trailing space and the bytes that are not ASCII.
    const char* guardado;
    const char* aviso;  // the start of the warning line
};

class FondoGuardadoTest : public EditorTest, public ::testing::WithParamInterface<CasoFondo> {};

// Two runs: the first stores the bad value and quits normally so that it is kept, the second has
// to start with it. The scene's own background is number 0, with both its pictures.
TEST_P(FondoGuardadoTest, AStoredBackgroundThatIsNoItemKeepsTheScenesOwn) {
    const CasoFondo& c = GetParam();
    Start();
    datos().guardarFondoEscena(c.guardado);
    Quit();
    // Created after Quit() and before the second start, so that only warnings from loading the bad
    // value are collected.
    LogCapture log;
    Empezar();
    EXPECT_EQ(NombreImagen(engine->Find("Fondo")), "fondo_0_0");
    EXPECT_EQ(NombreImagen(engine->Find("Fondo2")), "fondo_0_1");
    bool avisado = false;
    for (const LogLine& linea : log.Lines())
        avisado = avisado || (linea.level == LogLevel::Warning && linea.text.starts_with(c.aviso));
    EXPECT_TRUE(avisado) << c.guardado;
}

// Compared with starts_with, so this text must match the logged line letter for letter up to the
// final space. It is for values of the wrong form; kSinImagenes is for a well-formed number such
// as 99 that has no pictures.
constexpr const char* kNoEsFondo = "fondo_escena no es un fondo, queda el de la escena: ";
constexpr const char* kSinImagenes = "El fondo no tiene sus dos imagenes, queda el de la escena: ";

// Only digits after "fondo_" make a resource path; a number without its sheet is told apart.
INSTANTIATE_TEST_SUITE_P(
    Textos, FondoGuardadoTest,
    ::testing::Values(
        CasoFondo{"parent_folders", "fondo_../../casa/casa", kNoEsFondo},
        CasoFondo{"number_then_parent_folders", "fondo_3/../../casa/casa", kNoEsFondo},
        CasoFondo{"no_number", "fondo_", kNoEsFondo}, CasoFondo{"negative", "fondo_-1", kNoEsFondo},
        CasoFondo{"trailing_space", "fondo_3 ", kNoEsFondo},
        CasoFondo{"capital_letter", "Fondo_3", kNoEsFondo},
        CasoFondo{"a_house", "casa_3", kNoEsFondo}, CasoFondo{"exponent", "fondo_1e2", kNoEsFondo},
        CasoFondo{"fullwidth_digit", "fondo_\xef\xbc\x93", kNoEsFondo},
        CasoFondo{"number_without_sheet", "fondo_99", kSinImagenes}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Tells the two cases apart by scroll position: rebuilding the list would put it back to 0, so an
// unchanged position proves that the old list was kept.
TEST_F(EditorTest, TheSameCategoryTwiceKeepsItsListWhereThePlayerLeftIt) {
    Empezar();
    AbrirEditor();
    ScrollView* lista = engine->Find("ListaElementos")->GetComponent<ScrollView>();
    // Pulling the fifth item to where the first one was moves the content left, which makes the
    // normalized position greater than 0. Without that the later comparison would show nothing.
    Arrastrar(Centro(*engine->Find("EditorItem_4")), Centro(*engine->Find("EditorItem_0")));
    Frames(1);
    const float x = lista->normalizedPosition().x;
    ASSERT_GT(x, 0) << "the houses list was dragged along";
    const int clics = Sonidos("click");
    Tocar("EditorCategory_casa");
    Frames(1);
    // Exact equality of floats is meant here: the value must be untouched, not worked out again to
    // something close.
    EXPECT_EQ(lista->normalizedPosition().x, x) << "the list was not built again";
    EXPECT_EQ(Sonidos("click"), clics + 1);
    EXPECT_EQ(NombreImagen(engine->Find("EditorCategory_casa")), "boton_casa_on");

    Tocar("EditorCategory_castillo");
    Frames(1);
    EXPECT_EQ(lista->normalizedPosition().x, 0) << "another category starts at its first item";
    SceneObject* castillos = engine->Find("PANELcastillo");
    ASSERT_NE(castillos, nullptr);
    int activos = 0;
    // Adds up booleans, so only active children are counted. The entries run from castillo_0 to
    // castillo_14, which makes 15.
    for (const auto& hijo : castillos->children()) activos += hijo->activeSelf();
    EXPECT_EQ(activos, 15);
    EXPECT_EQ(NombreImagen(engine->Find("EditorCategory_casa")), "boton_casa_off");
    EXPECT_EQ(NombreImagen(engine->Find("EditorCategory_castillo")), "boton_castillo_on");
    EXPECT_EQ(NombreImagen(engine->Find("EditorItem_14")->FindChild("castillo_14")), "castillo_14");
}

// Goes through closed, open and closed again. The selected slot and its visible mark are separate:
// the selection outlives closing, while the mark shows only during editing.
TEST_F(EditorTest, ATapOnASlotSelectsItOnlyWhileTheEditorIsOpen) {
    Empezar();
    SceneObject* primero = editor().GatoSeleccionado();
    ASSERT_EQ(primero, &Espacio(0));
    Tocar("Espacio_3");
    EXPECT_EQ(editor().GatoSeleccionado(), primero);
    EXPECT_EQ(NombreImagen(Espacio(3).FindChild("btnSeleccionado")), "no_seleccionado");

    AbrirEditor();
    // Opening the editor marks the slot that was already selected, without a tap.
    EXPECT_EQ(NombreImagen(Espacio(0).FindChild("btnSeleccionado")), "seleccionado");
    Tocar("Espacio_3");
    EXPECT_EQ(editor().GatoSeleccionado(), &Espacio(3));
    EXPECT_EQ(NombreImagen(Espacio(3).FindChild("btnSeleccionado")), "seleccionado");
    EXPECT_EQ(NombreImagen(Espacio(0).FindChild("btnSeleccionado")), "no_seleccionado");

    Tocar("EditorCloseButton");
    Seconds(0.35);
    EXPECT_EQ(NombreImagen(Espacio(3).FindChild("btnSeleccionado")), "no_seleccionado");
    Tocar("Espacio_1");
    // The tap on slot 1 after closing is ignored, and slot 3 stays selected although its mark is
    // gone.
    EXPECT_EQ(editor().GatoSeleccionado(), &Espacio(3));
}

// The board starts with a single cat, on slot 1. Entering edit mode changes its place among its
// siblings and hides its label; leaving must undo both, whichever way the editor is closed.
TEST_F(EditorTest, WhileEditingCatsSitUnderTheSelectionButtonsAndTheirLabelsHide) {
    Tablero({{0, 1}}, 0);
    SceneObject* gato = GatoDe(1);
    ASSERT_NE(gato, nullptr);
    SceneObject* etiqueta = gato->FindChild("GananciaPrefab(Clone)");
    ASSERT_NE(etiqueta, nullptr);
    Tocar("MenuButton");
    Seconds(0.3);
    EXPECT_TRUE(Activo("ExtraMenuPanel"));
    Tocar("EditCastleButton");
    Seconds(0.3);
    EXPECT_FALSE(Activo("ExtraMenuPanel")) << "its button is hidden, so it folds away";
    // A later sibling lies above the earlier ones. Going from 5 to 4 puts the cat below the
    // selection button, which is why the tap that follows reaches the slot.
    EXPECT_EQ(gato->siblingIndex(), 4);
    EXPECT_FALSE(etiqueta->activeSelf());
    Tocar("Espacio_1");
    EXPECT_EQ(editor().GatoSeleccionado(), &Espacio(1)) << "the slot takes the tap, not the cat";

    input().KeyDown("Escape");  // closed by the back key, not by its button
    Seconds(0.35);
    EXPECT_FALSE(ui().EsPanelEditSceneActivo());
    EXPECT_EQ(gato->siblingIndex(), 5);
    EXPECT_TRUE(etiqueta->activeSelf());
    // The `false` keeps the finger down, so the cat's parent can be checked in the middle of the
    // drag. Soltar() then lets go over no slot, and the cat has to return to slot 1.
    ArrastrarGato(1, Cielo(), false);
    EXPECT_NE(gato->parent(), &Espacio(1)) << "the cat can be dragged again";
    Soltar(Cielo());
    Frames(2);
    EXPECT_EQ(GatoDe(1), gato);
}

// The holder of the category pictures must be the same object after scene 2 and after coming back
// to scene 1.
TEST_F(EditorTest, TheCategoryPicturesOutliveAMinigameRoundTrip) {
    Empezar();
    botonSeleccion* imagenes = botonSeleccion::Instance();
    ASSERT_NE(imagenes, nullptr);
    engine->LoadScene(2);
    Frames(2);
    EXPECT_EQ(botonSeleccion::Instance(), imagenes);
    engine->LoadScene(1);
    Frames(2);
    EXPECT_EQ(botonSeleccion::Instance(), imagenes);
    int copias = 0;
    // Comparing Instance() would not reveal a second copy left in the scene, so all objects are
    // walked and counted by name.
    engine->ForEachObject([&](SceneObject& o) { copias += o.name() == "botonSeleccion"; });
    EXPECT_EQ(copias, 1);
    AbrirEditor();
    Tocar("EditorCategory_fondo");
    EXPECT_EQ(NombreImagen(engine->Find("EditorCategory_fondo")), "boton_fondo_on");
    EXPECT_EQ(NombreImagen(engine->Find("EditorCategory_casa")), "boton_casa_off");
}

// --- the colour picker ---

TEST_F(EditorTest, AColourAppliedPaintsThePartChosenAndIsSavedAtOnce) {
    Empezar();
    AbrirEditor();
    Tocar("Espacio_1");  // the colour panel covers the lowest row: choose the slot first
    AbrirColores();
    Escribir("3366CCFF");
    Tocar("ColorAddButton");
    // Taken after the add button was pressed, so the difference counts the palette tap alone.
    const int clics = Sonidos("click");
    Tocar("PaletteColor_0");
    EXPECT_EQ(ColorDe(Espacio(1).FindChild("cama")), "3366CCFF") << "the bed comes first";
    EXPECT_EQ(ColorDe(engine->Find("BedTargetButton")->FindChild("Muestra")), "3366CCFF");
    EXPECT_EQ(Sonidos("click"), clics + 1);
    Tocar("HouseBackgroundTargetButton");
    EXPECT_EQ(editor().EsCamaoFondo(), "fondoCasa");
    Escribir("FFCC00FF");
    Tocar("ColorAddButton");
    // Entries are numbered in the order they were added, so the second colour is number 1.
    Tocar("PaletteColor_1");
    EXPECT_EQ(ColorDe(Espacio(1).FindChild("fondoCasa")), "FFCC00FF");
    EXPECT_EQ(ColorDe(Espacio(1).FindChild("cama")), "3366CCFF");
    EXPECT_EQ(Helper::HexColor(Filas()[1].colorCama()), "3366CCFF");
    EXPECT_EQ(Helper::HexColor(Filas()[1].colorFondoCasa()), "FFCC00FF");

    Matar();
    Empezar();
    EXPECT_EQ(ColorDe(Espacio(1).FindChild("cama")), "3366CCFF");
    EXPECT_EQ(ColorDe(Espacio(1).FindChild("fondoCasa")), "FFCC00FF");
}

// Entries are identified by index, not by colour. Stored colours, palette buttons and delete
// buttons are three parallel lists that have to shrink together.
TEST_F(EditorTest, AColourAddedTwiceIsListedTwiceAndDeletingOneRemovesOneOfEach) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    Escribir("FF8800FF");
    Tocar("ColorAddButton");
    Tocar("ColorAddButton");
    // ParseHexColor wants the leading "#", which the text field and HexColor leave out. The result
    // is dereferenced unchecked, which is fine for a literal known to be valid.
    const Color naranja = *Helper::ParseHexColor("#FF8800FF");
    EXPECT_EQ(datos().ObtenerColores(), (std::vector<Color>{naranja, naranja}));
    EXPECT_EQ(ColorDe(engine->Find("PaletteColor_0")), "FF8800FF");
    EXPECT_EQ(ColorDe(engine->Find("PaletteColor_1")), "FF8800FF");
    EXPECT_NE(Preferencias().find("Colores_addded_new"), std::string::npos) << "on disk at once";

    Tocar("ColorDeleteButton");
    EXPECT_TRUE(Activo("PanelBorrar"));
    // Deleting by value would take both oranges away; by index, one stays and must then be number
    // 0 in each list.
    Tocar("DeleteColor_1");
    // The frame lets the removed buttons disappear before they are looked up by name.
    Frames(1);
    EXPECT_EQ(datos().ObtenerColores(), (std::vector<Color>{naranja}));
    EXPECT_EQ(picker().btnColores.size(), 1u);
    EXPECT_EQ(engine->Find("PaletteColor_1"), nullptr);
    EXPECT_EQ(engine->Find("DeleteColor_1"), nullptr);
    EXPECT_NE(engine->Find("DeleteColor_0"), nullptr);
    Tocar("ColorDeleteDoneButton");
    EXPECT_FALSE(Activo("PanelBorrar"));

    Matar();
    Empezar();
    AbrirEditor();
    AbrirColores();
    EXPECT_EQ(picker().btnColores.size(), 1u);
    EXPECT_EQ(ColorDe(engine->Find("PaletteColor_0")), "FF8800FF");
}

// The number in an entry's name follows the order of adding, while its place in the panel runs the
// other way. Both orders have to be the same after loading.
TEST_F(EditorTest, SavedColoursComeBackInTheSameOrderAfterARestart) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    for (const char* c : {"FF0000FF", "00FF00FF", "0000FFFF"}) {
        Escribir(c);
        Tocar("ColorAddButton");
    }
    Restart();
    Frames(1);
    AbrirEditor();
    AbrirColores();
    EXPECT_EQ(ColorDe(engine->Find("PaletteColor_0")), "FF0000FF");
    EXPECT_EQ(ColorDe(engine->Find("PaletteColor_1")), "00FF00FF");
    EXPECT_EQ(ColorDe(engine->Find("PaletteColor_2")), "0000FFFF");
    // The newest sits first after the add and delete buttons, as when it was added.
    std::vector<std::string> orden;
    for (const auto& hijo : engine->Find("panel_color")->children()) orden.push_back(hijo->name());
    EXPECT_EQ(orden,
              (std::vector<std::string>{"ColorAddButton", "ColorDeleteButton", "PaletteColor_2",
                                        "PaletteColor_1", "PaletteColor_0"}));
}

// A failed reading changes the message and leaves the preview alone; the next good one has to
// clear the message too.
TEST_F(EditorTest, TextThatIsNoColourSaysSoAndOpaqueRedThenShowsRed) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    const std::string antes = Vista();
    Escribir("ZZ");
    EXPECT_EQ(TextOf("Mensaje"), "INCORRECT FORMAT");
    EXPECT_EQ(Vista(), antes);
    Escribir("FF0000FF");
    EXPECT_EQ(Vista(), "FF0000FF");
    EXPECT_EQ(TextOf("Mensaje"), "");
}

// Feeds the field 3000 random texts and decides independently of the picker which of them are
// colours, then checks preview and message for each.
TEST_F(EditorTest, AnyTextTypedAppliesOnlyAColourItCouldRead) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    InputField& campo = *picker().inputColor;
    // Hex digits mixed with near misses: other letters, "#", signs, a space, a zero byte, DEL and
    // the single bytes of "é" and "€", which mostly land as broken UTF-8. The zero byte is added
    // as a char because inside a literal it would end the string.
    const std::string alfabeto =
        std::string("0123456789abcdefABCDEFgxX#+- ") + '\0' + "\x7f\xc3\xa9\xe2\x82\xac";
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 gen(17);
    // Lengths go from 0 to 9, one more than the field keeps, so that the cutting is exercised as
    // well.
    std::uniform_int_distribution<size_t> letra(0, alfabeto.size() - 1), largo(0, 9);
    int leidos = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string texto;
        for (size_t n = largo(gen); n > 0; --n) texto += alfabeto[letra(gen)];
        const std::string antes = Vista();
        campo.setText(texto);
        // Validity is judged on what the field kept, not on what was sent: nine hex digits are cut
        // to eight and so become a colour.
        const std::string escrito = campo.text();  // cut to eight characters
        // Three and four digits are the short forms, six has no alpha and eight has it. Other
        // lengths are no colour even if every character is a hex digit.
        bool valido = escrito.size() == 3 || escrito.size() == 4 || escrito.size() == 6 ||
                      escrito.size() == 8;
        // Read as unsigned char because std::isxdigit is undefined for negative values; the test
        // for c < 128 keeps the locale out of it.
        for (unsigned char c : escrito) valido = valido && c < 128 && std::isxdigit(c);
        if (valido) {
            ++leidos;
            EXPECT_TRUE(Helper::SameColor8(picker().colorShow->color(),
                                           *Helper::ParseHexColor("#" + escrito)))
                << escrito;
            EXPECT_EQ(TextOf("Mensaje"), "") << escrito;
        } else if (escrito != antes) {
            EXPECT_EQ(Vista(), antes) << "\"" << escrito << "\" changed the preview";
            EXPECT_EQ(TextOf("Mensaje"), "INCORRECT FORMAT") << escrito;
        }
    }
    // Guards against a run that hardly ever tried a valid colour. With 22 hex digits among 36
    // characters about 140 are to be expected.
    EXPECT_GT(leidos, 20);
}

TEST_F(EditorTest, HalfBrightnessOnPureRedPreviewsHalfItsRedChannelOpaque) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    TocarEn(PuntoDelDegradado(0.5f, 112.5f));  // the left end of the middle row: pure red
    EXPECT_EQ(Helper::HexColor(drag().colorActual), "FF0000FF");
    EXPECT_EQ(Vista(), "FF0000FF");
    EXPECT_EQ(picker().inputColor->text(), "FF0000FF");
    // Despite its name this slider scales brightness and leaves alpha alone: half of 255 is 127.5,
    // rounded to 128, which is 80 in hex.
    picker().slider_Opacidad->setValue(0.5f);
    EXPECT_EQ(Vista(), "800000FF");
    EXPECT_EQ(picker().inputColor->text(), "800000FF");
}

TEST_F(EditorTest, DraggingTheHandleOutOfTheAreaKeepsTheLastColourReadInside) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    const std::string inicial = Vista();
    SceneObject& manija = *engine->Find("Manija");
    const Vec2 desde = Centro(manija);
    Arrastrar(desde, desde + Vec2{0, -700});  // up the gradient and far beyond its top
    const Vec3 p = manija.localPosition();
    DragColor& d = drag();
    EXPECT_TRUE(d.isBallInsideArea(p.x, p.y)) << p.x << " " << p.y;
    EXPECT_GT(p.y, d.yLimMax - 60) << "it followed the finger up to the edge";
    const std::string visto = Vista();
    EXPECT_NE(visto, inicial);
    // Reads the gradient again at the handle's present place. An equal result shows that the
    // preview was not taken from a point the finger reached outside.
    d.changeColor();
    EXPECT_EQ(Vista(), visto) << "the preview is the colour under the handle";
    // A touch elsewhere on the panel leaves it alone.
    TocarEn(Centro(*engine->Find("ColorAddButton")));
    EXPECT_EQ(manija.localPosition().x, p.x);
    EXPECT_EQ(manija.localPosition().y, p.y);
}

TEST_F(EditorTest, TheGradientIsReadInsideItsPictureAtTheFarEdges) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    DragColor& d = drag();
    SceneObject& manija = *engine->Find("Manija");
    // The right edge of the area points one pixel past the picture; the top corner further.
    for (const Vec3 p :
         {Vec3{d.xLinMax, 0, -1}, Vec3{d.xLinMax, d.yLimMax, -1}, Vec3{d.xLimMin, d.yLimMin, -1}}) {
        // Placed by hand, because dragging would not reliably stop on the exact limits;
        // changeColor() then reads whatever lies under the handle.
        manija.setLocalPosition(p);
        d.changeColor();
        // Full alpha here and a colour other than black below together rule out an empty reading
        // at the edge.
        EXPECT_EQ(Vista().substr(6), "FF") << "an opaque colour at " << p.x << " " << p.y;
        EXPECT_NE(Vista(), "000000FF") << p.x << " " << p.y;
    }
    manija.setLocalPosition({d.xLinMax, 0, -1});
    d.changeColor();
    EXPECT_EQ(Vista().substr(0, 2), "FF") << "the right end is red again";
}

// The slider's value is added to the saturation of `colorActual`, which stays at 0.5 throughout;
// the steps do not build on each other.
TEST_F(EditorTest, SaturationWorksBeforeTheBrightnessWasEverSetAndStaysInRange) {
    Empezar();
    AbrirEditor();
    AbrirColores();
    DragColor& d = drag();
    d.colorActual = {1, 0.5f, 0.5f, 1};  // saturation 0.5
    d.colorOpaco = Color::Clear();       // the brightness factor never set
    // 0.5 + 0.25 gives 0.75, so green and blue fall to a quarter: 0.25 * 255 is 63.75, rounded to
    // 64, which is 40 in hex.
    picker().slider_sat->setValue(0.25f);
    EXPECT_EQ(Vista(), "FF4040FF") << "a factor never set counts as 1, not as transparent black";
    picker().slider_sat->setValue(1);
    EXPECT_EQ(Vista(), "FF0000FF") << "saturation 1.5 is held at full";
    picker().slider_sat->setValue(-1);
    EXPECT_EQ(Vista(), "FFFFFFFF") << "and -0.5 at none";
}

}  // namespace
}  // namespace qm::test
