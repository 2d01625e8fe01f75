/*
 * Carries ad events from the thread that raises them to the ad's handlers on the main thread.
 * Raise puts an event on queue_ as a closure, BeginFrame drains the queue, and Deliver picks the
 * handler that belongs to the event.
 */
#include "platform/RewardedAds.h"

namespace qm {

const char* ToString(RewardedAdEvent event) {
    switch (event) {
        case RewardedAdEvent::Loaded:
            return "loaded";
        case RewardedAdEvent::Opening:
            return "opening";
        case RewardedAdEvent::FailedToLoad:
            return "failed to load";
        case RewardedAdEvent::FailedToShow:
            return "failed to show";
        case RewardedAdEvent::RewardEarned:
            return "reward earned";
        case RewardedAdEvent::Closed:
            return "closed";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void RewardedAd::Deliver(RewardedAdEvent event, const std::string& error) {
    // A copy: the handler may replace the ad's handlers (or drop the ad) while it runs.
    auto run = [](std::function<void()> handler) {
        // Handlers are optional, and calling an empty std::function throws.
        if (handler) handler();
    };
    // `error` can be captured by reference because the handler runs before Deliver returns.
    auto runError = [&error](std::function<void(const std::string&)> handler) {
        if (handler) handler(error);
    };
    switch (event) {
        case RewardedAdEvent::Loaded:
            return run(onLoaded);
        case RewardedAdEvent::Opening:
            return run(onOpening);
        case RewardedAdEvent::FailedToLoad:
            return runError(onFailedToLoad);
        case RewardedAdEvent::FailedToShow:
            return runError(onFailedToShow);
        case RewardedAdEvent::RewardEarned:
            return run(onRewardEarned);
        case RewardedAdEvent::Closed:
            return run(onClosed);
    }
}

RewardedAdsService* RewardedAdsService::Of(Engine& engine) {
    return engine.GetSystem<RewardedAdsService>();
}

RewardedAdsService& RewardedAdsService::Install(Engine& engine,
                                                std::unique_ptr<RewardedAdsService> service) {
    return engine.AddSystem(std::move(service));
}

void RewardedAdsService::BeginFrame(Engine& engine) {
    queue_.Drain();
}

void RewardedAdsService::Raise(const std::shared_ptr<RewardedAd>& ad, RewardedAdEvent event,
                               std::string error) {
    // A shared pointer in the closure would keep the ad alive until the next drain and deliver
    // events its owner no longer expects.
    std::weak_ptr<RewardedAd> weak = ad;
    // The closure owns the error text, since it runs after Raise has returned.
    queue_.Post([weak, event, error = std::move(error)] {
        // Held for the whole handler, which may let the ad go (a closed ad is replaced).
        if (std::shared_ptr<RewardedAd> live = weak.lock()) live->Deliver(event, error);
    });
}

}  // namespace qm
