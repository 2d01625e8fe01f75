#pragma once
// Rewarded ads as an ads SDK offers them: initialise once, create a rewarded ad for an ad unit
// id, load it, ask whether it is loaded, show it. An ad reports six events: loaded, opening,
// failed to load, failed to show, reward earned and closed. A watched ad raises reward earned
// and then closed; an ad closed early raises closed alone.
//
// Every event reaches its handler on the main thread, at the start of a frame (the service's
// BeginFrame), whatever thread the SDK raised it on; an event of an ad that its owner has let
// go by then is dropped. The service is an engine system: Install it once per engine, before
// the game asks for it through Of().

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/MainThreadQueue.h"

namespace qm {

enum class RewardedAdEvent { Loaded, Opening, FailedToLoad, FailedToShow, RewardEarned, Closed };

const char* ToString(RewardedAdEvent event);

// One rewarded ad of an ad unit. Made by RewardedAdsService::CreateRewardedAd and owned by the
// caller, who must let it go before the service goes (the engine frees its objects before its
// systems, so an ad held by a component is safe).
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    // Handlers, each optional; set them before LoadAd. They run on the main thread.
    std::function<void()> onLoaded;
    std::function<void()> onOpening;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void(const std::string& error)> onFailedToShow;
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;

    const std::string& adUnitId() const { return adUnitId_; }

    // Starts loading with a default request (no targeting, no extras); loaded or failed to
    // load follows.
    virtual void LoadAd() = 0;
    // Loaded and not shown yet: an ad shows once.
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad (opening, then reward earned when watched to its end, then closed), or
    // raises failed to show.
    virtual void Show() = 0;

    // Runs the handler of `event` (used by the service on the main thread).
    void Deliver(RewardedAdEvent event, const std::string& error);

protected:
    explicit RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

private:
    std::string adUnitId_;
};

class RewardedAdsService : public EngineSystem {
public:
    // The installed service of `engine`, or nullptr when there is none.
    static RewardedAdsService* Of(Engine& engine);
    // Adds `service` to `engine`'s systems; call once, right after making the engine.
    static RewardedAdsService& Install(Engine& engine, std::unique_ptr<RewardedAdsService> service);

    // Initialises the SDK; `onComplete` (optional) runs on the main thread when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

    // Delivers what was raised since the last frame.
    void BeginFrame(Engine& engine) override;

protected:
    // Any thread: `event` reaches `ad`'s handler at the next BeginFrame on the main thread,
    // unless the ad is gone by then.
    void Raise(const std::shared_ptr<RewardedAd>& ad, RewardedAdEvent event,
               std::string error = {});
    // Any thread: `work` runs at the next BeginFrame on the main thread.
    void Post(std::function<void()> work) { queue_.Post(std::move(work)); }

private:
    MainThreadQueue queue_;
};

}  // namespace qm
