#include "scenes/CastleDailyLog.h"

#include <string>

#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"

namespace qm::castle {

using namespace kit;

void BuildDailyLog(SceneObject& contenido) {
    // The tile picture is 220 x 260 with a 56-pixel header band for the day's title.
    constexpr Vec2 kCasilla{200, 236};
    constexpr float kBanda = 56.0f * 236 / 260;
    SceneObject& dias = Ui(contenido, "Dias", {0.5f, 1}, {0, -30}, {860, 2 * kCasilla.y + 24});
    GridLayout& grilla = dias.AddComponent<GridLayout>();
    grilla.setCellSize(kCasilla);
    grilla.setSpacing({20, 24});
    grilla.setFixedColumnCount(4);
    grilla.setCentered(true);
    for (int i = 1; i <= 8; ++i) {
        SceneObject& dia = Ui(dias, "Dia_" + std::to_string(i), {0.5f, 0.5f}, {}, kCasilla);
        AddImage(dia, Color::White(), LoadSprite(dia.engine(), "Sprites/UI/dia_casilla"))
            .setRaycastTarget(false);
        // Inside the band, clear of the tile's rim.
        AddText(Ui(dia, "Titulo", {0.5f, 1}, {0, -7}, {kCasilla.x - 28, kBanda - 10}), "Day", 32,
                colors::kCream, TextAnchor::MiddleCenter, true)
            .setBestFit(true, 14, 32);
        AddText(Ui(dia, "Amount Text", {0.5f, 0}, {0, 24}, {kCasilla.x - 24, 70}), "", 44,
                colors::kInk, TextAnchor::MiddleCenter, true)
            .setBestFit(true, 18, 44);
    }
}

}  // namespace qm::castle
