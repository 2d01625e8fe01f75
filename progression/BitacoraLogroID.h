#pragma once
// The ids of the lifetime counters that the game advances one by one (rows of BitacoraLogro).
// The highest cat reached, "GatoMaximoDesbloqueado", is set rather than counted and has no
// constant here.

namespace qm {

class BitacoraLogroID {
public:
    BitacoraLogroID() = delete;

    static constexpr const char* GatosGenerados = "GatosGenerados";
    static constexpr const char* GatosComprados = "GatosComprados";
    static constexpr const char* GatosCombinados = "GatosCombinados";
    static constexpr const char* ActividadesDiariasCompletadas = "ActividadesDiariasCompletadas";
    static constexpr const char* ObjetosDesbloqueablesObtenidos = "ObjetosDesbloqueablesObtenidos";
};

}  // namespace qm
