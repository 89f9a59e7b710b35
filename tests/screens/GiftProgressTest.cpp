// The gift progress bar: its looks by percent, the animated fill and the have-gift loop, show, hide and
// reset; and the game controller driving it through the checkpoints of a game.
#include "../core/GameControllerTestFixture.h"

#include "screens/GiftProgress.h"
#include "screens/GiftProgressBuilder.h"

namespace blockhat::test {
namespace {

using Look = GiftProgress::Look;

// The values sit on and beside the limits: 0.2 still counts as disabled, 0.7 is already bright,
// and grey lies strictly between. Values below 0 or above 1 take the look of the nearer end.
TEST(GiftProgressLook, FollowsThePercentWithBothBoundsIncludedWhereTheyBelong) {
    const std::pair<float, Look> cases[] = {
        {-0.1f, Look::Disabled}, {0.0f, Look::Disabled}, {0.2f, Look::Disabled}, {0.21f, Look::Grey},
        {0.69f, Look::Grey},     {0.7f, Look::Bright},   {1.0f, Look::Bright},   {1.5f, Look::Bright}};
    for (const auto& [percent, look] : cases) EXPECT_EQ(GiftProgress::LookFor(percent), look) << percent;
}

// Counts the checkpoint award requests and answers them as refused (no award pop-up in these tests);
// every other request goes to the scene's own services.
class CountingServices : public GameControllerServices {
  public:
    // Shares ownership of the wrapped services, so they stay alive after the controller's own
    // pointer is replaced by this object.
    explicit CountingServices(std::shared_ptr<GameControllerServices> wrapped) : inner(std::move(wrapped)) {}
    std::shared_ptr<GameControllerServices> inner;
    int awards = 0;
    engine::Vec3 lastFrom;

    void AddNumGames(int num) override { inner->AddNumGames(num); }
    void LogPlayOneGame(bool isHex, GameMode mode) override { inner->LogPlayOneGame(isHex, mode); }
    void LogFinishOneGame(bool isHex, GameMode mode) override { inner->LogFinishOneGame(isHex, mode); }
    void PostScoreToLeaderboard(const std::string& id, int score) override {
        inner->PostScoreToLeaderboard(id, score);
    }
    void PostAllScoresOnce() override { inner->PostAllScoresOnce(); }
    bool ShowRateUs() override { return inner->ShowRateUs(); }
    int GetScoresLayer(bool isHex, GameMode mode, int score) override {
        return inner->GetScoresLayer(isHex, mode, score);
    }
    bool ShowCheckpointHatAward(int numHat, engine::Vec3 from, float /*startScale*/) override {
        // Adds up hats and not calls, so one request for two hats would also fail a test that
        // expects 1.
        awards += numHat;
        lastFrom = from;
        // False tells the controller that no pop-up was opened, so it does not wait for one to
        // close.
        return false;
    }
    bool IsRewardVideoLoaded() override { return inner->IsRewardVideoLoaded(); }
    bool ShowContinuePopup(bool useHat) override { return inner->ShowContinuePopup(useHat); }
    bool ShowGameOverPopup(bool bomb, bool win, bool ads) override {
        return inner->ShowGameOverPopup(bomb, win, ads);
    }
    bool ShowPausePopup() override { return inner->ShowPausePopup(); }
};

class GiftProgressTest : public GameSceneTest {
  protected:
    // A bar of its own in an otherwise empty scene.
    GiftProgress& LoneBar() {
        // No game is started here, so the bar changes by the test's own calls and not by a
        // controller.
        StartEmptyScene();
        GiftProgress& bar = BuildGiftProgress({}, 1.0f);
        Frames(1);
        return bar;
    }

    // The scene's bar, and award requests counted.
    GameController& StartCounting(GameMode mode) {
        // Start comes first because it creates the controller whose services are wrapped. Requests
        // made during the start itself are therefore not counted.
        Start(mode);
        counting = std::make_shared<CountingServices>(controller->services);
        controller->services = counting;
        return *controller;
    }
    // Gives null when the object or its component is missing. The object may also exist but be
    // inactive, as in the modes that hide the bar.
    [[nodiscard]] GiftProgress* SceneBar() const {
        engine::GameObject* o = controller->giftProgress.get();
        return o != nullptr ? o->GetComponent<GiftProgress>() : nullptr;
    }
    // One single cell dropped into an empty corner: one point, no line.
    void ScoreOne(int x = 0, int y = 0) {
        // Deals a new tray on each call, so index 0 is a single cell however often the method is
        // used. The target cell must be empty.
        SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
        Drop(0, x, y, 2.0f);
    }

    // Empty until StartCounting has run.
    std::shared_ptr<CountingServices> counting;
};

// Walks one bar through the looks with points out of 1000, so 200 gives 0.2, 450 gives 0.45 and
// 700 gives 0.7. The last argument is false, so each fill is drawn at once and can be read without
// waiting.
TEST_F(GiftProgressTest, EachLookHasItsPictureColourAndGlow) {
    GiftProgress& bar = LoneBar();
    bar.UpdateData(200, 1000, false);
    EXPECT_EQ(bar.look(), Look::Disabled);
    EXPECT_EQ(bar.spGift->sprite, bar.spriteGiftDisable);
    EXPECT_FLOAT_EQ(bar.glow(), 1.0f);
    EXPECT_FALSE(bar.blinking()) << "0.2 is still disabled";
    EXPECT_NEAR(bar.barWidth(), 0.2f * GiftProgress::PROGRESS_FULL, 1e-4f);

    bar.UpdateData(450, 1000, false);
    EXPECT_EQ(bar.look(), Look::Grey);
    EXPECT_EQ(bar.spGift->sprite, bar.spriteGiftEnable);
    // The grey look brightens with the fill: at 0.45 the red part is 0.45 * 0.7 + 0.3 = 0.615.
    EXPECT_NEAR(bar.spGift->color.r, 0.45f * 0.7f + 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(bar.spGift->color.a, 1.0f);
    EXPECT_FALSE(bar.blinking());

    bar.UpdateData(700, 1000, false);
    EXPECT_EQ(bar.look(), Look::Bright);
    EXPECT_EQ(bar.spGift->color, engine::Color::White());
    EXPECT_TRUE(bar.blinking()) << "exactly 0.7 starts the blink loop";
    Seconds(4.0f);
    EXPECT_TRUE(bar.blinking()) << "it repeats";

    // 1500 of 1000 is a fill of 1.5, which the width limits to 1.
    bar.UpdateData(1500, 1000, false);
    EXPECT_FLOAT_EQ(bar.barWidth(), GiftProgress::PROGRESS_FULL) << "never wider than full";
}

// This form takes the total score and the start of the interval and works out the difference
// itself: 1350 - 1000 = 350, a fill of 0.35 and so the grey look.
TEST_F(GiftProgressTest, TheFourValueFormLogsItsInputsAndDrawsTheDelta) {
    GiftProgress& bar = LoneBar();
    bar.UpdateData(1350, 1000, 1000, false);
    EXPECT_TRUE(log.Contains("gift progress: points 1350"));
    EXPECT_TRUE(log.Contains("gift progress: checkpoint start 1000"));
    EXPECT_TRUE(log.Contains("gift progress: checkpoint length 1000"));
    EXPECT_EQ(bar.currentDeltaPoints, 350);
    EXPECT_EQ(bar.currentCheckpoint, 1000);
    EXPECT_EQ(bar.look(), Look::Grey);
}

// The fill runs from 0.8 to 1.0, and the gift may come out when it ends, not when the call is
// made. The checks fall at 0.25 s, 0.75 s and 1.75 s after the call.
TEST_F(GiftProgressTest, AnAnimatedFillToFullBringsOutTheGift) {
    GiftProgress& bar = LoneBar();
    bar.UpdateData(800, 1000, false);
    ASSERT_TRUE(bar.blinking());
    bar.UpdateData(1000, 1000, true);
    Seconds(0.25f);
    EXPECT_GT(bar.barWidth(), 0.8f * GiftProgress::PROGRESS_FULL);
    EXPECT_LT(bar.barWidth(), GiftProgress::PROGRESS_FULL) << "the fill takes 0.5 s";
    EXPECT_FALSE(bar.haveGift());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar.barWidth(), GiftProgress::PROGRESS_FULL);
    EXPECT_TRUE(bar.haveGift());
    // The blink loop that ran at 0.8 has to end, as the have-gift loop now drives the same icon.
    EXPECT_FALSE(bar.blinking());
    EXPECT_TRUE(bar.halo->activeSelf());
    EXPECT_FLOAT_EQ(bar.glow(), 1.5f);
    // The sound belongs to the gift's arrival and must not be repeated with the pulse.
    EXPECT_EQ(std::count(audio.effects.begin(), audio.effects.end(), "Sounds/giftAppeared"), 1);
    Seconds(1.0f);
    EXPECT_TRUE(bar.seqTweenHaveGift.IsActive()) << "the icon keeps pulsing";
    // One tap after a further second of pulsing: it is tied to the arrival too.
    ASSERT_EQ(audio.taps.size(), 1u);
    EXPECT_EQ(audio.taps[0], engine::HapticStrength::Light);
}

// Takes a bar with its gift out through all three calls, since that state has the most to undo: a
// running loop, the halo and a changed icon scale.
TEST_F(GiftProgressTest, ResetHideAndShow) {
    GiftProgress& bar = LoneBar();
    bar.UpdateData(1000, 1000, true);
    Seconds(1.0f);
    ASSERT_TRUE(bar.haveGift());

    bar.Hide();
    // Halo and icon vanish at once, while the container fades and is checked after 0.6 s.
    EXPECT_FALSE(bar.halo->activeSelf());
    EXPECT_FALSE(bar.spGift->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bar.spProgressContainer->color.a, 0.0f);

    bar.Show();
    EXPECT_TRUE(bar.spGift->gameObject().activeSelf());
    EXPECT_FALSE(bar.haveGift()) << "show stops both loops";
    EXPECT_FALSE(bar.halo->activeSelf());
    // The remembered 1000 of 1000 gives a full bar, yet the gift does not come out again, so a
    // full width does not imply haveGift.
    EXPECT_FLOAT_EQ(bar.barWidth(), GiftProgress::PROGRESS_FULL) << "redrawn from the remembered values";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bar.spProgressContainer->color.a, 1.0f);
    EXPECT_FLOAT_EQ(bar.spGift->color.a, 1.0f);

    bar.Reset();
    EXPECT_EQ(bar.currentDeltaPoints, 0);
    EXPECT_EQ(bar.look(), Look::Disabled);
    EXPECT_EQ(bar.spGift->sprite, bar.spriteGiftDisable);
    EXPECT_FLOAT_EQ(bar.barWidth(), 0.0f);
    EXPECT_FALSE(bar.blinking());
    // The pulse changes the icon's scale, so stopping it midway would leave the icon at a wrong
    // size unless Reset puts the scale back.
    EXPECT_EQ(bar.spGift->transform().localScale, bar.startScaleGift);
}

// Follows one crossing through the controller: the score passes 1000, one hat is requested, the
// start moves to 1000 and the bar is redrawn with 1020 - 1000 = 20 points.
TEST_F(GiftProgressTest, CrossingACheckpointAwardsOneHatAndRestartsTheBarInTheNewInterval) {
    StartCounting(GameMode::Classic);
    GiftProgress* bar = SceneBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    // A single cell that completes a row and a column is worth 51: 969 lands at 1020.
    controller->pointsScored_ = 969;
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // Row 0 and column 0 lack just their shared corner, so one cell closes both. The cell at (5,
    // 5) lies outside them and stays on the board.
    std::vector<CellIndex> cross{{5, 5}};
    for (int i = 1; i < 10; ++i) {
        cross.emplace_back(i, 0);
        cross.emplace_back(0, i);
    }
    SetBoard(cross);
    // Long enough for the bar's fill and the award request that follows the crossing.
    Drop(0, 0, 0, 2.5f);
    ASSERT_EQ(controller->pointsScored(), 1020);
    EXPECT_EQ(counting->awards, 1);
    EXPECT_EQ(controller->checkPointStart, 1000);
    EXPECT_EQ(controller->checkPointToComplete, 1000);
    EXPECT_EQ(bar->currentDeltaPoints, 20) << "redrawn at once for the new interval";
    EXPECT_NEAR(bar->barWidth(), 0.02f * GiftProgress::PROGRESS_FULL, 1e-4f);
    EXPECT_FALSE(bar->haveGift());
    EXPECT_EQ(counting->lastFrom, bar->spGift->transform().position()) << "the hat flies from the gift";
    EXPECT_EQ(GameController::gameState, GameState::Playing) << "a refused award lets play go on";
}

// One placement moves the start by one interval at most. At 2010 points it goes from 0 to 1000,
// and the next placement, at 2011, takes it to 2000 and leaves 11 points on the bar.
TEST_F(GiftProgressTest, AScoreTwoCheckpointsAheadAwardsOneNowAndTheNextOnTheNextPlacement) {
    StartCounting(GameMode::Classic);
    controller->pointsScored_ = 2009;  // as after a jump from 990
    ScoreOne();
    EXPECT_EQ(counting->awards, 1);
    EXPECT_EQ(controller->checkPointStart, 1000);
    // A different cell, because the first drop still occupies (0, 0).
    ScoreOne(5, 5);
    EXPECT_EQ(counting->awards, 2);
    EXPECT_EQ(controller->checkPointStart, 2000);
    EXPECT_EQ(SceneBar()->currentDeltaPoints, 11);
}

// The start is rounded before the bar is drawn: 2350 - 2000 = 350. Drawn from the saved start of
// 0, the bar would be full.
TEST_F(GiftProgressTest, AResumedGameWithStartZeroDrawsFromTheRoundedCheckpoint) {
    auto saved = std::make_shared<GameProgress1010>();
    saved->matrix = TileMatrix(10, 10);
    saved->blockList = std::vector<std::optional<BlockData>>{PieceFromRows({"#"})};
    saved->pointsScored = 2350;
    saved->checkPointStart = 0;
    saved->checkPointToComplete = 1000;
    ProgressData::GetSharedProgressData().SaveGameProgress1010(saved, persistence::GameMode::Classic);
    Start(GameMode::Classic);
    ASSERT_TRUE(controller->resumedGame());
    EXPECT_EQ(controller->checkPointStart, 2000);
    EXPECT_EQ(SceneBar()->currentDeltaPoints, 350);
    EXPECT_EQ(SceneBar()->currentCheckpoint, 1000);

    controller->RestartGame();
    EXPECT_EQ(SceneBar()->currentDeltaPoints, 0) << "a restart empties the bar";
    EXPECT_EQ(SceneBar()->look(), Look::Disabled);
}

// Awards depend on the score and not on a visible bar. The object exists but is inactive, so the
// hat needs another place to fly from.
TEST_F(GiftProgressTest, TimeModeHidesTheBarButStillAwardsEveryThousand) {
    StartCounting(GameMode::TimeMode);
    ASSERT_NE(controller->giftProgress.get(), nullptr);
    EXPECT_FALSE(controller->giftProgress->activeSelf());
    // Play begins after the timed start; one ice cell stays so that the game goes on.
    WaitForTimedStart();
    SetBoard({});
    AddIce({CellIndex(9, 9)});
    // The single cell brings the score to exactly 1000, so reaching the checkpoint is enough and
    // it need not be passed.
    controller->pointsScored_ = 999;
    ScoreOne();
    EXPECT_EQ(counting->awards, 1);
    EXPECT_EQ(counting->lastFrom, controller->magicHat->transform().position())
        << "without a bar the hat flies from the magic hat";
}

// The same step from 999 to 1000 that earns a hat in time mode must request none here.
TEST_F(GiftProgressTest, DoubleCrossHasNeitherBarNorAward) {
    StartCounting(GameMode::DoubleCross);
    EXPECT_FALSE(controller->giftProgress->activeSelf());
    controller->pointsScored_ = 999;
    ScoreOne();
    EXPECT_EQ(counting->awards, 0);
}

}  // namespace
}  // namespace blockhat::test
