/*
 * Runs one cat on the board: it earns coins on a timer and, when dropped, merges with an equal
 * cat, is deleted or returns to its slot. Start remembers the slot and the parent of the slot
 * grid; OnBeginDrag moves the cat up to that parent, and OnEndDrag chooses the outcome from the
 * collider found under the cat. Merging and deleting both change GameManager's list of cat
 * numbers, recompute the income and save the board. The drag handlers and OnApplicationPause share
 * arrastrando_, so a drag is finished by whichever comes first.
 */
#include "game/MergeCat.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PointerEventData.h"
#include "game/AlbumManager.h"
#include "game/CatShopManager.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "progression/DailyTasksManager.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr int kDailyTaskMerge = 1;
constexpr int kMensajeNuevoGato = 0;
constexpr Vec2 kAnclaEnEspacio{0.5f, 0.65f};
constexpr Vec2 kPosicionEnEspacio{0.5f, -50};

void QuitarUno(std::vector<int>& lista, int numero) {
    // Removes one occurrence only, because equal numbers in the list stand for separate cats; a
    // number not in the list changes nothing.
    if (auto it = std::find(lista.begin(), lista.end(), numero); it != lista.end()) lista.erase(it);
}

void DispararMerge(SceneObject& gato) {
    if (Animator* animador = gato.GetComponent<Animator>()) animador->SetTrigger("merge");
}
}  // namespace

int MergeCat::NumeroGato() const {
    return ItemsGato::NumeroEnNombre(object().name());
}

void MergeCat::Start() {
    // The cat must already be a child of its slot here: the slot, the grid and the grid's parent
    // are all found by walking up from it.
    SceneObject* espacio = object().parent();
    _originalParent = espacio;
    SceneObject* grilla = espacio ? espacio->parent() : nullptr;
    _temporalParent = grilla ? grilla->parent() : nullptr;
    _textoNumeroGato = espacio ? espacio->GetComponentInChildren<Text>() : nullptr;
    _thisRectTransform = object().GetComponent<RectTransform>();
    _boxCollider2D = object().GetComponent<BoxCollider2D>();

    CambiarTextoNumeroGato();
    // Needs _originalParent and _thisRectTransform, so it comes after both are set.
    VolverPosicionOriginal();
    StartRoutine(RutinaGanarPuntos());
    DispararMerge(object());
    if (UIManager* ui = UIManager::Instance()) ui->mostrarDestellos(object().position());
}

void MergeCat::CambiarTextoNumeroGato() {
    LimpiarTextoNumeroGato();
    SceneObject* espacio = _originalParent.get();
    _textoNumeroGato = espacio ? espacio->GetComponentInChildren<Text>() : nullptr;
    // Players see numbers from 1, so cat 0 is labelled "1".
    if (Text* texto = _textoNumeroGato.get()) texto->setText(std::to_string(NumeroGato() + 1));
}

void MergeCat::LimpiarTextoNumeroGato() {
    if (Text* texto = _textoNumeroGato.get()) texto->setText("");
}

void MergeCat::VolverPosicionOriginal() {
    // Back under the slot before anchoring, since anchors are measured against the parent.
    if (SceneObject* espacio = _originalParent.get()) object().SetParent(espacio);
    AnclarAlCentro();
}

void MergeCat::AnclarAlCentro() {
    RectTransform* rect = _thisRectTransform.get();
    if (!rect) return;
    rect->SetAnchors(kAnclaEnEspacio, kAnclaEnEspacio);
    rect->SetAnchoredPosition(kPosicionEnEspacio);
}

void MergeCat::OnBeginDrag(const PointerEventData&) {
    arrastrando_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->ocultarMostrarUpgradeBorrar();
    if (SceneObject* arriba = _temporalParent.get()) object().SetParent(arriba, true);
    // The drop test below must never find the dragged cat itself.
    if (BoxCollider2D* collider = _boxCollider2D.get()) collider->setEnabled(false);
}

void MergeCat::OnEndDrag(const PointerEventData&) {
    // A drag the app's pause already ended leaves the cat where it is.
    if (!arrastrando_) return;
    arrastrando_ = false;
    Collider2D* hit = nullptr;
    if (Physics2D* fisica = Physics2D::Of(engine())) {
        // The ray has no direction, so it tests just the point where the cat was dropped.
        const Vec3 p = object().position();
        hit = fisica->Raycast({p.x, p.y}, {0, 0}).collider;
    }
    SceneObject* objetoHit = hit ? &hit->object() : nullptr;
    GameManager* game = GameManager::Instance();
    // The tag tells that a cat was hit; the name, which carries the number, tells whether it is
    // the same cat. A different cat shares only the tag and sends this one back to its slot.
    const bool mismoTag = objetoHit && objetoHit->tag() == object().tag();
    const bool mismoGato = mismoTag && objetoHit->name() == object().name();
    // The highest cat has no next one: two of them stay as they are.
    const bool hayMerge = mismoGato && game && game->ObtenerSiguienteGato(NumeroGato()) != nullptr;

    if (hayMerge) {
        // The new cat, both cats gone, the counters and the board reach the file together.
        DatabaseManager::Transaction cambio(DatabaseManager::Instance());
        // Comes before the target is destroyed, because it reads the slot and the position from
        // it.
        HacerMerge(*objetoHit);
        engine().Destroy(objetoHit);
        // Empties the label of the slot the dragged cat came from; the new cat writes its own
        // label in its Start.
        LimpiarTextoNumeroGato();
        if (DailyTasksManager* tareas = DailyTasksManager::Instance())
            tareas->SumarUnoDailyTaskById(kDailyTaskMerge);
        DatabaseManager::Instance().SumarUnoBitacoraLogroPorId("GatosCombinados");
        engine().Destroy(&object());
        // Saved last, when both old cats have been destroyed and the new one stands in its slot,
        // because the save reads the slots.
        game->GuardarTablero();
        cambio.Commit();
    } else if (mismoTag) {
        VolverPosicionOriginal();
    } else if (objetoHit && objetoHit->CompareTag("Borrar")) {
        Borrar();
    } else {
        VolverPosicionOriginal();
    }

    // Every outcome passes through here, merging and deleting included, to close what OnBeginDrag
    // opened.
    TerminarArrastre();
}

void MergeCat::TerminarArrastre() {
    // OnBeginDrag makes this same call, so the two must stay paired. Checking arrastrando_ first
    // keeps a drag cut short by a pause from making the closing call twice.
    if (UIManager* ui = UIManager::Instance()) ui->ocultarMostrarUpgradeBorrar();
    if (BoxCollider2D* collider = _boxCollider2D.get()) collider->setEnabled(true);
}

void MergeCat::OnApplicationPause(bool paused) {
    // Resuming, or pausing with no drag under way, needs nothing. Otherwise the cat goes back to
    // its slot before the app stops, and a later OnEndDrag finds the flag cleared.
    if (!paused || !arrastrando_) return;
    arrastrando_ = false;
    VolverPosicionOriginal();
    TerminarArrastre();
}

void MergeCat::Borrar() {
    Log::Info("esta detectando el boton borrar");
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoaudioAlBasurero();
    GameManager* game = GameManager::Instance();
    if (game) {
        // The income is summed from this list, so the number has to leave it before the
        // recomputation.
        QuitarUno(game->ListaGatosActualesEnPantalla(), NumeroGato());
        game->actualizarListaIndiceGatos();
    }
    LimpiarTextoNumeroGato();
    engine().Destroy(&object());
    if (game) game->GuardarTablero();
}

// Relies on OnEndDrag having checked that a GameManager and a next template exist; neither is
// tested again here.
void MergeCat::HacerMerge(SceneObject& gatoHit) {
    const int n = NumeroGato();
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoMerge();
    GameManager* game = GameManager::Instance();
    const Template* plantilla = game->ObtenerSiguienteGato(n);
    // The new cat takes the slot of the cat that was hit, leaving the dragged cat's slot empty.
    SceneObject* espacio = gatoHit.parent();
    SceneObject* nuevo = engine().Instantiate(*plantilla, espacio, espacio->position());
    nuevo->setLocalRotation(0);
    DispararMerge(*nuevo);
    if (SpawnCatManager* spawn = SpawnCatManager::Instance())
        spawn->MostrarOcultarItems(*nuevo, n + 1);
    if (UIManager* ui = UIManager::Instance()) ui->mostrarDestellos(nuevo->position());
    SeDebeAumentarGatoMaximo(n + 1);
    std::vector<int>& lista = game->ListaGatosActualesEnPantalla();
    // Two cats of number n leave the list and one of n + 1 enters it. With the starting earnings,
    // two cats 3 give 8 + 8 and one cat 4 gives 16, so the income stays the same.
    QuitarUno(lista, n);
    QuitarUno(lista, n);
    lista.push_back(n + 1);
    game->actualizarListaIndiceGatos();
}

void MergeCat::SeDebeAumentarGatoMaximo(int nuevoGatoMaximo) {
    DatabaseManager& db = DatabaseManager::Instance();
    // Only a new record goes on: with a highest cat of 5, merging into cat 5 or lower ends here,
    // so the prize panel, album and shop entry come once per cat.
    if (db.ObtenerIdGatoMaximo() >= nuevoGatoMaximo) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->surprise();
    db.ActualizarGatoMaximo(nuevoGatoMaximo);

    if (UIManager* ui = UIManager::Instance()) {
        ui->AbrirPanelRecompenzas();
        if (Image* bola = ui->ImgBall1()) bola->object().SetActive(false);
        if (Image* premio = ui->ImgPrize()) {
            premio->object().SetActive(true);
            // A cat beyond the end of the sprite list leaves the prize picture as it was.
            if (nuevoGatoMaximo < static_cast<int>(ui->listaSpritesGatos.size()))
                premio->setSprite(ui->listaSpritesGatos[nuevoGatoMaximo]);
        }
        if (ParticleEffect* confeti = ui->particulasConfeti.get()) confeti->Play();
        if (ParticleEffect* estrellas = ui->particulasEstrella.get()) estrellas->Play();
        if (Text* texto = ui->RecompenzasText()) {
            std::string mensaje = "You unlocked a new cat!";
            std::string nombre;
            // The English text stands only when there is no IdiomaController. With one, a missing
            // message or cat name makes at() throw.
            if (IdiomaController* idioma = IdiomaController::Instance()) {
                mensaje = idioma->obtenerIDIOMA().DATOS_OTHER.at(kMensajeNuevoGato);
                nombre = idioma->listaNombresGato.at(nuevoGatoMaximo);
            }
            texto->setText(mensaje + "\n" + nombre);
        }
    }
    if (AlbumManager* album = AlbumManager::Instance()) album->agregarGatito(nuevoGatoMaximo);
    if (UIManager* ui = UIManager::Instance()) {
        if (Button* reclamar = ui->BtnClaim()) {
            // The claim button is reused, so old listeners go first; otherwise each new cat would
            // add one more.
            reclamar->onClick().RemoveAllListeners();
            reclamar->onClick().AddListener([] {
                if (UIManager* u = UIManager::Instance()) u->CerrarPanelRecompenzas();
            });
        }
    }
    if (CatShopManager* tienda = CatShopManager::Instance())
        tienda->agregarInstanciaParaComprar(nuevoGatoMaximo);
}

Routine MergeCat::RutinaGanarPuntos() {
    DatabaseManager& db = DatabaseManager::Instance();
    // The base earning is read once for the whole routine, and the first payment comes after a
    // full wait, not at once.
    const double base = db.ObtenerGananciaGatoById(NumeroGato());
    while (object().activeInHierarchy()) {
        co_await Wait(shortWait);
        GanarPuntos(base);
    }
}

void MergeCat::GanarPuntos(double base) {
    DatabaseManager& db = DatabaseManager::Instance();
    // Read at every payment, so newly unlocked items count at once.
    const double m = db.ObtenerMultiplicadorTotalGCC();
    // m is a percentage: a base of 8 with m = 25 pays 10.
    const double cantidad = base + base * (m / 100);
    if (Text* texto = textoGanancia.get())
        texto->setText("+" + Helper::BigNumberAbbreviation(cantidad, 2));
    // The balance is read anew because all cats pay into it; a value kept from an earlier payment
    // would wipe out what the others added since.
    const double monedas = db.ObtenerMonedasJugadorById("GoldenCatCoin") + cantidad;
    db.ActualizarMonedasJugadorById("GoldenCatCoin", monedas);
    // The balance just written is the one to show: no second read per payment.
    if (UIManager* ui = UIManager::Instance()) ui->ActualizarGoldenCatCoinText(monedas);
}

}  // namespace qm
