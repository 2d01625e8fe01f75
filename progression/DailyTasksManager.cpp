#include "progression/DailyTasksManager.h"

#include "engine/SceneObject.h"
#include "persistence/DatabaseManager.h"
#include "ui/UIManager.h"

namespace qm {

void DailyTasksManager::SumarUnoDailyTaskById(int idDailyTask) {
    if (!ContarUnoDailyTask(idDailyTask)) return;
    if (UIManager* ui = UIManager::Instance()) {
        if (SceneObject* badge = ui->AlertDailyTaskImage()) badge->SetActive(true);
    }
}

bool DailyTasksManager::ContarUnoDailyTask(int idDailyTask) {
    DatabaseManager& db = DatabaseManager::Instance();
    for (const DailyTask& tarea : db.ObtenerTodosDailyTask()) {
        if (tarea.idDailyTask != idDailyTask) continue;
        if (tarea.reclamado || tarea.progresoActual >= tarea.progresoMaximo) return false;
        db.SumarUnoDailyTaskById(idDailyTask);
        return tarea.progresoActual + 1 >= tarea.progresoMaximo;
    }
    return false;
}

}  // namespace qm
