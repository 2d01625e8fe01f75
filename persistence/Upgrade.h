#pragma once
// A permanent upgrade (a row of Upgrade; progresoMaximo is the column maximo and
// disponibleParaMejorar the column disponibleMejora).

namespace qm {

struct Upgrade {
    int idObjeto;
    int progresoActual;
    int progresoMaximo;
    bool desbloqueado;
    bool disponibleParaMejorar;

    Upgrade(int idObjeto, int progresoActual, int progresoMaximo, bool desbloqueado,
            bool disponibleParaMejorar)
        : idObjeto(idObjeto),
          progresoActual(progresoActual),
          progresoMaximo(progresoMaximo),
          desbloqueado(desbloqueado),
          disponibleParaMejorar(disponibleParaMejorar) {}
};

}  // namespace qm
