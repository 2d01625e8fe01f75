#pragma once
// The daily-login panel's content: the eight day tiles of the reward cycle.

namespace qm {

class SceneObject;

namespace castle {

// Fills `contenido`, the daily-login panel's content area: tiles "Dia_1" ... "Dia_8" in a grid
// of four, each with its day title ("Titulo") and the amount of its reward ("Amount Text").
void BuildDailyLog(SceneObject& contenido);

}  // namespace castle
}  // namespace qm
