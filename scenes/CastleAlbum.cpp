#include "scenes/CastleAlbum.h"

#include <string>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/AlbumManager.h"
#include "scenes/CastlePanels.h"
#include "scenes/SceneKit.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Vec2 kTile{200, 233};
constexpr Color kTitulo{0.42f, 0.22f, 0.62f, 1};

// The tile: its frame, the cat's picture with the silhouette that masks a cat not reached
// yet, and the name on the frame's ribbon.
void BuildGatito(SceneObject& root) {
    Engine& engine = root.engine();
    root.AddComponent<RectTransform>().Place(kCentro, {0, 0}, kTile);
    AddImage(root, Color::White(), LoadSprite(engine, "Sprites/UI/album_marco"));
    SceneObject& foto = Ui(root, "Cat Image", {0.5f, 1}, {0, -18}, {164, 164});
    AddImage(foto, Color::White()).setPreserveAspect(true);
    foto.GetComponent<Image>()->setRaycastTarget(false);
    // The mask hides the whole picture, hats and capes included, behind the silhouette.
    SceneObject& mascara = Fill(foto, "Cat Image Mask", 0);
    AddImage(mascara, {1.0f, 0.91f, 0.94f, 1}).setRaycastTarget(false);
    Image& silueta = AddImage(Fill(mascara, "Silueta"), Color::White(),
                              LoadSprite(engine, "Sprites/UI/album_mascara"));
    silueta.setPreserveAspect(true);
    silueta.setRaycastTarget(false);
    // Long names take two lines on the ribbon rather than shrinking out of sight.
    Text& nombre =
        AddText(Ui(root, "Nombre", {0.5f, 0}, {0, 6}, {188, 50}), AlbumManager::kNombreOculto, 24,
                colors::kInk, TextAnchor::MiddleCenter, true);
    nombre.setWrap(true);
    nombre.setBestFit(true, 10, 24);
}

SceneObject& Grilla(SceneObject& contenido) {
    SceneObject& vista = Fill(contenido, "Scroll");
    vista.GetComponent<RectTransform>()->setClipChildren(true);
    AddImage(vista, Color::Clear());
    ScrollView& scroll = vista.AddComponent<ScrollView>();
    SceneObject& grilla = Ui(vista, "AlbumGrid", {0, 1}, {0, 0}, {900, 200});
    if (auto* rt = grilla.GetComponent<RectTransform>()) {
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({0, 200});
    }
    GridLayout& layout = grilla.AddComponent<GridLayout>();
    layout.setCellSize(kTile);
    layout.setSpacing({18, 18});
    layout.setPadding({0, 0, 6, 20});
    layout.setFixedColumnCount(4);
    layout.setCentered(true);
    layout.setFitHeight(true);
    scroll.setContent(grilla.GetComponent<RectTransform>());
    return grilla;
}

// One item line of the info panel: the toggle with the item's picture, its progress bar with
// "2/4" and its bonus line.
void LineaItem(SceneObject& panel, AlbumManager& album, int k, float y) {
    Engine& engine = panel.engine();
    SceneObject& linea = Ui(panel, "Item_" + std::to_string(k + 1), {0.5f, 1}, {0, y}, {780, 150});
    Marco(linea, "Sprites/UI/marco_linea", 36, 1.5f);

    // The item's picture sits on a round-cornered card of its own.
    SceneObject& carta = Ui(linea, "Carta", {0, 0.5f}, {14, 0}, {130, 130});
    Marco(carta, "Sprites/UI/marco_linea", 36, 1).setColor({0.97f, 0.93f, 1, 1});
    SceneObject& toggle = Fill(carta, "AlbumItemToggle_" + std::to_string(k + 1), 4);
    Image& foto = AddImage(toggle, album.colorUnSelected, album.spriteBloqueado);
    foto.setPreserveAspect(true);
    Button& boton = AddButton(toggle);
    boton.onClick().AddListener([k] {
        if (AlbumManager* a = AlbumManager::Instance()) a->quitarPonerObjeto(k);
    });
    album.itemsButton[static_cast<size_t>(k)] = &boton;

    SceneObject& barra = Ui(linea, "Barra", {0, 1}, {160, -18}, {590, 48});
    Image& fondo = Marco(barra, "Sprites/UI/barra_fondo", 24, 48.0f / 48);
    fondo.setColor(colors::kPill);
    Image& relleno = AddImage(Fill(barra, "Relleno"), Color::White(),
                              LoadSprite(engine, "Sprites/UI/barra_relleno"));
    relleno.setType(ImageType::Filled);
    relleno.setFillMethod(FillMethod::Horizontal);
    relleno.setFillAmount(0);
    album.itemsProgressBarFill[static_cast<size_t>(k)] = &relleno;
    album.itemsText[static_cast<size_t>(k)] = &AddText(
        Fill(barra, "Progreso"), "0/0", 30, colors::kCream, TextAnchor::MiddleCenter, true);

    Text& bono = AddText(Ui(linea, "Bono", {0, 0}, {160, 14}, {590, 64}), "", 30, colors::kInk,
                         TextAnchor::MiddleLeft, false);
    bono.setBestFit(true, 16, 30);
    album.infoItemsText[static_cast<size_t>(k)] = &bono;
}

void InfoGato(SceneObject& panel, AlbumManager& album) {
    Engine& engine = panel.engine();
    // Over the grid, inside the album's frame.
    SceneObject& info = Ui(panel, "InfoCatPanel", kCentro, {0, -40}, {900, 1320});
    Marco(info, "Sprites/UI/marco_popup", 72);
    AnimarPanel(info, 0.25f, 0.3f);

    Text& nombre = AddText(Ui(info, "Nombre", {0.5f, 1}, {0, -50}, {700, 100}), "", 60, kTitulo,
                           TextAnchor::MiddleCenter, true);
    nombre.setBestFit(true, 28, 60);
    album.catNameText = &nombre;

    // Inside the card, clear of the album's own close button at the corner above.
    SceneObject& cerrar = Ui(info, "AlbumInfoCloseButton", {1, 1}, {-40, -40}, {110, 110});
    AddImage(cerrar, Color::White(), LoadSprite(engine, "Sprites/UI/icon_close"))
        .setPreserveAspect(true);
    AddButton(cerrar).onClick().AddListener([] {
        if (AlbumManager* a = AlbumManager::Instance()) a->CerrarInfoCatPanel();
    });

    // The copy of the cat is 150 units wide at 1.5 times; this place enlarges it as much again.
    SceneObject& lugar = Ui(info, "InfoCatImage", {0.5f, 1}, {0, -305}, {150, 150});
    lugar.setLocalScale({1.5f, 1.5f, 1});
    album.InfoCatImage = &lugar;

    for (int k = 0; k < AlbumManager::kItems; ++k) LineaItem(info, album, k, -590 - k * 170.0f);

    Text& total = AddText(Ui(info, "Total", {0.5f, 0}, {0, 50}, {780, 120}), "", 40, kTitulo,
                          TextAnchor::MiddleCenter, true);
    total.setWrap(true);
    total.setBestFit(true, 20, 40);
    album.infoCatText = &total;

    info.SetActive(false);
    album.InfoCatPanel = &info;
}

}  // namespace

void BuildAlbum(SceneObject& panel, SceneObject& contenido) {
    Engine& engine = panel.engine();
    const Template& tile = engine.templates().Register(kPrefabAlbumTile, BuildGatito);
    AlbumManager* album = engine.FindComponent<AlbumManager>(true);
    if (!album) album = &engine.CreateObject("AlbumManager").AddComponent<AlbumManager>();
    album->gatitoPrefab = &tile;
    album->spriteBloqueado = LoadSprite(engine, "Sprites/UI/bloqueado");
    album->GatitoPadrePanel = &Grilla(contenido);
    InfoGato(panel, *album);
}

}  // namespace qm::castle
