#pragma once
// A cat on the saved board: its number and the slot position it sits in.

namespace qm {

struct GatoMerge {
    int numeroGato = 0;
    int posicionGato = 0;

    GatoMerge() = default;
    GatoMerge(int numeroGato, int posicionGato)
        : numeroGato(numeroGato), posicionGato(posicionGato) {}
};

}  // namespace qm
