#pragma once
// The castle scene's interface controller: the full-screen panels the menu buttons open, the
// small pop-ups the rest of the game raises (reward, ad reward, confirmation message, amount
// gained, lucky-machine help), the castle-editor overlay, the heads-up texts, the shared particle
// effects, the upgrade/delete swap while a cat is dragged, and the way out to the minigames.
// It holds no game rules: each panel's content is filled by the manager that owns it.

#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

class UIManager final : public Component, public SceneSingleton<UIManager> {
public:
    static constexpr double kDuracionConfirmacion = 1.5;

    // --- panels (shown by activating, hidden by deactivating) ---
    Handle<SceneObject> backgroundPanel;  // the dimmed backdrop behind any full-screen panel
    Handle<SceneObject> puzzlesContent;
    Handle<SceneObject> minigamesContent;
    Handle<SceneObject> dailyTasksContent;
    Handle<SceneObject> achivementsContent;
    Handle<SceneObject> catAlbumContent;
    Handle<SceneObject> catShopContent;
    Handle<SceneObject> moneyShopContent;
    Handle<SceneObject> luckyMachineContent;
    Handle<SceneObject> DailyLogContent;
    Handle<SceneObject> UpgradeContent;
    Handle<SceneObject> SettingsContent;
    Handle<SceneObject> screenshotContent;
    Handle<SceneObject> infoLuckyMachinePanel;

    // --- heads-up texts ---
    Handle<Text> goldenCatCoinText;
    Handle<Text> diamondCatCoinText;
    Handle<Text> CoinsPerSecondText;

    // --- pop-ups ---
    Handle<SceneObject> recompenzasPanel;
    Handle<SceneObject> confimracionPanel;
    Handle<Text> confimracionPanelText;
    Handle<SceneObject> porAdPanel;
    Handle<Image> _ImgPrize;
    Handle<Image> ImgBall;
    Handle<Text> recompenzasText;
    Handle<Button> _BtnClaim;
    Handle<SceneObject> MonedasPanel;  // has a child "moneda" with the currency picture
    Handle<SceneObject> diamantesAnim;

    // --- castle editing ---
    Handle<SceneObject> editScenePanel;
    Handle<SceneObject> MainCanvas;

    // --- other controls ---
    Handle<Image> _ScreenShot;
    Handle<SceneObject> extraMenuPanel;
    Handle<Animator> menuButtonAnimator;
    Handle<SceneObject> borrarButton;
    Handle<SceneObject> upgradeButton;
    Handle<Animator> adNewCatButton;
    Handle<Image> sonidosButton;
    Handle<Image> musicaButton;
    Handle<SceneObject> alertDailyTaskImage;

    // --- effects ---
    Handle<ParticleEffect> particulasConfeti;
    Handle<ParticleEffect> particulasEstrella;
    Handle<ParticleEffect> particulasDestellos;
    Handle<ParticleEffect> particulasEstrellasCompra;

    // --- sprites ---
    std::vector<Sprite> monedasSprite;  // 0 coin, 1 diamond
    // Every cat picture of "Sprites/AtlasGatos/Gatos", index = cat number.
    std::vector<Sprite> listaSpritesGatos;

    // Waits of the close sequences, in seconds.
    double shortWait = 0.5;
    double oneSecondWait = 1.0;
    double dotTwoSecondWait = 0.2;

    // --- properties ---
    Text* CoinsPerSecondText1() const { return CoinsPerSecondText.get(); }
    Animator* AdNewCatButton() const { return adNewCatButton.get(); }
    SceneObject* AlertDailyTaskImage() const { return alertDailyTaskImage.get(); }
    Image* ImgPrize() const { return _ImgPrize.get(); }
    Image* ImgBall1() const { return ImgBall.get(); }
    Text* RecompenzasText() const { return recompenzasText.get(); }
    Button* BtnClaim() const { return _BtnClaim.get(); }
    Image* ScreenShot() const { return _ScreenShot.get(); }
    SceneObject* BorrarButton() const { return borrarButton.get(); }
    SceneObject* UpgradeButton() const { return upgradeButton.get(); }
    Image* SonidosButton() const { return sonidosButton.get(); }
    Image* MusicaButton() const { return musicaButton.get(); }
    const std::vector<Sprite>& ListaSpritesGatos() const { return listaSpritesGatos; }

    void Awake() override;
    void Start() override;
    // Escape (the phone's back button) closes the panel on top.
    void Update() override;

    // --- full-screen panels ---
    void AbrirPuzzlesContent();
    void CerrarPuzzlesContent();
    void AbrirMinigamesContent();
    void CerrarMinigamesContent();
    void AbrirDailyTasksContent();
    void CerrarDailyTasksContent();
    void AbrirAchivementsContent();
    void CerrarAchivementsContent();
    void AbrirCatAlbumContent();
    void CerrarCatAlbumContent();
    void AbrirCatShopContent();
    void CerrarCatShopContent();
    void AbrirMoneyShopContent();
    void CerrarMoneyShopContent();
    void AbrirLuckyMachineContent();
    void CerrarLuckyMachineContent();
    void AbrirSettingsContent();
    void CerrarSettingsContent();
    void AbrirScreeshotContent();
    void CerrarScreeshotContent();
    void AbrirDailyLogContent();
    void CerrarDailyLogContent();
    void AbrirUpgradeContent();
    void CerrarUpgradeContent();
    // The "get more" button of the puzzle and upgrade panels: on to the lucky machine.
    void getMore();

    // --- pop-ups and overlays ---
    void AbrirPanelRecompenzas();
    void CerrarPanelRecompenzas();
    void CerrarPanelRecompenzasAnim();
    void AbrirPanelPorAD();
    void CerrarPanelPorAD();
    void CerrarPanelPorADAnim();
    void AbrirCerrarPanelInfoLuckyMachine();
    void CerrarPanelInfoLuckyMachine();
    void CerrarPanelInfoLuckyMachineAnim();
    void AbrirPanelEditScene();
    void CerrarPanelEditScene();
    void CerrarPanelEditSceneAnim();
    bool EsPanelEditSceneActivo() const;
    void AbrirExtraMenuPanel();
    void CerrarExtraMenuPanel();
    // The menu button: folds the extra menu in or out.
    void AbrirCerrarExtraMenuPanel();
    // Shows `texto` for 1.5 s from the first of messages that follow each other closely.
    void AbrirConfirmacionPanel(const std::string& texto);
    // Shows an amount already credited beside its currency for 1 s and refreshes its balance.
    void mostrarMonedas(const std::string& tipoMoneda, double cantidad);
    void mostrarDiamantesAnim();

    // --- heads-up display ---
    void ActualizarGoldenCatCoinText();
    // The same with the balance its caller has just written (no read of the database).
    void ActualizarGoldenCatCoinText(double monedas);
    void ActualizarDiamondCatCoinText();

    // --- effects ---
    void mostrarDestellos(Vec3 position);
    void mostrarEstrellaCompra(Vec3 position);
    void mostrarConfetti();
    void detenerConfetti();
    void mostrarEstrellas();
    void detenerEstrellas();

    // --- board and scenes ---
    // Swaps the upgrades button and the delete target, which share one place on screen.
    void ocultarMostrarUpgradeBorrar();
    void AbrirMiniJuego1();
    void AbrirMiniJuego2();
    // Runs before a minigame scene loads. The castle sets it to pause the board, so what
    // changed since the last pause is saved (ui/ sits below game/ and does not call it).
    std::function<void()> beforeMinigame;

    // The text mostrarMonedas shows for an amount.
    static std::string TextoMonedas(double cantidad);

private:
    // Opening and closing a full-screen panel; `despues` runs when the close wait is over.
    void AbrirPanel(const Handle<SceneObject>& panel, bool cierraMenuExtra);
    void CerrarPanel(const Handle<SceneObject>& panel, Routine rutina);
    Routine RutinaCerrar(Handle<SceneObject> panel, std::function<bool()> quitarFondo);
    void DispararCierre(SceneObject* objeto);
    bool Activo(const Handle<SceneObject>& objeto) const;
    // Whether its close animation is playing.
    bool Cerrando(const Handle<SceneObject>& objeto) const;
    void AbrirMiniJuego(int escena);

    Routine RutinaCerrarPuzzlesContent();
    Routine RutinaCerrarMinigamesContent();
    Routine RutinaCerrarDailyTasksContent();
    Routine RutinaCerrarAchivementsContent();
    Routine RutinaCerrarCatAlbumContent();
    Routine RutinaCerrarCatShopContent();
    Routine RutinaCerrarMoneyShopContent();
    Routine RutinaCerrarLuckyMachineContent();
    Routine RutinaCerrarSettingsContent();
    Routine RutinaCerrarScreeshotContentContent();
    Routine RutinaCerrarDailyLogContentContent();
    Routine RutinaCerrarUpgradeContentContent();
    Routine RutinaCerrarExtraMenuPanel();
    Routine CerrarConfirmacionPanel();
    Routine CerrarMonedasPanel();
    Routine RutinaCerrarDiamante();
};

}  // namespace qm
