#pragma once
// The five daily tasks: merge, buy, spawn, finish a minigame, come back after a day. Each
// counts up to its target and then pays its diamonds once when claimed. The tasks start over
// once a task claimed on an earlier UTC day is found; while nothing was claimed, progress
// carries over from day to day. The panel lists the tasks under a countdown to the next UTC
// midnight, and the badge on the daily-task button shows while a task waits to be claimed.
//
// The counting rule and the reset check are static: the minigame scenes have no
// DailyTasksManager and count task 4 through DailyTasksManager::SumarUnoDailyTaskById(4).

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "persistence/DailyTask.h"

namespace qm {

class DailyTasksManager final : public Component, public SceneSingleton<DailyTasksManager> {
public:
    // Task ids.
    static constexpr int kMerge = 1, kComprar = 2, kSpawn = 3, kMinijuego = 4, kLogin = 5;
    // The tag of a line's root; lines are found by it and destroyed at each rebuild.
    static constexpr const char* kTagLinea = "DailyTaskItem";
    // The picture of a claim button that cannot be pressed (not complete, or claimed).
    static constexpr Color kTinteBloqueado{204 / 255.0f, 195 / 255.0f, 205 / 255.0f, 1};
    // The reset check: first after a second, then every five.
    static constexpr double kPrimeraVerificacion = 1, kPeriodoVerificacion = 5;
    // Entry of DATOS_OTHER that leads the countdown ("Restarting in: ").
    static constexpr int kTextoReinicio = 2;

    // Scene references.
    Handle<SceneObject> dailyTaskGrid;              // the list the lines go into
    const Template* dailyTaskItemPrefab = nullptr;  // one line, its root tagged kTagLinea
    Handle<Text> dailyTaskText;                     // the countdown

    // The rows the panel last read, in id order.
    std::vector<DailyTask> dailyTasks;

    void Awake() override;
    // Schedules the reset check and shows the badge if a task is already waiting.
    void Start() override;
    // Keeps the countdown current while the panel shows it.
    void Update() override;

    // One unit of task `idDailyTask`, after the reset check (a count made before it would be
    // wiped by it moments later). A claimed or complete task stays as it is: progress never
    // passes the target. The unit that completes a task shows the badge, where there is one.
    static void SumarUnoDailyTaskById(int idDailyTask);
    // Starts every task over when the latest claim date is earlier than today (UTC).
    static void VerificarResetDailyTasks();

    // Rebuilds the panel from the database: the old lines go, one line per task.
    void ReloadDailyTaskItems();
    void SpawnDailyTasks();
    // Pays a task from its line, only if its row, read again, is complete and not claimed (a
    // line built before a reset would otherwise pay a task that is back at 0). `presionado` is
    // the claim button pressed; nullptr takes the event system's current selection.
    void ClaimDailyTaskReward(const DailyTask& daily, SceneObject* presionado = nullptr);

    // Whether some task is complete and not claimed: what the badge shows.
    static bool HayTareaParaReclamar();
    // The countdown text at `ahoraUtc`: DATOS_OTHER entry 2 and the time left, "hh:mm:ss".
    static std::string TextoCuentaAtras(const DateTime& ahoraUtc);
    // The name of a task's line, so scripts reach "DailyTaskLine_1/ClaimButton".
    static std::string NombreLinea(int idDailyTask);

private:
    static std::optional<DailyTask> LeerTarea(int idDailyTask);
    static void MostrarAlerta(bool mostrar);
    void ActualizarCuentaAtras();
};

}  // namespace qm
