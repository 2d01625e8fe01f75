#pragma once
// The castle scene's interface controller: the heads-up texts (balances, coins per second),
// the self-closing confirmation message, the new-cat button's animator and the daily-task
// badge. The full-screen panels join as their parts arrive.

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

namespace qm {

class UIManager final : public Component, public SceneSingleton<UIManager> {
public:
    static constexpr double kDuracionConfirmacion = 1.5;

    // Scene references.
    Handle<Text> goldenCatCoinText;
    Handle<Text> diamondCatCoinText;
    Handle<Text> CoinsPerSecondText;
    Handle<SceneObject> confimracionPanel;
    Handle<Text> confimracionPanelText;
    Handle<Animator> adNewCatButton;
    Handle<SceneObject> alertDailyTaskImage;

    // Every cat picture of "Sprites/AtlasGatos/Gatos", index = cat number.
    std::vector<Sprite> listaSpritesGatos;

    Text* CoinsPerSecondText1() const { return CoinsPerSecondText.get(); }
    Animator* AdNewCatButton() const { return adNewCatButton.get(); }
    SceneObject* AlertDailyTaskImage() const { return alertDailyTaskImage.get(); }

    void Awake() override;
    void Start() override;

    void ActualizarGoldenCatCoinText();
    void ActualizarDiamondCatCoinText();
    // Shows `texto` for 1.5 s.
    void AbrirConfirmacionPanel(const std::string& texto);

private:
    Routine CerrarConfirmacionPanel();
};

}  // namespace qm
