#pragma once
// The castle with the scripted ads service (and deployment settings) installed in every engine
// it starts, and what the ad tests look at: the balances, the payments, the ad panel.

#include <memory>
#include <string>

#include "CastleFixture.h"
#include "ads/AdsControl.h"
#include "ads/RewardedAdsManager.h"
#include "engine/Input.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Button.h"
#include "platform/DeploymentSettings.h"
#include "platform/ScriptedRewardedAds.h"
#include "ui/UIManager.h"

namespace qm::test {

class AdsTest : public CastleTest {
protected:
    void SetUp() override {
        CastleTest::SetUp();
        beforeLoad = [this](Engine& e) {
            ads = &static_cast<ScriptedRewardedAds&>(
                RewardedAdsService::Install(e, std::make_unique<ScriptedRewardedAds>(script)));
            DeploymentSettings::Install(
                e, DeploymentSettings::Parse("rewarded_ad_unit_id = unit-test\n"
                                             "store_page_url = https://s.example\n"
                                             "privacy_policy_url = https://p.example\n"));
        };
    }

    RewardedAdsManager& recompensas() { return *RewardedAdsManager::Instance(); }
    UIManager& ui() { return *UIManager::Instance(); }
    double Diamantes() { return db().ObtenerMonedasJugadorById("DiamondCatCoin"); }
    // Presses the button of the active object at the end of `path`, as a click does.
    void Click(const std::string& path) {
        SceneObject* o = Buscar(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        Button* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
    SceneObject* Buscar(const std::string& path) {
        if (path.find('/') == std::string::npos) return engine->Find(path, true);
        SceneObject* found = nullptr;
        engine->ForEachObject([&](SceneObject& o) {
            const std::string p = o.path();
            if (!found && p.size() >= path.size() &&
                p.compare(p.size() - path.size(), path.size(), path) == 0)
                found = &o;
        });
        return found;
    }
    bool Activo(const std::string& path) {
        SceneObject* o = Buscar(path);
        return o && o->activeInHierarchy();
    }
    std::string Texto(const std::string& path) {
        SceneObject* o = Buscar(path);
        Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    // A finger down and up one frame later at a screen point.
    void Toque(Vec2 p) {
        Input::Of(*engine)->PointerDown(0, p);
        Frames(1);
        Input::Of(*engine)->PointerUp(0, p);
        Frames(1);
    }
    Vec2 EnPantalla(const SceneObject& o) {
        return RenderSystem::Of(*engine)->camera().WorldToScreenPoint(o.position()).xy();
    }
    // How many watched ads were paid (each payment logs this line first).
    static int Pagos(const LogCapture& log) {
        int n = 0;
        for (const LogLine& l : log.Lines()) n += l.text == "se mostro el ad?";
        return n;
    }

    ScriptedRewardedAds::Script script;  // for the engines started from now on
    ScriptedRewardedAds* ads = nullptr;  // of the running engine
};

}  // namespace qm::test
