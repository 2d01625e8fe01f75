#pragma once
// The achievements panel: one line per lifetime counter showing the lowest rung of its ladder
// not yet claimed, with the counter's progress towards it. A reached rung is marked complete
// the first time it is shown and pays its diamonds once when claimed; the panel then moves on
// to the next rung of that ladder, and a ladder claimed to its end leaves the panel.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"
#include "persistence/Logro.h"

namespace qm {

class AchivementsManager final : public Component, public SceneSingleton<AchivementsManager> {
public:
    // The tag of a line's root; lines are found by it and destroyed at each rebuild.
    static constexpr const char* kTagLinea = "AchivementItem";
    // The picture of a claim button whose rung is not reached yet.
    static constexpr Color kTinteBloqueado{0.5f, 0.5f, 0.5f, 1};
    // Time for the claim to be seen before the next rung replaces the line.
    static constexpr double kEsperaRecarga = 0.7;

    // Scene references.
    Handle<SceneObject> achivementsGrid;             // the list the lines go into
    const Template* achivementItemPrefab = nullptr;  // one line

    // The rungs last read, one per counter that still has one, in counter-id order.
    std::vector<Logro> logrosActuales;

    void Awake() override;

    // Rebuilds the panel from the database: the old lines go, one line per current rung.
    void ReloadAchivementItems();
    void SpawnAchivementItems();
    // Pays a reached rung from its line. `presionado` is the claim button pressed; nullptr
    // takes the event system's current selection.
    void ClaimAchivementReward(const Logro& logro, SceneObject* presionado = nullptr);

    // The name of a counter's line, so scripts reach "AchievementLine_GatosCombinados/ClaimButton".
    static std::string NombreLinea(const std::string& idBitacoraLogro);

private:
    Routine RutinaReloadAchivementItems();
};

}  // namespace qm
