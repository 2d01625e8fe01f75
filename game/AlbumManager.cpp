/*
 * Builds a grid with one tile per cat picture and runs the panel that shows one cat in detail.
 * Start creates the tiles and fills listaNombres, whose index is the cat number that the later
 * name and unlock updates rely on. Opening a cat replaces the copy held in GatoSeleccionado and
 * fills the item widgets from the database; the item buttons then act on that copy alone. Closing
 * is delayed by a routine, and cerrando_ with cierre_ lets a new open or close cancel it.
 */
#include "game/AlbumManager.h"

#include <cstdio>
#include <string>

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Locale.h"
#include "engine/Log.h"
#include "game/DragAndDrop.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/MergeCat.h"
#include "persistence/DatabaseManager.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {

std::string Entrada(const std::vector<std::string> IDIOMA::*tabla, size_t i) {
    return IdiomaController::Texto(tabla, i);
}

// Strips a copy of a cat down to its picture: no earning, no dragging, no merging, nothing
// the drop ray cast can hit, no animation.
void DejarQuieto(Engine& engine, SceneObject& copia) {
    // ItemsGato is left in place, because the panel still needs it to show and hide the items.
    for (Component* c : copia.GetComponents<MergeCat>()) engine.Destroy(c);
    for (Component* c : copia.GetComponents<DragAndDrop>()) engine.Destroy(c);
    for (Component* c : copia.GetComponents<Collider2D>()) engine.Destroy(c);
    for (Component* c : copia.GetComponents<Animator>()) engine.Destroy(c);
    // The tag would put the copy among the board's cats for anyone who lists them.
    copia.setTag("");
}

}  // namespace

std::string AlbumManager::Numero(double valor) {
    char buffer[64];
    // Rounding to 15 digits hides binary noise such as 0.6000000000000001. Values from 1e15
    // upwards come out in exponent form.
    std::snprintf(buffer, sizeof buffer, "%.15g", valor);
    std::string texto = buffer;
    for (char& c : texto)
        if (c == '.') c = Locale::DecimalSeparator();
    return texto;
}

void AlbumManager::Awake() {
    // The checks below only log; the methods that use these references test them again and return
    // early.
    if (!ClaimInstance()) return;
    if (!gatitoPrefab) Log::Error("gatitoPrefab es NULL :: Asignar en el inspector");
    if (!GatitoPadrePanel) Log::Error("GatitoPadrePanel es NULL :: Asignar en el inspector");
    if (!InfoCatPanel) Log::Error("InfoCatPanel es NULL :: Asignar en el inspector");
    if (!InfoCatImage) Log::Error("InfoCatImage es NULL :: Asignar en el inspector");
}

void AlbumManager::Start() {
    // The list must start empty, since each tile's position in it has to equal its cat number.
    listaNombres.clear();
    listaNombres.reserve(kGatos);
    colocarGatitosDesbloqueados();
}

std::string AlbumManager::NombreGato(int i) const {
    return IdiomaController::NombreGato(i);
}

void AlbumManager::HacerClickeable(SceneObject& tile, int numero) {
    Button* boton = tile.GetComponent<Button>();
    if (!boton) boton = &tile.AddComponent<Button>();
    // Clearing first means a tile made clickable twice still opens the panel once per press.
    boton->onClick().RemoveAllListeners();
    boton->onClick().AddListener([this, numero] { abrirPanelGatito(numero); });
}

void AlbumManager::colocarGatitosDesbloqueados() {
    UIManager* ui = UIManager::Instance();
    if (!gatitoPrefab || !GatitoPadrePanel || !ui) return;
    const int m = DatabaseManager::Instance().ObtenerIdGatoMaximo();
    const std::vector<Sprite>& fotos = ui->ListaSpritesGatos();
    for (size_t i = 0; i < fotos.size(); ++i) {
        SceneObject* tile = engine().Instantiate(*gatitoPrefab, GatitoPadrePanel.get());
        // Stopping here, rather than skipping one tile, keeps the list positions equal to the cat
        // numbers.
        if (!tile) break;
        // Scripts reach a tile by its cat number; the picture names are the cats' own.
        tile->setName("AlbumTile_" + std::to_string(i));
        SceneObject* foto = tile->FindChild("Cat Image");
        if (Image* img = foto ? foto->GetComponent<Image>() : nullptr) img->setSprite(fotos[i]);
        Text* nombre = tile->GetComponentInChildren<Text>(true);
        // Every tile starts with the hidden name; agregarGatito and cambiarNombreGatitos write the
        // real ones.
        if (nombre) nombre->setText(kNombreOculto);
        // The highest reached number is included: with m = 3, tiles 0 to 3 lose their mask and
        // open the panel.
        if (static_cast<int>(i) <= m) {
            if (SceneObject* mascara = foto ? foto->FindChild("Cat Image Mask") : nullptr)
                mascara->SetActive(false);
            HacerClickeable(*tile, static_cast<int>(i));
        }
        // Stored even when the tile has no text, so that later tiles keep their index.
        listaNombres.push_back(nombre);
    }
}

void AlbumManager::agregarGatito(int i) {
    // A number without a tile, for example before Start has built the grid, is ignored.
    if (i < 0 || i >= static_cast<int>(listaNombres.size())) return;
    Text* nombre = listaNombres[static_cast<size_t>(i)].get();
    if (!nombre) return;
    nombre->setText(NombreGato(i));
    // The name is a child of the tile.
    SceneObject* tile = nombre->object().parent();
    if (!tile) return;
    if (SceneObject* mascara = tile->FindChild("Cat Image/Cat Image Mask"))
        mascara->SetActive(false);
    HacerClickeable(*tile, i);
}

void AlbumManager::cambiarNombreGatitos() {
    const int m = DatabaseManager::Instance().ObtenerIdGatoMaximo();
    // Bounded by the highest reached cat and by the tiles built, so masked tiles keep their hidden
    // name.
    for (int i = 0; i <= m && i < static_cast<int>(listaNombres.size()); ++i)
        if (Text* nombre = listaNombres[static_cast<size_t>(i)].get())
            nombre->setText(NombreGato(i));
}

void AlbumManager::abrirPanelGatito(int posicionGatito) {
    GameManager* game = GameManager::Instance();
    if (!InfoCatPanel || !InfoCatImage || !game) return;
    // An open during the close wait keeps the panel: the pending close is dropped.
    if (cerrando_) {
        StopRoutine(cierre_);
        cerrando_ = false;
    }
    InfoCatPanel->SetActive(true);
    if (Animator* a = InfoCatPanel->GetComponent<Animator>()) a->Play("isOpen");
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoOpenPanel();

    // The panel holds one copy at a time, so the previous cat's copy goes before the new one is
    // made.
    if (SceneObject* anterior = GatoSeleccionado.get()) engine().Destroy(anterior);
    // Cleared now so that, if no new copy can be made, ItemVisible and quitarPonerObjeto find
    // nothing to act on.
    GatoSeleccionado = {};
    if (catNameText) catNameText->setText(NombreGato(posicionGatito));

    SceneObject* copia =
        engine().Instantiate(game->ObtenerGatoPorNumero(posicionGatito), InfoCatImage.get());
    if (!copia) return;
    DejarQuieto(engine(), *copia);
    GatoSeleccionado = copia;
    StartRoutine(RutinaAgrandar(copia));

    ItemsGato* items = copia->GetComponent<ItemsGato>();
    const std::string textoMas = Entrada(&IDIOMA::DATOS_CAT_ALBUM, 1);
    double total = 0;
    for (const ObjetoDesbloqueable& item :
         DatabaseManager::Instance().ObtenerObjetosByIdGato(posicionGatito)) {
        // Item numbers start at 1 and the widget arrays at 0, so item 2 uses index 1. Numbers
        // outside the three widget slots are skipped and add nothing to the total.
        const int k = ItemsGato::NumeroEnNombre(item.nombreObjeto) - 1;
        if (k < 0 || k >= kItems) continue;
        const size_t ku = static_cast<size_t>(k);
        // The copy may have fewer items than the panel has slots; the progress texts are still
        // filled in that case.
        if (items && k < static_cast<int>(items->items.size()))
            items->MostrarItem(k, item.desbloqueado);
        if (Text* t = itemsText[ku].get())
            t->setText(std::to_string(item.progresoActual) + "/" +
                       std::to_string(item.progresoMaximo));
        // A maximum of 0 would divide by zero, so it shows an empty bar. Progress 3 of 4 fills
        // 0.75.
        if (Image* barra = itemsProgressBarFill[ku].get())
            barra->setFillAmount(item.progresoMaximo > 0
                                     ? static_cast<float>(item.progresoActual) / item.progresoMaximo
                                     : 0.0f);
        // Progress counts here even while the item is locked: multiplier 0.2 with progress 3 adds
        // 0.6.
        const double b = item.multiplicador * item.progresoActual;
        total += b;
        if (Text* t = infoItemsText[ku].get()) t->setText(Numero(b) + "%  " + textoMas);
        if (Button* boton = itemsButton[ku].get()) {
            // The locked picture is the default and stays when the copy has no ItemsGato to supply
            // the item's own.
            std::optional<Sprite> foto = spriteBloqueado;
            if (item.desbloqueado && items) foto = items->obtenerSpriteItem(k);
            if (Image* img = boton->object().GetComponent<Image>()) {
                img->setSprite(foto);
                img->setColor(item.desbloqueado ? colorSelected : colorUnSelected);
            }
        }
    }
    if (infoCatText)
        infoCatText->setText(Entrada(&IDIOMA::DATOS_CAT_ALBUM, 0) + " " + Numero(total) + "%");
}

// Takes a handle rather than a pointer, so a copy already destroyed when the body runs is left
// alone.
Routine AlbumManager::RutinaAgrandar(Handle<SceneObject> copia) {
    if (SceneObject* o = copia.get()) {
        o->setLocalScale({1.5f, 1.5f, 1});
        o->setLocalPosition({0, 0, 0});
    }
    co_await Wait(0.1);
}

bool AlbumManager::ItemVisible(int index) const {
    SceneObject* copia = GatoSeleccionado.get();
    ItemsGato* items = copia ? copia->GetComponent<ItemsGato>() : nullptr;
    // No copy, no ItemsGato or an index out of range all count as not visible.
    if (!items || index < 0 || index >= static_cast<int>(items->items.size())) return false;
    SceneObject* item = items->items[static_cast<size_t>(index)].get();
    return item && item->activeSelf();
}

void AlbumManager::quitarPonerObjeto(int index) {
    // The click sounds before the checks, so a press that changes nothing is still heard.
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    SceneObject* copia = GatoSeleccionado.get();
    ItemsGato* items = copia ? copia->GetComponent<ItemsGato>() : nullptr;
    // The index is tested against both lists, because it selects an item on the copy and a button
    // in the fixed array.
    if (!items || index < 0 || index >= static_cast<int>(items->items.size()) || index >= kItems)
        return;
    // The new state is the opposite of what the copy shows now, not of what the database holds as
    // unlocked.
    const bool mostrar = !ItemVisible(index);
    items->MostrarItem(index, mostrar);
    if (Button* boton = itemsButton[static_cast<size_t>(index)].get())
        if (Image* img = boton->object().GetComponent<Image>())
            img->setColor(mostrar ? colorSelected : colorUnSelected);
}

void AlbumManager::CerrarInfoCatPanel() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoCerrar();
    if (!InfoCatPanel) return;
    if (Animator* a = InfoCatPanel->GetComponent<Animator>()) a->SetTrigger("isClose");
    // A second close restarts the wait, so a single routine is left to hide the panel.
    if (cerrando_) StopRoutine(cierre_);
    cerrando_ = true;
    cierre_ = StartRoutine(RutinaCerrarInfoCatPanel());
}

Routine AlbumManager::RutinaCerrarInfoCatPanel() {
    // Leaves half a second for the closing animation before the panel is deactivated.
    co_await Wait(kEsperaCerrar);
    // Reset once the wait is over, so a later open does not try to stop a routine that has already
    // finished.
    cerrando_ = false;
    if (InfoCatPanel) InfoCatPanel->SetActive(false);
}

}  // namespace qm
