#pragma once
// The achievements and daily-task panels of the castle: their claim-line templates, the lists
// and the countdown inside the panels' content areas, and the managers that fill them, each
// rebuilding its panel whenever its button opens it.

#include <string>

namespace qm {

class Engine;
class SceneObject;

namespace castle {

constexpr const char* kPrefabAchivementItem = "Prefabs/AchivementItem";
constexpr const char* kPrefabDailyTaskItem = "Prefabs/DailyTaskItem";

void RegisterProgressTemplates(Engine& engine);
// Fills the content area of panel `nombre` ("achivementsContent" or "dailyTasksContent") and
// wires its manager.
void BuildProgressPanel(const std::string& nombre, SceneObject& contenido);

}  // namespace castle
}  // namespace qm
