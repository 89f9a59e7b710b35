// Running out of moves in a headless game scene: the continue question in its free, hat and video
// forms, declining, the game-over panel and its restart, and quitting at the question.
#include "../core/GameControllerTestFixture.h"

#include <fmt/format.h>

#include "engine/SceneManager.h"
#include "rewards/DailyModeScreens.h"
#include "rewards/LostScoreManager.h"
#include "rewards/RankingScreens.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPopupConfirmContinue.h"
#include "services/AdsManager.h"

namespace blockhat::test {
namespace {

// Plays a game to the point where no piece fits, then follows the pop-up as it offers a continue
// by free use, hat or video, or ends the game. The board is a checkerboard filled where x + y is
// even, so no two holes share a side and only a one-cell piece can fit. The question and the
// game-over panel belong to one pop-up, reached through CanvasGameOver::instance. Hats, the free
// use and the video must be set before the moves run out, because the offer is chosen then. Video
// results come from a scripted provider behind an AdsManager.
std::vector<CellIndex> Checkerboard(int size = 10) {
    std::vector<CellIndex> cells;
    // For size 10 this fills 50 cells: (0, 0) is filled and (1, 0) is a hole.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if ((x + y) % 2 == 0) cells.emplace_back(x, y);
    return cells;
}

// Videos under the test's control: shown ones wait until the test closes them; a failing one reports
// the failure at once, as a provider does.
class ScriptedVideos : public RewardedVideoProvider {
  public:
    // What IsRewardedVideoAvailable answers. A test sets it before the moves run out; a failed
    // show clears it.
    bool available = false;
    bool showFails = false;
    // The placements asked for, in order. A failing show is recorded too, since the push comes
    // before the check of showFails.
    std::vector<std::string> shown;

    [[nodiscard]] std::string AdvertiserId() const override { return "test"; }
    [[nodiscard]] std::string SdkVersion() const override { return "test"; }
    void Init(const InitSettings& /*settings*/) override {}
    void ValidateIntegration() override {}
    void SetEventsListener(RewardedVideoEvents* l) override { listener = l; }
    int AddImpressionListener(ImpressionListener /*listener*/) override { return 1; }
    void RemoveImpressionListener(int /*id*/) override {}
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo(const std::string& placement) override {
        shown.push_back(placement);
        if (!showFails) return;
        // Cleared before the callback, so a listener that asks for availability from inside
        // OnAdShowFailed already gets no.
        available = false;
        listener->OnAdShowFailed(509, "no fill");
    }
    void OnApplicationPause(bool /*paused*/) override {}

    // Ends a shown video by hand. The reward is reported before the close, and Close(false) sends
    // the close alone, which stands for a video ended without its reward. A listener must have
    // been set before.
    void Close(bool rewarded) {
        if (rewarded) listener->OnAdRewarded({"continue", 1});
        listener->OnAdClosed();
    }

    // Not owned; null until SetEventsListener is called.
    RewardedVideoEvents* listener = nullptr;
};

// Adds an AdsManager to the game scene. The provider is shared between the manager and the
// fixture, so a test can still steer it after handing it over.
class GameOverContinueTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        videos = std::make_shared<ScriptedVideos>();
        // The second argument runs each step it is given at once instead of queueing it, so video
        // events take effect inside the call that reports them.
        ads = std::make_unique<AdsManager>(videos, [](std::function<void()> step) { step(); });
        ads->Start();
    }
    void TearDown() override {
        // The scene goes first, so the AdsManager outlives everything in it.
        GameSceneTest::TearDown();
        ads.reset();
    }

    // Two-cell pieces on a checkerboard: nothing fits. Lets the board fade and the pop-up slide in.
    void RunOutOfMoves() {
        // The three-cell piece sits in slot 1 as the largest of the tray; tests look at Piece(1)
        // to see that a continue turned it into one cell.
        SetTray({PieceFromRows({"##"}), PieceFromRows({"###"}), PieceFromRows({"##"})});
        // The size follows the board of the current mode: a pattern of 10 would reach outside the
        // 7 wide board of double cross.
        SetBoard(Checkerboard(Board::matrixWidth));
        // The board was set directly and no piece was dropped, so the check is called by hand.
        controller->CheckGameOver();
        Seconds(2.0f);
    }

    // Scores 1 (a single cell into a hole of the checkerboard), after which nothing fits.
    void ScoreOneThenRunOut() {
        SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"##"})});
        SetBoard(Checkerboard());
        // (1, 0) has an odd sum and is therefore a hole. This is a real move, so the game finds by
        // itself that the two pairs left do not fit, and CheckGameOver is not called here.
        Drop(0, 1, 0, 0.5f);
        Seconds(2.0f);
    }

    // Presses a button of the continue question and says yes to the "are you sure?" it opens.
    static void PressAndConfirm(const engine::Ref<engine::ui::Button>& button) {
        button->SimulateClick();
        // Read without stepping time, because the question opens inside the click. When it is
        // missing, the assertion ends only this helper and the test goes on.
        CanvasPopupConfirm* question = CanvasPopupConfirm::instance.get();
        ASSERT_NE(question, nullptr) << "the question asks first";
        question->buttonYes->SimulateClick();
    }

    // Gives null both when no pop-up is open and when the open one is of another type, as
    // dynamic_cast passes a null pointer through.
    [[nodiscard]] static CanvasGameOverContinue* Popup() {
        return dynamic_cast<CanvasGameOverContinue*>(CanvasGameOver::instance.get());
    }
    // Looks at the button's own switch, not its parents', so a button in a hidden panel can still
    // count as shown. A missing button counts as not shown.
    [[nodiscard]] static bool Shown(const engine::Ref<engine::ui::Button>& b) {
        return b && b->gameObject().activeSelf();
    }
    // The saved classic game, or null while its slot is empty.
    [[nodiscard]] static std::shared_ptr<GameProgress1010> Slot() {
        return ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic);
    }

    std::shared_ptr<ScriptedVideos> videos;
    std::unique_ptr<AdsManager> ads;
};

TEST_F(GameOverContinueTest, TheFreeContinueComesFirstThenAHatThenTheQuestionIsAskedAgain) {
    // Two hats are in stock from the start, which shows that the free use is offered ahead of them
    // and costs none: the count stays 2, then drops to 1 on the second continue.
    GameData::GetSharedGamedata().numMagicHat = 2;
    Start(GameMode::Classic);
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->canContinue);
    EXPECT_TRUE(Shown(popup->buttonFreeContinue));
    EXPECT_FALSE(Shown(popup->buttonHat));
    EXPECT_FALSE(Shown(popup->buttonVideo));
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_EQ(Slot(), nullptr) << "the slot is emptied before the question";

    popup->buttonFreeContinue->SimulateClick();
    Seconds(2.0f);  // slide out, then the 1 s flight onto the hat
    EXPECT_EQ(CanvasGameOver::instance.get(), nullptr);
    EXPECT_TRUE(controller->didFreeContinue);
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 2);
    EXPECT_EQ(Piece(1).GetPointScrored(), 1) << "the largest piece became one cell";
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_NE(Slot(), nullptr) << "the continue saved the game again";

    // The one-cell piece from the first continue would fit a hole, so both tray and board are set
    // afresh. This time the free use is spent and the hat takes its place.
    RunOutOfMoves();
    popup = Popup();
    ASSERT_NE(popup, nullptr) << "running out again asks again";
    EXPECT_FALSE(Shown(popup->buttonFreeContinue));
    EXPECT_TRUE(Shown(popup->buttonHat));
    EXPECT_FALSE(Shown(popup->buttonVideo));
    popup->buttonHat->SimulateClick();
    Seconds(2.0f);
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 1);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(GameOverContinueTest, WithNoHatNoFreeUseAndNoVideoTheGameEndsOnTheGameOverPanel) {
    GameData::GetSharedGamedata().numMagicHat = 0;
    Start(GameMode::Classic);
    // With the free use marked as spent, no hats and the provider's video left unavailable, each
    // way to continue is closed. The pop-up still opens, but on its game-over side.
    controller->didFreeContinue = true;
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->canContinue);
    EXPECT_FALSE(popup->panelContinue->activeSelf());
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_TRUE(log.Contains("game over: score 0"));
}

TEST_F(GameOverContinueTest, ANewBestThatClimbsARankingStepOpensTheNoticeThenTheMedalLadder) {
    struct Case {
        int bestBefore;
        int score;  // given back at the start, as a lost score is
        bool notice;
    };
    // Both scores beat the old best, but only going from 1000 to 1300 enters a new ranking step;
    // 1250 and 1300 lie in the same one. A new best alone must not open the notice.
    for (const Case c : {Case{1000, 1300, true}, Case{1250, 1300, false}}) {
        SCOPED_TRACE(fmt::format("best {} then {}", c.bestBefore, c.score));
        RewardLayoutsForTest layouts;
        GameData::GetSharedGamedata().numMagicHat = 0;
        GameData::GetSharedGamedata().SetBestScore1010(c.bestBefore, persistence::GameMode::Classic);
        // The doubled braces are fmt's escape for single ones. The entry carries this player's own
        // user id, so the start of the game hands the score back and 1300 is reached without
        // playing.
        FirebaseRemoteConfig::lostScoreList =
            fmt::format(R"({{"users":[{{"user_id":"{}","game_mode":1,"is_hex":0,"start_score":{}}}]}})",
                        LostScoreManager::userID(), c.score);
        // Cleared on each pass so that nothing kept under this key carries over from one case to
        // the next.
        engine::PlayerPrefs::DeleteKey("square_1");
        Start(GameMode::Classic);
        ASSERT_EQ(controller->pointsScored(), c.score);
        // The confirm pop-up may or may not be open after the score is given back; if it is, it is
        // answered so that it does not stay over the game.
        if (CanvasPopupConfirm* restored = CanvasPopupConfirm::instance.get())
            restored->buttonYes->SimulateClick();
        Seconds(1.0f);
        controller->didFreeContinue = true;
        RunOutOfMoves();
        // The notice comes with a delay of its own after the game ends, so this time is added to
        // the wait inside RunOutOfMoves.
        Seconds(GameController::kRankingNoticeDelay);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_EQ(static_cast<bool>(CanvasShowNoti::instance), c.notice);
        if (!c.notice) continue;
        EXPECT_EQ(CanvasShowNoti::instance->txtDescription->text, "You are in top 50%");
        CanvasShowNoti::instance->buttonOk->SimulateClick();
        Seconds(1.5f);
        EXPECT_FALSE(CanvasShowNoti::instance);
        ASSERT_TRUE(CanvasYourRanking::instance) << "the notice leads to the ladder";
        // The index counts from zero, so 2 is the third step.
        EXPECT_EQ(CanvasYourRanking::instance->mainIndex, 2) << "1300 lies in the third step";
        CanvasYourRanking::instance->buttonOk->SimulateClick();
        Seconds(1.5f);
        EXPECT_FALSE(CanvasYourRanking::instance);
        EXPECT_NE(Popup(), nullptr) << "the game-over panel is still there to answer";
    }
}

TEST_F(GameOverContinueTest, WithNoHatAndAVideoOnlyTheVideoContinuesAndTheHatCountStaysZero) {
    GameData::GetSharedGamedata().numMagicHat = 0;
    videos->available = true;
    Start(GameMode::Classic);
    // With the free use spent and no hats, the video is the one offer left, and the three button
    // checks below can tell it apart.
    controller->didFreeContinue = true;
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->canContinue);
    EXPECT_TRUE(Shown(popup->buttonVideo));
    EXPECT_FALSE(Shown(popup->buttonHat));
    EXPECT_FALSE(Shown(popup->buttonFreeContinue));
    PressAndConfirm(popup->buttonVideo);
    ASSERT_EQ(videos->shown, std::vector<std::string>{"continue_video"});
    // The blocking panel lies over the question while the video is open, so no second answer can
    // be given meanwhile.
    EXPECT_TRUE(popup->panelDisable->activeSelf());
    videos->Close(true);
    Seconds(3.0f);
    EXPECT_EQ(CanvasGameOver::instance.get(), nullptr);
    EXPECT_TRUE(controller->didWatchAd);
    // A hat charged by mistake would show here as -1.
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 0);
    EXPECT_EQ(Piece(1).GetPointScrored(), 1);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(GameOverContinueTest, AVideoClosedWithoutARewardEndsTheGameAndStoresTheBest) {
    GameData& data = GameData::GetSharedGamedata();
    data.numMagicHat = 0;
    data.bestScored = 0;
    videos->available = true;
    Start(GameMode::Classic);
    controller->didFreeContinue = true;
    // One point is scored first, because a score of 0 could not show that the best was stored.
    ScoreOneThenRunOut();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    PressAndConfirm(popup->buttonVideo);
    videos->Close(false);
    // 0.3 s falls inside the 0.5 s wait, so the panel is still at its starting place; one more
    // second covers the rest of the wait and the slide to 0.
    Seconds(0.3f);
    EXPECT_NEAR(popup->panelGameOver->transform().localPosition.x, -CanvasGameOverContinue::kPanelShift,
                1e-3f)
        << "the panel waits 0.5 s after the video";
    Seconds(1.0f);
    EXPECT_EQ(Popup(), popup) << "no second pop-up opens";
    EXPECT_NEAR(popup->panelGameOver->transform().localPosition.x, 0.0f, 1e-3f);
    EXPECT_EQ(data.bestScored, 1);
}

TEST_F(GameOverContinueTest, AVideoThatCannotBeShownLeavesOnlyNoThanksUsable) {
    GameData::GetSharedGamedata().numMagicHat = 0;
    videos->available = true;
    // The video still counts as available until it is asked for, so the button is offered and the
    // failure comes only after yes.
    videos->showFails = true;
    Start(GameMode::Classic);
    controller->didFreeContinue = true;
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    PressAndConfirm(popup->buttonVideo);
    // The provider has already reported the failure inside the click, yet the pop-up goes on
    // waiting for a while; only after the time stepped below does it give up and grey the button.
    EXPECT_TRUE(popup->waitingForVideo());
    Seconds(1.5f);
    EXPECT_FALSE(popup->waitingForVideo());
    EXPECT_FALSE(popup->panelDisable->activeSelf()) << "the question is not left blocked";
    EXPECT_TRUE(popup->buttonVideo->greyLook());
    EXPECT_TRUE(log.Contains("the continue video could not be shown"));
    // Declining must still work after the failure, or the player would be stuck at the question.
    PressAndConfirm(popup->buttonNo);
    Seconds(1.0f);
    EXPECT_NEAR(popup->panelGameOver->transform().localPosition.x, 0.0f, 1e-3f);
}

TEST_F(GameOverContinueTest, NoThanksEndsTheGameAndRestartGivesAnEmptyBoardAndScoreZero) {
    GameData& data = GameData::GetSharedGamedata();
    data.bestScored = 0;
    Start(GameMode::Classic);
    ScoreOneThenRunOut();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textFinalPoints->text, "1");
    PressAndConfirm(popup->buttonNo);
    Seconds(1.0f);
    EXPECT_NEAR(popup->panelGameOver->transform().localPosition.x, 0.0f, 1e-3f);
    // Both panels move the same way: the game-over panel comes in from -kPanelShift to 0 while the
    // question leaves from 0 to +kPanelShift.
    EXPECT_NEAR(popup->panelContinue->transform().localPosition.x, CanvasGameOverContinue::kPanelShift,
                1e-3f);
    EXPECT_EQ(data.bestScored, 1) << "the game over stored the best";
    EXPECT_EQ(popup->textBest->text, "1") << "and the panel shows it";
    EXPECT_EQ(Slot(), nullptr);

    popup->buttonRestart->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(CanvasGameOver::instance.get(), nullptr);
    EXPECT_EQ(controller->pointsScored(), 0);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(tray->listBlocks.size(), 3u);
    // The free use belongs to one game, so a restart gives it back.
    EXPECT_FALSE(controller->didFreeContinue);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(GameOverContinueTest, QuittingAtTheQuestionLosesTheGame) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 2, 2, 1.0f);
    // An ordinary move has saved the game. Without this check the test would also pass if nothing
    // had ever been saved.
    ASSERT_NE(Slot(), nullptr);
    RunOutOfMoves();
    ASSERT_NE(Popup(), nullptr);
    // The game is killed with the question still unanswered. The slot was emptied before the
    // question opened, so the next start finds nothing to resume.
    Kill();
    Start(GameMode::Classic);
    EXPECT_FALSE(controller->resumedGame());
    EXPECT_EQ(controller->pointsScored(), 0);
}

TEST_F(GameOverContinueTest, WithZeroHatsTheFreeContinueIsStillOfferedAndCostsNothing) {
    // The free use does not depend on the hat count: canContinue is true with no hats, and the
    // count must stay 0 rather than go to -1.
    GameData::GetSharedGamedata().numMagicHat = 0;
    Start(GameMode::Classic);
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->canContinue);
    EXPECT_TRUE(Shown(popup->buttonFreeContinue));
    popup->buttonFreeContinue->SimulateClick();
    Seconds(2.0f);
    EXPECT_TRUE(controller->didFreeContinue);
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 0);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(GameOverContinueTest, InDoubleCrossRunningOutEndsAtOnceAndModeSelectionIsGreyed) {
    // The free use is left unspent here, so only the mode can be the reason that no question is
    // asked.
    Start(GameMode::DoubleCross);
    ASSERT_EQ(Board::matrixWidth, 7);
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->canContinue) << "no continue question in double cross";
    EXPECT_FALSE(log.Contains("continue_ask"));
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    ASSERT_TRUE(popup->buttonSelectMode);
    EXPECT_TRUE(popup->buttonSelectMode->greyLook());
    EXPECT_FALSE(popup->buttonSelectMode->interactable());
    // Calls the handler directly, past the disabled button, to show that it refuses by itself and
    // requests no scene.
    popup->ShowSelectModes();
    EXPECT_FALSE(engine::SceneManager::pendingSceneName()) << "the greyed button leads nowhere";
}

TEST_F(GameOverContinueTest, TheCloseButtonOfTheNoThanksQuestionLeavesTheContinueQuestionAsItWas) {
    Start(GameMode::Classic);
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->buttonNo->SimulateClick();
    // The cast reaches the type and the toggle, which the shared instance of the base class does
    // not offer.
    auto* question = dynamic_cast<CanvasPopupConfirmContinue*>(CanvasPopupConfirm::instance.get());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->popupType, CanvasPopupConfirmContinue::PopupUpToggleType::NoThanks);
    EXPECT_FALSE(question->pauseGame) << "the question does not pause on its own";
    EXPECT_FALSE(question->toggleNotShowAgain->isOn());
    EXPECT_FALSE(popup->panelContinue->activeSelf()) << "the question stands alone over the dimming";
    popup->buttonNo->SimulateClick();  // a second press keeps the one question
    EXPECT_EQ(CanvasPopupConfirm::instance.get(), question);

    // No on this question takes back the decline: the continue panel returns to its place, the
    // state stays Pause and no game over is logged.
    question->buttonNo->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(CanvasPopupConfirm::instance.get(), nullptr);
    EXPECT_EQ(Popup(), popup);
    EXPECT_TRUE(popup->panelContinue->activeSelf());
    EXPECT_NEAR(popup->panelContinue->transform().localPosition.x, 0.0f, 1e-3f);
    EXPECT_FALSE(popup->panelDisable->activeSelf());
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_FALSE(log.Contains("game over: score"));
    EXPECT_TRUE(
        CanvasPopupConfirmContinue::CheckCanShow(CanvasPopupConfirmContinue::PopupUpToggleType::NoThanks))
        << "closed without the toggle: asked again next time";

    // The free offer is still open after the detour, so the game can go on as if the question had
    // not been asked.
    popup->buttonFreeContinue->SimulateClick();
    Seconds(2.0f);
    EXPECT_EQ(GameController::gameState, GameState::Playing) << "the question still works";
}

TEST_F(GameOverContinueTest, AfterDoNotShowAgainDecliningEndsTheGameAtOnce) {
    Start(GameMode::Classic);
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->buttonNo->SimulateClick();
    auto* question = dynamic_cast<CanvasPopupConfirmContinue*>(CanvasPopupConfirm::instance.get());
    ASSERT_NE(question, nullptr);
    // The toggle is switched on before yes, so the closing answer finds it set and the choice is
    // stored as 1.
    question->toggleNotShowAgain->SimulateClick();
    ASSERT_TRUE(question->toggleNotShowAgain->isOn());
    question->buttonYes->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("not_show_popup_confirm_no_thanks"), 1);
    EXPECT_NEAR(popup->panelGameOver->transform().localPosition.x, 0.0f, 1e-3f);

    popup->buttonRestart->SimulateClick();
    Seconds(1.0f);
    // The restart gave the free use back, so it is spent by hand, and one hat keeps a way to
    // continue. Otherwise the game would end with no question to decline.
    controller->didFreeContinue = true;
    GameData::GetSharedGamedata().numMagicHat = 1;
    RunOutOfMoves();
    popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->canContinue);
    popup->buttonNo->SimulateClick();
    EXPECT_EQ(CanvasPopupConfirm::instance.get(), nullptr) << "no question any more";
    // Read before any time passes: with the confirmation switched off, the click itself ends the
    // game, and only the slide of the panel takes time.
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    Seconds(1.0f);
    EXPECT_NEAR(popup->panelGameOver->transform().localPosition.x, 0.0f, 1e-3f);
}

TEST_F(GameOverContinueTest, TheVideoQuestionComesBeforeTheVideoAndItsCloseShowsNone) {
    GameData::GetSharedGamedata().numMagicHat = 0;
    videos->available = true;
    Start(GameMode::Classic);
    controller->didFreeContinue = true;
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->buttonVideo->SimulateClick();
    auto* question = dynamic_cast<CanvasPopupConfirmContinue*>(CanvasPopupConfirm::instance.get());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->popupType, CanvasPopupConfirmContinue::PopupUpToggleType::WatchVideos);
    // The first click opens the question and nothing more; the provider is not asked until yes.
    EXPECT_TRUE(videos->shown.empty());
    question->buttonNo->SimulateClick();
    Seconds(1.0f);
    // Time has been stepped after the close, so a video started late would be caught as well.
    EXPECT_TRUE(videos->shown.empty());
    EXPECT_FALSE(popup->panelDisable->activeSelf());
    EXPECT_FALSE(log.Contains("continue_by_video"));

    popup->buttonVideo->SimulateClick();
    question = dynamic_cast<CanvasPopupConfirmContinue*>(CanvasPopupConfirm::instance.get());
    ASSERT_NE(question, nullptr);
    question->toggleNotShowAgain->SimulateClick();
    question->buttonYes->SimulateClick();
    // The request reaches the provider inside the click on yes, before the question has finished
    // closing.
    EXPECT_EQ(videos->shown, std::vector<std::string>{"continue_video"});
    Seconds(1.0f);
    EXPECT_FALSE(
        CanvasPopupConfirmContinue::CheckCanShow(CanvasPopupConfirmContinue::PopupUpToggleType::WatchVideos));
    // Switching off the video question must not silence the one asked on declining.
    EXPECT_TRUE(
        CanvasPopupConfirmContinue::CheckCanShow(CanvasPopupConfirmContinue::PopupUpToggleType::NoThanks))
        << "each question has its own key";
}

TEST_F(GameOverContinueTest, EachQuestionTypeHasItsOwnStoredKey) {
    using Type = CanvasPopupConfirmContinue::PopupUpToggleType;
    // Stored choices are found by these exact strings, so renaming a key would bring back a
    // question that the player had switched off.
    const std::pair<Type, const char*> cases[] = {{Type::NoThanks, "not_show_popup_confirm_no_thanks"},
                                                  {Type::WatchVideos, "not_show_popup_confirm_video"},
                                                  {Type::Claimx2, "not_show_popup_confirm_x2"}};
    for (const auto& [type, key] : cases) {
        EXPECT_EQ(CanvasPopupConfirmContinue::KeyOf(type), key);
        // The keys of the earlier types are already set to 1 at this point, so two types sharing a
        // key would fail here.
        EXPECT_TRUE(CanvasPopupConfirmContinue::CheckCanShow(type));
        engine::PlayerPrefs::SetInt(key, 1);
        EXPECT_FALSE(CanvasPopupConfirmContinue::CheckCanShow(type)) << key;
    }
}

}  // namespace
}  // namespace blockhat::test

namespace blockhat::test {
namespace {

// A daily game whose continue video closes without its reward ends under the daily result screen
// alone: the continue question goes instead of turning into the game-over panel under it.
TEST_F(GameOverContinueTest, ADailyGameEndedByAnUnrewardedVideoOpensOnlyTheDailyResult) {
    const RewardLayoutsForTest layouts;
    GameData::GetSharedGamedata().numMagicHat = 0;
    videos->available = true;
    Start(GameMode::DailyMode);
    // Play has to be under way before the board is set up; the daily mode begins with a timed
    // start.
    WaitForTimedStart();
    controller->didFreeContinue = true;
    SetTray({PieceFromRows({"##"}), PieceFromRows({"###"}), PieceFromRows({"##"})});
    SetBoard(Checkerboard());
    // (1, 0) is a hole of the checkerboard. The ice must go in between SetBoard and the check,
    // which is why the steps of RunOutOfMoves are written out here.
    AddIce({CellIndex(1, 0)});
    controller->CheckGameOver();
    Seconds(2.0f);
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    PressAndConfirm(popup->buttonVideo);
    videos->Close(false);
    // Long enough for the 0.5 s wait after a video and for the daily result to open, so a
    // game-over panel that came up late would be noticed.
    Seconds(1.5f);
    EXPECT_EQ(Popup(), nullptr) << "no game-over panel under the daily result";
    ASSERT_TRUE(CanvasGameOverDailyMode::instance);
    EXPECT_EQ(CanvasGameOverDailyMode::instance->textMessage->text, "NO MORE MOVES!");
}

}  // namespace
}  // namespace blockhat::test
