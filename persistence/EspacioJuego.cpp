/*
 * Converts slot colours between float channels and bytes. The constructor and the float setters
 * share ToBytes, so a stored colour is already rounded to 256 steps per channel.
 */
#include "persistence/EspacioJuego.h"

#include <cmath>

namespace qm {

namespace {

uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    // The two guards keep the product between 0 and 255, so the cast cannot wrap; 0.5 gives 127.5,
    // rounded to 128.
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace

EspacioJuego::EspacioJuego(int idGato, int posicion, int numeroCasa, const Color& colorFondoCasa,
                           const Color& colorCama, int numeroCastillo)
    : idGato(idGato),
      posicion(posicion),
      numeroCasa(numeroCasa),
      numeroCastillo(numeroCastillo),
      colorFondoCasa_(ToBytes(colorFondoCasa)),
      colorCama_(ToBytes(colorCama)) {}

EspacioJuego::Rgba8 EspacioJuego::ToBytes(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color EspacioJuego::ToColor(Rgba8 bytes) {
    return {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f};
}

}  // namespace qm
