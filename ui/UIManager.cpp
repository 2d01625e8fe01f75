#include "ui/UIManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"

namespace qm {

void UIManager::Awake() {
    ClaimInstance();
    if (Resources* resources = Resources::Of(engine()))
        listaSpritesGatos = resources->LoadAll("Sprites/AtlasGatos/Gatos");
    if (!goldenCatCoinText) Log::Error("goldenCatCoinText es NULL :: Asignar en el inspector");
    if (!diamondCatCoinText) Log::Error("diamondCatCoinText es NULL :: Asignar en el inspector");
}

void UIManager::Start() {
    ActualizarGoldenCatCoinText();
    ActualizarDiamondCatCoinText();
}

void UIManager::ActualizarGoldenCatCoinText() {
    const double monedas = DatabaseManager::Instance().ObtenerMonedasJugadorById("GoldenCatCoin");
    if (Text* texto = goldenCatCoinText.get())
        texto->setText(Helper::BigNumberAbbreviation(monedas, 2));
}

void UIManager::ActualizarDiamondCatCoinText() {
    const double diamantes =
        DatabaseManager::Instance().ObtenerMonedasJugadorById("DiamondCatCoin");
    if (Text* texto = diamondCatCoinText.get())
        texto->setText(Helper::BigNumberAbbreviation(diamantes, diamantes > 1000 ? 2 : 0));
}

void UIManager::AbrirConfirmacionPanel(const std::string& texto) {
    SceneObject* panel = confimracionPanel.get();
    if (!panel) return;
    panel->SetActive(true);
    if (Text* t = confimracionPanelText.get()) {
        t->setBestFit(true);
        t->setText(texto);
    }
    StartRoutine(CerrarConfirmacionPanel());
}

Routine UIManager::CerrarConfirmacionPanel() {
    co_await Wait(kDuracionConfirmacion);
    if (SceneObject* panel = confimracionPanel.get()) panel->SetActive(false);
}

}  // namespace qm
