#pragma once
// A cosmetic item or puzzle piece (a row of ObjetoEstetico, without its id).

#include <string>

namespace qm {

struct ObjetoEstetico {
    std::string nombre;
    bool desbloqueado = false;
    std::string categoria;

    ObjetoEstetico() = default;
    explicit ObjetoEstetico(std::string nombre) : nombre(std::move(nombre)) {}
    ObjetoEstetico(std::string nombre, bool desbloqueado)
        : nombre(std::move(nombre)), desbloqueado(desbloqueado) {}
    ObjetoEstetico(std::string nombre, bool desbloqueado, std::string categoria)
        : nombre(std::move(nombre)), desbloqueado(desbloqueado), categoria(std::move(categoria)) {}
};

}  // namespace qm
