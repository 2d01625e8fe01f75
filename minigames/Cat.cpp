/*
 * Drives the cat by touch and settles what it runs into. The first touch releases the spawner and
 * hides the tap hint, and from then on Update eases the cat sideways and clamps it. Trigger
 * contacts are sorted by tag: coins and diamonds are counted, a flame takes the first active
 * balloon. Popping the last list entry ends the game, which clears ActiveGameplay; with that flag
 * down, Update and ReventarGlobo do nothing.
 */
#include "minigames/Cat.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/RenderSystem.h"
#include "minigames/Spawner.h"
#include "minigames/UIManagerGatoFlotador.h"
#include "ui/AudioManager.h"

namespace qm {

namespace {
// Where the cat goes when the game is over: far outside the view, touching nothing.
constexpr Vec3 kFueraDeJuego{50, 50, 10};

AudioManager* Audio() {
    return AudioManager::Instance();
}
}  // namespace

void Cat::Awake() {
    ClaimInstance();
    ActiveGameplay = true;
    primerTouch = true;
    listaGlobos.clear();
    for (SceneObject* globo : engine().FindAllWithTag("HiloGlobo")) listaGlobos.push_back(globo);
}

void Cat::Start() {
    if (RenderSystem* render = RenderSystem::Of(engine())) {
        // The right edge of what is drawn: on a wider window the bars beside the game are
        // outside it.
        const Camera& camara = render->camera();
        const ScreenRect& vista = camara.viewport();
        screenSize = camara.ScreenToWorldPoint({vista.x + vista.w, vista.y, 0});
    }
    // Without a collider the half width stays 0 and the cat's centre may reach the edge itself.
    if (const auto* collider = GetComponent<Collider2D>())
        halfColliderSize = collider->bounds().extents.x;
}

void Cat::Update() {
    if (!ActiveGameplay) return;
    Input* input = Input::Of(engine());
    if (input && input->touchCount() > 0) {
        // primerTouch drops at once, so a finger held over many frames starts the spawner a single
        // time.
        if (primerTouch) {
            primerTouch = false;
            if (Spawner* spawner = spawn.get()) spawner->EmpezarSpawn();
            if (UIManagerGatoFlotador* ui = UIManagerGatoFlotador::Instance())
                if (SceneObject* aviso = ui->tapToStart.get()) aviso->SetActive(false);
        }
        if (RenderSystem* render = RenderSystem::Of(engine())) {
            const Vec2 dedo = input->GetTouch(0).position;
            const Vec3 mundo = render->camera().ScreenToWorldPoint({dedo.x, dedo.y, 0});
            const Vec3 actual = object().position();
            const Vec3 destino{mundo.x, actual.y, actual.z};
            // The step covers a share of the remaining way, so the cat slows as it nears the
            // finger: speed 5 with a frame of 0.02 s gives 0.1. The clamp stops a frame longer
            // than 0.2 s from carrying it past the finger.
            const float t = std::clamp(speed * static_cast<float>(time().deltaTime), 0.0f, 1.0f);
            object().setPosition(actual + (destino - actual) * t);
        }
    }
    PermanecerDentroDeLimites();
}

void Cat::PermanecerDentroDeLimites() {
    // The limits are mirrored around x = 0, so the view must be centred there. With an edge at 5
    // and a half width of 0.75 the cat stays between -4.25 and 4.25.
    const float limite = screenSize.x - halfColliderSize;
    const Vec3 p = object().position();
    if (p.x > limite)
        object().setPosition({limite, p.y, 0});
    else if (p.x < -limite)
        object().setPosition({-limite, p.y, 0});
}

void Cat::OnTriggerEnter2D(Collider2D& other) {
    if (other.destroyed()) return;
    SceneObject& item = other.object();
    if (item.CompareTag("Flame")) {
        ReventarGlobo();
        item.SetActive(false);
    } else if (item.CompareTag("Coin") || item.CompareTag("Diamond")) {
        Atrapar(item);
    }
}

void Cat::Atrapar(SceneObject& item) {
    UIManagerGatoFlotador* ui = UIManagerGatoFlotador::Instance();
    if (ui) {
        if (ParticleEffect* particulas = ui->particulasRecogerItem.get()) {
            particulas->MoveTo(item.position());
            particulas->Play();
        }
    }
    if (item.CompareTag("Coin")) {
        monedas += aumento;
        if (ui) ui->actualizarMonedas(monedas, ui->monedas.get());
        item.SetActive(false);
        if (AudioManager* audio = Audio()) audio->sonidoCoins();
    } else {
        diamantes += 1;
        if (ui) ui->actualizarDiamantes(diamantes, ui->diamantes.get());
        item.SetActive(false);
        if (AudioManager* audio = Audio()) audio->sonidoDiamantes();
    }
}

void Cat::ReventarGlobo() {
    if (!ActiveGameplay) return;
    auto globo = std::find_if(listaGlobos.begin(), listaGlobos.end(), [](const auto& g) {
        const SceneObject* o = g.get();
        return o && o->activeInHierarchy();
    });
    if (globo == listaGlobos.end()) return;
    SceneObject* reventado = globo->get();
    if (auto* animador = reventado->GetComponent<Animator>()) animador->SetTrigger("isDestroyed");
    // The callback holds a handle, not a pointer, so a balloon destroyed during the wait is simply
    // skipped.
    Invoke(
        [h = Handle<SceneObject>(reventado)] {
            if (SceneObject* o = h.get()) o->SetActive(false);
        },
        kEsperaGlobo);
    if (AudioManager* audio = Audio()) audio->sonidoBurbujaCorrecta();
    // The search has passed over the earlier entries as gone or inactive, so reaching the last one
    // means no other balloon is left.
    if (globo == listaGlobos.end() - 1) FinalizarGameplayMinijuego();
}

void Cat::FinalizarGameplayMinijuego() {
    Log::Info("GameOver");
    if (UIManagerGatoFlotador* ui = UIManagerGatoFlotador::Instance())
        ui->FinalizarGameplayMinijuego(diamantes, monedas);
    // Update returns early once ActiveGameplay is false, so the clamp does not pull the cat back
    // from here.
    object().setPosition(kFueraDeJuego);
    if (Spawner* spawner = spawn.get()) spawner->DetenerSpawn();
    if (AudioManager* audio = Audio()) audio->surprise();
    ActiveGameplay = false;
}

}  // namespace qm
