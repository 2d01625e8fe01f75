#pragma once
// A puzzle piece: its position 0..89 in the picture and whether the player has it.

namespace qm {

struct PiezaPuzzle {
    int posicion = 0;
    bool desbloqueado = false;

    PiezaPuzzle() = default;
    PiezaPuzzle(int posicion, bool desbloqueado) : posicion(posicion), desbloqueado(desbloqueado) {}
};

}  // namespace qm
