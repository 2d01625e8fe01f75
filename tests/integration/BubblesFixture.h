#pragma once
// The bubble minigame opened from the castle, with taps on bubbles where they are drawn and a
// look at the current deal: which bubbles are targets and which are not.

#include <string>
#include <vector>

#include "MinigameFixture.h"
#include "engine/Collider2D.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Image.h"
#include "minigames/GameplayManager.h"
#include "minigames/ProgressBarRecompenza.h"
#include "minigames/ProgressBarTiempoDeJuego.h"
#include "minigames/SpawnerBurbujas.h"
#include "minigames/UIManagerMinijuego.h"

namespace qm::test {

class BubblesTest : public MinigameTest {
protected:
    // A point inside the play area.
    static constexpr Vec2 kVacio{540, 1000};

    void AbrirMinijuego() {
        AbrirDesdeElCastillo("BubblesButton", 3);
        Seconds(0.5);
    }
    // The title card's button, then a first touch on the play area: the first deal is out.
    void Empezar() {
        Tocar("BubblesStartButton");
        Frames(1);
        TocarEn(kVacio);
    }
    Vec2 EnPantalla(const SceneObject& o) {
        return RenderSystem::Of(*engine)->camera().WorldToScreenPoint(o.position()).xy();
    }
    void TocarBurbuja(const SceneObject* b) {
        ASSERT_NE(b, nullptr);
        TocarEn(EnPantalla(*b));
    }

    GameplayManager& juego() { return *GameplayManager::Instance(); }
    UIManagerMinijuego& panel() { return *UIManagerMinijuego::Instance(); }
    SpawnerBurbujas& spawner() { return *engine->FindComponent<SpawnerBurbujas>(true); }
    ProgressBarRecompenza& regalos() { return *engine->FindComponent<ProgressBarRecompenza>(true); }
    ProgressBarTiempoDeJuego& tiempo() {
        return *engine->FindComponent<ProgressBarTiempoDeJuego>(true);
    }

    static std::string Dibujo(const SceneObject* o) {
        if (!o || o->childCount() == 0) return "";
        const Image* i = o->children().front()->GetComponent<Image>();
        return i && i->sprite() ? i->sprite()->name : "";
    }
    std::string Objetivo() { return Dibujo(engine->Find("Objetivo")); }
    // The bubbles of the deal still in play (not popping), targets or the others.
    std::vector<SceneObject*> Burbujas() {
        std::vector<SceneObject*> out;
        for (const auto& hijo : spawner().object().children()) {
            if (hijo->destroyed()) continue;
            const auto* c = hijo->GetComponent<Collider2D>();
            if (c && c->enabled()) out.push_back(hijo.get());
        }
        return out;
    }
    std::vector<SceneObject*> Burbujas(bool objetivo) {
        std::vector<SceneObject*> out;
        for (SceneObject* b : Burbujas())
            if ((Dibujo(b) == Objetivo()) == objetivo) out.push_back(b);
        return out;
    }
    // Pops every target of the deal and waits for the next one.
    void VaciarTrato() {
        for (SceneObject* b : Burbujas(true)) TocarBurbuja(b);
        Seconds(0.25);
    }
    // Fills the reward bar to its top and lets a fixed step pay the gift.
    void Regalo() {
        regalos().SumarProgresoRecompenza(static_cast<float>(regalos()._valorMaximo));
        Frames(2);
    }
};

}  // namespace qm::test
