#pragma once
// What the start-up look at the save found: the data folder and the game database before
// anything is written to them.

#include <string>

namespace qm {

struct RevisionGuardado {
    enum class Estado {
        Bien,                // usable (or no file yet: a first run)
        Danado,              // the database cannot be opened or fails its check
        CarpetaNoEscribible  // the data folder cannot be written to
    };
    Estado estado = Estado::Bien;
    std::string ruta;    // the database file, or the data folder
    std::string motivo;  // what went wrong, in SQLite's or the system's words
    std::string copia;   // where the damaged file was copied; empty when it could not be

    bool bien() const { return estado == Estado::Bien; }
};

}  // namespace qm
