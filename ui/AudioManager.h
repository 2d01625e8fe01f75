#pragma once
// Plays the game's sound effects and carries AplicacionSeabrio, which tells a fresh start of
// the app from a return to the castle out of a minigame. One instance lives for the whole run.

#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace qm {

class AudioManager final : public Component, public SceneSingleton<AudioManager> {
public:
    // True from the app's start until a minigame scene is opened.
    bool AplicacionSeabrio = false;
    bool playSound = true;
    int siguienteMiau = 0;

    void Awake() override;

    void sonidoClick() { Reproducir("click"); }
    void sonidoMiau();
    void sonidoBurbujaErronea() { Reproducir("burbujaErronea"); }
    void surprise() { Reproducir("surprise"); }

    // How often an effect was asked for while sound was on (the shell's own audio sources
    // are not wired yet; this is what it would have played).
    int VecesReproducido(std::string_view efecto) const;

private:
    void Reproducir(const std::string& efecto);
    std::map<std::string, int, std::less<>> reproducidos_;
};

}  // namespace qm
