#pragma once
// A lifetime counter that drives achievements (a row of BitacoraLogro).

#include <string>

namespace qm {

struct BitacoraLogro {
    std::string idBitacoraLogro;
    int cantidad;

    BitacoraLogro(std::string idBitacoraLogro, int cantidad)
        : idBitacoraLogro(std::move(idBitacoraLogro)), cantidad(cantidad) {}
};

}  // namespace qm
