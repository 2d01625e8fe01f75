#pragma once
// The ads service of the desktop build, standing in for a phone's ads SDK. A load takes a
// moment (so asking before it is done meets "no ad loaded", as on a phone); a shown ad covers
// the screen with a "Test ad" page that counts down, and its close button ("TestAdCloseButton")
// works at any time. Closing after the countdown raises reward earned, then closed; closing
// before it raises closed alone. The page is a canvas above every other, kept across scene
// loads while it shows.

#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "platform/RewardedAds.h"

namespace qm {

class SceneObject;
class Text;
class RectTransform;

class DesktopRewardedAds final : public RewardedAdsService {
public:
    struct Options {
        double loadSeconds = 1.5;       // from LoadAd to loaded
        double countdownSeconds = 5.0;  // how long an ad must be watched to earn its reward
    };
    static constexpr int kSortOrder = 1000;

    explicit DesktopRewardedAds(Engine& engine) : DesktopRewardedAds(engine, Options{}) {}
    DesktopRewardedAds(Engine& engine, Options options);
    ~DesktopRewardedAds() override;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void BeginFrame(Engine& engine) override;
    void LateUpdate(Engine& engine) override;

    // Whether the test ad page is on screen.
    bool showing() const;
    // Closes the page as its close button does.
    void Close();

private:
    class Ad;
    void ShowPage(const std::shared_ptr<Ad>& ad);
    void UpdatePage();

    Engine& engine_;
    Options options_;
    std::vector<std::weak_ptr<Ad>> ads_;
    // The ad on screen and its page.
    std::weak_ptr<Ad> shown_;
    double shownAt_ = 0;
    Handle<SceneObject> page_;
    Handle<Text> count_;
    Handle<Text> status_;
    Handle<RectTransform> bar_;
};

}  // namespace qm
