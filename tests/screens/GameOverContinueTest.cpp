// Running out of moves in a headless game scene: the continue question in its free, hat and video
// forms, declining, the game-over panel and its restart, and quitting at the question.
#include "../core/GameControllerTestFixture.h"

#include "screens/CanvasGameOverContinue.h"
#include "services/AdsManager.h"

namespace blockhat::test {
namespace {

std::vector<CellIndex> Checkerboard() {
    std::vector<CellIndex> cells;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if ((x + y) % 2 == 0) cells.emplace_back(x, y);
    return cells;
}

// Videos under the test's control: shown ones wait until the test closes them; a failing one reports
// the failure at once, as a provider does.
class ScriptedVideos : public RewardedVideoProvider {
  public:
    bool available = false;
    bool showFails = false;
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
        available = false;
        listener->OnAdShowFailed(509, "no fill");
    }
    void OnApplicationPause(bool /*paused*/) override {}

    void Close(bool rewarded) {
        if (rewarded) listener->OnAdRewarded({"continue", 1});
        listener->OnAdClosed();
    }

    RewardedVideoEvents* listener = nullptr;
};

class GameOverContinueTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        videos = std::make_shared<ScriptedVideos>();
        ads = std::make_unique<AdsManager>(videos, [](std::function<void()> step) { step(); });
        ads->Start();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        ads.reset();
    }

    // Two-cell pieces on a checkerboard: nothing fits. Lets the board fade and the pop-up slide in.
    void RunOutOfMoves() {
        SetTray({PieceFromRows({"##"}), PieceFromRows({"###"}), PieceFromRows({"##"})});
        SetBoard(Checkerboard());
        controller->CheckGameOver();
        Seconds(2.0f);
    }

    // Scores 1 (a single cell into a hole of the checkerboard), after which nothing fits.
    void ScoreOneThenRunOut() {
        SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"##"})});
        SetBoard(Checkerboard());
        Drop(0, 1, 0, 0.5f);
        Seconds(2.0f);
    }

    [[nodiscard]] static CanvasGameOverContinue* Popup() {
        return dynamic_cast<CanvasGameOverContinue*>(CanvasGameOver::instance.get());
    }
    [[nodiscard]] static bool Shown(const engine::Ref<engine::ui::Button>& b) {
        return b && b->gameObject().activeSelf();
    }
    [[nodiscard]] static std::shared_ptr<GameProgress1010> Slot() {
        return ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic);
    }

    std::shared_ptr<ScriptedVideos> videos;
    std::unique_ptr<AdsManager> ads;
};

TEST_F(GameOverContinueTest, TheFreeContinueComesFirstThenAHatThenTheQuestionIsAskedAgain) {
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
    controller->didFreeContinue = true;
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->canContinue);
    EXPECT_FALSE(popup->panelContinue->activeSelf());
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_TRUE(log.Contains("game over: score 0"));
}

TEST_F(GameOverContinueTest, WithNoHatAndAVideoOnlyTheVideoContinuesAndTheHatCountStaysZero) {
    GameData::GetSharedGamedata().numMagicHat = 0;
    videos->available = true;
    Start(GameMode::Classic);
    controller->didFreeContinue = true;
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->canContinue);
    EXPECT_TRUE(Shown(popup->buttonVideo));
    EXPECT_FALSE(Shown(popup->buttonHat));
    EXPECT_FALSE(Shown(popup->buttonFreeContinue));
    popup->buttonVideo->SimulateClick();
    ASSERT_EQ(videos->shown, std::vector<std::string>{"continue_video"});
    EXPECT_TRUE(popup->panelDisable->activeSelf());
    videos->Close(true);
    Seconds(3.0f);
    EXPECT_EQ(CanvasGameOver::instance.get(), nullptr);
    EXPECT_TRUE(controller->didWatchAd);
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
    ScoreOneThenRunOut();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->buttonVideo->SimulateClick();
    videos->Close(false);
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
    videos->showFails = true;
    Start(GameMode::Classic);
    controller->didFreeContinue = true;
    RunOutOfMoves();
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->buttonVideo->SimulateClick();
    EXPECT_TRUE(popup->waitingForVideo());
    Seconds(1.5f);
    EXPECT_FALSE(popup->waitingForVideo());
    EXPECT_FALSE(popup->panelDisable->activeSelf()) << "the question is not left blocked";
    EXPECT_TRUE(popup->buttonVideo->greyLook());
    EXPECT_TRUE(log.Contains("the continue video could not be shown"));
    popup->buttonNo->SimulateClick();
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
    popup->buttonNo->SimulateClick();
    Seconds(1.0f);
    EXPECT_NEAR(popup->panelGameOver->transform().localPosition.x, 0.0f, 1e-3f);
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
    EXPECT_FALSE(controller->didFreeContinue);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(GameOverContinueTest, QuittingAtTheQuestionLosesTheGame) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 2, 2, 1.0f);
    ASSERT_NE(Slot(), nullptr);
    RunOutOfMoves();
    ASSERT_NE(Popup(), nullptr);
    Kill();
    Start(GameMode::Classic);
    EXPECT_FALSE(controller->resumedGame());
    EXPECT_EQ(controller->pointsScored(), 0);
}

}  // namespace
}  // namespace blockhat::test
