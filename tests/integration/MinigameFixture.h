#pragma once
// A minigame opened from the castle as a player opens it (menu, minigames panel, its button),
// with a finger that taps or holds anywhere on the screen.

#include <string>

#include "MergeFixture.h"

namespace qm::test {

class MinigameTest : public MergeTest {
protected:
    // The castle, then the minigame behind `boton` of the minigames panel: scene `escena`.
    void AbrirDesdeElCastillo(const std::string& boton, int escena) {
        Start();
        Frames(1);
        // A fresh start after time away offers to double the coins earned: declined.
        if (SceneObject* oferta = engine->Find("AdOfferCloseButton")) {
            oferta->GetComponent<Button>()->Click();
            Seconds(0.6);
        }
        Tocar("MenuButton");
        Seconds(0.3);
        Tocar("MinigamesButton");
        Seconds(0.3);
        Tocar("minigamesContent/Contenido/" + boton);
        Frames(1);
        ASSERT_EQ(engine->activeSceneIndex(), escena);
    }
    // Presses at `p` and keeps the finger there for `segundos`.
    void Mantener(Vec2 p, double segundos) {
        input().PointerDown(0, p);
        Seconds(segundos);
        input().PointerUp(0, p);
        Frames(1);
    }
    // A press and a release a frame apart.
    void TocarEn(Vec2 p) {
        input().PointerDown(0, p);
        Frames(1);
        input().PointerUp(0, p);
        Frames(1);
    }
};

}  // namespace qm::test
