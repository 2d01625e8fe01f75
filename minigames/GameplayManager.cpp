/*
 * Turns touches into moves of the bubble game. Update first serves a pending request for the
 * result, then passes each new touch that has no interface element selected to Tocar. There a
 * touch either opens the game with a first deal and target, or, while the game runs and time is
 * left, is tested against the colliders and judged by DeterminarTipoDeBurbujaGolpeada. A right
 * bubble lowers the spawner's count of targets, and at zero NuevoCicloSpawn is scheduled. Each
 * deal must be spawned before ObjetivoJuego picks from it.
 */
#include "minigames/GameplayManager.h"

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Image.h"
#include "minigames/Burbuja.h"
#include "minigames/ObjetivoJuego.h"
#include "minigames/ProgressBarRecompenza.h"
#include "minigames/ProgressBarTiempoDeJuego.h"
#include "minigames/SpawnerBurbujas.h"
#include "minigames/UIManagerMinijuego.h"
#include "ui/AudioManager.h"

namespace qm {

namespace {
void ReportarSiFalta(bool falta, const char* campo) {
    if (falta) Log::Error(std::string(campo) + " es NULL :: Asignar en el inspector");
}

// The picture of an object's first child, or nothing.
const Sprite* DibujoDelPrimerHijo(const SceneObject* o) {
    // The pointer returned refers to the sprite kept by the Image, so it must be used before that
    // image changes or goes.
    if (!o || o->childCount() == 0) return nullptr;
    const Image* imagen = o->children().front()->GetComponent<Image>();
    return imagen && imagen->sprite() ? &*imagen->sprite() : nullptr;
}
}  // namespace

void GameplayManager::Awake() {
    ClaimInstance();
    _gameplayActivo = false;
    _presentarRecompenzas = false;
    // The target component is taken from the display object, so setting _objetivo in the scene is
    // enough; an unset one leaves _objetivoJuego as it was.
    if (SceneObject* objetivo = _objetivo.get())
        _objetivoJuego = objetivo->GetComponent<ObjetivoJuego>();
}

void GameplayManager::Start() {
    // A missing reference is reported here and tolerated later, where each use tests its handle.
    ReportarSiFalta(!_objetivo, "_objetivo");
    ReportarSiFalta(!_spawner, "_spawner");
    ReportarSiFalta(!_progressBarTiempoDeJuego, "_progressBarTiempoDeJuego");
    ReportarSiFalta(!_progressBarRecompenza, "_progressBarRecompenza");
}

void GameplayManager::Update() {
    if (_presentarRecompenzas) {
        // Lowered before the work, so one request counts the gifts once.
        _presentarRecompenzas = false;
        if (ProgressBarRecompenza* barra = _progressBarRecompenza.get())
            cantidadRewards = barra->ObtenerCantidadRecompenzas();
        if (UIManagerMinijuego* ui = UIManagerMinijuego::Instance()) {
            ui->CambiarRewardsGainedText(cantidadRewards);
            ui->EsconderItemsDeJuego();
        }
    }
    Input* input = Input::Of(engine());
    if (!input) return;
    const EventSystem* eventos = EventSystem::Of(engine());
    for (const Touch& toque : input->touches()) {
        if (toque.phase != TouchPhase::Began) continue;
        // The event system has already taken this frame's presses: a press on a button left
        // it selected, a press anywhere else has already cleared the selection.
        if (eventos && eventos->currentSelectedObject()) continue;
        Tocar(toque.position);
    }
}

void GameplayManager::Tocar(Vec2 pantalla) {
    if (!_gameplayActivo) {
        // Behind the result card a touch must not deal a game nobody sees.
        if (jugado_) return;
        // Set before anything is dealt, so a second finger landing in the same frame cannot deal
        // again.
        jugado_ = true;
        UIManagerMinijuego* ui = UIManagerMinijuego::Instance();
        if (ui) ui->IniciarGameplayMinijuego();
        if (SpawnerBurbujas* spawner = _spawner.get()) {
            spawner->IniciarCicloSpawn();
            if (ObjetivoJuego* objetivo = _objetivoJuego.get())
                objetivo->CambiarObjetivo(spawner->ObtenerBurbujasSpawneadas());
        }
        // The opening touch is used up here and never judged as a tap on the fresh bubbles.
        return;
    }
    const ProgressBarTiempoDeJuego* tiempo = _progressBarTiempoDeJuego.get();
    // A time bar that is missing or empty also stops the judging, even if _gameplayActivo is still
    // true.
    if (!tiempo || tiempo->PorcentajeLlenado() <= 0) return;
    RenderSystem* render = RenderSystem::Of(engine());
    if (!render) return;
    const Vec3 mundo = render->camera().ScreenToWorldPoint({pantalla.x, pantalla.y, 0});
    if (RaycastHit2D hit = DetectarObjetoGolpeado(mundo.xy(), {0, 0}))
        DeterminarTipoDeBurbujaGolpeada(hit);
}

RaycastHit2D GameplayManager::DetectarObjetoGolpeado(Vec2 origen, Vec2 direccion) {
    Physics2D* fisica = Physics2D::Of(engine());
    return fisica ? fisica->Raycast(origen, direccion) : RaycastHit2D{};
}

void GameplayManager::DeterminarTipoDeBurbujaGolpeada(const RaycastHit2D& hit) {
    if (!hit) return;
    SceneObject& burbuja = hit.collider->object();
    // Only bubbles are judged: a wall or anything else with a picture below it is not one.
    if (!burbuja.GetComponent<Burbuja>()) return;
    const Sprite* tipo = DibujoDelPrimerHijo(&burbuja);
    const Sprite* objetivo = DibujoDelPrimerHijo(_objetivo.get());
    if (!tipo || !objetivo) return;
    AudioManager* audio = AudioManager::Instance();
    Animator* animador = burbuja.GetComponentInChildren<Animator>();
    // Kinds are told apart by sprite name, so copies of one picture match. A wrong bubble keeps
    // its collider and costs no progress.
    if (tipo->name != objetivo->name) {
        if (audio) audio->sonidoBurbujaErronea();
        if (animador) animador->SetTrigger("erronea");
        return;
    }
    if (animador) animador->SetTrigger("reventar");
    // Counted once: a second tap during the pop finds no collider.
    hit.collider->setEnabled(false);
    if (UIManagerMinijuego* ui = UIManagerMinijuego::Instance())
        ui->mostrarDestellos(burbuja.position());
    engine().DestroyAfter(&burbuja, kEsperaReventar);
    if (audio) audio->sonidoBurbujaCorrecta();
    SpawnerBurbujas* spawner = _spawner.get();
    // Each right hit lowers the count by one: with 3 targets dealt, the third hit brings it to 0
    // and schedules the next deal for when the popped bubble goes.
    if (spawner) spawner->setCantidadObjetivosActuales(spawner->CantidadObjetivosActuales() - 1);
    if (ProgressBarRecompenza* barra = _progressBarRecompenza.get())
        barra->SumarProgresoRecompenza(1);
    if (spawner && spawner->CantidadObjetivosActuales() == 0)
        Invoke([this] { NuevoCicloSpawn(); }, kEsperaReventar);
}

void GameplayManager::NuevoCicloSpawn() {
    SpawnerBurbujas* spawner = _spawner.get();
    if (!spawner) return;
    spawner->IniciarCicloSpawn();
    if (ObjetivoJuego* objetivo = _objetivoJuego.get())
        objetivo->CambiarObjetivo(spawner->ObtenerBurbujasSpawneadas());
}

}  // namespace qm
