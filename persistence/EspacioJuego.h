#pragma once
// A castle slot (a row of EspacioJuego). The two colours are kept as 8-bit RGBA bytes, as the
// slot pictures use them; the float accessors convert on the way in (clamped to 0..1, times
// 255, rounded) and on the way out (byte / 255).

#include <cstdint>

#include "engine/Math.h"

namespace qm {

class EspacioJuego {
public:
    struct Rgba8 {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Rgba8&) const = default;
    };

    int idGato = 0;
    int posicion = 0;
    int numeroCasa = 0;
    int numeroCastillo = 0;

    EspacioJuego() = default;
    EspacioJuego(int idGato, int posicion, int numeroCasa, const Color& colorFondoCasa,
                 const Color& colorCama, int numeroCastillo);

    Color colorFondoCasa() const { return ToColor(colorFondoCasa_); }
    void setColorFondoCasa(const Color& color) { colorFondoCasa_ = ToBytes(color); }
    Color colorCama() const { return ToColor(colorCama_); }
    void setColorCama(const Color& color) { colorCama_ = ToBytes(color); }

    Rgba8 colorFondoCasaBytes() const { return colorFondoCasa_; }
    void setColorFondoCasaBytes(Rgba8 bytes) { colorFondoCasa_ = bytes; }
    Rgba8 colorCamaBytes() const { return colorCama_; }
    void setColorCamaBytes(Rgba8 bytes) { colorCama_ = bytes; }

    static Rgba8 ToBytes(const Color& color);
    static Color ToColor(Rgba8 bytes);

private:
    Rgba8 colorFondoCasa_;
    Rgba8 colorCama_;
};

}  // namespace qm
