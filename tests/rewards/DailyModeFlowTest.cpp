// The daily mode around its game, the free gift and the video gift buttons, on a test clock: the locked
// press, the free game once a day, extra plays for k videos, a video that never shows, the win prize
// paid once, the lost game's screen and its offer, the free gift's interval and a clock turned back.
#include "RewardsTestFixture.h"

#include <fmt/format.h>

#include <map>

#include "engine/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "rewards/ButtonGift.h"
#include "rewards/ButtonGiftVideo.h"
#include "rewards/ButtonWatchRewardAds.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "rewards/CanvasWatchAdsMoreDaily.h"
#include "rewards/DailyModeButton.h"
#include "rewards/DailyModeLayouts.h"
#include "rewards/DailyModeNotices.h"
#include "rewards/DailyModeScreens.h"
#include "rewards/RewardTimeRules.h"
#include "services/FirebaseTracker.h"
#include "services/JsonLinesEventSink.h"

namespace blockhat::test {
namespace {

using engine::PlayerPrefs;

// Drives the daily button, its pop-ups and its result screens through clicks, then checks stored
// settings, scene loads, tracked events and the hat count. Most state passes through PlayerPrefs,
// so a case seeds the keys first and only then builds the button that reads them. The wall clock
// is the fixture's now and moves only when a case assigns it, while Seconds and Frames just run
// the game loop. A test of a countdown therefore needs both: the new time, then frames in which
// the screen notices it.
class DailyModeFlow : public RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        RegisterDailyModeNotices();
        for (const std::string_view scene :
             {VersionConfig::SCENE_GAME_1010_NAME, VersionConfig::SCENE_MAIN_MENU_NAME})
            engine::SceneManager::Register(std::string(scene),
                                           [this, scene] { ++loads[std::string(scene)]; });
        VersionConfig::FADE_IN_OUT = false;
        FirebaseTracker::SetAnalyticsSink(analytics);
    }
    void TearDown() override {
        // The scene callbacks capture this fixture, so they are removed before it goes away.
        for (const std::string_view scene :
             {VersionConfig::SCENE_GAME_1010_NAME, VersionConfig::SCENE_MAIN_MENU_NAME})
            engine::SceneManager::Unregister(scene);
        RewardsTest::TearDown();
    }

    // Scenes that only count their loads.
    void RegisterScenes() {
        for (const std::string_view scene :
             {VersionConfig::SCENE_GAME_1010_NAME, VersionConfig::SCENE_MAIN_MENU_NAME})
            engine::SceneManager::Register(std::string(scene),
                                           [this, scene] { ++loads[std::string(scene)]; });
    }

    // The services on the test clock, started into the (empty) main menu scene, and the menu's daily
    // button in a slot.
    DailyModeButton& StartWithDailyButton() {
        RegisterScenes();
        StartWithServices(GameMode::Classic);
        Frames(1);
        EXPECT_EQ(loads[std::string(VersionConfig::SCENE_MAIN_MENU_NAME)], 1) << "the services' first scene";
        // The load made by the services themselves is dropped, so later checks count only what the
        // daily button causes.
        loads.clear();
        // Set before the slot is filled, so the button works out its first state from the test
        // time. The lambda reads now on each call, so a later assignment to now takes effect
        // without setting the clock again.
        services->clock = [this] { return now; };
        engine::GameObject& slot = *engine::GameObject::Create("SlotDailyMode");
        FillSlotDailyMode(slot);
        Frames(1);
        return *DailyModeButton::instance;
    }

    static bool Open(const char* name) { return static_cast<bool>(engine::GameObject::Find(name)); }

    static LocalDateTime StoredTime(std::string_view key) {
        // Text that does not parse gives a default time, so the comparison in the test fails
        // cleanly instead of reading an empty optional.
        return LocalDateTime::ParseStoredText(PlayerPrefs::GetString(key)).value_or(LocalDateTime());
    }

    // Watches one video of the open extra-play pop-up to its end.
    void WatchOne(bool rewarded) {
        // The instance is held as the general watch-a-video pop-up. The cast gives null when none
        // is open or when it is of another kind.
        CanvasWatchAdsMoreDaily* popup =
            dynamic_cast<CanvasWatchAdsMoreDaily*>(CanvasPopupConfirmWatchAds::instance.get());
        // An ASSERT in a helper leaves only the helper; the calling test runs on and fails at its
        // later checks.
        ASSERT_NE(popup, nullptr);
        // In this pop-up buttonTurnOffAds is the button that starts the video.
        popup->buttonTurnOffAds->SimulateClick();
        ASSERT_FALSE(videos->shown.empty());
        EXPECT_EQ(videos->shown.back(), "more_daily");
        // The fake video ends here: true means watched to the end, false closed early. The frame
        // after it lets the pop-up react before the test reads its texts.
        videos->Close(rewarded);
        Frames(1);
    }

    [[nodiscard]] int EventCount(const std::string& name) const {
        int n = 0;
        // Only the exact name counts, so an event whose name carries a number, such as
        // more_daily_mode_n_vid_2, is counted apart from its siblings.
        for (const std::string& e : analytics->Names(EventKind::Event))
            if (e == name) ++n;
        return n;
    }

    // Load counts by scene name. Reading a scene that was never loaded creates an entry of 0,
    // which is why tests can compare with 0 directly.
    std::map<std::string, int> loads;
    // Shared with the tracker, which gets it in SetUp; the fixture keeps its own hold to read the
    // recorded events back.
    std::shared_ptr<JsonLinesEventSink> analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
};

// keyUnlocked is not set here, which is what makes the button locked. It still takes the press,
// but the answer is only the notice.
TEST_F(DailyModeFlow, ALockedPressShowsTheLockedNoticeAndOpensNothing) {
    DailyModeButton& button = StartWithDailyButton();
    EXPECT_FALSE(button.countingDown());
    EXPECT_FALSE(button.textDailyCountDown->gameObject().activeInHierarchy());
    button.button->SimulateClick();
    Frames(2);
    EXPECT_TRUE(Open("notiDailyModeLockedBgr"));
    EXPECT_FALSE(Open("CanvasDailyModeIntro"));
    EXPECT_FALSE(Open("CanvasWatchAdsMoreDaily"));
    // No next free time is stored, so a locked press does not use up the day's free game.
    EXPECT_FALSE(PlayerPrefs::HasKey(DailyModeButton::keyTime));
}

TEST_F(DailyModeFlow, TheFreeGameIsPlayedOnceADayAndTheSecondPressOffersAnExtraPlay) {
    PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    DailyModeButton& button = StartWithDailyButton();
    // Just unlocked: playable at once, no countdown.
    EXPECT_TRUE(button.interactable());
    EXPECT_FALSE(button.textDailyCountDown->gameObject().activeInHierarchy());
    button.button->SimulateClick();
    Frames(2);
    auto* intro =
        engine::GameObject::Find("CanvasDailyModeIntro")->GetComponent<CanvasGameOverDailyModeIntro>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(EventCount("home_play_daily"), 1);
    intro->buttonOK->SimulateClick();
    EXPECT_EQ(GameController::gameMode, GameMode::DailyMode);
    // The next free game is due at the coming midnight, not 24 hours later: started at 20:00 on
    // the 22nd, it is stored as the 23rd at 00:00.
    EXPECT_EQ(StoredTime(DailyModeButton::keyTime), LocalDateTime::FromCivil(2026, 12, 23));
    // This key holds the price, in videos, of the next extra play. Starting the free game resets
    // it to 1 for the new day and clears the progress towards it.
    EXPECT_EQ(PlayerPrefs::GetInt(DailyModeButton::keyPlayMoreNumVideos), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("current_num_videos_daily", -1), 0);
    // The load is only requested by the press and is counted once frames have run.
    Frames(2);
    EXPECT_EQ(loads["GameScene"], 1);
}

TEST_F(DailyModeFlow, ADueFreeGameIsRemindedOnceTheMenuIsQuietAndOnceUntilTheNextFreeGame) {
    PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    DailyModeButton& button = StartWithDailyButton();
    EXPECT_TRUE(button.reminderPending());
    // Another pop-up over the menu holds the reminder back until it has gone.
    engine::Ref<engine::GameObject> intro = DailyModeButton::OpenScreen(DailyModeButton::kIntroTemplate);
    ASSERT_TRUE(intro);
    // The free game is due all this time, so the open intro is the only thing that holds the
    // reminder back.
    Seconds(2.0f);
    EXPECT_FALSE(Open("CanvasDailyModeReminder")) << "not over another pop-up";
    intro->GetComponent<CanvasGameOverDailyModeIntro>()->buttonClose->SimulateClick();
    Seconds(1.0f);
    EXPECT_FALSE(Open("CanvasDailyModeReminder")) << "the menu has not been quiet long enough";
    // Together with the second above, the menu has now been free of pop-ups for longer than the
    // delay.
    Seconds(DailyModeButton::kReminderDelay);
    ASSERT_TRUE(Open("CanvasDailyModeReminder"));
    EXPECT_FALSE(button.reminderPending());
    // The reminder is remembered in the settings and not just in the button, so a rebuilt menu
    // knows about it, as checked below.
    EXPECT_EQ(PlayerPrefs::GetInt(DailyModeButton::keyReminder, 0), 1);
    engine::GameObject::Find("CanvasDailyModeReminder")
        ->GetComponent<CanvasDailyModeReminder>()
        ->buttonClose->SimulateClick();
    Seconds(1.0f);

    // The menu opened again the same day: reminded already.
    engine::GameObject::Destroy(button.gameObject());
    Frames(1);
    FillSlotDailyMode(*engine::GameObject::Create("SlotDailyMode"));
    Frames(1);
    EXPECT_FALSE(DailyModeButton::instance->reminderPending());
    // Starting the free game starts the reminder over for the next one.
    DailyModeButton::SetNewTimeToPlayAgain();
    // The default of 1 makes a missing key fail: the reset has to write a 0.
    EXPECT_EQ(PlayerPrefs::GetInt(DailyModeButton::keyReminder, 1), 0);
}

TEST_F(DailyModeFlow, TheGiftIconWigglesOnlyWhileAGameCanBeStarted) {
    PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    DailyModeButton& button = StartWithDailyButton();
    ASSERT_TRUE(button.giftIconSP);
    EXPECT_TRUE(button.seqGiftIcon.IsActive()) << "the free game is due";
    EXPECT_FLOAT_EQ(button.label->transform().localPosition.y, button.labelYCentred)
        << "no countdown: the label is centred";
    // The free game and every extra play used today: the disabled look rests the icon upright.
    DailyModeButton::SetNewTimeToPlayAgain();
    // One more than the largest price allowed, so no extra play can be bought; with the free game
    // used as well, nothing can be started.
    PlayerPrefs::SetInt(DailyModeButton::keyPlayMoreNumVideos,
                        FirebaseRemoteConfig::moreDailyModeMaxVideos + 1);
    // The icon is tilted at this moment. Stopping the animation alone would leave it at that
    // angle, so the zero angle below shows that the button also turns it back.
    Seconds(0.35f);  // mid-wiggle
    // Called directly so the check does not have to wait for the button's own next refresh.
    button.UpdateCountdown();
    EXPECT_FALSE(button.interactable());
    EXPECT_FALSE(button.seqGiftIcon.IsActive());
    EXPECT_FLOAT_EQ(button.giftIconSP->transform().localEulerZ, 0.0f);
    // With the countdown visible the label moves up to make room for it.
    EXPECT_FLOAT_EQ(button.label->transform().localPosition.y, button.labelYAboveCountdown);
}

TEST_F(DailyModeFlow, TheSameDayTheButtonCountsDownAndOffersTheExtraPlayUntilTheLimit) {
    PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    // Stored as if today's free game had already been started.
    PlayerPrefs::SetString(DailyModeButton::keyTime, LocalDateTime::FromCivil(2026, 12, 23).ToStoredText());
    DailyModeButton& button = StartWithDailyButton();
    EXPECT_TRUE(button.countingDown());
    EXPECT_TRUE(button.interactable()) << "an extra play can be earned";
    // The test clock stands at 20:00 on the 22nd, four hours before the stored midnight.
    EXPECT_EQ(button.textDailyCountDown->text, "04:00:00");
    // The clock moves one second and then a second of frames runs: the first changes the time
    // left, the second gives the button a chance to redraw it.
    now = now.AddSeconds(1);
    Seconds(1.0f);
    EXPECT_EQ(button.textDailyCountDown->text, "03:59:59");
    // While the countdown runs the same button leads to the offer of an extra play instead of the
    // intro.
    button.button->SimulateClick();
    Frames(2);
    EXPECT_TRUE(Open("CanvasWatchAdsMoreDaily"));
    EXPECT_FALSE(Open("CanvasDailyModeIntro"));
    // Past the limit of five: no extra play, the button greys out and keeps counting.
    PlayerPrefs::SetInt(DailyModeButton::keyPlayMoreNumVideos, 6);
    Seconds(1.0f);
    EXPECT_FALSE(button.interactable());
    // Greyed out is not the same as hidden: the player still sees when the next free game comes.
    EXPECT_TRUE(button.textDailyCountDown->gameObject().activeInHierarchy());
    // Midnight: the free game is due again and the countdown goes.
    now = LocalDateTime::FromCivil(2026, 12, 23, 0, 0, 1);
    Seconds(1.0f);
    EXPECT_TRUE(button.interactable());
    EXPECT_FALSE(button.countingDown());
    EXPECT_FALSE(button.textDailyCountDown->gameObject().activeInHierarchy());
}

// A stored time can be at most a day ahead. Here the clock goes back to the 19th at 10:00 while
// the 23rd at 00:00 is stored, a wait of 86 hours, so it is cut to 24 hours from now: the 20th at
// 10:00. The player waits no longer than a normal day, but gets no free game from the change
// either.
TEST_F(DailyModeFlow, AClockTurnedBackNeverGivesASecondFreeGame) {
    PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    PlayerPrefs::SetString(DailyModeButton::keyTime, LocalDateTime::FromCivil(2026, 12, 23).ToStoredText());
    now = LocalDateTime::FromCivil(2026, 12, 19, 10, 0, 0);
    DailyModeButton& button = StartWithDailyButton();
    EXPECT_TRUE(button.countingDown());
    button.button->SimulateClick();
    Frames(2);
    EXPECT_FALSE(Open("CanvasDailyModeIntro"));
    EXPECT_EQ(StoredTime(DailyModeButton::keyTime), LocalDateTime::FromCivil(2026, 12, 20, 10, 0, 0));
    // The hours run up to 24 and do not wrap to 00 at a full day.
    EXPECT_EQ(button.textDailyCountDown->text, "24:00:00");
}

TEST_F(DailyModeFlow, AnExtraPlayCostsKVideosAndTheProgressSurvivesClosingThePopup) {
    PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    PlayerPrefs::SetString(DailyModeButton::keyTime, LocalDateTime::FromCivil(2026, 12, 23).ToStoredText());
    PlayerPrefs::SetInt(DailyModeButton::keyPlayMoreNumVideos, 2);  // the second extra play of the day
    DailyModeButton& button = StartWithDailyButton();
    button.button->SimulateClick();
    Frames(2);
    auto* popup = dynamic_cast<CanvasWatchAdsMoreDaily*>(CanvasPopupConfirmWatchAds::instance.get());
    ASSERT_NE(popup, nullptr);
    // With no video watched yet the text is just the price; from the first one on it reads
    // watched/price, as in 1/2.
    EXPECT_EQ(popup->textProgress->text, "2");
    // A video closed early counts nothing.
    WatchOne(false);
    EXPECT_EQ(popup->textProgress->text, "2");
    WatchOne(true);
    EXPECT_EQ(popup->textProgress->text, "1/2");
    // Progress is stored after each rewarded video, so closing the pop-up loses nothing already
    // watched.
    EXPECT_EQ(PlayerPrefs::GetInt("current_num_videos_daily"), 1);
    popup->buttonClose->SimulateClick();
    Seconds(1.0f);
    EXPECT_FALSE(Open("CanvasWatchAdsMoreDaily"));
    EXPECT_EQ(loads["MainMenuScene"], 0) << "closing in the menu only hides";
    button.button->SimulateClick();
    Frames(2);
    // The earlier pointer belonged to the closed pop-up, so the new one has to be fetched before
    // use.
    popup = dynamic_cast<CanvasWatchAdsMoreDaily*>(CanvasPopupConfirmWatchAds::instance.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textProgress->text, "1/2");
    WatchOne(true);
    EXPECT_TRUE(popup->payReward);
    EXPECT_EQ(EventCount("more_daily_mode_n_vid_2"), 1);
    // The second video meets the price of 2, and the count starts over at 0 for the next extra
    // play.
    EXPECT_EQ(PlayerPrefs::GetInt("current_num_videos_daily", -1), 0);
    // The game is opened a little after the last video, not in the same frame.
    Seconds(1.0f);
    EXPECT_EQ(loads["GameScene"], 1);
    EXPECT_EQ(GameController::gameMode, GameMode::DailyMode);
    // Each extra play costs one video more than the one before, so the price goes from 2 to 3.
    EXPECT_EQ(PlayerPrefs::GetInt(DailyModeButton::keyPlayMoreNumVideos), 3);
    // The next free game keeps its time.
    EXPECT_EQ(StoredTime(DailyModeButton::keyTime), LocalDateTime::FromCivil(2026, 12, 23));
}

TEST_F(DailyModeFlow, AVideoThatFailsToShowCountsNothingAndTheWatchButtonComesBack) {
    PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    PlayerPrefs::SetString(DailyModeButton::keyTime, LocalDateTime::FromCivil(2026, 12, 23).ToStoredText());
    StartWithDailyButton();
    auto popup = CanvasWatchAdsMoreDaily::Open(false);
    ASSERT_TRUE(popup);
    Frames(2);
    popup->buttonTurnOffAds->SimulateClick();
    // The button is off while a video is being asked for, so a second press cannot ask for
    // another.
    EXPECT_FALSE(popup->buttonTurnOffAds->interactable());
    // The failure is reported straight to the listener, in place of a close with or without a
    // reward.
    videos->listener->OnAdShowFailed(509, "no fill");
    // A little over a second, enough for the pop-up to look at the video's availability again.
    Seconds(1.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("current_num_videos_daily"), 0);
    EXPECT_EQ(popup->textProgress->text, "1");
    EXPECT_TRUE(popup->buttonTurnOffAds->interactable()) << "a ready video can be asked for again";
    // No video ready: the button greys out.
    videos->available = false;
    Seconds(1.1f);
    EXPECT_FALSE(popup->buttonTurnOffAds->interactable());
}

TEST_F(DailyModeFlow, TheWinPrizeIsPaidOnceAndTheScreenThenOffersAnExtraPlay) {
    StartWithServices(GameMode::DailyMode);
    services->clock = [this] { return now; };
    // Hat counts are compared with this starting value, so the test does not depend on how many
    // the player begins with.
    const int before = Hats();
    ASSERT_TRUE(DailyModeButton::OpenScreen(DailyModeButton::kWonTemplate));
    Frames(2);
    auto* screen =
        engine::GameObject::Find("CanvasGameOverWonDailyMode")->GetComponent<CanvasGameOverWonDailyMode>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->giftButtons.size(), 3u);
    EXPECT_EQ(screen->textNumHatCurrent->text, fmt::format(" x {}", before));
    screen->giftButtons[1]->SimulateClick();
    ASSERT_NE(Award(), nullptr);
    // The prize varies, so only its range of 1 to 5 is checked here; the exact number is kept for
    // the payment check below.
    const int prize = Award()->nHat;
    EXPECT_GE(prize, 1);
    EXPECT_LE(prize, 5);
    // A second pick does nothing.
    screen->giftButtons[0]->SimulateClick();
    screen->giftButtons[2]->SimulateClick();
    EXPECT_EQ(screen->selectedButton, 1);
    // Three gifts were pressed but one award was logged, so the extra presses did not get as far
    // as the award path.
    EXPECT_EQ(EventCount("award_magic_hats_daily_mode"), 1);
    // The award's buttons appear only after its opening animation, so pressing OK has to wait for
    // them.
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + prize);
    Seconds(1.5f);
    EXPECT_TRUE(Open("CanvasWatchAdsMoreDaily")) << "an extra play can still be earned today";
    // Checked again once the offer is open: moving on from the win screen must not pay the prize a
    // second time.
    EXPECT_EQ(Hats(), before + prize);
}

TEST_F(DailyModeFlow, WithAnotherAwardOpenThePrizeIsRevealedAndClaimedOnTheWinScreenOnce) {
    StartWithServices(GameMode::DailyMode);
    services->clock = [this] { return now; };
    // Another award is on screen: the award path refuses a second one.
    ASSERT_TRUE(Request(2, ClaimType::VideoGift));
    ASSERT_TRUE(DailyModeButton::OpenScreen(DailyModeButton::kWonTemplate));
    Frames(2);
    auto* screen =
        engine::GameObject::Find("CanvasGameOverWonDailyMode")->GetComponent<CanvasGameOverWonDailyMode>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Award(), nullptr);
    EXPECT_FALSE(Shown(screen->buttonOK)) << "the screen's own claim waits for a reveal";
    screen->giftButtons[2]->SimulateClick();
    EXPECT_EQ(screen->selectedButton, 2);
    // The others are dimmed and still; a second pick does nothing.
    EXPECT_FALSE(screen->giftButtons[0]->interactable());
    screen->giftButtons[0]->SimulateClick();
    EXPECT_EQ(screen->selectedButton, 2);
    // The reveal is animated, so the test polls for up to five seconds instead of counting frames.
    ASSERT_TRUE(Until([&] { return screen->revealedInPlace(); }, 5.0f));
    EXPECT_TRUE(Shown(screen->buttonOK));
    EXPECT_TRUE(screen->hatGift->activeSelf());
    EXPECT_FALSE(screen->giftButtons[2]->gameObject().activeSelf()) << "the prize came out of the gift";
    const int prize = screen->nHat;
    EXPECT_GE(prize, 1);
    EXPECT_LE(prize, 5);
    EXPECT_EQ(screen->textNumHat->text, fmt::format("x{}", prize));
    // Read after the reveal and just before the claim, so the difference below is what the claim
    // alone paid.
    const int paidBefore = Hats();
    // Two presses with no frame between them: the first must close the claim at once, or the
    // second would pay again.
    screen->buttonOK->SimulateClick();
    screen->buttonOK->SimulateClick();
    // The hats reach the counter one by one, so its text is compared only when the last of the
    // prize has arrived.
    ASSERT_TRUE(Until([&] { return screen->hatsArrived() == prize; }, 5.0f));
    EXPECT_EQ(Hats(), paidBefore + prize) << "paid once";
    EXPECT_EQ(screen->textNumHatCurrent->text, fmt::format(" x {}", Hats()));
    EXPECT_EQ(EventCount("claim_daily_mode"), 1);
    Seconds(2.0f);
    EXPECT_TRUE(Open("CanvasWatchAdsMoreDaily")) << "the close step follows the claim";
}

TEST_F(DailyModeFlow, ALostGameShowsTimeUpAndTheExtraPlayOfferASecondLater) {
    StartWithServices(GameMode::DailyMode);
    RegisterScenes();
    Frames(2);
    // Loads made while starting up are dropped, so the checks below see only those caused by the
    // result screen and its offer.
    loads.clear();
    ASSERT_TRUE(CanvasGameOverDailyMode::Open(true));
    Frames(2);
    CanvasGameOverDailyMode* screen = CanvasGameOverDailyMode::instance.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->textMessage->text, "TIME UP!");
    // The close button is held back at first and comes at about the same time as the offer.
    EXPECT_FALSE(screen->buttonClose->gameObject().activeSelf());
    // The screen from the first call is still there, so the second call opens nothing and returns
    // an empty result.
    EXPECT_FALSE(CanvasGameOverDailyMode::Open(false)) << "one result screen at a time";
    Seconds(1.1f);
    EXPECT_TRUE(screen->buttonClose->gameObject().activeSelf());
    auto* offer = dynamic_cast<CanvasWatchAdsMoreDaily*>(CanvasPopupConfirmWatchAds::instance.get());
    ASSERT_NE(offer, nullptr);
    // With hideOnly set, closing the offer leaves the result screen beneath it in place, and only
    // that screen's own OK goes to the menu.
    EXPECT_TRUE(offer->hideOnly);
    offer->buttonClose->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(loads["MainMenuScene"], 0) << "closing the offer only hides it";
    EXPECT_TRUE(CanvasGameOverDailyMode::instance);
    screen->buttonOK->SimulateClick();
    Frames(2);
    EXPECT_EQ(loads["MainMenuScene"], 1);
}

// ---------------------------------------------------------------------------------------------------
// The free gift and the video gifts

class GiftButtons : public DailyModeFlow {
  protected:
    ButtonGift& StartWithGift() {
        StartWithServices(GameMode::Classic);
        // Set before the slot is filled, so the gift compares its stored time with the test clock
        // from the start.
        services->clock = [this] { return now; };
        engine::GameObject& slot = *engine::GameObject::Create("SlotGift");
        FillSlotGift(slot);
        Frames(1);
        return *slot.GetComponentInChildren<ButtonGift>();
    }
};

TEST_F(GiftButtons, TheFreeGiftIsReadyOnAFirstLaunchThenAfterTheIntervalAndNotBefore) {
    ButtonGift& gift = StartWithGift();
    // Nothing is stored yet on a first launch, and that counts as due.
    EXPECT_TRUE(gift.giftReady());
    const int before = Hats();
    gift.button->SimulateClick();
    ASSERT_NE(Award(), nullptr);
    EXPECT_EQ(Award()->nHat, FirebaseRemoteConfig::freeGiftValue);
    // The next gift is timed from the press, four hours on, while the award is still open. Leaving
    // before the hats are claimed therefore does not make the gift ready again.
    EXPECT_EQ(StoredTime(ButtonGift::keyTime), now.AddSeconds(4 * 3600));
    EXPECT_FALSE(gift.giftReady());
    EXPECT_TRUE(gift.textCountdown->gameObject().activeSelf());
    EXPECT_EQ(gift.textCountdown->text, "04:00:00");
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 1);
    // Waiting, with no video: the press gives nothing.
    videos->available = false;
    // One second short of the four hours, the last moment at which the gift must still be refused.
    now = now.AddSeconds(4 * 3600 - 1);
    Seconds(1.0f);
    EXPECT_EQ(gift.textCountdown->text, "00:00:01");
    EXPECT_FALSE(gift.imageWatchVideo->activeSelf());
    // Called directly, so the refusal is tested in the method itself and does not rest on the
    // button being disabled.
    gift.ReceiveGift();
    EXPECT_EQ(Award(), nullptr);
    // Now exactly equal to the stored time, which already counts as ready.
    now = now.AddSeconds(1);
    Seconds(1.0f);
    EXPECT_TRUE(gift.giftReady());
    EXPECT_TRUE(gift.imageHaveGiftNoti->activeSelf());
    EXPECT_FALSE(gift.textCountdown->gameObject().activeSelf());
}

TEST_F(GiftButtons, AVideoWhileWaitingAwardsAFewHatsWithoutButtonsAndKeepsTheWait) {
    ButtonGift& gift = StartWithGift();
    // The free gift is taken first to start the wait; only then does the button offer a video.
    gift.button->SimulateClick();
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    // Kept for the last check: hats from a video must neither shorten nor restart the wait.
    const LocalDateTime next = StoredTime(ButtonGift::keyTime);
    Seconds(1.0f);
    ASSERT_TRUE(gift.imageWatchVideo->activeSelf());
    const int before = Hats();
    gift.button->SimulateClick();
    ASSERT_EQ(videos->shown.back(), "free_gift");
    videos->Close(true);
    Frames(1);
    ASSERT_NE(Award(), nullptr);
    const int hats = Award()->nHat;
    EXPECT_GE(hats, 1);
    EXPECT_LE(hats, 3);
    // Nobody presses OK here. This award claims its hats and closes by itself.
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + hats) << "claimed without buttons";
    EXPECT_EQ(StoredTime(ButtonGift::keyTime), next);
}

TEST_F(GiftButtons, AClockTurnedBackNeverPaysTheFreeGiftTwice) {
    ButtonGift& gift = StartWithGift();
    gift.button->SimulateClick();
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    const LocalDateTime taken = now;
    // The stored time is four hours after the gift was taken, so an hour back makes the wait five
    // hours. It is cut to the normal four from the new time, which is three hours after the gift
    // was taken.
    now = now.AddSeconds(-3600);
    Seconds(1.0f);
    EXPECT_FALSE(gift.giftReady());
    EXPECT_EQ(gift.textCountdown->text, "04:00:00");
    EXPECT_EQ(StoredTime(ButtonGift::keyTime), taken.AddSeconds(3 * 3600));
    videos->available = false;
    // A press while waiting and without a video gives no award, so the turned-back clock has
    // gained nothing.
    gift.ReceiveGift();
    EXPECT_EQ(Award(), nullptr);
}

TEST_F(GiftButtons, TheVideoGiftSlidesInWithAVideoAndAwardsItsHats) {
    // Taken away before the button exists, so that it starts out of view.
    videos->available = false;
    StartWithServices(GameMode::Classic);
    engine::GameObject& slot = *engine::GameObject::Create("SlotGiftVideo");
    FillSlotGiftVideo(slot);
    Frames(1);
    ButtonGiftVideo& button = *slot.GetComponentInChildren<ButtonGiftVideo>();
    EXPECT_FALSE(button.adLoaded);
    // Hidden means moved aside by deltaX, not switched off, so a click can still reach the method
    // and has to be refused there.
    EXPECT_NEAR(button.transform().localPosition.x, -button.deltaX, 1e-4f);
    button.OnClick();
    EXPECT_TRUE(videos->shown.empty()) << "ignored while hidden";
    videos->available = true;
    // Time enough to notice the video and finish the slide to 0.
    Seconds(0.7f);
    EXPECT_TRUE(button.adLoaded);
    EXPECT_NEAR(button.transform().localPosition.x, 0.0f, 1e-4f);
    const int before = Hats();
    button.OnClick();
    // The whole list is compared, so the click made while hidden must not have left a request
    // behind.
    ASSERT_EQ(videos->shown, std::vector<std::string>{"video_gift"});
    // Cleared as soon as the video is shown, before it ends, so one loaded video cannot be asked
    // for twice.
    EXPECT_FALSE(button.adLoaded);
    videos->Close(true);
    Frames(1);
    ASSERT_NE(Award(), nullptr);
    // Read while the award is open, because it is gone by the time the payment is checked.
    const int hats = Award()->nHat;
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::VideoGift);
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + hats);
}

TEST_F(GiftButtons, TheRewardButtonGreysOutOrHidesWithoutAVideo) {
    StartWithServices(GameMode::Classic);
    for (const bool grey : {true, false}) {
        engine::GameObject& o = *engine::GameObject::Create("Reward");
        // Kept inactive until its fields are set, so the component first runs with its button, hat
        // number and grey mode in place.
        o.SetActive(false);
        auto& b = o.AddComponent<engine::ui::Button>();
        auto& reward = o.AddComponent<ButtonWatchRewardAds>();
        reward.button = b.GetRef<engine::ui::Button>();
        reward.numHat = 2;
        reward.grayEffect = grey;
        o.SetActive(true);
        videos->available = true;
        Frames(1);
        EXPECT_TRUE(b.interactable());
        videos->available = false;
        // A little over a second, long enough for the component to check again whether a video is
        // ready.
        Seconds(1.1f);
        EXPECT_FALSE(b.interactable());
        EXPECT_EQ(o.activeSelf(), grey) << "greyed out, or hidden for good";
        videos->available = true;
        Seconds(1.1f);
        // A greyed button recovers when a video comes back. A hidden one stays off, so only the
        // grey pass goes on to click.
        EXPECT_EQ(b.interactable(), grey);
        if (grey) {
            const int before = Hats();
            b.SimulateClick();
            ASSERT_EQ(videos->shown.back(), "video_gift");
            videos->Close(true);
            Frames(1);
            ASSERT_NE(Award(), nullptr);
            // The award takes its size from numHat, set to 2 above, instead of a varying number.
            EXPECT_EQ(Award()->nHat, 2);
            ASSERT_TRUE(UntilAwardGone());
            EXPECT_EQ(Hats(), before + 2);
        }
    }
}

}  // namespace
}  // namespace blockhat::test
