/*
 * Lays a grid of tiles over the puzzle picture and gives the PuzzleManager what it works with: the
 * tiles' parent, the piece sprite and the reveal effect. Each tile carries its own animator, whose
 * states the manager can trigger. Tiles are created row by row from the top left, and that order
 * is their piece number, so position, name and sheet sprite all derive from one index.
 */
#include "scenes/CastlePuzzle.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/ParticleRenderer.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "minigames/PuzzleManager.h"
#include "scenes/SceneKit.h"

namespace qm::castle {

namespace {

using namespace kit;

// The sprite sheet is indexed up to columns x rows - 1, so changing either number calls for a
// sheet cut to match.
constexpr int kColumnas = 9, kFilas = 10;
constexpr float kLado = 90;  // a tile in reference units; the picture is 810 x 900

// A tile rests, pulses once it is won, and pops away when tapped.
void AnimarPieza(SceneObject& tile) {
    Animator& a = tile.AddComponent<Animator>();
    a.AddState("idle", AnimationClip("idle", 0));
    // Loops, and starts and ends at scale 1, so the pulse has no visible seam.
    a.AddState(
        "selected",
        AnimationClip("selected", 0.8f, true).Scale(0, 1.0f).Scale(0.4f, 1.14f).Scale(0.8f, 1.0f));
    // Starts at 1.14, the peak of the pulse, then swells to 1.35 and shrinks to nothing while
    // turning 40 degrees. No next state follows, so the tile doesn't go back to idle.
    a.AddState("destruir", AnimationClip("destruir", 0.6f)
                               .Scale(0, 1.14f)
                               .Scale(0.15f, 1.35f)
                               .Scale(0.6f, 0.0f)
                               .Rotation(0, 0)
                               .Rotation(0.6f, 40));
    a.AddAnyStateTransition("selected", "selected");
    a.AddAnyStateTransition("destruir", "destruir");
}

ParticleEffect& EfectoRevelar(SceneObject& parent) {
    SceneObject& o = Ui(parent, "particleSystemPuzzle", {0.5f, 0.5f}, {}, {10, 10});
    // One burst is 24 stars, each living 0.4 to 0.8 s and shrinking from 0.34 to 0.04.
    ParticleSettings s;
    s.count = 24;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 0.6f;
    s.speedMax = 1.6f;
    s.sizeStart = 0.34f;
    s.sizeEnd = 0.04f;
    ParticleEffect& e = o.AddComponent<ParticleEffect>();
    e.setSettings(s);
    ParticleRenderer& dibujo = o.AddComponent<ParticleRenderer>();
    dibujo.setSprite(LoadSprite(parent.engine(), "Sprites/Particulas/estrella"));
    dibujo.setColor({1.0f, 0.88f, 0.40f, 1});
    return e;
}

}  // namespace

void BuildPuzzle(SceneObject& contenido) {
    Engine& engine = contenido.engine();
    const Vec2 tamano{kColumnas * kLado, kFilas * kLado};

    SceneObject& marco = Ui(contenido, "Puzzle", {0.5f, 1}, {0, -6}, tamano);
    AddImage(marco, Color::White(), LoadSprite(engine, "Sprites/Puzzle/puzzle"));
    // Only the tiles have images under this object: their order is the pieces' order.
    SceneObject& piezas = Fill(marco, "Piezas");
    // Column is k % 9 and row is k / 9. The half steps give tile centres, measured from the middle
    // of the picture with y upwards. Piece 13 is column 4, row 1: x = 4.5 x 90 - 405 = 0 and y =
    // 450 - 1.5 x 90 = 315.
    for (int k = 0; k < kColumnas * kFilas; ++k) {
        const float x = (k % kColumnas + 0.5f) * kLado - tamano.x / 2;
        const float y = tamano.y / 2 - (k / kColumnas + 0.5f) * kLado;
        SceneObject& tile =
            Ui(piezas, "PuzzleTile_" + std::to_string(k), {0.5f, 0.5f}, {x, y}, {kLado, kLado});
        AddImage(tile, Color::White(), SheetSprite(engine, "Sprites/Puzzle/piezas", k));
        AnimarPieza(tile);
    }

    SceneObject& objeto = engine.CreateObject("PuzzleManager");
    PuzzleManager& puzzle = objeto.AddComponent<PuzzleManager>();
    puzzle.puzzlePanel = &piezas;
    puzzle.piezaSprite = LoadSprite(engine, "Sprites/Puzzle/pieza");
    // Hung on the picture and not on the tiles' parent, so it doesn't count as a piece. Created
    // after the tiles, it is drawn over them.
    puzzle.particleSystemPuzzle = &EfectoRevelar(marco);
}

}  // namespace qm::castle
