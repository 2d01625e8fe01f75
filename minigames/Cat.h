#pragma once
// The floating cat: it hangs from its balloons near the bottom of the screen, slides after the
// first finger (left and right only, kept inside the screen), catches coins and diamonds,
// loses a balloon to each flame, and ends the game when the last balloon of its list pops.
// Nothing moves and nothing falls before the first touch, which starts the spawner.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"

namespace qm {

class Spawner;

class Cat final : public Component, public SceneSingleton<Cat> {
public:
    // How fast the cat follows the finger: the share of the way it covers per second.
    float speed = 5;
    // Coins added per coin caught.
    int aumento = 20;
    // The catch of this game.
    int monedas = 0;
    int diamantes = 0;
    // Every object tagged "HiloGlobo", in the engine's order of tagged objects; flames pop
    // them in this order.
    std::vector<Handle<SceneObject>> listaGlobos;
    Handle<Spawner> spawn;  // set in the scene

    bool ActiveGameplay = true;
    bool primerTouch = true;
    // World position of the screen's top right corner and half the width of the cat's
    // collider, taken when the cat first becomes active.
    Vec3 screenSize{};
    float halfColliderSize = 0;

    // A balloon fades this long after its "isDestroyed" before it goes.
    static constexpr double kEsperaGlobo = 0.25;

    bool PrimerTouch() const { return primerTouch; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Keeps the cat's collider inside the screen's left and right edges.
    void PermanecerDentroDeLimites();
    // Pops the first balloon of the list still in the scene; the last one ends the game.
    void ReventarGlobo();
    // Hands the catch to the result panel, takes the cat out of play and stops the spawner.
    void FinalizarGameplayMinijuego();

private:
    void Atrapar(SceneObject& item);
};

}  // namespace qm
