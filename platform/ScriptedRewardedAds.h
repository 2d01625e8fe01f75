#pragma once
// The ads service of tests and play scripts: no window, no waiting for a person. Each load and
// each show follows the script as it stands at that moment, on the engine's unscaled frame
// time, and everything the game asked for is recorded.
//
//   fill       loads succeed; a shown ad is watched to its end (reward earned, then closed)
//   none       every load fails (no fill), so no ad is ever ready
//   fail-show  loads succeed; every show fails

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RewardedAds.h"

namespace qm {

class ScriptedRewardedAds final : public RewardedAdsService {
public:
    enum class Outcome { Watched, ClosedEarly, FailsToShow };
    struct Script {
        bool fill = true;        // loads succeed
        double loadSeconds = 0;  // from LoadAd to loaded (or failed to load)
        Outcome outcome = Outcome::Watched;
        double watchSeconds = 0;  // from opening to reward earned (or the early close)
        double closeSeconds = 0;  // from reward earned to closed
    };

    // The script of a command-line mode ("fill", "none", "fail-show"), or nothing.
    static std::optional<Script> Named(std::string_view mode);

    ScriptedRewardedAds();
    explicit ScriptedRewardedAds(Script script) : script(script) {}

    Script script;

    // --- what the game asked for ---
    int initializations = 0;
    std::vector<std::string> createdFor;  // the ad unit id of every ad made, in order
    int loads = 0;
    int shows = 0;
    // Every event raised, in order (an event of an ad let go before delivery is listed too).
    std::vector<RewardedAdEvent> raised;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void BeginFrame(Engine& engine) override;

private:
    class Ad;
    struct Due {
        double at;
        std::weak_ptr<Ad> ad;
        RewardedAdEvent event;
    };
    void Schedule(const std::shared_ptr<Ad>& ad, double delay, RewardedAdEvent event);

    double now_ = 0;
    std::vector<Due> due_;  // in the order they fall due
};

}  // namespace qm
