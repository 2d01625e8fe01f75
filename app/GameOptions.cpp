/*
 * Separates the game's own options from the command line, then turns them into services on an
 * engine. In a normal run Take goes first and the runner's parser gets only the words it leaves;
 * the simulator skips Take and sets the fields directly. The install methods only read the
 * options, so they can run again for each engine the runner starts.
 */
#include "app/GameOptions.h"

#include "engine/Engine.h"
#include "platform/CaptureServices.h"
#include "platform/DeploymentSettings.h"
#include "platform/DesktopRewardedAds.h"
#include "platform/DocumentsFolder.h"
#include "platform/ScriptedRewardedAds.h"

namespace qm {

std::optional<GameOptions> GameOptions::Take(std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--ads" && a != "--setting" && a != "--pictures-dir" && a != "--documents-dir") {
            rest.push_back(a);
            continue;
        }
        // The next word is the value whatever it looks like: "--ads --demo" is refused as a mode
        // named --demo.
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--pictures-dir" || a == "--documents-dir") {
            if (v.empty()) {
                error = a + " needs a folder, not an empty text";
                return std::nullopt;
            }
            (a == "--pictures-dir" ? o.picturesDir : o.documentsDir) = v;
        } else if (a == "--ads") {
            if (v != "desktop" && !ScriptedRewardedAds::Named(v)) {
                error = "--ads takes desktop, fill, none or fail-show, not " + v;
                return std::nullopt;
            }
            o.ads = v;
        } else {
            // Splits at the first '=', so KEY=a=b stores "a=b" and KEY= stores an empty text; a
            // repeated key keeps its last value.
            const size_t equals = v.find('=');
            const std::string key = v.substr(0, equals);
            if (equals == std::string::npos || !DeploymentSettings::IsKnown(key)) {
                error = "--setting takes KEY=VALUE with KEY one of " +
                        std::string(DeploymentSettings::kRewardedAdUnitId) + ", " +
                        DeploymentSettings::kStorePageUrl + ", " +
                        DeploymentSettings::kPrivacyPolicyUrl + "; not " + v;
                return std::nullopt;
            }
            o.settings[key] = v.substr(equals + 1);
        }
    }
    // Replaced only here, since a and v refer into args during the loop; a failed call leaves args
    // untouched.
    args = std::move(rest);
    return o;
}

void GameOptions::InstallAds(Engine& engine) const {
    // A mode that names no script gets the on-screen desktop ads.
    if (auto script = ScriptedRewardedAds::Named(ads))
        RewardedAdsService::Install(engine, std::make_unique<ScriptedRewardedAds>(*script));
    else
        RewardedAdsService::Install(engine, std::make_unique<DesktopRewardedAds>(engine));
}

void GameOptions::InstallCapture(Engine& engine) const {
    InstallDesktopCaptureServices(engine, picturesDir);
    DocumentsFolder::InstallFound(engine, documentsDir);
}

}  // namespace qm
