/*
 * Fills the achievements list from the database and pays out reached rungs. ReloadAchivementItems
 * removes the old lines, reads the current rungs and spawns a line for each; a reached rung's
 * button gets a listener that leads to ClaimAchivementReward. A claim pays, records itself and
 * starts a delayed reload, which brings in whatever the database then gives as current.
 */
#include "progression/AchivementsManager.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "persistence/DatabaseManager.h"
#include "progression/LineaReclamo.h"
#include "ui/AudioManager.h"
#include "ui/IDIOMA.h"

namespace qm {

namespace {

std::string TextoFamilia(const std::string& idBitacoraLogro) {
    const IDIOMA& textos = LineaReclamo::Textos();
    const auto it = textos.DATOS_LOGROS.find(idBitacoraLogro);
    // An id without a text gives an empty description and the line is still built.
    return it != textos.DATOS_LOGROS.end() ? it->second : "";
}

}  // namespace

void AchivementsManager::Awake() {
    ClaimInstance();
    if (!achivementsGrid) Log::Error("achivementsGrid es NULL :: Asignar en el inspector");
    if (!achivementItemPrefab)
        Log::Error("achivementItemPrefab es NULL :: Asignar en el inspector");
}

std::string AchivementsManager::NombreLinea(const std::string& idBitacoraLogro) {
    return "AchievementLine_" + idBitacoraLogro;
}

void AchivementsManager::ReloadAchivementItems() {
    // Old lines go first: they are found by tag, and the new ones may carry the same tag.
    LineaReclamo::DestruirLineas(achivementsGrid.get(), kTagLinea);
    logrosActuales = DatabaseManager::Instance().ObtenerLogrosActuales();
    SpawnAchivementItems();
}

void AchivementsManager::SpawnAchivementItems() {
    SceneObject* grilla = achivementsGrid.get();
    // Without a grid or a prefab no line is made, though logrosActuales has been refreshed by
    // then.
    if (!grilla || !achivementItemPrefab) return;
    for (const Logro& logro : logrosActuales) {
        SceneObject* linea =
            engine().Instantiate(*achivementItemPrefab, grilla, grilla->position());
        linea->setLocalRotation(0);
        linea->setName(NombreLinea(logro.bitacoraLogro.idBitacoraLogro));
        LineaReclamo::EscribirHijo(*linea, LineaReclamo::kHijoTitulo, logro.tituloLogro);
        LineaReclamo::EscribirHijo(*linea, LineaReclamo::kHijoDescripcion,
                                   TextoFamilia(logro.bitacoraLogro.idBitacoraLogro));
        if (SceneObject* boton = LineaReclamo::Boton(*linea)) {
            // Progress of 9 out of 10 locks the button; 10 out of 10 leaves it open for a claim.
            if (logro.progresoActual < logro.progresoTotal) {
                LineaReclamo::Desactivar(*boton, kTinteBloqueado);
            } else {
                if (!logro.completado)
                    DatabaseManager::Instance().ActualizarLogroCompletado(logro.idLogro);
                // A rung reached earlier and shown again claims as well as it did the first time.
                if (Button* b = boton->GetComponent<Button>()) {
                    Handle<SceneObject> presionado = boton;
                    // The listener holds its own copy of the rung, so it does not depend on
                    // logrosActuales, which each reload replaces. The button is resolved from its
                    // handle only at the press.
                    b->onClick().AddListener([this, logro, presionado] {
                        ClaimAchivementReward(logro, presionado.get());
                    });
                }
            }
        }
        LineaReclamo::MostrarNumeros(*linea, logro.recompenzaDCC, logro.progresoActual,
                                     logro.progresoTotal);
    }
}

void AchivementsManager::ClaimAchivementReward(const Logro& logro, SceneObject* presionado) {
    presionado = LineaReclamo::Presionado(engine(), presionado);
    LineaReclamo::EfectosBoton(presionado);
    if (AudioManager* audio = AudioManager::Instance()) audio->surprise();
    LineaReclamo::PagarDiamantes(logro.recompenzaDCC, FuenteDiamantes::Logros);
    // This must be stored before the delayed reload reads the rungs, or the same rung would come
    // back with a working button.
    DatabaseManager::Instance().ActualizarLogroReclamado(logro.idLogro);
    // A second press on the same button does nothing.
    if (Button* b = presionado ? presionado->GetComponent<Button>() : nullptr)
        b->onClick().RemoveAllListeners();
    StartRoutine(RutinaReloadAchivementItems());
}

Routine AchivementsManager::RutinaReloadAchivementItems() {
    co_await Wait(kEsperaRecarga);
    ReloadAchivementItems();
}

}  // namespace qm
