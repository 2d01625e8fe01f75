#pragma once
// What the achievement and daily-task panels share: lines made from templates of one shape
// (child 0 the title text, child 1 the description text, child 3 the claim button with the
// reward text as its first text, child 5 the stamp of a claimed line, hidden until then, a
// ProgressBarAchivements below the root) and one claim feedback.

#include <string>

#include "engine/Math.h"
#include "persistence/ContadorDiamantes.h"

namespace qm {

class Button;
class Engine;
class IDIOMA;
class SceneObject;
class ProgressBarAchivements;
class Text;

class LineaReclamo {
public:
    static constexpr int kHijoTitulo = 0, kHijoDescripcion = 1, kHijoBoton = 3, kHijoSello = 5;

    LineaReclamo() = delete;

    // The texts of the current language (English while no language controller runs).
    static const IDIOMA& Textos();

    // Destroys every line under `grilla` tagged `tag`, shown or not: a panel that is closed
    // keeps its lines too, and they must not pile up under the next ones.
    static void DestruirLineas(SceneObject* grilla, const std::string& tag);
    // The line of that name under `grilla` that is not on its way out, or nullptr.
    static SceneObject* BuscarLinea(SceneObject* grilla, const std::string& nombre);

    static void EscribirHijo(SceneObject& linea, int hijo, const std::string& texto);
    static SceneObject* Boton(SceneObject& linea);
    static Text* TextoRecompensa(SceneObject& linea);
    static ProgressBarAchivements* Barra(SceneObject& linea);
    // The reward on the claim button and the bar's target and progress.
    static void MostrarNumeros(SceneObject& linea, int recompensa, int progreso, int objetivo);
    // A claim button that cannot be pressed: the component off, its picture tinted.
    static void Desactivar(SceneObject& boton, Color tinte);
    // Shows the stamp of a claimed line.
    static void Sellar(SceneObject& linea);

    // `presionado`, or else the event system's current selection: the object just pressed.
    static SceneObject* Presionado(Engine& engine, SceneObject* presionado);
    // The star burst at the pressed button and "isBuy" on its animator; either may be missing.
    static void EfectosBoton(SceneObject* boton);
    // Only "isBuy" on the button's animator.
    static void AnimarBoton(SceneObject* boton);
    // The diamonds of a claim: the balance raised and shown, the diamond animation, the amount
    // gained; counted under `fuente`.
    static void PagarDiamantes(int cantidad, FuenteDiamantes fuente);
};

}  // namespace qm
