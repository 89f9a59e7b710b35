// Tests of the background and return handling, the session check and the sign-ins at start-up.
#include <gtest/gtest.h>

#include "AppServicesFixture.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveLoadProgress.h"
#include "rewards/LostScoreManager.h"
#include "services/notifications/AllInOneMainThreadDispatcher.h"

namespace blockhat {
namespace {

// Drives the services through launch, pause, return, quit and sign-in, and checks the resulting
// flags, counters, settings, files and log text. Some tests call a handler directly to isolate one
// decision; others tick the engine so that the start-up sequence runs by itself. Online services
// are replaced by small fakes that answer before their call returns, so a single tick is enough to
// see the outcome. A frame is 1/64 second, which a float holds exactly, so 64 ticks add up to one
// second without rounding. Loops that make a new services object per case destroy the old one and
// tick before going on.
constexpr float kFrame = 1.0f / 64.0f;

class GlobalServicesSessionTest : public AppServicesFixture {};

TEST_F(GlobalServicesSessionTest, GoingToTheBackgroundWritesTheSettingsRecordAndRemembersTheTime) {
    GlobalServices& services = MakeServices();
    GameData::GetSharedGamedata().numMagicHat = 17;
    GameData::GetSharedGamedata().bestScoredHex = 4321;
    // Proves that nothing has been written yet, so the values read below can only come from the
    // pause.
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("numMagicHat"));
    engine_.SendApplicationPause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("numMagicHat"), 17);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bestScoredHex"), 4321);
    EXPECT_EQ(services.timeLeaveGame, now_);
    ASSERT_FALSE(analytics_->Records().empty());
    // The hat count must be the last event the pause records, and its value is sent as text, "17",
    // not as a number.
    const EventRecord property = analytics_->Records().back();
    EXPECT_EQ(property.kind, EventKind::UserProperty);
    EXPECT_EQ(property.name, "total_magic_hats");
    EXPECT_EQ(property.parameters.at(0).value, EventParameter::Value(std::string("17")));
}

TEST_F(GlobalServicesSessionTest, QuittingWritesTheSettingsRecord) {
    MakeServices();
    GameData::GetSharedGamedata().numMagicHat = 9;
    // No frame has run, so the quit message alone has to write the count.
    engine_.SendApplicationQuit();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("numMagicHat"), 9);
}

// The saved game is written in the background during play; going to the background and quitting must
// leave it on disk, since the process may end right after. The writes are held back here, so only
// the flush of pause or quit can put the game on disk.
TEST_F(GlobalServicesSessionTest, PauseAndQuitPutTheBackgroundSaveOnDisk) {
    MakeServices();
    const std::string file = (temp_.path() / "progress.gd").string();
    // Gives -1 both when the file cannot be read and when it holds no classic game, so the
    // comparison before the first flush works without a file.
    const auto savedScore = [&]() -> int {
        const nrbf::Result<ProgressData> read = ReadProgressDataFile(file);
        if (!read || !read.value().progressClassic) return -1;
        return read.value().progressClassic->pointsScored;
    };
    // The progress data is process-wide and the fixture does not reset it, so this test clears it
    // before and after.
    ProgressData::ResetSharedProgressDataForTests();
    SaveLoadProgress::HoldWritesForTests(true);
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit);
        auto game = std::make_shared<GameProgress1010>();
        // The rounds use different scores so that the file left by the pause cannot satisfy the
        // quit: 111 is on disk while 222 is expected.
        game->pointsScored = quit ? 222 : 111;
        ProgressData::GetSharedProgressData().SaveGameProgress1010(game, persistence::GameMode::Classic);
        EXPECT_NE(savedScore(), game->pointsScored);  // still waiting for the worker
        if (quit)
            engine_.SendApplicationQuit();
        else
            engine_.SendApplicationPause(true);
        EXPECT_EQ(savedScore(), game->pointsScored);
    }
    // The hold is process-wide too; left on, it would keep back the saves of later tests.
    SaveLoadProgress::HoldWritesForTests(false);
    ProgressData::ResetSharedProgressDataForTests();
}

TEST_F(GlobalServicesSessionTest, TheFirstReturnAfterLaunchIsIgnored) {
    GlobalServices& services = MakeServices();
    ASSERT_TRUE(GlobalServices::ignorePause);
    // The first call only uses up the flag; the second, otherwise identical, is an ordinary return
    // and schedules the check.
    services.OnApplicationPause(false);
    EXPECT_FALSE(GlobalServices::ignorePause);
    EXPECT_FALSE(services.sessionCheckPending());
    services.OnApplicationPause(false);
    EXPECT_TRUE(services.sessionCheckPending());
}

TEST_F(GlobalServicesSessionTest, AReturnTheGameCausedSetsTheFlagBackWithoutASessionCheck) {
    GlobalServices& services = MakeServices();
    // Cleared so that the first-return rule cannot be what suppresses the session check here.
    GlobalServices::ignorePause = false;
    services.canShowInterstitial = false;
    services.OnApplicationPause(false);
    EXPECT_TRUE(services.canShowInterstitial);
    EXPECT_FALSE(services.sessionCheckPending());
}

// Both the share flag and the conditions of the other two special returns are set, which pins the
// precedence: the share is paid, showing interstitials is allowed again, and ignorePause is not
// used up.
TEST_F(GlobalServicesSessionTest, AReturnAfterAQualifyingSharePaysTheShareReward) {
    GlobalServices& services = MakeServices();
    // The fixture cleared all templates, so the layout the reward is built from has to be
    // registered here.
    RegisterNamedTemplate(HatAwardInputs::kNormalLayout);
    GlobalServices::didShareSocial = true;
    services.canShowInterstitial = false;
    services.OnApplicationPause(false);
    EXPECT_FALSE(GlobalServices::didShareSocial);
    EXPECT_TRUE(services.canShowInterstitial);
    EXPECT_TRUE(HatAwardInputs::instance);
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::Share);
    EXPECT_EQ(HatAwardInputs::numHatsRewarded, FirebaseRemoteConfig::shareSocialReward);
    EXPECT_EQ(HatAwardInputs::giftAnimStartScale, engine::Vec3::Zero());
    EXPECT_FALSE(HatAwardInputs::forceAutoClaim);
    // The first-return flag is left for the next return.
    EXPECT_TRUE(GlobalServices::ignorePause);
}

// The session check after returns from absences of different lengths (sessionTimeout 10 minutes).
struct AbsenceCase {
    // Negative when the time of leaving lies ahead of the current clock, as after the device's
    // clock is set back.
    int minutesAway;
    int newSessions;
};

TEST_F(GlobalServicesSessionTest, AnOrdinaryReturnCountsANewSessionOnlyAfterALongAbsence) {
    // The limit itself does not count: exactly 10 minutes keeps the session and 11 starts a new
    // one. At -3 the leave time is three minutes in the future, and that starts a new one as well.
    const AbsenceCase cases[] = {{5, 0}, {10, 0}, {11, 1}, {-3, 1}};
    for (const AbsenceCase& c : cases) {
        SCOPED_TRACE(c.minutesAway);
        // Clears the counters, so the expected numbers hold for each case alone rather than adding
        // up.
        FirebaseTracker::ResetForTests();
        GlobalServices& services = MakeServices();
        GlobalServices::ignorePause = false;
        // 11 minutes becomes -660 seconds, and -3 becomes +180 seconds.
        services.timeLeaveGame = now_.AddSeconds(-60 * c.minutesAway);
        services.OnApplicationPause(false);
        ASSERT_TRUE(services.sessionCheckPending());
        EXPECT_EQ(services.timeLeaveGameToCheck, services.timeLeaveGame);
        EXPECT_EQ(services.now, now_);
        // Called directly, so the case depends on the absence alone and not on the wait before a
        // scheduled check.
        services.CheckSession();
        EXPECT_EQ(FirebaseTracker::sessionCount, c.newSessions);
        // This counter goes up by one at the check whatever the absence was, unlike sessionCount.
        EXPECT_EQ(FirebaseTracker::sessionV2Count, 1);
        engine::GameObject::Destroy(services.gameObject());
        engine_.Tick(kFrame);
    }
}

TEST_F(GlobalServicesSessionTest, TheSessionCheckRunsAfterTheMinimumDurationAndALaterScheduleReplacesIt) {
    FirebaseRemoteConfig::sessionMinDuration = 2;
    engine::PlayerPrefs::SetInt("ShowTutorial", 1);
    GlobalServices& services = MakeServices();
    engine_.Tick(kFrame);  // the start-up sequence schedules the first check
    ASSERT_TRUE(services.sessionCheckPending());
    engine_.Run(64, kFrame);
    services.ScheduleSessionCheck();  // one second later: the check waits two seconds from now
    // Now 96 frames, or 1.5 seconds, after the second schedule and 2.5 seconds after the first.
    // The first check would have run at 2 seconds, so a count of zero shows it was replaced.
    engine_.Run(64 + 32, kFrame);
    EXPECT_EQ(FirebaseTracker::sessionV2Count, 0);
    // 136 frames after the second schedule is 2.125 seconds, just past its two-second wait.
    engine_.Run(40, kFrame);
    EXPECT_EQ(FirebaseTracker::sessionV2Count, 1);
    // The first check of a process compares with the zero date-time: always a new session.
    EXPECT_EQ(FirebaseTracker::sessionCount, 1);
    EXPECT_FALSE(services.sessionCheckPending());
}

// An online authentication that answers at once, as a worker thread would.
class ImmediateAuth : public OnlineAuthService {
  public:
    DependencyStatus status = DependencyStatus::Available;
    AuthResult result;
    // Lets a test tell a sign-in that was never tried from one that was tried and failed.
    int signIns = 0;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override { done(status); }
    void SignInAnonymouslyAsync(std::function<void(AuthResult)> done) override {
        ++signIns;
        done(result);
    }
};

// Adds a dispatcher to the scene, since the sign-in's answers are handled on the main thread and
// need a queue that is drained each frame.
class OnlineSignInTest : public GlobalServicesSessionTest {
  protected:
    void SetUp() override {
        GlobalServicesSessionTest::SetUp();
        engine::GameObject& object = *engine::GameObject::Create("Dispatcher");
        object.AddComponent<AllInOneMainThreadDispatcher>();
        services_ = &MakeServices();
        // Set before any tick, because the start-up sequence uses whichever service is present
        // when it runs.
        services_->onlineAuth = auth_;
    }
    std::shared_ptr<ImmediateAuth> auth_ = std::make_shared<ImmediateAuth>();
    GlobalServices* services_ = nullptr;
};

TEST_F(OnlineSignInTest, ASuccessfulAnonymousSignInStoresTheUserId) {
    auth_->result.outcome = AuthOutcome::Succeeded;
    auth_->result.user = AuthUser{"abcdefghijklmnopqrstuvwxyz12", "Guest"};
    GameData::GetSharedGamedata().numMagicHat = 5;
    // The start-up sequence runs the check; the sign-in follows on the main thread in the same frame.
    engine_.Tick(kFrame);
    EXPECT_EQ(auth_->signIns, 1);
    EXPECT_EQ(GlobalServices::userID(), std::optional<std::string>("abcdefghijklmnopqrstuvwxyz12"));
    // The lost-progress list is matched against the signed-in player from now on.
    EXPECT_EQ(LostScoreManager::userID(), "abcdefghijklmnopqrstuvwxyz12");
    // This id is static and the fixture does not reset it, so it would carry over into later
    // tests.
    LostScoreManager::ResetUserID();
    bool property = false;
    // Start-up records several events, so the property is searched for instead of being expected
    // last.
    for (const EventRecord& r : analytics_->Records()) {
        property = property || (r.kind == EventKind::UserProperty && r.name == "total_magic_hats");
    }
    EXPECT_TRUE(property);
}

// Walks through three failures in turn: dependencies unavailable, sign-in cancelled, sign-in
// failed. Each has its own message, so text captured in an earlier round cannot satisfy a later
// check.
TEST_F(OnlineSignInTest, AFailedCheckOrSignInLogsAnErrorAndLeavesTheUserIdAbsent) {
    engine::LogCapture log;
    auth_->status = DependencyStatus::UnavailableOther;
    services_->StartOnlineServices();
    // The tick lets the dispatcher run what the callbacks queued; it also runs the start-up
    // sequence, which meets the same unavailable status, so the sign-in count stays zero.
    engine_.Tick(kFrame);
    EXPECT_EQ(auth_->signIns, 0);
    EXPECT_TRUE(log.Contains("Could not resolve all online dependencies"));

    auth_->status = DependencyStatus::Available;
    auth_->result.outcome = AuthOutcome::Cancelled;
    services_->StartOnlineServices();
    engine_.Tick(kFrame);
    EXPECT_TRUE(log.Contains("SignInAnonymouslyAsync was canceled."));
    auth_->result.outcome = AuthOutcome::Failed;
    auth_->result.error = "no network";
    services_->StartOnlineServices();
    engine_.Tick(kFrame);
    EXPECT_TRUE(log.Contains("SignInAnonymouslyAsync encountered an error: no network"));
    EXPECT_FALSE(GlobalServices::userID());
}

// The three inputs of ChooseFirstScene, followed by the scene and tutorial flag it should answer.
struct FirstSceneCase {
    bool tutorialCompleted;
    bool homeExists;
    bool tutorialExists;
    std::string_view scene;
    bool tutorial;
};

TEST_F(GlobalServicesSessionTest, TheFirstSceneIsTheTutorialGameOnlyOnTheFirstLaunch) {
    // The tutorial needs both an uncompleted tutorial and an existing tutorial scene. Otherwise
    // the menu is chosen if it exists, and the game scene if not; the fourth case is uncompleted
    // but has no tutorial scene, so it opens the menu.
    const FirstSceneCase cases[] = {
        {false, true, true, "TutorialScene", true}, {true, true, true, "MainMenuScene", false},
        {true, false, true, "GameScene", false},    {false, true, false, "MainMenuScene", false},
        {false, false, false, "GameScene", false},
    };
    for (const FirstSceneCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tutorialCompleted << c.homeExists << c.tutorialExists);
        const auto first =
            GlobalServices::ChooseFirstScene(c.tutorialCompleted, c.homeExists, c.tutorialExists);
        EXPECT_EQ(first.scene, c.scene);
        EXPECT_EQ(first.tutorial, c.tutorial);
    }
}

TEST_F(GlobalServicesSessionTest, AGameChosenOnTheCommandLineOpensBeforeTheMenuAndTheTutorial) {
    // Empty builders are enough, as only the pending scene's name is checked and no scene is
    // opened. The menu is registered in both rounds, so choosing the game has to win over it.
    engine::SceneManager::Register("MainMenuScene", [] {});
    engine::SceneManager::Register("GameScene", [] {});
    GlobalServices& services = MakeServices();
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        GlobalServices::startInChosenGame = chosen;
        services.LoadFirstScene();
        EXPECT_EQ(engine::SceneManager::pendingSceneName(),
                  std::optional<std::string>(chosen ? "GameScene" : "MainMenuScene"));
        // Drops the pending request, so the next round cannot pass on the name left by this one.
        engine::SceneManager::Reset();
    }
    // A static flag outside the fixture's reset; left true, it would send later tests into the
    // game scene.
    GlobalServices::startInChosenGame = false;
    engine::SceneManager::Unregister("MainMenuScene");
    engine::SceneManager::Unregister("GameScene");
}

TEST_F(GlobalServicesSessionTest, TheStartUpSequenceLoadsTheRecordsAndBecomesTheSharedInstance) {
    GlobalServices& services = MakeServices();
    // Creating the component is not enough to become the shared instance; that happens during the
    // first tick.
    EXPECT_FALSE(GlobalServices::shareInstance);
    engine_.Tick(kFrame);
    EXPECT_EQ(GlobalServices::shareInstance.get(), &services);
    // The saved games were loaded and written straight back.
    EXPECT_TRUE(std::filesystem::exists(temp_.path() / "progress.gd"));
    // Destroying the object must also release the shared instance, so that it does not outlive its
    // services.
    engine::GameObject::Destroy(services.gameObject());
    engine_.Tick(kFrame);
    EXPECT_FALSE(GlobalServices::shareInstance);
}

// A games service that remembers the sign-ins it was asked for.
class CountingGamesService : public GamesService {
  public:
    int signIns = 0;
    void Authenticate(std::function<void(bool)> done) override {
        ++signIns;
        // Set before the callback, so a callback that asks IsAuthenticated already gets true.
        authenticated_ = true;
        done(true);
    }
    [[nodiscard]] bool IsAuthenticated() const override { return authenticated_; }
    [[nodiscard]] std::string LocalPlayerName() const override { return "Local player"; }
    void ReportScore(const std::string&, std::int64_t, std::function<void(bool)> done) override {
        done(true);
    }
    [[nodiscard]] std::vector<LeaderboardEntry> TopScores(const std::string&, int) const override {
        return {};
    }
    [[nodiscard]] bool WriteSavedGame(const std::string&, const std::vector<std::uint8_t>&) override {
        return true;
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadSavedGame(const std::string&) const override {
        return std::nullopt;
    }

  private:
    bool authenticated_ = false;
};

TEST_F(GlobalServicesSessionTest, AFirstLaunchSignsInAndALaterOneOnlyAfterASignInThatWorked) {
    struct Case {
        std::optional<int> stored;
        int signIns;
    };
    // With no stored value or a stored 1 the launch signs in once; a stored 0 keeps it from
    // trying.
    for (const Case c : {Case{std::nullopt, 1}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        // The round before may have stored 1, which would hide the case where the key is absent.
        engine::PlayerPrefs::DeleteKey("LoggedInGPS");
        if (c.stored) engine::PlayerPrefs::SetInt("LoggedInGPS", *c.stored);
        auto games = std::make_shared<CountingGamesService>();
        GlobalServices& services = MakeServices();
        services.gamesService = games;
        engine_.Tick(kFrame);
        EXPECT_EQ(games->signIns, c.signIns);
        if (c.signIns > 0) {
            // The default of -1 tells a missing key from a stored result.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("LoggedInGPS", -1), 1);
        }
        // Removes this round's services, so the next tick starts up only the new object.
        engine::GameObject::Destroy(services.gameObject());
        engine_.Tick(kFrame);
    }
}

}  // namespace
}  // namespace blockhat
