// Tests of the shared services: delayed actions, scene changes, the hat-award request, greyed buttons,
// score layers, leaderboards, counters and the rate decision.
#include "services/app/GlobalServices.h"
#include "services/app/RateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "AppServicesFixture.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/FadeScene.h"
#include "services/LocalGamesService.h"

namespace blockhat {
namespace {

// These tests drive the shared services object through a stepped test engine and read the results
// back from stored preferences, recorded analytics events and the objects that were built. Time
// passes only when a test calls Run or Tick, so delays, fades and destroyed popups are checked at
// known frames. Much of the state under test is static: the award inputs, the rate flag, the
// version switches and the shared instance. A test that depends on such a value sets it itself or
// needs it to be fresh at the start. The rate and leaderboard groups build on the same fixture,
// adding a backdated session and a local games service.
constexpr float kFrame = 1.0f / 64.0f;

class GlobalServicesTest : public AppServicesFixture {};

TEST_F(GlobalServicesTest, ExecuteAfterTimeRunsOneActionAndDropsASecondWhileItIsPending) {
    GlobalServices& services = MakeServices();
    int first = 0;
    int second = 0;
    // A delay of 0.5 s is exactly 32 frames of 1/64 s, so the action must not have run after 30
    // frames (0.469 s) and must have run after 33 (0.516 s).
    EXPECT_TRUE(services.ExecuteAfterTime(0.5f, [&first] { ++first; }));
    EXPECT_TRUE(services.isCoroutineExecuting);
    // The second request is refused although its delay is shorter. There is one slot, and a
    // pending action holds it until it has run.
    EXPECT_FALSE(services.ExecuteAfterTime(0.1f, [&second] { ++second; }));
    engine_.Run(30, kFrame);  // 0.47 s
    EXPECT_EQ(first, 0);
    engine_.Run(3, kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(services.isCoroutineExecuting);
    // One more second is far beyond the 0.1 s of the refused request. If it had been queued
    // instead of dropped, its counter would have moved by now.
    engine_.Run(64, kFrame);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(first, 1);
    // Once the first has run, the next one is taken.
    EXPECT_TRUE(services.ExecuteAfterTime(0.1f, [&second] { ++second; }));
    engine_.Run(8, kFrame);
    EXPECT_EQ(second, 1);
}

// An action that throws must not leave the flag set, because a set flag makes later requests be
// refused. The exception must also stay inside the services: if it came out of Run, this test
// would fail. Ten frames are 0.156 s, past the 0.1 s delay.
TEST_F(GlobalServicesTest, AFailingDelayedActionStillFreesTheSlot) {
    GlobalServices& services = MakeServices();
    services.ExecuteAfterTime(0.1f, [] { throw std::runtime_error("broken task"); });
    engine_.Run(10, kFrame);
    EXPECT_FALSE(services.isCoroutineExecuting);
}

// One row of the table: the board kind and mode choose the reference score, and the score is then
// turned into the expected layer from 0 to 10.
struct LayerCase {
    bool isHex;
    GameMode mode;
    int score;
    int layer;
};

TEST_F(GlobalServicesTest, ScoreLayersAreTenthsOfTheReferenceScoreCappedAtTen) {
    // The layer is rounded down. With a classic square reference of 80000 one layer is 8000
    // points, so 7999 gives 0 and 8000 gives 1. Hard on the square board has a reference of 5000,
    // so 4999 is still 9. Scores above the reference stay at 10, and the INT_MAX row also rules
    // out multiplying the score by ten in a plain int, which would overflow.
    const LayerCase cases[] = {
        {false, GameMode::Classic, 0, 0},         {false, GameMode::Classic, 7999, 0},
        {false, GameMode::Classic, 8000, 1},      {false, GameMode::Classic, 80000, 10},
        {false, GameMode::Classic, 800000, 10},   {false, GameMode::CanRotate, 60000, 2},
        {false, GameMode::Bomb, 6000, 5},         {false, GameMode::Hard, 4999, 9},
        {false, GameMode::DoubleCross, 30000, 1}, {false, GameMode::DailyMode, 16000, 2},
        {false, GameMode::TimeMode, 79999, 9},    {false, GameMode::None, 80000, 10},
        {true, GameMode::CanRotate, 150000, 10},  {true, GameMode::Bomb, 3000, 5},
        {true, GameMode::Classic, 2000, 1},       {true, GameMode::Hard, 19999, 9},
        {true, GameMode::DoubleCross, 4000, 2},   {false, GameMode::Classic, INT_MAX, 10},
    };
    for (const LayerCase& c : cases) {
        // Names the failing row by board kind, mode and score, since the rows share one
        // expectation.
        SCOPED_TRACE(::testing::Message() << c.isHex << " " << static_cast<int>(c.mode) << " " << c.score);
        EXPECT_EQ(GlobalServices::GetScoresLayer(c.isHex, c.mode, c.score), c.layer);
    }
    EXPECT_EQ(GlobalServices::GetMaxScore(false, GameMode::Hard), 5000);
    EXPECT_EQ(GlobalServices::GetMaxScore(true, GameMode::TimeMode), 20000);
}

TEST_F(GlobalServicesTest, AddNumGamesAddsToTheStoredCount) {
    // The count starts from a missing key, which has to be read as zero: 0 + 1 gives 1, then 1 + 2
    // gives 3.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("NumGames"));
    GlobalServices::AddNumGames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumGames"), 1);
    GlobalServices::AddNumGames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumGames"), 3);
}

TEST_F(GlobalServicesTest, TheAwardRequestIsRefusedWhileAnAwardPopupIsOpen) {
    GlobalServices& services = MakeServices();
    // The popup is built from a template looked up by layout name, so the layout has to be
    // registered before the request.
    RegisterNamedTemplate(HatAwardInputs::kNormalLayout);
    auto popup =
        services.ShowCanvasReceivedMagicHatsCanX2(3, {1.0f, 2.0f, 3.0f}, 0.5f, ClaimType::Reach1000, true);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->name(), HatAwardInputs::kNormalLayout);
    // The request hands its arguments over through static inputs and records the open popup there
    // as well. The single scale number 0.5 becomes a vector with 0.5 on all three axes.
    EXPECT_EQ(HatAwardInputs::instance, popup);
    EXPECT_EQ(HatAwardInputs::numHatsRewarded, 3);
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::Reach1000);
    EXPECT_TRUE(HatAwardInputs::forceAutoClaim);
    EXPECT_EQ(HatAwardInputs::giftAnimStartPos, engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(HatAwardInputs::giftAnimStartScale, engine::Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(analytics_->HasEvent("award_magic_hats_reach_1000"));

    // A second award while the first is open: nothing is built, the inputs stay, no event.
    analytics_->Clear();
    // The inputs are static and belong to the award already on screen, so a refused request must
    // return before writing them. Five hats are asked for here, and the count stays at 3.
    EXPECT_FALSE(services.ShowCanvasReceivedMagicHatsCanX2(5, {}, 0.0f, ClaimType::VideoGift, false));
    EXPECT_EQ(HatAwardInputs::numHatsRewarded, 3);
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::Reach1000);
    EXPECT_TRUE(analytics_->Names().empty());

    // Once it is gone the next award opens.
    engine::GameObject::Destroy(*popup);
    engine_.Tick(kFrame);
    EXPECT_TRUE(services.ShowCanvasReceivedMagicHatsCanX2(5, {}, 0.0f, ClaimType::VideoGift, true));
    EXPECT_TRUE(analytics_->HasEvent("award_magic_hats_video_gift"));
}

TEST_F(GlobalServicesTest, TheDailyGiftUsesItsOwnLayoutAndEveryClaimNameReachesAnalytics) {
    GlobalServices& services = MakeServices();
    RegisterNamedTemplate(HatAwardInputs::kNormalLayout);
    RegisterNamedTemplate(HatAwardInputs::kDailyLayout);
    const std::pair<ClaimType, const char*> claims[] = {
        {ClaimType::DailyGift, "daily_gift"}, {ClaimType::FreeGift, "free_gift"},
        {ClaimType::VideoGift, "video_gift"}, {ClaimType::DailyMode, "daily_mode"},
        {ClaimType::Reach1000, "reach_1000"}, {ClaimType::Share, "share"},
    };
    for (const auto& [type, name] : claims) {
        SCOPED_TRACE(name);
        auto popup = services.ShowCanvasReceivedMagicHatsCanX2(1, {}, 0.0f, type, false);
        ASSERT_TRUE(popup);
        // DailyGift is the one claim type in the table with its own layout; the other five share
        // the normal one.
        EXPECT_EQ(popup->name(), type == ClaimType::DailyGift ? HatAwardInputs::kDailyLayout
                                                              : HatAwardInputs::kNormalLayout);
        EXPECT_TRUE(analytics_->HasEvent(std::string("award_magic_hats_") + name));
        // The popup must be gone before the next round, because a request made while one is open
        // is refused and the next ASSERT_TRUE would fail.
        engine::GameObject::Destroy(*popup);
        engine_.Tick(kFrame);
    }
}

// No layout is registered here, so the request finds nothing to build. It must return an empty
// reference, leave the popup instance unset and send no award event, so that analytics doesn't
// count an award the player never saw. The log line has to name the layout.
TEST_F(GlobalServicesTest, WithoutAnAwardLayoutTheRequestIsLoggedAndAnswersNothing) {
    GlobalServices& services = MakeServices();
    engine::LogCapture log;
    EXPECT_FALSE(services.ShowCanvasReceivedMagicHatsCanX2(2, {}, 0.0f, ClaimType::FreeGift, false));
    EXPECT_TRUE(log.Contains("canvasAddMagicHatFWNew"));
    EXPECT_FALSE(HatAwardInputs::instance);
    EXPECT_FALSE(analytics_->HasEvent("award_magic_hats_free_gift"));
}

TEST_F(GlobalServicesTest, TheOlderAwardSetsOnlyTheHatCount) {
    GlobalServices& services = MakeServices();
    RegisterNamedTemplate(HatAwardInputs::kOlderLayout);
    // A value other than the one this call might write is set first, so that an overwrite would
    // show. The older request changes the hat count to 4 and leaves the claim type as it was.
    HatAwardInputs::claimType = ClaimType::DailyMode;
    auto popup = services.ShowCanvasReceivedMagicHats(4);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->name(), "Prefab/CanvasAddMagicHat");
    EXPECT_EQ(HatAwardInputs::numHatsRewarded, 4);
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::DailyMode);
    EXPECT_FALSE(HatAwardInputs::forceAutoClaim);
}

TEST_F(GlobalServicesTest, ButtonsGreyOutAndComeBack) {
    engine::GameObject& object = *engine::GameObject::Create("Button");
    // The grey look is a flag on the button's Image, so the object needs that component as well as
    // the Button.
    object.AddComponent<engine::ui::Image>();
    auto& button = object.AddComponent<engine::ui::Button>();
    GlobalServices::DisableButtonWithGrayEffect(button);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(button.transition, engine::ui::Button::Transition::None);
    EXPECT_TRUE(object.GetComponent<engine::ui::Image>()->grey);
    // Disabling overwrites the transition with None and the old value is not brought back by
    // itself, so the caller passes the one it wants.
    GlobalServices::EnableButton(button, engine::ui::Button::Transition::SpriteSwap);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(button.transition, engine::ui::Button::Transition::SpriteSwap);
    EXPECT_FALSE(object.GetComponent<engine::ui::Image>()->grey);
}

TEST_F(GlobalServicesTest, TheSmokeEffectAppearsWhereAskedOnlyWhenItsTemplateExists) {
    // Without the template the call answers with an empty reference, so a caller has to check the
    // result before using it.
    EXPECT_FALSE(GlobalServices::AddParticleSmoke({1.0f, 2.0f, 0.0f}));
    RegisterNamedTemplate(std::string(GlobalServices::kSmokeTemplate));
    auto smoke = GlobalServices::AddParticleSmoke({1.0f, 2.0f, 0.0f});
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->transform().position(), engine::Vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(GlobalServicesTest, PlayEventsAreCountedAndMilestonesLogged) {
    GlobalServices::LogPlayOneGame(false, GameMode::Classic);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("key_play_game"), 1);
    // Together with the first call these eight make nine plays, one short of the milestone. The
    // differing arguments show that all plays go into one count, whatever the mode.
    for (int n = 2; n <= 9; ++n) GlobalServices::LogPlayOneGame(true, GameMode::Bomb);
    EXPECT_TRUE(analytics_->Names().empty());
    GlobalServices::LogPlayOneGame(false, GameMode::Classic);
    EXPECT_EQ(analytics_->Names(), std::vector<std::string>{"play_game_10_times"});
    // The eleventh play adds no event: the milestone is tied to the count being exactly ten, not
    // to having passed it.
    GlobalServices::LogPlayOneGame(false, GameMode::Classic);
    EXPECT_EQ(analytics_->Names().size(), 1u);
    // Finished games have a counter of their own, so the play count stays at 11.
    GlobalServices::LogFinishOneGame(false, GameMode::Classic);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("key_finished_game"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("key_play_game"), 11);
}

TEST_F(GlobalServicesTest, StoredFlagsAreTrueOnlyForOne) {
    EXPECT_FALSE(GlobalServices::DidLoginGPSOnce());
    EXPECT_FALSE(GlobalServices::DidRate());
    // A 2 is stored to show that the flags are compared with 1 and not merely with zero. A missing
    // key, as in the first two checks, also reads as false.
    engine::PlayerPrefs::SetInt("LoggedInGPS", 2);
    engine::PlayerPrefs::SetInt("DidRateUs", 0);
    EXPECT_FALSE(GlobalServices::DidLoginGPSOnce());
    EXPECT_FALSE(GlobalServices::DidRate());
    engine::PlayerPrefs::SetInt("LoggedInGPS", 1);
    engine::PlayerPrefs::SetInt("DidRateUs", 1);
    EXPECT_TRUE(GlobalServices::DidLoginGPSOnce());
    EXPECT_TRUE(GlobalServices::DidRate());
}

class RateTest : public GlobalServicesTest {
  protected:
    // A services object whose foreground stay began `minutes` ago.
    GlobalServices& ServicesInSessionOf(int minutes) {
        GlobalServices& services = MakeServices();
        // The start of the stay is moved back while the test clock stands still. For 10 minutes it
        // becomes the clock's time minus 600 seconds.
        services.now = now_.AddSeconds(-60 * minutes);
        return services;
    }
};

TEST_F(RateTest, ARatePercentOfOneNeverShowsThePrompt) {
    // The layout is registered and the session is 30 minutes long, so neither can be the reason
    // for a refusal. The question is put 300 times so that even a rare yes would be caught.
    RegisterNamedTemplate(std::string(RateManager::ratePopupPrefab));
    FirebaseRemoteConfig::ratePercent = 1;
    GlobalServices& services = ServicesInSessionOf(30);
    for (int i = 0; i < 300; ++i) ASSERT_FALSE(services.ShowRateUs());
}

TEST_F(RateTest, ARatePercentOf101ShowsItOnceWhenTheSessionIsLongEnough) {
    RegisterNamedTemplate(std::string(RateManager::ratePopupPrefab));
    FirebaseRemoteConfig::ratePercent = 101;
    // The limit is inclusive: nine minutes are too few, ten are enough. The refusal must not use
    // up the one showing, or the next object could not show the prompt.
    EXPECT_FALSE(ServicesInSessionOf(9).ShowRateUs());
    GlobalServices& services = ServicesInSessionOf(10);
    EXPECT_TRUE(services.ShowRateUs());
    EXPECT_TRUE(GlobalServices::didShowRateUs);
    EXPECT_TRUE(engine::GameObject::Find("CanvasPopupRate"));
    // The flag that blocks a second showing is static, so it holds for the whole process and not
    // just for this services object.
    EXPECT_FALSE(services.ShowRateUs());
}

TEST_F(RateTest, APlayerWhoRatedIsNeverAsked) {
    FirebaseRemoteConfig::ratePercent = 101;
    RegisterNamedTemplate(std::string(RateManager::ratePopupPrefab));
    // Percent, layout and session length would all allow the prompt, so the stored rating alone
    // decides. The refused call also leaves the shown flag unset.
    engine::PlayerPrefs::SetInt("DidRateUs", 1);
    EXPECT_FALSE(ServicesInSessionOf(30).ShowRateUs());
    EXPECT_FALSE(GlobalServices::didShowRateUs);
}

TEST_F(RateTest, WithoutARateLayoutTheConfirmQuestionAsksAndItsAnswersAreStored) {
    FirebaseRemoteConfig::ratePercent = 101;
    auto opener = std::make_shared<RecordingUrlOpener>();
    GlobalServices& services = ServicesInSessionOf(30);
    services.urlOpener = opener;
    // Rate() further down takes no services object, so this one is made the shared instance first;
    // the opener and the interstitial flag checked there belong to it.
    GlobalServices::shareInstance = services.GetRef<GlobalServices>();
    ASSERT_TRUE(services.ShowRateUs());
    ASSERT_TRUE(CanvasPopupConfirm::instance);
    CanvasPopupConfirm& question = *CanvasPopupConfirm::instance;
    EXPECT_EQ(question.textYes->text, "RATE US");
    EXPECT_EQ(question.textNo->text, "LATER");
    EXPECT_NE(question.textMessageConfirm->text.find("please rate it"), std::string::npos);
    // A rating is asked for, never a given one.
    EXPECT_EQ(question.textMessageConfirm->text.find("five stars"), std::string::npos);
    EXPECT_EQ(question.textMessageConfirm->text.find("review"), std::string::npos);
    question.buttonNo->SimulateClick();
    // The default of -1 tells a stored 0 from a key that was never written: declining is saved as
    // an answer, and no page is opened.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DidRateUs", -1), 0);
    EXPECT_TRUE(analytics_->HasEvent("rate_game_pop_up"));
    EXPECT_TRUE(opener->opened.empty());
    // Once per process, whatever the answer.
    EXPECT_FALSE(services.ShowRateUs());

    RateManager::Rate();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"market://details?id=com.blockhat.puzzle"});
    EXPECT_TRUE(GlobalServices::DidRate());
    EXPECT_FALSE(services.canShowInterstitial);
    GlobalServices::shareInstance.reset();
}

class LeaderboardTest : public GlobalServicesTest {
  protected:
    void SetUp() override {
        GlobalServicesTest::SetUp();
        LocalGamesService::Options options;
        options.databasePath = ":memory:";
        options.savedGamesFolder = temp_.File("saved");
        // Actions meant for the main thread run at once, inside the call that posts them. The
        // tests can therefore check the outcome of a sign-in straight after LoginGPS without
        // ticking the engine.
        options.postToMainThread = [](std::function<void()> action) { action(); };
        options.clock = [] { return std::int64_t{1'800'000'000}; };
        games_ = LocalGamesService::Open(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // an empty games_.
        ASSERT_TRUE(games_);
        services_ = &MakeServices();
        services_->gamesService = games_;
        // The posting functions are static and reach the games service through the shared
        // instance, so it must be set before any test posts a score.
        GlobalServices::shareInstance = services_->GetRef<GlobalServices>();
    }
    std::shared_ptr<LocalGamesService> games_;
    GlobalServices* services_ = nullptr;
};

TEST_F(LeaderboardTest, ScoresArePostedOnlyForASignedInPlayerAndANonEmptyBoard) {
    GlobalServices::PostScoreToLeaderboard("BOARD", 120);
    EXPECT_TRUE(games_->TopScores("BOARD", 5).empty());
    services_->LoginGPS();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoggedInGPS"), 1);
    EXPECT_TRUE(services_->canShowInterstitial);
    GlobalServices::PostScoreToLeaderboard("BOARD", 120);
    // A post without a board name is dropped, so BOARD is left with the single 120.
    GlobalServices::PostScoreToLeaderboard("", 500);
    const auto top = games_->TopScores("BOARD", 5);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 120);
}

TEST_F(LeaderboardTest, AllBestScoresGoToTheirBoards) {
    services_->LoginGPS();
    GameData& data = GameData::GetSharedGamedata();
    // Each best score gets a different number, so two boards swapped by mistake would fail the
    // comparison.
    data.bestScored = 11;
    data.bestScoredBomb = 12;
    data.bestScoredDoubleCross = 13;
    data.bestScoredHard = 14;
    data.bestScoredRotate = 15;
    data.bestScoredHex = 16;
    data.bestScoredBombHex = 17;
    data.bestScoredRotateHex = 18;
    data.bestScoredHardHex = 19;
    GlobalServices::PostAllScoresToLeaderboard();
    const std::pair<std::string, int> expected[] = {
        {VersionConfig::KEYS_LEADERBOARD_1010_CLASSIC.at(0), 11},
        {VersionConfig::KEYS_LEADERBOARD_1010_BOMB.at(0), 12},
        {VersionConfig::KEYS_LEADERBOARD_1010_DOUBLE_CROSS, 13},
        {VersionConfig::KEYS_LEADERBOARD_1010_HARD.at(0), 14},
        {VersionConfig::KEYS_LEADERBOARD_1010_ROTATE.at(0), 15},
        {VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC, 16},
        {VersionConfig::KEYS_LEADERBOARD_HEX_BOMB, 17},
        {VersionConfig::KEYS_LEADERBOARD_HEX_ROTATE, 18},
        {VersionConfig::KEYS_LEADERBOARD_HEX_HARD, 19},
    };
    for (const auto& [board, score] : expected) {
        SCOPED_TRACE(board);
        // Two entries are asked for although one is expected, so that a duplicate would show in
        // the size check.
        const auto top = games_->TopScores(board, 2);
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0].score, score);
    }
}

TEST_F(LeaderboardTest, AFailedSignInIsRememberedAndNoReachabilityMeansNoSignIn) {
    engine::PlayerPrefs::SetInt(LocalGamesService::KEY_OFFLINE, 1);
    services_->LoginGPS();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoggedInGPS", -1), 0);
    EXPECT_TRUE(services_->canShowInterstitial);
    engine::PlayerPrefs::DeleteKey("LoggedInGPS");
    // With no network the sign-in is not even tried. A failed attempt would write 0, as it did
    // above, so the key staying absent proves the early return.
    services_->internetReachable = [] { return false; };
    services_->LoginGPS();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LoggedInGPS"));
}

TEST_F(LeaderboardTest, TheLeaderboardSignsInFirstAndPostsEveryBestScoreOnce) {
    RegisterNamedTemplate(std::string(GlobalServices::kLeaderboardTemplate));
    engine::GameObject& loading = *engine::GameObject::Create("Loading");
    // The loading object starts active and must be hidden again once the sign-in has finished.
    services_->canvasLoading = loading.GetRef();
    GameData::GetSharedGamedata().bestScoredHex = 700;
    services_->ShowLeaderboardUI();
    EXPECT_TRUE(games_->IsAuthenticated());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoggedInGPS"), 1);
    // This mark records that the full posting was done, which is how a later opening can skip it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PostedAllScores"), 1);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_FALSE(services_->canShowInterstitial);  // the screen took the player out of play
    EXPECT_TRUE(engine::GameObject::Find("leaderboardScreen"));
    ASSERT_EQ(games_->TopScores(VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC, 5).size(), 1u);
    // Signed in already: the screen opens and nothing is posted again.
    services_->ShowLeaderboardUI();
    EXPECT_EQ(games_->TopScores(VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC, 5).size(), 1u);
}

TEST_F(LeaderboardTest, AFailedSignInForTheLeaderboardOpensNothing) {
    // The screen's template is present, so its absence below can come only from the failed
    // sign-in. The posted mark stays unset too, leaving the full posting still to be done.
    RegisterNamedTemplate(std::string(GlobalServices::kLeaderboardTemplate));
    engine::PlayerPrefs::SetInt(LocalGamesService::KEY_OFFLINE, 1);
    services_->ShowLeaderboardUI();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoggedInGPS", -1), 0);
    EXPECT_TRUE(services_->canShowInterstitial);
    EXPECT_FALSE(engine::GameObject::Find("leaderboardScreen"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PostedAllScores"));
}

TEST_F(GlobalServicesTest, ChangeSceneDarkensTheScreenFirstWhenTheFadeIsOn) {
    engine::SceneManager::Register("SceneA", [] { engine::GameObject::Create("InSceneA"); });
    GlobalServices& services = MakeServices();
    ASSERT_TRUE(VersionConfig::FADE_IN_OUT);
    FadeScene::Create();
    // Twelve frames (0.19 s) pass before the change is asked for, so that it doesn't start in the
    // fade object's first frames.
    engine_.Run(12, kFrame);
    services.ChangeScene("SceneA");
    // After 9 frames (0.14 s) the old scene is still there, and after 11 (0.17 s) the new one has
    // loaded. The load waits for the darkening instead of happening in the call.
    engine_.Run(9, kFrame);
    EXPECT_FALSE(engine::GameObject::Find("InSceneA"));
    engine_.Run(2, kFrame);
    EXPECT_TRUE(engine::GameObject::Find("InSceneA"));
    // The services object was kept.
    EXPECT_TRUE(services.GetRef<GlobalServices>());

    // This has to come after MakeServices, because creating the services turns the fade back on.
    // With it off, one tick is enough for the new scene.
    VersionConfig::FADE_IN_OUT = false;
    engine::SceneManager::Register("SceneB", [] { engine::GameObject::Create("InSceneB"); });
    FadeScene::Create();
    services.ChangeScene("SceneB");
    engine_.Tick(kFrame);
    EXPECT_TRUE(engine::GameObject::Find("InSceneB"));
}

TEST_F(GlobalServicesTest, CreationKeepsTheObjectAndTurnsTheFadeAndHapticsOn) {
    // Both switches are turned off first, so finding them on afterwards can only be the work of
    // the creation.
    VersionConfig::FADE_IN_OUT = false;
    VersionConfig::VIBRATE = false;
    GlobalServices& services = MakeServices();
    EXPECT_TRUE(VersionConfig::FADE_IN_OUT);
    EXPECT_TRUE(VersionConfig::VIBRATE);
    EXPECT_TRUE(services.gameObject().keptOnLoad());
}

}  // namespace
}  // namespace blockhat
