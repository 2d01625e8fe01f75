#pragma once
// The five daily tasks. For now it counts progress (the panel, claims and the daily reset
// come with the daily-task screen).

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace qm {

class DailyTasksManager final : public Component, public SceneSingleton<DailyTasksManager> {
public:
    void Awake() override { ClaimInstance(); }

    // Counts one unit of task `idDailyTask`; a claimed or complete task stays as it is. When
    // the task becomes complete the daily-task badge is shown.
    void SumarUnoDailyTaskById(int idDailyTask);
    // The counting rule alone, for scenes without the daily-task screen (the minigames):
    // counts one unit unless the task is claimed or complete. True when that unit completed it.
    static bool ContarUnoDailyTask(int idDailyTask);
};

}  // namespace qm
