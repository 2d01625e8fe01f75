#include "scenes/CastleTemplates.h"

#include <string>

#include "customization/EditSceneManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/DragAndDrop.h"
#include "game/ItemsGato.h"
#include "game/MergeCat.h"
#include "scenes/SceneKit.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};

// The house picture and the pieces drawn with it share one 256 x 256 frame (the art's own),
// scaled into the cell; the group sits a little high so that the door, where the cat sits,
// is at the slot's centre.
constexpr float kLadoCasa = 256;
constexpr float kEscalaCasa = 0.85f;
constexpr Vec2 kPosicionCasa{0, 42};
constexpr Color kColorFondoCasaInicial{0.816f, 0.992f, 0.945f, 1};
constexpr Color kColorCamaInicial{0.796f, 0.969f, 1.0f, 1};

SceneObject& ParteDeCasa(SceneObject& root, std::string nombre) {
    SceneObject& parte =
        Ui(root, std::move(nombre), kCentro, kPosicionCasa, {kLadoCasa, kLadoCasa});
    parte.setLocalScale({kEscalaCasa, kEscalaCasa, 1});
    return parte;
}

// The slot: exactly five children of its own. Later siblings draw on top: the coloured
// background and the bed show through the house's door, and a placed cat becomes the sixth
// child, in front of all (in front of the selection button too, except while editing).
void BuildEspacio(SceneObject& root) {
    Engine& engine = root.engine();
    root.setTag("EspacioSpawn");
    root.AddComponent<RectTransform>().Place(kCentro, {0, 0}, {246, 280});

    // A new slot starts with the colours every slot has on the first run.
    AddImage(ParteDeCasa(root, "fondoCasa"), kColorFondoCasaInicial,
             LoadSprite(engine, "Sprites/Espacio/fondoCasa"));

    AddImage(ParteDeCasa(root, "cama"), kColorCamaInicial,
             LoadSprite(engine, "Sprites/Espacio/cama"));

    SceneObject& casa = ParteDeCasa(root, "casa");
    // House 0 until the slot layout shows the saved one; its number is read back from the
    // picture's name.
    Sprite sprite = LoadSprite(engine, "Sprites/casa/casa_0").value_or(Sprite{});
    sprite.name = "casa_0";
    AddImage(casa, Color::White(), sprite);
    // Attachment points of the house; the castle ornament goes after them, at index 4.
    Ui(casa, "anclaTecho", {0.5f, 1}, {0, 0}, {10, 10});
    Ui(casa, "anclaSuelo", {0.5f, 0}, {0, 0}, {10, 10});
    Ui(casa, "anclaIzquierda", {0, 0.5f}, {0, 0}, {10, 10});
    Ui(casa, "anclaDerecha", {1, 0.5f}, {0, 0}, {10, 10});

    AddText(Ui(root, "numero", {0, 1}, {34, -26}, {60, 44}), "", 32, colors::kInk,
            TextAnchor::MiddleCenter, true);

    // The castle editor's selection button covers the slot; its picture is clear until the
    // editor marks the selected slot. While the editor is open the cat goes under it.
    SceneObject& boton = Fill(root, "btnSeleccionado");
    AddImage(boton, Color::White(), LoadSprite(engine, "Sprites/Espacio/no_seleccionado"));
    AddButton(boton).onClick().AddListener([] {
        if (EditSceneManager* editor = EditSceneManager::current()) editor->seleccionarGato();
    });
}

// The castle ornament, placed by the slot layout under a house (in the house's frame, its
// platform resting on the roof).
void BuildCastillo(SceneObject& root) {
    root.AddComponent<RectTransform>().Place(kCentro, {0, 224}, {256, 200});
    Sprite sprite = LoadSprite(root.engine(), "Sprites/Castillo/castillo_0").value_or(Sprite{});
    sprite.name = "castillo_0";  // the castle number is read back from the picture's name
    AddImage(root, Color::White(), sprite);
}

// The earnings label over a placed cat.
void BuildGanancia(SceneObject& root) {
    root.setTag(EditSceneManager::kTagGanancia);  // hidden while the castle is edited
    root.AddComponent<RectTransform>().Place({0.5f, 1}, {0, 4}, {150, 40});
    AddImage(root, colors::kPill, LoadSprite(root.engine(), "Sprites/UI/barra_fondo"))
        .setType(ImageType::Sliced);
    if (Image* fondo = root.GetComponent<Image>()) {
        fondo->setSliceBorder(24, 40.0f / 48);
        fondo->setRaycastTarget(false);
    }
    AddText(Fill(root, "texto"), "", 28, colors::kGold, TextAnchor::MiddleCenter, true);
}

void BuildGato(SceneObject& root, int numero) {
    Engine& engine = root.engine();
    root.AddComponent<RectTransform>().Place(kCentro, {0, 0}, {kLadoGato, kLadoGato});
    AddImage(root, Color::White(), SheetSprite(engine, kHojaGatos, numero));

    ItemsGato& items = root.AddComponent<ItemsGato>();
    items.hojaItems = std::string(kHojaItems);
    items.primerSprite = numero * 3;
    for (int i = 0; i < 3; ++i) {
        // The item pictures are drawn in the cat's own frame, so each covers the whole cat.
        SceneObject& item = Fill(root, "item_" + std::to_string(i));
        AddImage(item, Color::White()).setRaycastTarget(false);
        item.SetActive(false);
        items.items.push_back(&item);
    }

    root.setTag(MergeCat::kTagGato);
    root.AddComponent<BoxCollider2D>().setSize({kLadoGato, kLadoGato});
    root.AddComponent<MergeCat>();
    root.AddComponent<DragAndDrop>();

    Animator& animator = root.AddComponent<Animator>();
    animator.AddState("idle", AnimationClip("idle", 0));
    animator.AddState(
        "merge", AnimationClip("merge", 0.3f).Scale(0, 0.6f).Scale(0.18f, 1.18f).Scale(0.3f, 1.0f));
    animator.SetNextState("merge", "idle");
    animator.AddAnyStateTransition("merge", "merge");
}

}  // namespace

void RegisterCastleTemplates(Engine& engine) {
    TemplateRegistry& t = engine.templates();
    t.Register(std::string(kPrefabEspacio), BuildEspacio);
    t.Register(std::string(kPrefabCastillo), BuildCastillo);
    t.Register(std::string(kGananciaPrefab), BuildGanancia);
    for (int n = 0; n < kCantidadGatos; ++n) {
        t.Register("Prefabs/Gatos/Gato_" + std::to_string(n),
                   [n](SceneObject& root) { BuildGato(root, n); });
    }
}

}  // namespace qm::castle
