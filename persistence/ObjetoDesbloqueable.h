/*
 * Carries one item's progress, multiplier and flags as plain public values; nothing here checks
 * them, so keeping the current progress within its maximum is up to the code that fills the row.
 */
#pragma once
// A collectable cat item (a row of ObjetoDesbloqueable).

#include <string>

namespace qm {

struct ObjetoDesbloqueable {
    int idObjeto;
    std::string nombreObjeto;
    int idGato;
    int progresoActual;
    int progresoMaximo;
    double multiplicador;
    bool desbloqueado;
    bool disponibleParaMejorar;

    // There is no default constructor, so all eight values must be given together.
    ObjetoDesbloqueable(int idObjeto, std::string nombreObjeto, int idGato, int progresoActual,
                        int progresoMaximo, double multiplicador, bool desbloqueado,
                        bool disponibleParaMejorar)
        : idObjeto(idObjeto),
          nombreObjeto(std::move(nombreObjeto)),
          idGato(idGato),
          progresoActual(progresoActual),
          progresoMaximo(progresoMaximo),
          multiplicador(multiplicador),
          desbloqueado(desbloqueado),
          disponibleParaMejorar(disponibleParaMejorar) {}
};

}  // namespace qm
