/*
 * Counts, resets, lists and pays the daily tasks, with the database rows as the authority and
 * dailyTasks only a copy for the panel. Counting and claiming both run the reset check first and
 * then read the row again, so they never act on yesterday's state. The alert badge follows the
 * same rows: it goes on when a task completes, off at a reset, and is worked out again after a
 * claim. A claim ends by rebuilding the panel, so pointers to the old lines must not be used after
 * that.
 */
#include "progression/DailyTasksManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "progression/BitacoraLogroID.h"
#include "progression/LineaReclamo.h"
#include "ui/AudioManager.h"
#include "ui/IDIOMA.h"
#include "ui/UIManager.h"

namespace qm {

namespace {

std::string Entrada(const std::vector<std::string>& lista, size_t i) {
    // A list shorter than the tasks gives an empty text instead of a read past its end: with four
    // titles, the fifth task has none.
    return i < lista.size() ? lista[i] : "";
}

}  // namespace

void DailyTasksManager::Awake() {
    // A second copy still reports what it lacks; its object goes at the end of the frame.
    ClaimInstance();
    if (!dailyTaskGrid) Log::Info("dailyTaskGrid es NULL :: Asignar en el inspector");
    if (!dailyTaskItemPrefab) Log::Info("dailyTaskItemPrefab es NULL :: Asignar en el inspector");
}

void DailyTasksManager::Start() {
    InvokeRepeating([] { VerificarResetDailyTasks(); }, kPrimeraVerificacion, kPeriodoVerificacion);
    // A task completed in an earlier run is still waiting for its claim.
    if (HayTareaParaReclamar()) MostrarAlerta(true);
}

void DailyTasksManager::Update() {
    ActualizarCuentaAtras();
}

void DailyTasksManager::ActualizarCuentaAtras() {
    Text* texto = dailyTaskText.get();
    // No text is built while the label is hidden, as Update comes through here every frame.
    if (!texto || !texto->object().activeInHierarchy()) return;
    texto->setText(TextoCuentaAtras(engine().clock().UtcNow()));
}

std::string DailyTasksManager::TextoCuentaAtras(const DateTime& ahoraUtc) {
    return Entrada(LineaReclamo::Textos().DATOS_OTHER, kTextoReinicio) +
           Helper::TiempoHastaMedianocheUtc(ahoraUtc);
}

std::string DailyTasksManager::NombreLinea(int idDailyTask) {
    return "DailyTaskLine_" + std::to_string(idDailyTask);
}

// Goes back to the database on each call, so the caller gets the row as it is now; an unknown id
// gives nothing.
std::optional<DailyTask> DailyTasksManager::LeerTarea(int idDailyTask) {
    for (DailyTask& tarea : DatabaseManager::Instance().ObtenerTodosDailyTask())
        if (tarea.idDailyTask == idDailyTask) return std::move(tarea);
    return std::nullopt;
}

bool DailyTasksManager::HayTareaParaReclamar() {
    for (const DailyTask& tarea : DatabaseManager::Instance().ObtenerTodosDailyTask())
        if (!tarea.reclamado && tarea.progresoActual >= tarea.progresoMaximo) return true;
    return false;
}

void DailyTasksManager::MostrarAlerta(bool mostrar) {
    UIManager* ui = UIManager::Instance();
    // A scene without a UIManager or a badge is accepted, which lets the static counting code run
    // there.
    if (SceneObject* alerta = ui ? ui->AlertDailyTaskImage() : nullptr) alerta->SetActive(mostrar);
}

void DailyTasksManager::SumarUnoDailyTaskById(int idDailyTask) {
    VerificarResetDailyTasks();
    const std::optional<DailyTask> tarea = LeerTarea(idDailyTask);
    if (!tarea || tarea->reclamado || tarea->progresoActual >= tarea->progresoMaximo) return;
    DatabaseManager::Instance().SumarUnoDailyTaskById(idDailyTask);
    // The row was read before the increment, hence the + 1: with a target of 5, a stored 4 becomes
    // 5 and lights the badge, while a stored 3 does not.
    if (tarea->progresoActual + 1 >= tarea->progresoMaximo) MostrarAlerta(true);
}

void DailyTasksManager::VerificarResetDailyTasks() {
    Engine* engine = Engine::Current();
    // Being static, the check has no component to ask for the clock and uses the current engine;
    // without one, nothing is reset.
    if (!engine) return;
    DatabaseManager& db = DatabaseManager::Instance();
    const DateTime hoy = engine->clock().UtcNow().Date();
    // Today is taken as its midnight, so a claim made at any hour today keeps the tasks. If the
    // latest claim was on the 3rd and it is now the 4th, they start over.
    if (db.ObtenerFechaReclamadoDailyTask() >= hoy) return;
    db.RestablecerDailyTasks();
    // Everything is back at 0: nothing waits for a claim any more.
    MostrarAlerta(false);
}

void DailyTasksManager::ReloadDailyTaskItems() {
    LineaReclamo::DestruirLineas(dailyTaskGrid.get(), kTagLinea);
    dailyTasks = DatabaseManager::Instance().ObtenerTodosDailyTask();
    SpawnDailyTasks();
    // Writes the countdown at once instead of leaving it to the next Update.
    ActualizarCuentaAtras();
}

void DailyTasksManager::SpawnDailyTasks() {
    SceneObject* grilla = dailyTaskGrid.get();
    if (!grilla || !dailyTaskItemPrefab) return;
    const IDIOMA& textos = LineaReclamo::Textos();
    for (size_t i = 0; i < dailyTasks.size(); ++i) {
        const DailyTask& tarea = dailyTasks[i];
        SceneObject* linea = engine().Instantiate(*dailyTaskItemPrefab, grilla, grilla->position());
        linea->setLocalRotation(0);
        linea->setName(NombreLinea(tarea.idDailyTask));
        // The texts go by list position, as the rows come in id order.
        LineaReclamo::EscribirHijo(*linea, LineaReclamo::kHijoTitulo,
                                   Entrada(textos.DATOS_DAILYTASK_TITULO, i));
        LineaReclamo::EscribirHijo(*linea, LineaReclamo::kHijoDescripcion,
                                   Entrada(textos.DATOS_DAILYTASK_DESCP, i));
        if (SceneObject* boton = LineaReclamo::Boton(*linea)) {
            // An unfinished task and a claimed one both get a dead button; only the latter is also
            // stamped below.
            if (tarea.progresoActual < tarea.progresoMaximo || tarea.reclamado) {
                LineaReclamo::Desactivar(*boton, kTinteBloqueado);
            } else if (Button* b = boton->GetComponent<Button>()) {
                Handle<SceneObject> presionado = boton;
                b->onClick().AddListener(
                    [this, tarea, presionado] { ClaimDailyTaskReward(tarea, presionado.get()); });
            }
        }
        if (tarea.reclamado) LineaReclamo::Sellar(*linea);
        LineaReclamo::MostrarNumeros(*linea, tarea.recompenzaDCC, tarea.progresoActual,
                                     tarea.progresoMaximo);
    }
}

void DailyTasksManager::ClaimDailyTaskReward(const DailyTask& daily, SceneObject* presionado) {
    presionado = LineaReclamo::Presionado(engine(), presionado);
    // The line may be older than the last reset or claim: the row decides.
    VerificarResetDailyTasks();
    const std::optional<DailyTask> tarea = LeerTarea(daily.idDailyTask);
    if (!tarea || tarea->reclamado || tarea->progresoActual < tarea->progresoMaximo) {
        // A refused claim still rebuilds the panel, so the stale line gives way to the row's real
        // state.
        ReloadDailyTaskItems();
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->surprise();
    DatabaseManager& db = DatabaseManager::Instance();
    // From here on the row just read is used, not the line's copy. It is marked claimed before the
    // reload, so that the rebuilt line comes up stamped and locked.
    db.ReclamarDailyTask(tarea->idDailyTask);
    // A claim also advances the lifetime counter of completed daily activities.
    db.SumarUnoBitacoraLogroPorId(BitacoraLogroID::ActividadesDiariasCompletadas);
    // The position has to be taken before the reload, which destroys the pressed line.
    const Vec3 donde = presionado ? presionado->position() : Vec3{};
    ReloadDailyTaskItems();
    // The rebuilt line stands where the pressed one was: the press plays on what is seen.
    SceneObject* linea =
        LineaReclamo::BuscarLinea(dailyTaskGrid.get(), NombreLinea(tarea->idDailyTask));
    LineaReclamo::AnimarBoton(linea ? LineaReclamo::Boton(*linea) : nullptr);
    // After the reload, presionado serves only as a sign that there was a button; it must not be
    // dereferenced here.
    if (UIManager* ui = UIManager::Instance(); ui && presionado) ui->mostrarEstrellaCompra(donde);
    LineaReclamo::PagarDiamantes(tarea->recompenzaDCC, FuenteDiamantes::TareasDiarias);
    // Other tasks may still be waiting.
    MostrarAlerta(HayTareaParaReclamar());
}

}  // namespace qm
