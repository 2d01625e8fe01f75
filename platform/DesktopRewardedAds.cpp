#include "platform/DesktopRewardedAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

namespace {

constexpr float kBarWidth = 700;
constexpr Color kNight{0.07f, 0.06f, 0.13f, 0.97f};
constexpr Color kCard{0.17f, 0.14f, 0.29f, 1};
constexpr Color kLight{0.97f, 0.95f, 1.0f, 1};
constexpr Color kSoft{0.72f, 0.68f, 0.86f, 1};
constexpr Color kAmber{1.0f, 0.78f, 0.25f, 1};

SceneObject& Box(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = parent.engine().CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, position, size);
    return o;
}

Image& Paint(SceneObject& o, Color color) {
    Image& image = o.AddComponent<Image>();
    image.setColor(color);
    return image;
}

Text& Write(SceneObject& o, std::string text, int size, Color color) {
    Text& t = o.AddComponent<Text>();
    t.setText(std::move(text));
    t.setFontSize(size);
    t.setColor(color);
    t.setAlignment(TextAnchor::MiddleCenter);
    t.setBold(true);
    return t;
}

}  // namespace

// Must be owned by a shared_ptr, as CreateRewardedAd arranges, because Show calls
// shared_from_this. It keeps a plain reference to the service, which therefore has to outlive any
// use of the ad. The service itself moves `state` on to Loaded and back to Idle.
class DesktopRewardedAds::Ad final : public RewardedAd,
                                     public std::enable_shared_from_this<DesktopRewardedAds::Ad> {
public:
    enum class State { Idle, Loading, Loaded, Shown };

    Ad(DesktopRewardedAds& service, std::string adUnitId)
        : RewardedAd(std::move(adUnitId)), service_(service) {}

    // Only notes the time; BeginFrame completes the load. Called at 10.0 with loadSeconds 1.5, the
    // ad becomes loaded in the first frame at or after 11.5. Calling it on an ad already loaded
    // starts the wait again.
    void LoadAd() override {
        state = State::Loading;
        readyAt = service_.engine_.time().unscaledTime + service_.options_.loadSeconds;
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    // Both refusals leave the state alone, so a loaded ad turned away because another is showing
    // can still be shown later without a new load.
    void Show() override {
        if (state != State::Loaded) {
            service_.Raise(shared_from_this(), RewardedAdEvent::FailedToShow, "Ad not loaded");
            return;
        }
        if (service_.showing()) {
            service_.Raise(shared_from_this(), RewardedAdEvent::FailedToShow,
                           "Another ad is showing");
            return;
        }
        state = State::Shown;
        service_.ShowPage(shared_from_this());
    }

    State state = State::Idle;
    double readyAt = 0;

private:
    DesktopRewardedAds& service_;
};

DesktopRewardedAds::DesktopRewardedAds(Engine& engine, Options options)
    : engine_(engine), options_(options) {}

DesktopRewardedAds::~DesktopRewardedAds() = default;

void DesktopRewardedAds::Initialize(std::function<void()> onComplete) {
    if (onComplete) Post(std::move(onComplete));
}

std::shared_ptr<RewardedAd> DesktopRewardedAds::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<Ad>(*this, adUnitId);
    // Drops entries whose ads are gone, so the list does not grow with every ad ever created.
    std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
    ads_.push_back(ad);
    return ad;
}

void DesktopRewardedAds::BeginFrame(Engine& engine) {
    const double now = engine.time().unscaledTime;
    for (const std::weak_ptr<Ad>& w : ads_) {
        // The lock keeps the ad alive through the state change and the event, even if its owner
        // lets go meanwhile.
        std::shared_ptr<Ad> ad = w.lock();
        if (ad && ad->state == Ad::State::Loading && now >= ad->readyAt) {
            ad->state = Ad::State::Loaded;
            Raise(ad, RewardedAdEvent::Loaded);
        }
    }
    RewardedAdsService::BeginFrame(engine);
}

// When Close runs here, it leaves page_ empty, so UpdatePage then returns at once.
void DesktopRewardedAds::LateUpdate(Engine& engine) {
    // A page taken away by something else (the whole scene going) counts as closed.
    if (!page_ && !shown_.expired()) Close();
    UpdatePage();
}

bool DesktopRewardedAds::showing() const {
    return static_cast<bool>(page_);
}

void DesktopRewardedAds::ShowPage(const std::shared_ptr<Ad>& ad) {
    shown_ = ad;
    // The common starting point for the countdown on the page and for Close's decision about the
    // reward.
    shownAt_ = engine_.time().unscaledTime;

    SceneObject& page = engine_.CreateObject("TestAd");
    page.AddComponent<Canvas>().setSortOrder(kSortOrder);
    page.AddComponent<RectTransform>().Stretch();
    engine_.DontDestroyOnLoad(page);
    // Held as a Handle, which LateUpdate relies on to notice that the page was destroyed
    // elsewhere.
    page_ = &page;

    // The whole screen takes the taps: nothing under the ad can be pressed while it shows.
    SceneObject& night = engine_.CreateObject("Background", &page);
    night.AddComponent<RectTransform>().Stretch();
    Paint(night, kNight);

    SceneObject& card = Box(page, "Card", {0.5f, 0.5f}, {0, 0}, {880, 1180});
    Paint(card, kCard);
    SceneObject& badge = Box(card, "Badge", {0, 1}, {40, -40}, {220, 70});
    // Pivot and anchor are the same corner, so the offset (40, -40) is the gap between the card's
    // corner and the badge's own.
    if (auto* rt = badge.GetComponent<RectTransform>()) rt->SetPivot({0, 1});
    Paint(badge, kAmber);
    Write(Box(badge, "Text", {0.5f, 0.5f}, {0, 0}, {220, 70}), "AD", 40, kCard);
    Write(Box(card, "Title", {0.5f, 1}, {0, -210}, {760, 120}), "Test ad", 84, kLight);
    Write(Box(card, "Unit", {0.5f, 1}, {0, -300}, {760, 60}), ad->adUnitId(), 30, kSoft);

    SceneObject& ring = Box(card, "Countdown", {0.5f, 0.5f}, {0, 40}, {360, 360});
    Paint(ring, {0.26f, 0.22f, 0.42f, 1});
    count_ = &Write(Box(ring, "Text", {0.5f, 0.5f}, {0, 0}, {360, 360}), "", 200, kAmber);
    status_ = &Write(Box(card, "Status", {0.5f, 0.5f}, {0, -250}, {780, 80}), "", 44, kLight);

    SceneObject& track = Box(card, "Bar", {0.5f, 0}, {0, 150}, {kBarWidth, 28});
    Paint(track, {0.26f, 0.22f, 0.42f, 1});
    SceneObject& fill = Box(track, "Fill", {0, 0.5f}, {0, 0}, {0, 28});
    // The pivot on the left edge makes the bar grow to the right only, as UpdatePage widens it
    // from 0.
    if (auto* rt = fill.GetComponent<RectTransform>()) rt->SetPivot({0, 0.5f});
    Paint(fill, kAmber);
    bar_ = fill.GetComponent<RectTransform>();

    SceneObject& close = Box(page, "TestAdCloseButton", {1, 1}, {-40, -40}, {130, 130});
    if (auto* rt = close.GetComponent<RectTransform>()) rt->SetPivot({1, 1});
    Image& cross = Paint(close, Color::White());
    std::optional<Sprite> icon;
    if (Resources* resources = Resources::Of(engine_))
        icon = resources->LoadSprite("Sprites/UI/icon_close");
    // Without the icon the button is still visible and usable, as a tinted box with an X.
    if (icon) {
        cross.setSprite(std::move(icon));
        cross.setPreserveAspect(true);
    } else {
        cross.setColor(kSoft);
        Write(Box(close, "Text", {0.5f, 0.5f}, {0, 0}, {130, 130}), "X", 70, kCard);
    }
    close.AddComponent<Button>().onClick().AddListener([this] { Close(); });

    // The count, status and bar are created empty; this fills them at once instead of waiting for
    // the next LateUpdate.
    UpdatePage();
    Raise(ad, RewardedAdEvent::Opening);
}

void DesktopRewardedAds::UpdatePage() {
    if (!page_) return;
    const double watched = engine_.time().unscaledTime - shownAt_;
    // Example with a countdown of 5 and 1.2 seconds watched: left is 3.8, the page shows 4, done
    // is 0.24 and the bar is 168 of 700 wide. Clamping at 0 keeps the bar from outgrowing its
    // track, and a countdown of 0 counts as done without dividing by it.
    const double left = std::max(0.0, options_.countdownSeconds - watched);
    const double done = options_.countdownSeconds > 0 ? 1 - left / options_.countdownSeconds : 1;
    if (Text* t = count_.get())
        t->setText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "0");
    if (Text* t = status_.get())
        t->setText(left > 0
                       ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                       : "Reward earned: close the ad");
    if (RectTransform* rt = bar_.get())
        rt->SetSizeDelta({kBarWidth * static_cast<float>(done), rt->sizeDelta().y});
}

// Can be called with nothing showing: no ad is locked, so it returns before raising any event. The
// same happens when the ad's owner dropped it while the page was up, though the page is still
// removed.
void DesktopRewardedAds::Close() {
    std::shared_ptr<Ad> ad = shown_.lock();
    // The tiny allowance keeps floating-point rounding from denying the reward when the ad is
    // closed exactly at the end of the countdown.
    const bool earned = engine_.time().unscaledTime - shownAt_ + 1e-9 >= options_.countdownSeconds;
    if (SceneObject* page = page_.get()) engine_.Destroy(page);
    // Cleared before any event is raised, so a handler that shows another ad finds showing()
    // false, and a second Close has no ad to report.
    page_.reset();
    shown_.reset();
    if (!ad) return;
    // Back to Idle: the ad needs a new LoadAd before it can be shown again.
    ad->state = Ad::State::Idle;
    if (earned) Raise(ad, RewardedAdEvent::RewardEarned);
    Raise(ad, RewardedAdEvent::Closed);
}

}  // namespace qm
