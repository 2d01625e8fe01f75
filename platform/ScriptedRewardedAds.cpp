/*
 * Plays the part of an ad network from a script, using a queue of timed events. LoadAd and Show on
 * an ad only put events into the queue; BeginFrame moves the clock on, takes out what has fallen
 * due and raises it on the ads. Even an event with no delay therefore waits for a BeginFrame call.
 */
#include "platform/ScriptedRewardedAds.h"

#include <algorithm>

namespace qm {

// Scheduling calls shared_from_this, so an ad must be owned by a shared_ptr, as CreateRewardedAd
// arranges; otherwise LoadAd and Show would throw.
class ScriptedRewardedAds::Ad final : public RewardedAd,
                                      public std::enable_shared_from_this<ScriptedRewardedAds::Ad> {
public:
    Ad(ScriptedRewardedAds& service, std::string adUnitId)
        : RewardedAd(std::move(adUnitId)), service_(service) {}

    void LoadAd() override {
        ++service_.loads;
        // A new load makes the ad unready until its Loaded event is delivered.
        loaded_ = false;
        const Script& s = service_.script;
        service_.Schedule(shared_from_this(), s.loadSeconds,
                          s.fill ? RewardedAdEvent::Loaded : RewardedAdEvent::FailedToLoad);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        ++service_.shows;
        const Script& s = service_.script;
        // Shown or not, an ad is used up by one attempt.
        const bool listo = loaded_;
        loaded_ = false;
        if (!listo || s.outcome == Outcome::FailsToShow) {
            service_.Schedule(shared_from_this(), 0, RewardedAdEvent::FailedToShow);
            return;
        }
        // With watchSeconds 5 and closeSeconds 2, a show at time 10 opens at 10, earns the reward
        // at 15 and closes at 17. A ClosedEarly outcome closes at 15 with no reward.
        service_.Schedule(shared_from_this(), 0, RewardedAdEvent::Opening);
        if (s.outcome == Outcome::Watched) {
            service_.Schedule(shared_from_this(), s.watchSeconds, RewardedAdEvent::RewardEarned);
            service_.Schedule(shared_from_this(), s.watchSeconds + s.closeSeconds,
                              RewardedAdEvent::Closed);
        } else {
            service_.Schedule(shared_from_this(), s.watchSeconds, RewardedAdEvent::Closed);
        }
    }

    void MarkLoaded() { loaded_ = true; }

private:
    // Held by reference, so the service must outlive any ad still being loaded or shown.
    ScriptedRewardedAds& service_;
    bool loaded_ = false;
};

ScriptedRewardedAds::ScriptedRewardedAds() : ScriptedRewardedAds(Script{}) {}

std::optional<ScriptedRewardedAds::Script> ScriptedRewardedAds::Named(std::string_view mode) {
    Script s;
    if (mode == "fill") return s;
    if (mode == "none") {
        s.fill = false;
        return s;
    }
    if (mode == "fail-show") {
        s.outcome = Outcome::FailsToShow;
        return s;
    }
    return std::nullopt;
}

void ScriptedRewardedAds::Initialize(std::function<void()> onComplete) {
    ++initializations;
    if (onComplete) Post(std::move(onComplete));
}

std::shared_ptr<RewardedAd> ScriptedRewardedAds::CreateRewardedAd(const std::string& adUnitId) {
    createdFor.push_back(adUnitId);
    return std::make_shared<Ad>(*this, adUnitId);
}

void ScriptedRewardedAds::Schedule(const std::shared_ptr<Ad>& ad, double delay,
                                   RewardedAdEvent event) {
    // The delay counts from the time of the last BeginFrame, and a negative one counts as 0. The
    // queue holds the ad weakly, so a pending event does not keep it alive.
    const Due d{now_ + std::max(0.0, delay), ad, event};
    // After everything due at the same moment or earlier: events keep the order they were made.
    auto at = std::upper_bound(due_.begin(), due_.end(), d.at,
                               [](double t, const Due& e) { return t < e.at; });
    due_.insert(at, d);
}

void ScriptedRewardedAds::BeginFrame(Engine& engine) {
    now_ = engine.time().unscaledTime;
    size_t n = 0;
    while (n < due_.size() && due_[n].at <= now_) ++n;
    // The due events leave the queue before any is raised, so a Schedule call made during Raise
    // cannot disturb this loop; its event waits for a later BeginFrame.
    std::vector<Due> ready(due_.begin(), due_.begin() + static_cast<std::ptrdiff_t>(n));
    due_.erase(due_.begin(), due_.begin() + static_cast<std::ptrdiff_t>(n));
    for (Due& d : ready) {
        raised.push_back(d.event);
        std::shared_ptr<Ad> ad = d.ad.lock();
        if (!ad) continue;
        // The flag is set before the event is raised, so IsLoaded already answers true to whoever
        // reacts to Loaded.
        if (d.event == RewardedAdEvent::Loaded) ad->MarkLoaded();
        Raise(ad, d.event,
              d.event == RewardedAdEvent::FailedToLoad   ? "No fill"
              : d.event == RewardedAdEvent::FailedToShow ? "The ad is not ready to show"
                                                         : "");
    }
    RewardedAdsService::BeginFrame(engine);
}

}  // namespace qm
