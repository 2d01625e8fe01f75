#pragma once
// The earnings table: what one cat of each number earns per 3-second period, before items.

namespace qm {

class GananciaBaseGatos {
public:
    // Fills the table once, on the first run: cat k earns 2 to the power k. A table that
    // already has rows is left alone, even when the catalogue has grown since.
    static void IniciarGananciaBaseGatos(int cantidadGatos);
};

}  // namespace qm
