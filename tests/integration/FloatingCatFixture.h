#pragma once
// The floating-cat minigame opened from the castle, with items dropped straight onto the cat
// for contacts.

#include <string>

#include "MinigameFixture.h"
#include "engine/Collider2D.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Button.h"
#include "minigames/Cat.h"
#include "minigames/ObjectPool.h"
#include "minigames/ProgressBarTiempoDeJuego.h"
#include "minigames/Spawner.h"
#include "minigames/UIManagerGatoFlotador.h"

namespace qm::test {

class FloatingCatTest : public MinigameTest {
protected:
    // A point on the sky, away from every control.
    static constexpr Vec2 kDedo{540, 1500};

    void AbrirMinijuego() { AbrirDesdeElCastillo("FloatingCatButton", 2); }
    // The first touch: the game starts.
    void Empezar() { Mantener(kDedo, 0.1); }

    Cat& gato() { return *Cat::Instance(); }
    ObjectPool& pool() { return *ObjectPool::Instance(); }
    UIManagerGatoFlotador& panel() { return *UIManagerGatoFlotador::Instance(); }
    Spawner& spawner() { return *engine->FindComponent<Spawner>(); }
    ProgressBarTiempoDeJuego& barra() { return *engine->FindComponent<ProgressBarTiempoDeJuego>(); }
    int ItemsActivos() {
        int n = 0;
        for (auto* p : {&pool().flamePool, &pool().coinPool, &pool().diamondPool})
            for (const auto& h : *p) n += h && h->activeSelf();
        return n;
    }
    // Drops a free item of the pool onto the cat and runs the fixed steps of its contact.
    void SoltarSobreGato(std::vector<Handle<SceneObject>>& cual) {
        SceneObject* item = nullptr;
        for (const auto& h : cual)
            if (h && !h->activeSelf()) item = h.get();
        ASSERT_NE(item, nullptr) << "the pool has a free item";
        item->setPosition(gato().object().position() + Vec3{0, 0.2f, 0});
        item->SetActive(true);
        // The contact, then one more fixed step: the physics world ends a pair of a collider
        // turned off only at its next step, and the same item may be dropped again next.
        Frames(4);
    }
    int GlobosActivos() {
        int n = 0;
        for (const auto& g : gato().listaGlobos) n += g && g->activeSelf();
        return n;
    }
    // Keeps the flames and coins the spawner drops off the cat, so that only the test's own
    // drops touch it.
    void SinCaidas() { spawner().spawn = false; }
};

}  // namespace qm::test
