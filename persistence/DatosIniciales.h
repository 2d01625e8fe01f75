#pragma once
// The rows a new database file starts with that are listed one by one rather than built by a
// rule: counters, currencies, daily tasks, achievement families and the cat names in the six
// languages. DatabaseManager inserts them; the rule-built tables (slots, cat items, cosmetic
// items, upgrades) are generated where they are inserted.

#include <array>
#include <span>
#include <string_view>

namespace qm {

class DatosIniciales {
public:
    DatosIniciales() = delete;

    struct DailyTaskInicial {
        int idDailyTask;
        std::string_view titulo;
        std::string_view descripcion;
        int progresoMaximo;
        int recompenzaDCC;
    };

    // One achievement family: consecutive ids from primerId, the i-th threshold paying the
    // i-th reward.
    struct FamiliaLogro {
        int primerId;
        std::string_view descripcion;
        std::string_view idBitacoraLogro;
        std::span<const int> progresoTotal;
        std::span<const int> recompenzaDCC;
    };

    // Cat names, one per language column of NombreGato.
    struct NombreGatoInicial {
        std::string_view ingles, espanol, portugues, arabe, japones, ruso;
    };

    static constexpr int kCantidadGatos = 50;

    static std::span<const std::string_view> Bitacoras();
    static std::span<const std::string_view> Monedas();
    static std::span<const DailyTaskInicial> DailyTasks();
    static std::span<const FamiliaLogro> FamiliasLogro();
    static std::span<const NombreGatoInicial, kCantidadGatos> NombresGatos();
};

}  // namespace qm
