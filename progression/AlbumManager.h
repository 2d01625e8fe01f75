#pragma once
// The cat album. For now only the calls a merge and a language change make; the album's lines
// (names, pictures, item multipliers) come with the album screen.

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace qm {

class AlbumManager final : public Component, public SceneSingleton<AlbumManager> {
public:
    void Awake() override { ClaimInstance(); }

    // Cat `numeroGato` was reached for the first time: its album line shows its name. The
    // album screen fills this in.
    void agregarGatito(int numeroGato) {}
    // The language changed: the reached cats' lines show their names in it. The album screen
    // fills this in.
    void cambiarNombreGatitos() {}
};

}  // namespace qm
