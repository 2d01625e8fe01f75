#pragma once
// Builders shared by the two minigame scenes: world sprites, the screen's canvas, the time bar
// with its seconds badge, the start prompt, the result card with its exit button, particle
// effects, and the scene's language controller with the labels it fills.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "minigames/ProgressBarTiempoDeJuego.h"
#include "scenes/SceneKit.h"

namespace qm {

class Animator;
class Button;
class Image;
class SpriteRenderer;
class Text;

namespace minijuego {

// The minigame screens' colours beyond the castle's palette (kit::colors).
namespace colores {
constexpr Color kAzul{0.40f, 0.78f, 1.0f, 1};
constexpr Color kSombra{0.10f, 0.06f, 0.18f, 0.62f};
constexpr Color kCinta{0.78f, 0.62f, 1.0f, 1};
}  // namespace colores

// A world object at `position` under `parent` (nullptr: a root).
SceneObject& Mundo(Engine& engine, std::string name, SceneObject* parent, Vec3 position);
// A packaged picture drawn at its object's world transform, `ppu` pixels a world unit.
SpriteRenderer& Figura(SceneObject& object, const char* sprite, float ppu, int orden);

// The screen's canvas, laid out for the portrait reference.
SceneObject& Lienzo(Engine& engine);
// A gentle, endless pulse.
Animator& Latir(SceneObject& object, float amplitud, float periodo);

// A label with a soft shadow copy behind it; both show the same entry of the language table.
struct Rotulo {
    SceneObject* raiz = nullptr;
    Text* texto = nullptr;
    Text* sombra = nullptr;
};
Rotulo RotuloConSombra(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                       int tamano, Color color, bool sombra = true);

// The time bar across the top of the screen: a frame, its fill and a round badge with the
// seconds left (SegundosJuego) at its left end.
ProgressBarTiempoDeJuego& BarraDeTiempo(SceneObject& canvas, Vec2 posicion, float limite,
                                        TipoTiempoDeJuego tipo, float ancho = 780);

// The start prompt in the middle of the screen: a card with a tapping hand and the label
// (with its shadow copy unless `sombra` is false).
Rotulo AvisoTocar(SceneObject& canvas, std::string name, Vec2 posicion, bool sombra = true);

// The result panel: a dimmed screen, a card with a title ribbon and the exit button
// "MinigameExitButton" at its foot. Inactive until the game ends.
struct Resultado {
    SceneObject* panel = nullptr;
    SceneObject* tarjeta = nullptr;
    Text* titulo = nullptr;
    Button* salir = nullptr;
    Text* salirTexto = nullptr;
};
Resultado PanelResultado(SceneObject& canvas, Vec2 tamano);

// A particle effect on a world object, drawn with the world sprites at `orden`.
ParticleEffect& EfectoMundo(Engine& engine, std::string name, ParticleSettings ajustes,
                            const char* sprite, Color color, int orden);
// A burst of `cantidad` sparks that fly out and fall a little.
ParticleSettings Chispas(int cantidad);

// The scene's IdiomaController; `etiquetas` are its minigame labels in order.
void ControladorDeIdioma(Engine& engine, const std::vector<Text*>& etiquetas);

}  // namespace minijuego
}  // namespace qm
