#pragma once
// The daily-login panel's content: the eight day tiles of the reward cycle with their stamps,
// the countdown to the next UTC day and the two claim buttons, wired into DailylogManager.

namespace qm {

class SceneObject;

namespace castle {

// Fills `contenido`, the daily-login panel's content area: tiles "Dia_1" ... "Dia_8" in a grid
// of four, each with its day title ("Titulo"), the amount of its reward ("Amount Text") and its
// stamp ("Sello"); the countdown ("DailyRewardCountdown"); "DailyRewardClaimButton" and
// "DailyRewardAdButton". Makes the scene's DailylogManager.
void BuildDailyLog(SceneObject& contenido);

}  // namespace castle
}  // namespace qm
