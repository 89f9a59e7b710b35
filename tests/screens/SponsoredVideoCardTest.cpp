// The sponsored video card: shown by the local ad provider, counting down, closed early or at the end,
// tapped, drawn above everything, kept across scenes, and gone means a show fails as without a screen.
#include "screens/SponsoredVideoCard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/SponsoredVideoCardInstall.h"
#include "services/AdsManager.h"
#include "services/FirebaseTracker.h"
#include "services/JsonLinesEventSink.h"
#include "services/MainThreadQueue.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
using std::chrono::milliseconds;

// Runs the card against a real local ad provider, whose events come from its own thread. A show
// goes from the ads manager or straight from the provider to the card, and the outcome travels
// back through the provider's thread and, with the ads manager, through the main-thread queue that
// Frame empties. Tests therefore wait with FramesUntil for something to happen, and use Settle
// before checking that something did not. A test makes the provider before the card, and the card
// before it shows a video.
constexpr float kFrame = 1.0f / 60.0f;

// Records the provider's events (the tests that do not go through the ads manager).
class RecordingEvents : public RewardedVideoEvents {
  public:
    void OnAvailabilityChanged(bool) override {}
    void OnAdOpened() override { ++opened; }
    void OnAdStarted() override {}
    void OnAdEnded() override {}
    void OnAdRewarded(const RewardedVideoReward&) override { ++rewarded; }
    void OnAdClosed() override { ++closed; }
    // A vector cannot be an atomic counter like the others, so a mutex guards it between the
    // provider's thread and the test.
    void OnAdShowFailed(int errorCode, const std::string&) override {
        std::lock_guard lock(mutex_);
        failures_.push_back(errorCode);
    }
    void OnAdClicked() override { ++clicked; }

    std::atomic<int> opened{0};
    std::atomic<int> rewarded{0};
    std::atomic<int> closed{0};
    std::atomic<int> clicked{0};
    // Error codes of failed shows, in order (written on the provider's thread).
    std::vector<int> failures() const {
        // Returns a copy made under the lock, so the caller can compare it while the provider's
        // thread goes on adding.
        std::lock_guard lock(mutex_);
        return failures_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<int> failures_;
};

class SponsoredVideoCardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings go to a store in memory for the length of the test; the one attached before is
        // kept and put back in TearDown.
        previousStore = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        FirebaseTracker::ResetForTests();
        FirebaseTracker::SetAnalyticsSink(analytics);
        engine::Screen::SetSize(540, 960);
        engine::Input::Reset();
        // The tests turn world positions into touches through this camera, so it is there before
        // any card is made.
        GameObject& cameraObject = *GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::Input::Reset();
        // The ads manager goes before the fixture's hold on the provider it uses, and the queue is
        // emptied after both so that nothing they posted stays behind.
        ads.reset();
        provider.reset();
        queue.RunPending();
        FirebaseTracker::ResetForTests();
        engine::PlayerPrefs::Attach(std::move(previousStore));
    }

    // A provider whose first video loads at once and counts down for videoLength, and the kept card.
    void MakeProvider(milliseconds videoLength) {
        provider = std::make_shared<LocalRewardedVideoProvider>(LocalRewardedVideoProvider::Options{
            LocalRewardedVideoProvider::VideoMode::Normal, milliseconds(0), videoLength});
    }
    SponsoredVideoCard& MakeCard() {
        GameObject& object = *GameObject::Create("SponsoredVideoCard");
        // Without this the card would go with its scene on the next load.
        GameObject::DontDestroyOnLoad(object);
        // The card is handed a weak pointer, so passing it the provider adds no owner.
        return object.AddComponent<SponsoredVideoCard>(std::weak_ptr<LocalRewardedVideoProvider>(provider));
    }
    // The ads manager on the provider, with a video loaded.
    void StartAds() {
        ads = std::make_unique<AdsManager>(provider, queue.Poster());
        ads->Start();
        ASSERT_TRUE(FramesUntil([&] { return ads->IsRewardAdsLoaded(); }));
    }
    void ShowThroughAds(const std::string& from) {
        // Each finished show appends one answer, true when the reward was earned. The frame that
        // follows lets the card take up the new video.
        ads->ShowRewardAds(from, [this](bool rewarded) { answers.push_back(rewarded); });
        Frame();
    }

    void Frame() {
        // The engine moves first, then the queue runs what the provider's thread has posted, so an
        // ads answer arrives after that frame's updates.
        engine.Tick(kFrame);
        queue.RunPending();
    }
    // Runs frames until done() holds; the bound only keeps a broken test from hanging.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the deadline and before any frame, so one that already
        // holds returns at once. The short sleep gives the provider's thread real time to work,
        // which engine ticks alone would not.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(milliseconds(2));
            Frame();
        }
        return true;
    }
    // Lets the provider's thread deliver what it has queued, a few frames' worth.
    void Settle() {
        // At least 50 ms of real time over ten frames, enough for a stray event to turn up before
        // a test says that none came.
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(milliseconds(5));
            Frame();
        }
    }

    Vec2 ScreenPoint(Vec2 world) const { return camera->WorldToScreenPoint(world); }
    void Tap(Vec2 world) {
        // Press and release go into separate frames so the button sees a touch begin and then end.
        // The last frame lets the effects of the click show.
        engine::Input::Queue(engine::InputEvent::Down(ScreenPoint(world)));
        Frame();
        engine::Input::Queue(engine::InputEvent::Up(ScreenPoint(world)));
        Frame();
        Frame();
    }
    static Vec2 WorldOf(const engine::Component& part) { return part.transform().position().xy(); }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine engine;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<JsonLinesEventSink> analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
    MainThreadQueue queue;
    // Not owned: it belongs to the scene, and a test that loads another scene must fetch it again
    // before tapping.
    engine::Camera* camera = nullptr;
    std::shared_ptr<LocalRewardedVideoProvider> provider;
    std::unique_ptr<AdsManager> ads;
    std::vector<bool> answers;
};

TEST_F(SponsoredVideoCardTest, HiddenUntilAVideoIsShownThenShowsTheCardAndCountsDown) {
    MakeProvider(milliseconds(2500));
    SponsoredVideoCard& card = MakeCard();
    StartAds();
    Frame();
    EXPECT_FALSE(card.IsShowing());
    EXPECT_FALSE(card.cardRoot->activeInHierarchy());

    ShowThroughAds("continue_video");
    ASSERT_TRUE(card.IsShowing());
    EXPECT_EQ(card.placement(), "continue_video");
    EXPECT_EQ(card.titleText->text, "Sponsored");
    EXPECT_NE(card.messageText->text.find("reward"), std::string::npos);
    EXPECT_EQ(card.countdownText->text, "3");  // 2.5 s rounded up

    // The countdown follows the provider's clock down, one whole second at a time.
    ASSERT_TRUE(FramesUntil([&] { return provider->SecondsLeft() < 1.9; }));
    // The label is drawn from the provider's clock during a frame, so one more runs before it is
    // read.
    Frame();
    const std::string later = card.countdownText->text;
    // Less than 1.9 s rounds up to 2, and 1 is allowed too because real time may slip past a whole
    // second while the test waits.
    EXPECT_TRUE(later == "2" || later == "1") << later;
    // With under 1.9 of the 2.5 s left, at least 0.6 / 2.5 = 0.24 of the video has passed.
    EXPECT_GT(card.progressFill->fillAmount, 0.2f);

    ASSERT_TRUE(FramesUntil([&] { return provider->IsRewardEarned(); }));
    Frame();
    EXPECT_EQ(card.countdownText->text, "0");
    EXPECT_FLOAT_EQ(card.progressFill->fillAmount, 1.0f);
    EXPECT_NE(card.messageText->text.find("Reward earned"), std::string::npos);
    EXPECT_TRUE(card.IsShowing());  // stays until the player closes it
}

TEST_F(SponsoredVideoCardTest, ClosingBeforeTheEndHidesTheCardAndGrantsNoReward) {
    // A minute is far longer than the test runs, so the reward cannot be earned by the countdown
    // running out.
    MakeProvider(milliseconds(60000));
    SponsoredVideoCard& card = MakeCard();
    StartAds();
    ShowThroughAds("video_gift");
    ASSERT_TRUE(card.IsShowing());

    // A real touch rather than a simulated click, so the button must also be reachable on screen.
    Tap(WorldOf(*card.closeButton));
    EXPECT_FALSE(card.IsShowing());
    EXPECT_FALSE(provider->IsShowingVideo());
    // The card hides at once, but the answer still has to cross the provider's thread and the
    // queue.
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads->isViewingRewardAd);
}

TEST_F(SponsoredVideoCardTest, ClosingAfterTheCountdownGrantsTheReward) {
    MakeProvider(milliseconds(40));
    SponsoredVideoCard& card = MakeCard();
    StartAds();
    ShowThroughAds("free_gift");
    ASSERT_TRUE(FramesUntil([&] { return provider->IsRewardEarned(); }));
    Frame();
    EXPECT_TRUE(card.IsShowing());
    EXPECT_TRUE(answers.empty());  // nothing is paid before the card is closed

    Tap(WorldOf(*card.closeButton));
    EXPECT_FALSE(card.IsShowing());
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    // Compared as a whole list, so a reward paid twice would fail as well.
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The next video loads and shows on the same card.
    ASSERT_TRUE(FramesUntil([&] { return ads->IsRewardAdsLoaded(); }));
    ShowThroughAds("more_daily");
    EXPECT_TRUE(card.IsShowing());
    EXPECT_EQ(card.placement(), "more_daily");
}

TEST_F(SponsoredVideoCardTest, TappingTheCardBodyClicksTheVideoWithoutClosingIt) {
    MakeProvider(milliseconds(60000));
    RecordingEvents events;
    // Stands in for the ads manager, which does not report clicks to the test; the listener must
    // be set before Init so that no event is missed.
    provider->SetEventsListener(&events);
    provider->Init({});
    SponsoredVideoCard& card = MakeCard();
    ASSERT_TRUE(FramesUntil([&] { return provider->IsRewardedVideoAvailable(); }));
    provider->ShowRewardedVideo("video_gift");
    Frame();
    ASSERT_TRUE(card.IsShowing());

    Tap(WorldOf(*card.body) + Vec2{-3.0f, -6.5f});  // low on the body, over the message text
    ASSERT_TRUE(FramesUntil([&] { return events.clicked.load() == 1; }));
    EXPECT_TRUE(card.IsShowing());
    EXPECT_TRUE(provider->IsShowingVideo());

    // A tap on the dark backdrop outside the body is not a click.
    Tap(WorldOf(*card.body) + Vec2{0.0f, -11.5f});
    // A wrong click would arrive late from the other thread, so time is given before the count is
    // checked.
    Settle();
    EXPECT_EQ(events.clicked.load(), 1);
    EXPECT_EQ(events.closed.load(), 0);
    // The listener is a local that dies before TearDown releases the provider, so it is detached
    // first; otherwise the provider's thread could call into a dead object.
    provider->SetEventsListener(nullptr);
}

TEST_F(SponsoredVideoCardTest, DrawsAboveTheGameAndSwallowsItsTouches) {
    MakeProvider(milliseconds(60000));
    SponsoredVideoCard& card = MakeCard();
    StartAds();

    // The game: a sprite high on the topmost layer, a pop-up on an overlay canvas, and a button below.
    GameObject& sprite = *GameObject::Create("Board");
    auto& renderer = sprite.AddComponent<engine::SpriteRenderer>();
    // The sprite and the pop-up are given high sorting values on purpose, so the card has to beat
    // more than a default order.
    renderer.sortingLayerName = "Overlay";
    renderer.sortingOrder = 30000;
    GameObject& popup = *GameObject::Create("Popup");
    auto& popupCanvas =
        popup.AddComponent<engine::ui::Canvas>(engine::ui::Canvas::RenderMode::ScreenSpaceOverlay);
    popupCanvas.sortingOrder = 1000;
    GameObject& gameButtonObject = *GameObject::Create("GameButton", &popup);
    // The button reaches 27 / 2 = 13.5 units above and below its centre, so the taps at y = -11.5
    // fall within it.
    gameButtonObject.AddComponent<engine::ui::Image>().size = {15.0f, 27.0f};
    int gameClicks = 0;
    gameButtonObject.AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++gameClicks; });

    ShowThroughAds("continue_video");
    ASSERT_TRUE(card.IsShowing());
    // Items come in drawing order, so a later index is drawn on top.
    const engine::RenderList list = engine::RenderList::Build(camera);
    std::optional<std::size_t> lastGame;
    std::optional<std::size_t> firstCard;
    std::size_t cardItems = 0;
    const GameObject* cardObject = card.cardRoot.get();
    for (std::size_t i = 0; i < list.items().size(); ++i) {
        const auto* owner = static_cast<const GameObject*>(list.items()[i].owner);
        bool onCard = false;
        // A drawn item belongs to some part of the card, not to its root, so the parents are
        // climbed until the root is met or they run out.
        for (const GameObject* o = owner; o != nullptr; o = o->transform().parentObject()) {
            if (o == cardObject) onCard = true;
        }
        if (onCard) {
            ++cardItems;
            if (!firstCard) firstCard = i;
        } else {
            lastGame = i;
        }
    }
    ASSERT_TRUE(firstCard.has_value());
    ASSERT_TRUE(lastGame.has_value());
    // The first card item is compared with the last item that is not the card's, so one game item
    // drawn in between or above is enough to fail.
    EXPECT_GT(*firstCard, *lastGame);
    EXPECT_GE(cardItems, 6u);  // backdrop, body, title, icon, countdown, bar, message, close

    // The backdrop covers the whole view.
    const Vec2 backdropSize = card.backdrop->size;
    EXPECT_GE(backdropSize.x, camera->viewWidth());
    EXPECT_GE(backdropSize.y, camera->viewHeight());

    // A tap meant for the game lands on the card.
    Tap({0.0f, -11.5f});
    EXPECT_EQ(gameClicks, 0);
    Tap(WorldOf(*card.closeButton));
    EXPECT_FALSE(card.IsShowing());
    // The very point that did nothing while the card was up now reaches the button, which shows
    // that the card and not a miss kept the first tap away.
    Tap({0.0f, -11.5f});
    EXPECT_EQ(gameClicks, 1);  // with the card gone the game is reachable again
}

TEST_F(SponsoredVideoCardTest, FollowsTheCameraAndSurvivesSceneLoads) {
    MakeProvider(milliseconds(60000));
    SponsoredVideoCard& card = MakeCard();
    StartAds();
    engine::SceneManager::Register("Other", [] {
        GameObject& cam = *GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        // Away from the origin, so a card that stayed where it was made would be found out.
        cam.transform().localPosition = {4.0f, -3.0f, -10.0f};
        cam.AddComponent<engine::Camera>();
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    Frame();
    Frame();
    ASSERT_TRUE(card.cardRoot.alive());
    // The first camera went with its scene; ScreenPoint would otherwise use a dead pointer.
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    ShowThroughAds("video_gift");
    ASSERT_TRUE(card.IsShowing());
    // The card has to sit on the new camera's centre, x 4 and y -3, or the tap on its close button
    // would miss the view.
    const Vec2 centre = card.transform().position().xy();
    EXPECT_FLOAT_EQ(centre.x, 4.0f);
    EXPECT_FLOAT_EQ(centre.y, -3.0f);
    Tap(WorldOf(*card.closeButton));
    EXPECT_FALSE(card.IsShowing());
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SponsoredVideoCardTest, WithTheCardDestroyedAShowFailsForWantOfAScreen) {
    MakeProvider(milliseconds(60000));
    RecordingEvents events;
    provider->SetEventsListener(&events);
    provider->Init({});
    SponsoredVideoCard& card = MakeCard();
    GameObject::Destroy(card.gameObject());
    // Destruction takes effect with the frame, so the provider has lost its screen before the show
    // is asked for.
    Frame();
    // A video still loads without a screen; it is the show that fails.
    ASSERT_TRUE(FramesUntil([&] { return provider->IsRewardedVideoAvailable(); }));

    provider->ShowRewardedVideo("video_gift");
    ASSERT_TRUE(FramesUntil([&] { return !events.failures().empty(); }));
    Settle();
    EXPECT_FALSE(provider->IsShowingVideo());
    EXPECT_EQ(events.opened.load(), 0);
    EXPECT_EQ(events.failures(), std::vector<int>{LocalRewardedVideoProvider::ERROR_NO_SCREEN});
    provider->SetEventsListener(nullptr);
}

TEST_F(SponsoredVideoCardTest, DestroyedInTheMiddleOfAVideoEndsItWithoutReward) {
    MakeProvider(milliseconds(60000));
    SponsoredVideoCard& card = MakeCard();
    StartAds();
    ShowThroughAds("continue_video");
    ASSERT_TRUE(provider->IsShowingVideo());

    GameObject::Destroy(card.gameObject());
    Frame();
    EXPECT_FALSE(provider->IsShowingVideo());
    // Whoever asked for the video still gets an answer, so the game is not left waiting on a card
    // that has gone.
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SponsoredVideoCardTest, InstallPutsAKeptCardOnTheLaunchServicesProvider) {
    MakeProvider(milliseconds(60000));
    GameObject& holderObject = *GameObject::Create("LaunchServices");
    auto& holder = holderObject.AddComponent<LaunchServiceHolder>();
    // The provider is reached through a component on an object in the scene, and the services
    // value only refers to that holder.
    holder.providers = std::make_shared<LocalServices>();
    holder.providers->ads = provider;
    LaunchServices services;
    services.holder = holder.GetRef<LaunchServiceHolder>();

    const engine::Ref<SponsoredVideoCard> card = InstallSponsoredVideoCard(services);
    ASSERT_TRUE(card.alive());
    EXPECT_EQ(card->gameObject().name(), kSponsoredVideoCardObjectName);
    EXPECT_TRUE(card->gameObject().keptOnLoad());

    RecordingEvents events;
    provider->SetEventsListener(&events);
    provider->Init({});
    ASSERT_TRUE(FramesUntil([&] { return provider->IsRewardedVideoAvailable(); }));
    provider->ShowRewardedVideo("video_gift");
    Frame();
    EXPECT_TRUE(card->IsShowing());
    // With no screen attached the show would have failed, so an empty list proves the installed
    // card is the provider's screen.
    EXPECT_TRUE(events.failures().empty());
    provider->SetEventsListener(nullptr);
}

TEST_F(SponsoredVideoCardTest, InstallWithoutAnAdProviderCreatesNothing) {
    engine::LogCapture log;
    // Left as constructed, with no holder set, so there is no provider to find; the result is an
    // empty reference and a log line.
    LaunchServices services;
    EXPECT_FALSE(InstallSponsoredVideoCard(services).alive());
    EXPECT_FALSE(GameObject::Find(kSponsoredVideoCardObjectName).alive());
    EXPECT_TRUE(log.Contains("no local ad provider"));
}

TEST(SponsoredVideoCardText, CountdownRoundsUpToWholeSeconds) {
    // Part of a second counts as a whole one: 4.2 gives 5 and 0.01 still gives 1, so 0 appears
    // only when the time is up. Exact values stay as they are, and a negative time is held at 0.
    const std::pair<double, const char*> cases[] = {{5.0, "5"}, {4.2, "5"},  {4.0, "4"},  {0.01, "1"},
                                                    {0.0, "0"}, {-1.0, "0"}, {59.5, "60"}};
    for (const auto& [seconds, label] : cases) {
        EXPECT_EQ(SponsoredVideoCard::CountdownLabel(seconds), label) << seconds;
    }
}

TEST(SponsoredVideoCardText, WrapsAtSpacesWithinTheLineLength) {
    // A line may fill the width exactly: "Watch to the" is 12 long and fits in 12, while adding
    // "end" would make 16. A word longer than the width is kept whole on its own line, and runs of
    // spaces shrink to one, with none at the ends.
    const std::tuple<std::string, std::size_t, std::string> cases[] = {
        {"Watch to the end of the countdown", 12, "Watch to the\nend of the\ncountdown"},
        {"short", 30, "short"},
        {"", 10, ""},
        {"a verylongwordindeed b", 5, "a\nverylongwordindeed\nb"},
        {"  spaced   out  ", 20, "spaced out"},
    };
    for (const auto& [text, width, wrapped] : cases) {
        EXPECT_EQ(SponsoredVideoCard::WrapWords(text, width), wrapped) << text;
    }
}

}  // namespace
}  // namespace blockhat
