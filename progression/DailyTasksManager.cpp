#include "progression/DailyTasksManager.h"

#include "engine/SceneObject.h"
#include "persistence/DatabaseManager.h"
#include "ui/UIManager.h"

namespace qm {

void DailyTasksManager::SumarUnoDailyTaskById(int idDailyTask) {
    DatabaseManager& db = DatabaseManager::Instance();
    for (const DailyTask& tarea : db.ObtenerTodosDailyTask()) {
        if (tarea.idDailyTask != idDailyTask) continue;
        if (tarea.reclamado || tarea.progresoActual >= tarea.progresoMaximo) return;
        db.SumarUnoDailyTaskById(idDailyTask);
        if (tarea.progresoActual + 1 >= tarea.progresoMaximo) {
            if (UIManager* ui = UIManager::Instance()) {
                if (SceneObject* badge = ui->AlertDailyTaskImage()) badge->SetActive(true);
            }
        }
        return;
    }
}

}  // namespace qm
