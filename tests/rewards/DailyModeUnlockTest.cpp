// The daily mode unlock after a placement: once at 1100 points, never in double cross or a tutorial,
// and the notice that slides in, stays a moment and goes away by itself.
#include "RewardsTestFixture.h"

#include "engine/render/Camera.h"
#include "rewards/DailyModeButton.h"
#include "rewards/DailyModeNotices.h"
#include "rewards/MessageDailyModeLockStatus.h"
#include "screens/CanvasMainGame.h"

namespace blockhat::test {
namespace {

constexpr std::string_view kNewBonus = "Sounds/newBonus";

class DailyModeUnlockTest : public RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        RegisterDailyModeNotices();
    }

    // Starts a game of `mode` at `score` points with three one-cell pieces in the tray; no best-score
    // banner or checkpoint hat comes in between.
    void StartAt(GameMode mode, int score) {
        Start(mode);
        controller->pointsScored_ = score;
        // The medal bar is set for that score, as for a resumed game, so its medal counts as reached.
        if (CanvasMainGame* main = CanvasMainGame::instance.get()) main->InitProgressBarValue(score);
        controller->bestScore = 1000000;
        controller->showBestScoreMessage = false;
        controller->checkPointStart = 1000000;
        SetTray({PieceFromRows({"#"}, 1), PieceFromRows({"#"}, 2), PieceFromRows({"#"}, 3)});
    }

    [[nodiscard]] static MessageDailyModeLockStatus* Notice() {
        return engine::GameObject::FindObjectOfType<MessageDailyModeLockStatus>();
    }
    [[nodiscard]] static bool Unlocked() {
        return engine::PlayerPrefs::GetInt("daily_mode_unlocked", 0) == 1;
    }
};

TEST(DailyModeUnlockRule, AppliesFrom1100PointsOutsideDoubleCrossAndTutorials) {
    struct Case {
        GameMode mode;
        bool tutorial;
        int points;
        bool applies;
    };
    const Case cases[] = {
        {GameMode::Classic, false, 1100, true},      {GameMode::Classic, false, 1099, false},
        {GameMode::Classic, false, 250000, true},    {GameMode::CanRotate, false, 1100, true},
        {GameMode::Bomb, false, 1100, true},         {GameMode::Hard, false, 1100, true},
        {GameMode::DailyMode, false, 1100, true},    {GameMode::TimeMode, false, 1100, true},
        {GameMode::DoubleCross, false, 1100, false}, {GameMode::DoubleCross, false, 99999, false},
        {GameMode::Classic, true, 1100, false},      {GameMode::Classic, true, 5000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyModeButton::UnlockApplies(c.mode, c.tutorial, c.points), c.applies)
            << static_cast<int>(c.mode) << " tutorial " << c.tutorial << " at " << c.points;
    }
}

TEST_F(DailyModeUnlockTest, ReachingThe1100PointsUnlocksOnceWithSoundAndNotice) {
    StartAt(GameMode::Classic, 1099);
    EXPECT_FALSE(DailyModeButton::IsUnlocked());
    Drop(0, 0, 0);  // one cell: 1100 points
    ASSERT_EQ(controller->pointsScored(), 1100);
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(audio.Count(kNewBonus), 1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->showing());

    // Later placements, in this game and the next, leave the stored unlock alone and stay quiet.
    Seconds(4.0f);
    ASSERT_EQ(Notice(), nullptr);
    Drop(1, 5, 5);
    EXPECT_EQ(audio.Count(kNewBonus), 1);
    EXPECT_EQ(Notice(), nullptr);
    StartAt(GameMode::Bomb, 3000);
    Drop(0, 0, 0);
    EXPECT_EQ(audio.Count(kNewBonus), 1);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(Unlocked());
}

TEST_F(DailyModeUnlockTest, At1099PointsNothingHappens) {
    StartAt(GameMode::Classic, 1098);
    Drop(0, 0, 0);
    ASSERT_EQ(controller->pointsScored(), 1099);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("daily_mode_unlocked"));
    EXPECT_EQ(audio.Count(kNewBonus), 0);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(DailyModeUnlockTest, ADoubleCrossGameNeverUnlocks) {
    StartAt(GameMode::DoubleCross, 5000);
    Drop(0, 0, 0);
    ASSERT_GT(controller->pointsScored(), 5000);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("daily_mode_unlocked"));
    EXPECT_EQ(audio.Count(kNewBonus), 0);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(DailyModeUnlockTest, ATutorialGameNeverUnlocks) {
    GameController::isTutorialStatic = true;
    Start(GameMode::Classic);
    controller->pointsScored_ = 5000;
    ASSERT_TRUE(controller->isTutorial());
    Seconds(0.5f);  // the tutorial's first step deals its pieces
    // The tutorial's first move: the single cell completes row 4, which clears.
    Drop(1, 4, 4);
    GameController::isTutorialStatic = false;
    ASSERT_EQ(board->matrixFill(0, 4), nullptr);  // the piece went onto the board and the row cleared
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("daily_mode_unlocked"));
    EXPECT_EQ(audio.Count(kNewBonus), 0);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(DailyModeUnlockTest, AnUnlockedModeStaysQuiet) {
    Start(GameMode::Classic);
    engine::PlayerPrefs::SetInt("daily_mode_unlocked", 1);
    DailyModeButton::UnlockDailyMode();
    Frames(1);
    EXPECT_EQ(audio.Count(kNewBonus), 0);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(DailyModeUnlockTest, TheNoticeSlidesInStaysAndIsDestroyedByItself) {
    Start(GameMode::Classic);
    DailyModeButton::UnlockDailyMode();
    MessageDailyModeLockStatus* notice = Notice();
    ASSERT_NE(notice, nullptr);
    const engine::Ref<engine::GameObject> object = notice->gameObject().GetRef();

    // Hidden just above the top edge, shown hanging from it.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float top = camera->transform().position().y + camera->viewHeight() / 2.0f;
    EXPECT_FLOAT_EQ(notice->pos.y - notice->height / 2.0f, top);
    EXPECT_FLOAT_EQ(notice->pos2.y + notice->height / 2.0f, top + MessageDailyModeLockStatus::kTopOverhang);
    EXPECT_FLOAT_EQ(notice->transform().localPosition.y, notice->pos.y);

    Seconds(MessageDailyModeLockStatus::kSlideSeconds + 0.05f);
    EXPECT_NEAR(notice->transform().localPosition.y, notice->pos2.y, 1e-3f);
    EXPECT_TRUE(notice->canTouch);
    // The game goes on underneath.
    EXPECT_EQ(GameController::gameState, GameState::Playing);

    Seconds(MessageDailyModeLockStatus::kShownSeconds - MessageDailyModeLockStatus::kSlideSeconds - 0.2f);
    ASSERT_TRUE(object);
    EXPECT_NEAR(notice->transform().localPosition.y, notice->pos2.y, 1e-3f);

    Seconds(0.2f + MessageDailyModeLockStatus::kSlideSeconds + 0.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(DailyModeUnlockTest, PlayGoesOnUnderTheNoticeAndALiftedFingerSendsItAway) {
    StartAt(GameMode::Classic, 1099);
    Drop(0, 0, 0, 0.4f);
    MessageDailyModeLockStatus* notice = Notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->canTouch);
    const engine::Ref<engine::GameObject> object = notice->gameObject().GetRef();

    // The next drop reaches the board while the notice is up, and its release sends the notice out.
    Drop(1, 4, 4, 0.0f);
    EXPECT_FALSE(notice->canTouch);
    Seconds(0.3f);
    EXPECT_EQ(controller->pointsScored(), 1101);
    Seconds(MessageDailyModeLockStatus::kSlideSeconds);
    EXPECT_FALSE(object);
}

TEST_F(DailyModeUnlockTest, WithoutItsTemplateTheUnlockIsStillStored) {
    PrefabsManager::Unregister(kDailyModeUnlockedNotice);
    Start(GameMode::Classic);
    DailyModeButton::UnlockDailyMode();
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(audio.Count(kNewBonus), 1);
    EXPECT_EQ(Notice(), nullptr);
}

}  // namespace
}  // namespace blockhat::test
