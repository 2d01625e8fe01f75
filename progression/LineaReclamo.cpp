/*
 * Finds the parts of a claim line by child index, fills in its texts and bar, switches off and
 * stamps what was claimed, and pays a diamond reward. It keeps no state of its own: each call
 * works on the line, button or grid handed to it, while the balance lives in the database and the
 * feedback goes through the UI manager. A line with fewer children than the template is skipped
 * rather than treated as an error.
 */
#include "progression/LineaReclamo.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/ContadorDiamantes.h"
#include "persistence/DatabaseManager.h"
#include "progression/ProgressBarAchivements.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr const char* kDiamantes = "DiamondCatCoin";
}  // namespace

const IDIOMA& LineaReclamo::Textos() {
    // Both branches return a reference, into the live controller or to the static built on the
    // first call without one. Fetch it again when needed, since the controller can go away or
    // change language.
    if (IdiomaController* idioma = IdiomaController::Instance()) return idioma->idiomaActual;
    static const IDIOMA ingles(IdiomaController::INGLES);
    return ingles;
}

void LineaReclamo::DestruirLineas(SceneObject* grilla, const std::string& tag) {
    if (!grilla) return;
    // A destroyed child can still be listed under its parent, so it is passed over here, as it is
    // in BuscarLinea.
    for (const auto& hijo : grilla->children())
        if (!hijo->destroyed() && hijo->CompareTag(tag)) grilla->engine().Destroy(hijo.get());
}

SceneObject* LineaReclamo::BuscarLinea(SceneObject* grilla, const std::string& nombre) {
    if (!grilla) return nullptr;
    for (const auto& hijo : grilla->children())
        if (!hijo->destroyed() && hijo->name() == nombre) return hijo.get();
    return nullptr;
}

void LineaReclamo::EscribirHijo(SceneObject& linea, int hijo, const std::string& texto) {
    // Index 3 needs at least four children; with three or fewer nothing is written.
    if (linea.childCount() <= hijo) return;
    if (Text* t = linea.GetChild(hijo)->GetComponent<Text>()) t->setText(texto);
}

SceneObject* LineaReclamo::Boton(SceneObject& linea) {
    return linea.childCount() > kHijoBoton ? linea.GetChild(kHijoBoton) : nullptr;
}

Text* LineaReclamo::TextoRecompensa(SceneObject& linea) {
    SceneObject* boton = Boton(linea);
    return boton ? boton->GetComponentInChildren<Text>(true) : nullptr;
}

ProgressBarAchivements* LineaReclamo::Barra(SceneObject& linea) {
    return linea.GetComponentInChildren<ProgressBarAchivements>(true);
}

void LineaReclamo::MostrarNumeros(SceneObject& linea, int recompensa, int progreso, int objetivo) {
    if (Text* texto = TextoRecompensa(linea)) texto->setText(std::to_string(recompensa));
    // The target goes first because each setter redraws at once: progress set first would be
    // divided by the previous target.
    if (ProgressBarAchivements* barra = Barra(linea)) {
        barra->SetProgresoMaximo(static_cast<float>(objetivo));
        barra->SetProgresoActual(static_cast<float>(progreso));
    }
}

SceneObject* LineaReclamo::Presionado(Engine& engine, SceneObject* presionado) {
    if (presionado) return presionado;
    EventSystem* eventos = EventSystem::Of(engine);
    return eventos ? eventos->currentSelectedObject() : nullptr;
}

void LineaReclamo::Desactivar(SceneObject& boton, Color tinte) {
    if (Button* b = boton.GetComponent<Button>()) b->setEnabled(false);
    if (Image* imagen = boton.GetComponent<Image>()) imagen->setColor(tinte);
}

void LineaReclamo::Sellar(SceneObject& linea) {
    if (linea.childCount() > kHijoSello) linea.GetChild(kHijoSello)->SetActive(true);
}

void LineaReclamo::EfectosBoton(SceneObject* boton) {
    if (!boton) return;
    if (UIManager* ui = UIManager::Instance()) ui->mostrarEstrellaCompra(boton->position());
    AnimarBoton(boton);
}

void LineaReclamo::AnimarBoton(SceneObject* boton) {
    Animator* animador = boton ? boton->GetComponent<Animator>() : nullptr;
    if (animador) animador->SetTrigger("isBuy");
}

void LineaReclamo::PagarDiamantes(int cantidad, FuenteDiamantes fuente) {
    DatabaseManager& db = DatabaseManager::Instance();
    // The database call takes the new total, not the gain: a balance of 120 and a reward of 30
    // writes 150. Balance and counter are updated before the UI manager is looked up, so the
    // payment doesn't depend on a screen being there to show it.
    db.ActualizarMonedasJugadorById(kDiamantes,
                                    db.ObtenerMonedasJugadorById(kDiamantes) + cantidad);
    ContadorDiamantes::Sumar(fuente, cantidad);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ActualizarDiamondCatCoinText();
    ui->mostrarDiamantesAnim();
    ui->mostrarMonedas(kDiamantes, cantidad);
}

}  // namespace qm
