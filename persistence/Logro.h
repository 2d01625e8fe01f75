/*
 * Keeps one achievement in memory, pairing its progress and target with the reward and the claim
 * state.
 */
#pragma once
// An achievement (a row of Logro) with the counter that drives it.

#include <string>

#include "persistence/BitacoraLogro.h"

namespace qm {

// completado and reclamado are stored as given, not derived: changing progresoActual does not
// update them.
struct Logro {
    int idLogro;
    std::string descripcionLogro;
    int progresoActual;
    int progresoTotal;
    BitacoraLogro bitacoraLogro;
    bool completado;
    bool reclamado;
    int recompenzaDCC;
    std::string tituloLogro;

    // Text and counter are taken by value and moved in, so temporaries are not copied.
    Logro(int idLogro, std::string descripcionLogro, int progresoActual, int progresoTotal,
          BitacoraLogro bitacoraLogro, bool completado, bool reclamado, int recompenzaDCC,
          std::string tituloLogro)
        : idLogro(idLogro),
          descripcionLogro(std::move(descripcionLogro)),
          progresoActual(progresoActual),
          progresoTotal(progresoTotal),
          bitacoraLogro(std::move(bitacoraLogro)),
          completado(completado),
          reclamado(reclamado),
          recompenzaDCC(recompenzaDCC),
          tituloLogro(std::move(tituloLogro)) {}
};

}  // namespace qm
