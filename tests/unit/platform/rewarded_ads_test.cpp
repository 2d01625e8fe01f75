// The rewarded-ads service: events reach their handlers on the main thread, in order, at the
// start of a frame; the scripted double and the desktop test ad raise them as a phone's SDK
// would.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Presentation.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DesktopRewardedAds.h"
#include "platform/ScriptedRewardedAds.h"

namespace qm {
// GoogleTest finds this by argument-dependent lookup, so it sits in qm rather than in the test
// namespace. Failed comparisons then print event names instead of raw values.
void PrintTo(RewardedAdEvent e, std::ostream* os) {
    *os << ToString(e);
}
}  // namespace qm

namespace qm::test {
namespace {

using Ev = RewardedAdEvent;

// Every handler of `ad` writes its event into `seen`.
void Watch(RewardedAd& ad, std::vector<Ev>& seen) {
    // The handlers keep a reference to the vector, so it must outlive any frame that can still
    // deliver an event of this ad. The two failure handlers drop their message and record only the
    // kind.
    ad.onLoaded = [&seen] { seen.push_back(Ev::Loaded); };
    ad.onOpening = [&seen] { seen.push_back(Ev::Opening); };
    ad.onFailedToLoad = [&seen](const std::string&) { seen.push_back(Ev::FailedToLoad); };
    ad.onFailedToShow = [&seen](const std::string&) { seen.push_back(Ev::FailedToShow); };
    ad.onRewardEarned = [&seen] { seen.push_back(Ev::RewardEarned); };
    ad.onClosed = [&seen] { seen.push_back(Ev::Closed); };
}

// An SDK that reports from a thread of its own, as phone SDKs do.
class ThreadedAds final : public RewardedAdsService {
public:
    // LoadAd calls shared_from_this, which throws unless a shared_ptr already owns the ad, so ads
    // are made through CreateRewardedAd.
    class Ad final : public RewardedAd, public std::enable_shared_from_this<Ad> {
    public:
        Ad(ThreadedAds& s) : RewardedAd("u"), service(s) {}
        void LoadAd() override {
            // The captured self keeps the ad alive until the worker has raised its event.
            // Assigning over a thread that is still joinable ends the program, so a second LoadAd
            // needs a join first.
            service.worker = std::thread(
                [this, self = shared_from_this()] { service.RaiseFromWorker(self, Ev::Loaded); });
        }
        bool IsLoaded() const override { return false; }
        void Show() override {}
        ThreadedAds& service;
    };
    void Initialize(std::function<void()> done) override { Post(std::move(done)); }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
        return std::make_shared<Ad>(*this);
    }
    void RaiseFromWorker(const std::shared_ptr<RewardedAd>& ad, Ev e) { Raise(ad, e); }
    // Must be joined before the service is destroyed, because destroying a joinable std::thread
    // terminates the process.
    std::thread worker;
};

class RewardedAdsTest : public EngineTest {};

TEST_F(RewardedAdsTest, AnEventRaisedOnAnotherThreadReachesItsHandlerOnTheMainThreadNextFrame) {
    // Install hands back the base type; the cast holds because the object passed in on the next
    // line is a ThreadedAds.
    auto& service = static_cast<ThreadedAds&>(
        RewardedAdsService::Install(*engine, std::make_unique<ThreadedAds>()));
    ASSERT_EQ(RewardedAdsService::Of(*engine), &service);
    std::shared_ptr<RewardedAd> ad = service.CreateRewardedAd("u");
    std::thread::id handledOn;
    int loaded = 0;
    ad->onLoaded = [&] {
        handledOn = std::this_thread::get_id();
        ++loaded;
    };
    ad->LoadAd();
    // After the join the event has surely been raised, so a count of zero shows that delivery
    // waits for a frame and not that the worker was slow.
    service.worker.join();
    EXPECT_EQ(loaded, 0) << "the worker only posts";
    Frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(RewardedAdsTest, TheScriptedModesLoadShowAndFailAsNamed) {
    // An unknown mode yields an empty result. The loop below dereferences Named directly, so it
    // may use known modes only.
    ASSERT_FALSE(ScriptedRewardedAds::Named("sometimes"));
    // Show is called in every mode, even after a failed load, which is why "none" expects two
    // failures. In "fill" the opening, the reward and the close all arrive within the single frame
    // after Show.
    const struct {
        const char* mode;
        std::vector<Ev> events;  // after a load, a frame, a show and a frame
    } casos[] = {
        {"fill", {Ev::Loaded, Ev::Opening, Ev::RewardEarned, Ev::Closed}},
        {"none", {Ev::FailedToLoad, Ev::FailedToShow}},
        {"fail-show", {Ev::Loaded, Ev::FailedToShow}},
    };
    for (const auto& c : casos) {
        // A new engine for each mode starts without the previous service, so the events and
        // counters of one mode cannot reach the next.
        engine = MakeEngine();
        auto& ads = static_cast<ScriptedRewardedAds&>(RewardedAdsService::Install(
            *engine, std::make_unique<ScriptedRewardedAds>(*ScriptedRewardedAds::Named(c.mode))));
        std::vector<Ev> seen;
        std::shared_ptr<RewardedAd> ad = ads.CreateRewardedAd("unit");
        Watch(*ad, seen);
        ad->LoadAd();
        EXPECT_TRUE(seen.empty()) << c.mode << ": nothing before the next frame";
        Frames(1);
        ad->Show();
        Frames(1);
        EXPECT_EQ(seen, c.events) << c.mode;
        EXPECT_FALSE(ad->IsLoaded()) << c.mode << ": an ad shows once at most";
        EXPECT_EQ(ads.createdFor, std::vector<std::string>{"unit"});
        EXPECT_EQ(ads.loads, 1);
        EXPECT_EQ(ads.shows, 1);
    }
}

TEST_F(RewardedAdsTest, TheDoubleKeepsItsDelaysAndDropsTheEventsOfAnAdLetGo) {
    ScriptedRewardedAds::Script script;
    script.loadSeconds = 1;
    script.watchSeconds = 2;
    script.closeSeconds = 0.5;
    auto& ads = static_cast<ScriptedRewardedAds&>(
        RewardedAdsService::Install(*engine, std::make_unique<ScriptedRewardedAds>(script)));
    std::vector<Ev> seen;
    std::shared_ptr<RewardedAd> ad = ads.CreateRewardedAd("u");
    Watch(*ad, seen);
    Frames(1);
    ad->LoadAd();
    // Frames advance 1/60 s each, so the one-second load needs 60 of them after LoadAd.
    Frames(59);
    EXPECT_FALSE(ad->IsLoaded()) << "59 frames are less than a second";
    Frames(1);
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<Ev>{Ev::Loaded, Ev::Opening}));
    // The delays run one after another: 2 s x 60 = 120 frames from the opening to the reward, then
    // 0.5 s x 60 = 30 more to the close.
    Frames(120);
    EXPECT_EQ(seen.back(), Ev::RewardEarned) << "2 s of watching";
    Frames(30);
    EXPECT_EQ(seen.back(), Ev::Closed) << "and closed half a second later";

    // A second ad let go while it loads: its loaded event goes nowhere.
    std::vector<Ev> lost;
    std::shared_ptr<RewardedAd> other = ads.CreateRewardedAd("u");
    Watch(*other, lost);
    other->LoadAd();
    // Lets go of the test's pointer while the load is pending. The 120 frames that follow are
    // twice the load time, and the service's own raised list tells a dropped event from one that
    // was never raised.
    other.reset();
    Frames(120);
    EXPECT_TRUE(lost.empty());
    EXPECT_EQ(ads.raised.back(), Ev::Loaded) << "it was raised, and dropped";
}

// The desktop test ad page: its countdown and its close button.
class DesktopAdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DesktopRewardedAds::Options o;
        o.loadSeconds = 1.5;
        o.countdownSeconds = 5;
        // The engine owns the service; ads is a plain pointer into it, usable only while that
        // engine lives.
        ads = &static_cast<DesktopRewardedAds&>(
            RewardedAdsService::Install(*engine, std::make_unique<DesktopRewardedAds>(*engine, o)));
        InstallPresentation(*engine, nullptr);
        // A button filling the screen under the page.
        Load([this](Engine& e) {
            SceneObject& canvas = e.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            SceneObject& o = e.CreateObject("Below", &canvas);
            o.AddComponent<RectTransform>().Stretch();
            o.AddComponent<Image>();
            o.AddComponent<Button>().onClick().AddListener([this] { ++clicksBelow; });
        });
        ad = ads->CreateRewardedAd("desk-unit");
        Watch(*ad, seen);
        // The load starts here, so each test counts its frames from the end of SetUp: 1.5 s is 90
        // frame steps, and the tests that need a loaded ad run 100.
        ad->LoadAd();
    }
    // Looked up anew on each call because the page's objects exist only while an ad is showing.
    // Without a page it returns null, so callers check that the ad is showing or know that it is.
    Button* Cerrar() {
        SceneObject* o = engine->Find("TestAdCloseButton");
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // Press and release each get their own frame, so the input is processed as two separate steps.
    void Tap(Vec2 p) {
        Input::Of(*engine)->PointerDown(0, p);
        Frames(1);
        Input::Of(*engine)->PointerUp(0, p);
        Frames(1);
    }
    DesktopRewardedAds* ads = nullptr;
    int clicksBelow = 0;
    std::shared_ptr<RewardedAd> ad;
    std::vector<Ev> seen;
};

TEST_F(DesktopAdsTest, ALoadTakesAMomentAndAnAdNotLoadedFailsToShow) {
    Frames(60);
    EXPECT_FALSE(ad->IsLoaded());
    // At 60 frames the load is still under way. The failed show does not cancel it: the same load
    // completes further down without another LoadAd.
    ad->Show();
    Frames(1);
    EXPECT_EQ(seen, std::vector<Ev>{Ev::FailedToShow});
    EXPECT_FALSE(ads->showing());
    Frames(30);
    EXPECT_FALSE(ad->IsLoaded()) << "frame 90 runs at 89/60 s";
    Frames(1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(seen.back(), Ev::Loaded);
}

TEST_F(DesktopAdsTest, ClosingAfterTheCountdownEarnsTheRewardThenCloses) {
    Frames(100);
    ad->Show();
    Frames(1);
    ASSERT_TRUE(ads->showing());
    ASSERT_NE(Cerrar(), nullptr);
    EXPECT_EQ(engine->FindPath("TestAd/Card/Title")->GetComponent<Text>()->text(), "Test ad");
    EXPECT_EQ(engine->FindPath("TestAd/Card/Countdown/Text")->GetComponent<Text>()->text(), "5");
    // 300 frames take the countdown from 5 to 0. Reaching zero raises nothing by itself; the
    // reward waits for the close button.
    Frames(60 * 5);
    EXPECT_EQ(engine->FindPath("TestAd/Card/Countdown/Text")->GetComponent<Text>()->text(), "0");
    EXPECT_EQ(seen, (std::vector<Ev>{Ev::Loaded, Ev::Opening})) << "no reward before the close";
    Cerrar()->Click();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<Ev>{Ev::Loaded, Ev::Opening, Ev::RewardEarned, Ev::Closed}));
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(engine->Find("TestAd"), nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
}

TEST_F(DesktopAdsTest, ClosingBeforeTheCountdownOnlyCloses) {
    Frames(100);
    ad->Show();
    // 240 frames are 4 s of the 5 s countdown. The close button already works, but with a second
    // left it brings no reward.
    Frames(60 * 4);
    Cerrar()->Click();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<Ev>{Ev::Loaded, Ev::Opening, Ev::Closed}));
}

TEST_F(DesktopAdsTest, NothingUnderThePageTakesATapAndItsCloseButtonDoes) {
    // This first tap proves that the point hits the button below, so an unchanged count at the
    // same point later means that the page took the tap.
    Tap({100, 1800});
    EXPECT_EQ(clicksBelow, 1) << "the button below works without an ad";
    Frames(100);
    ad->Show();
    Frames(1);
    Tap({100, 1800});
    EXPECT_EQ(clicksBelow, 1);
    // The point works out to (975, 105). The page is gone as soon as the tap's two frames end,
    // while the closed event needs one more frame to reach its handler.
    Tap({1080 - 40 - 65, 40 + 65});  // the close button's centre
    EXPECT_FALSE(ads->showing());
    Frames(1);
    EXPECT_EQ(seen.back(), Ev::Closed);
    Tap({100, 1800});
    EXPECT_EQ(clicksBelow, 2);
}

TEST_F(DesktopAdsTest, ThePageStaysAcrossASceneLoad) {
    engine->RegisterScene(2, "other", [](Engine& e) { e.CreateObject("Other"); });
    Frames(100);
    ad->Show();
    Frames(1);
    engine->LoadScene(2);
    Frames(2);
    // Finding "Other" proves that the new scene really loaded, without which the check on the page
    // would show nothing.
    ASSERT_NE(engine->Find("Other"), nullptr);
    ASSERT_TRUE(ads->showing()) << "the ad outlives the scene it was asked for in";
    Cerrar()->Click();
    Frames(1);
    EXPECT_EQ(seen.back(), Ev::Closed);
}

}  // namespace
}  // namespace qm::test
