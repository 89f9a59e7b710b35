// Time mode and the daily challenge played in the real game scene: the timed start, the ice, the clock,
// the win with its bonuses, the time-up ending, restart and the saved slot.
#include "GameControllerTestFixture.h"

#include "core/CellObjects.h"
#include "core/GameControllerAudio.h"
#include "core/Tile.h"
#include "core/TimedModeRules.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "rewards/DailyModeScreens.h"
#include "rewards/RewardLayouts.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseTracker.h"
#include "services/JsonLinesEventSink.h"

#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace blockhat::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// The tests turn frame counts into seconds with this step, so 90 frames stand for 1.5 s. The
// measured times hold only while one call of Frames(1) advances the game by the same amount.
constexpr float kFrame = 1.0f / 60.0f;
// Two frames either side of a moment of the timeline.
constexpr float kTolerance = 2.5f * kFrame;

// Adds to the scene fixture what the timed tests share: recorded analytics events, a way to read
// the ice off the board, and a board that is one drop away from a win.
class TimedGame : public GameSceneTest {
  protected:
    // The base set-up runs first, then the tracker gets this test's own sink. That happens before
    // a test calls Start, so events from the whole game can be counted afterwards.
    void SetUp() override {
        GameSceneTest::SetUp();
        FirebaseTracker::SetAnalyticsSink(analytics);
    }

    // Ice is recognised by its tag, so empty cells and ordinary filled cells are skipped. The
    // pointers belong to objects on the board and go stale when the board is replaced, which is
    // why the tests call this again after each change instead of keeping the list.
    [[nodiscard]] std::vector<Tile*> IceTiles() const {
        std::vector<Tile*> ice;
        for (int x = 0; x < board->matrixFill.width(); ++x)
            for (int y = 0; y < board->matrixFill.height(); ++y)
                if (GameObject* o = board->matrixFill(x, y).get(); o != nullptr && o->CompareTag("TileIce"))
                    ice.push_back(o->GetComponent<Tile>());
        return ice;
    }

    // Ice waits at scale zero until its turn to grow, so the first scale above zero marks the
    // start of the growth. Fully grown ice also counts, which makes this useful only for finding
    // that first moment.
    [[nodiscard]] bool AnyIceGrowing() const {
        for (const Tile* t : IceTiles())
            if (t->transform().localScale.x > 0.0f) return true;
        return false;
    }

    // Compares whole names, so an event whose name merely begins with the wanted one is not
    // counted. Tests use the count to show that a result was reported once and not twice.
    [[nodiscard]] int EventCount(const std::string& name) const {
        int n = 0;
        for (const std::string& e : analytics->Names(EventKind::Event))
            if (e == name) ++n;
        return n;
    }

    // A timed game in play on a board of our own: row 0 full but cell (1, 0), whose cell (0, 0) is the
    // only ice, and three more filled cells elsewhere; the tray holds single cells.
    void StartWithTheLastIceInRowZero(GameMode mode) {
        // The timed start has to finish before the board is replaced, because it lays its own 17
        // ice cells and holds the game in Pause until it ends.
        Start(mode);
        WaitForTimedStart();
        std::vector<CellIndex> cells;
        // Columns 2 to 9 give eight cells. With the ice at (0, 0) that makes nine in the row, so
        // one single cell at (1, 0) completes it.
        for (int x = 2; x < 10; ++x) cells.emplace_back(x, 0);
        cells.insert(cells.end(), {CellIndex(5, 5), CellIndex(6, 6), CellIndex(7, 7)});
        SetBoard(cells);
        // The ice goes in after SetBoard, which replaces everything on the board and would wipe
        // ice placed earlier.
        AddIce({CellIndex(0, 0)});
        SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    }

    // Ownership is shared with the tracker, so the test reads the same sink the game writes to.
    std::shared_ptr<JsonLinesEventSink> analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
};

// The ice is complete as soon as Start returns, although it has not grown yet; looks and positions
// are checked at that point, sizes and sounds only after the timed start.
TEST_F(TimedGame, ANewGameHasSeventeenDistinctIceCellsDressedAsIce) {
    Start(GameMode::TimeMode);
    const std::vector<Tile*> ice = IceTiles();
    ASSERT_EQ(ice.size(), 17u);
    std::set<std::string> names;
    for (const Tile* t : ice) {
        const GameObject& o = t->gameObject();
        names.insert(o.name());
        // Stops the test on null, since the next lines read through this pointer.
        ASSERT_NE(t->DesignSprite(), nullptr);
        EXPECT_NE(t->DesignSprite(), t->sp.get()) << "the colour sits on the first child";
        // The colour index and the sprite must agree, and the index must lie in the half-open
        // range from 0 to kIceColourCount.
        EXPECT_EQ(t->DesignSprite()->sprite, TileSprite(t->shapeIndex));
        EXPECT_GE(t->shapeIndex, 0);
        EXPECT_LT(t->shapeIndex, Board::kIceColourCount);
        EXPECT_EQ(t->sp->sprite, IceOverlaySprite());
        // The frost over the colour, the shadow under both.
        EXPECT_GT(t->sp->sortingOrder, t->DesignSprite()->sortingOrder);
        EXPECT_GT(t->DesignSprite()->sortingOrder, t->spShadow->sortingOrder);
        EXPECT_EQ(t->DesignSprite()->sortingLayerName, "BoardFill");
    }
    // Each name contains its cell's coordinates, so 17 different names mean 17 different cells.
    EXPECT_EQ(names.size(), 17u);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if (GameObject* o = board->matrixFill(x, y).get()) {
                // Object names must match the grid position: the ice at (3, 7) is "Tile Ice 3 -
                // 7". An ordinary tile would fail here too, so this also shows that a new timed
                // board holds nothing but ice.
                EXPECT_EQ(o->name(), fmt::format("Tile Ice {} - {}", x, y));
            }
    // All grown by the time play begins, each with its sound.
    WaitForTimedStart();
    Seconds(0.2f);  // the last cell starts growing as play begins
    for (const Tile* t : IceTiles()) EXPECT_FLOAT_EQ(t->transform().localScale.x, Board::tileScale);
    EXPECT_EQ(audio.Count(GameClips::kIceAppear), 17);
}

TEST_F(TimedGame, IceNeverLandsOnAnOccupiedCell) {
    Start(GameMode::TimeMode);
    WaitForTimedStart();
    // Fixed seeds make the random draw repeatable, so a failure can be replayed from the seed in
    // its message.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        engine::Random::InitState(seed);
        // Every third cell taken, in a pattern that differs with the seed.
        std::vector<CellIndex> cells;
        // Since x * 3 is divisible by 3, y and the seed alone decide: seed 1 fills y = 2, 5 and 8
        // in every column, 30 cells, and seed 3 fills y = 0, 3, 6 and 9, 40 cells. At least 60
        // cells stay free, plenty for 17 pieces of ice.
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                if ((x * 3 + y + static_cast<int>(seed)) % 3 == 0) cells.emplace_back(x, y);
        SetBoard(cells);
        const std::vector<CellIndex> ice = board->RandomIces(0.0f);
        ASSERT_EQ(ice.size(), 17u);
        for (CellIndex c : ice) {
            EXPECT_EQ(std::find(cells.begin(), cells.end(), c), cells.end()) << "seed " << seed;
            // The returned list is checked against the board itself, so a cell reported but not
            // filled with ice would be caught.
            EXPECT_TRUE(board->matrixFill[c]->CompareTag("TileIce"));
        }
        // With seed 1 this is 30 + 17 = 47. A lower count would mean ice replaced a filled cell or
        // two pieces shared one; a higher one would mean ice left from the previous seed.
        EXPECT_EQ(FilledCount(), static_cast<int>(cells.size()) + 17);
    }
}

// Follows the start frame by frame, notes when each step is first seen, then compares those times
// with the planned timeline.
TEST_F(TimedGame, TheNewGameTimelineHoldsTheClockUntilPlayBegins) {
    Start(GameMode::TimeMode);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_TRUE(log.Contains("gameState = GameState.Pause;"));
    EXPECT_FALSE(controller->scoreboard->activeSelf());
    EXPECT_TRUE(controller->canvasTime->activeSelf());
    const engine::Ref<GameObject> begin = GameObject::Find("Message Begin");
    ASSERT_TRUE(begin);
    ASSERT_TRUE(GameObject::Find("Message Rules"));
    // The waiting height is kept as the baseline: the message counts as moving once it drops below
    // it by more than rounding noise.
    const float beginWaiting = begin->transform().position().y;
    EXPECT_GT(beginWaiting, engine::Camera::main()->worldRect().y + engine::Camera::main()->worldRect().h)
        << "the begin message waits above the view";

    // Each value is filled once, at the first frame that meets its condition, and stays empty if
    // the step never happens.
    std::optional<float> rulesArrived, beginMoves, iceGrows, playBegins;
    // The frame that started the scene ran the timed start; count from there.
    for (int frame = 1; frame <= 300 && !playBegins; ++frame) {
        Frames(1);
        const float t = static_cast<float>(frame) * kFrame;
        // The rules message is looked up again in every frame because it leaves the scene before
        // the loop ends. It has arrived when its height matches the board's centre.
        if (const engine::Ref<GameObject> rules = GameObject::Find("Message Rules"); rules && !rulesArrived)
            if (std::fabs(rules->transform().position().y - GameSceneLayout::kBoardCentreY) < 1e-3f)
                rulesArrived = t;
        if (begin && !beginMoves && begin->transform().position().y < beginWaiting - 1e-3f) beginMoves = t;
        if (!iceGrows && AnyIceGrowing()) iceGrows = t;
        // The frame that enters play is left out of the clock check, since the clock may already
        // have moved in it. In every earlier frame it must still read exactly 90 s.
        if (GameController::gameState == GameState::Playing) {
            playBegins = t;
        } else {
            ASSERT_FLOAT_EQ(controller->timeCountdown, 90.0f) << "the clock runs before play, at " << t;
            ASSERT_EQ(controller->textTime->text, "01:30");
        }
    }
    // All four must be set before they are dereferenced below; reading an empty optional is
    // undefined. The loop gives up after 300 frames, 5 s, which leaves room beyond the expected
    // 4.2 s.
    ASSERT_TRUE(rulesArrived && beginMoves && iceGrows && playBegins);
    // The rules slide in for 0.2 s, the begin message follows 1.5 s later, the ice another second
    // after that, and play starts 1.5 s after the first ice. Each may be off by about 0.04 s.
    EXPECT_NEAR(*rulesArrived, 0.2f, kTolerance);
    EXPECT_NEAR(*beginMoves, 1.7f, kTolerance);
    EXPECT_NEAR(*iceGrows, 2.7f, kTolerance);
    EXPECT_NEAR(*playBegins, 4.2f, kTolerance);
    // Both messages have slid out and are gone.
    EXPECT_FALSE(GameObject::Find("Message Rules"));
    EXPECT_FALSE(GameObject::Find("Message Begin"));
    Seconds(1.0f);
    EXPECT_LT(controller->timeCountdown, 90.0f);
}

// The false argument selects the short start: no rules message, no new ice and play after about 30
// frames. Calling it on a game already in play lets the ice count before and after be compared.
TEST_F(TimedGame, AResumedTimelineShowsTheBeginMessageAtOnceAndPlaysAfterHalfASecond) {
    Start(GameMode::TimeMode);
    WaitForTimedStart();
    const std::size_t ice = IceTiles().size();
    controller->StartTimeMode(false);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_FALSE(GameObject::Find("Message Rules"));
    const engine::Ref<GameObject> begin = GameObject::Find("Message Begin");
    ASSERT_TRUE(begin);
    const float waiting = begin->transform().position().y;
    Frames(1);
    EXPECT_LT(begin->transform().position().y, waiting) << "the begin message moves at once";
    std::optional<float> playBegins;
    // Counting starts at 2 because one frame has already run to see the message move.
    for (int frame = 2; frame <= 120 && !playBegins; ++frame) {
        Frames(1);
        if (GameController::gameState == GameState::Playing) playBegins = static_cast<float>(frame) * kFrame;
    }
    ASSERT_TRUE(playBegins);
    EXPECT_NEAR(*playBegins, 0.5f, kTolerance);
    EXPECT_EQ(IceTiles().size(), ice) << "a resumed start brings no new ice";
}

// The same call is made during and after the timed start. The first must be refused and open no
// panel; the second shows that the refusal ends once play begins.
TEST_F(TimedGame, ThePauseButtonDoesNothingDuringTheTimedStart) {
    Start(GameMode::DailyMode);
    Seconds(1.0f);
    EXPECT_FALSE(controller->PauseGame());
    EXPECT_FALSE(CanvasPause::instance);
    WaitForTimedStart();
    EXPECT_TRUE(controller->PauseGame());
}

TEST_F(TimedGame, TheClockTicksElevenTimesTheLastBelowHalfASecond) {
    Start(GameMode::TimeMode);
    WaitForTimedStart();
    // Starting at 11 s leaves a short run-up before the first tick, so none is missed.
    controller->timeCountdown = 11.0f;
    std::vector<float> ticks;
    // The 13 s limit is longer than the 11 s on the clock. It only keeps a stopped clock from
    // looping for ever; normally the change to GameOver ends the loop.
    for (int frame = 0; frame < 60 * 13 && GameController::gameState == GameState::Playing; ++frame) {
        const int before = audio.Count(GameClips::kClockCountDown);
        Frames(1);
        // A rise in the sound count marks a tick, and the clock is read in the same frame to tell
        // at which second it fell.
        if (audio.Count(GameClips::kClockCountDown) > before) ticks.push_back(controller->timeCountdown);
    }
    ASSERT_EQ(ticks.size(), 11u);
    // Tick 0 must come when the clock rounds to 10, tick 1 at 9, and tick 10 at 0. Counting both
    // ends gives eleven ticks, the last one with less than half a second left but before the game
    // is over.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(std::lround(ticks[i]), 10 - static_cast<long>(i)) << "tick " << i << " at " << ticks[i];
    EXPECT_LT(ticks.back(), 0.5f);
    EXPECT_GT(ticks.back(), 0.0f);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    // The clock has passed zero by now, and its text must stop at zero instead of showing a
    // negative time.
    EXPECT_EQ(controller->textTime->text, "00:00");
}

TEST_F(TimedGame, NoPieceCanBePlacedWhileTheTimeUpDimmingRuns) {
    Start(GameMode::TimeMode);
    WaitForTimedStart();
    SetBoard({});
    AddIce({CellIndex(9, 9)});
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // That is 18 frames. Pressing and moving take 14, so the piece is in the hand and over the
    // board before time runs out; the further 0.2 s carries the clock past zero.
    controller->timeCountdown = 0.3f;
    // The piece is held over a free cell when the clock runs out...
    Block& piece = Piece(0);
    const Vec3 slot = piece.transform().position();
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
    Frames(12);
    // A held piece floats above the finger by one unit plus half its height. Subtracting that
    // offset gives the finger position that puts the piece's centre over cell (3, 3).
    const Vec3 finger = PieceCentreOver(piece, 3, 3) - Vec3{0.0f, 1.0f + piece.blockHeight / 2.0f, 0.0f};
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
    Frames(2);
    Seconds(0.2f);
    ASSERT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_TRUE(log.Contains("time up"));
    // ... and let go during the dimming: nothing is placed, the piece is back in its slot.
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(finger)));
    Frames(1);
    Seconds(0.5f);
    // The one filled cell is the ice at (9, 9), so the released piece added nothing.
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_FALSE(board->matrixFill(3, 3));
    EXPECT_NEAR(piece.transform().position().x, slot.x, 1e-3f);
    EXPECT_NEAR(piece.transform().position().y, slot.y, 1e-3f);
    // About 0.65 s of the dimming has passed here, so the ending must not have been reported yet.
    // The 1.2 s that follow bring it to about 1.85 s, past the 1.4 s.
    EXPECT_FALSE(log.Contains("game over: score"));
    // After the 1.4 s of dimming the game ends as "time ran out".
    Seconds(1.2f);
    EXPECT_TRUE(log.Contains("game over: score 0, best 0, win false"));
    const CanvasGameOver* panel = CanvasGameOver::instance.get();
    ASSERT_NE(panel, nullptr);
    // The panel uses this flag for a time-up ending; after a win it must be false.
    EXPECT_TRUE(panel->isBombExplode);
    EXPECT_EQ(panel->textMessage->text, CanvasGameOver::kTimeUpText);
}

// Seconds on the clock at the win, and the points they must bring.
struct WinCase {
    float secondsLeft;
    int timeBonus;
};

class TimeModeWin : public TimedGame, public ::testing::WithParamInterface<WinCase> {};

// Walks through the win in stages: the drop, the bonuses, the message and the result panel,
// checking at each stage what has happened and what must still be waiting.
TEST_P(TimeModeWin, TheLastIceWinsWithTheTimeAndTileBonuses) {
    const WinCase c = GetParam();
    StartWithTheLastIceInRowZero(GameMode::TimeMode);
    // The cell lands in the gap at (1, 0), and the 0.3 s let the full row clear.
    Drop(0, 1, 0, 0.3f);
    // Row 0 went with the last ice; the three other cells stay, and the game is won.
    EXPECT_EQ(FilledCount(), 3);
    ASSERT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_TRUE(log.Contains("all ice cleared"));
    // One point for the placed cell and ten for the cleared row; no bonus has been added yet.
    EXPECT_EQ(controller->pointsScored(), 1 + 10);
    // The clock is held from the win on; the bonus reads what it shows.
    controller->timeCountdown = c.secondsLeft;
    Seconds(1.0f);
    // With 42.4 s left this is 1 + 10 + 420 + 30 = 461, and with 42.6 s it is 471.
    const int expected = 1 + 10 + c.timeBonus + 3 * TimedModeRules::kPointsPerCell;
    EXPECT_EQ(controller->pointsScored(), expected);
    EXPECT_EQ(controller->numCombo, 0);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, expected);
    EXPECT_TRUE(controller->scoreboard->activeSelf()) << "the score comes back to count the bonuses up";
    EXPECT_FALSE(controller->canvasTime->activeSelf());
    // A second after the bonuses the all-cleared message slides through.
    Seconds(1.0f);
    // The stored score jumps at once while the shown one counts up, so the text is compared only
    // after another second.
    EXPECT_EQ(controller->textPointsScored->text, fmt::format("{}", expected));
    EXPECT_EQ(controller->textBestScore->text, fmt::format("{}", expected));
    EXPECT_TRUE(GameObject::Find("Message All Cleared"));
    // The message is already in the scene, but its sound and the end of the game come later.
    // Checking that both are still absent pins the order.
    EXPECT_EQ(audio.Count(GameClips::kIceClearedAll), 0);
    EXPECT_FALSE(log.Contains("game over: score"));
    Seconds(1.7f);
    EXPECT_TRUE(log.Contains(fmt::format("game over: score {}, best {}, win true", expected, expected)));
    EXPECT_EQ(audio.Count(GameClips::kIceClearedAll), 1);
    const CanvasGameOver* panel = CanvasGameOver::instance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isWin);
    EXPECT_FALSE(panel->isBombExplode);
    EXPECT_EQ(panel->textMessage->text, CanvasGameOver::kWinText);
    // A finished game must leave no record that a later start could pick up.
    EXPECT_EQ(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::TimeMode),
              nullptr);
}

// The two times lie on either side of a half second, so cutting off the fraction instead of
// rounding would fail the second case.
INSTANTIATE_TEST_SUITE_P(SecondsLeft, TimeModeWin,
                         ::testing::Values(WinCase{42.4f, 420}, WinCase{42.6f, 430}));

TEST_F(TimedGame, ADailyWinKeepsItsMessageAndOpensTheResultASecondAfterItArrived) {
    // Kept in a named local so that it lives until the test ends, while the reward screens are in
    // use.
    const RewardLayoutsForTest layouts;
    StartWithTheLastIceInRowZero(GameMode::DailyMode);
    Drop(0, 1, 0, 0.3f);
    ASSERT_EQ(GameController::gameState, GameState::GameOver);
    // 1 s lead, 0.2 s slide, then 1 s more: just before the result opens.
    Seconds(0.7f + 0.2f + 0.9f);
    const engine::Ref<GameObject> message = GameObject::Find("Message All Cleared");
    ASSERT_TRUE(message);
    EXPECT_NEAR(message->transform().position().y, GameSceneLayout::kBoardCentreY, 1e-3f);
    EXPECT_EQ(audio.Count(GameClips::kIceClearedAll), 1);
    EXPECT_EQ(EventCount("daily_mode_won"), 0);
    // The 0.3 s inside Drop count towards the lead, so 2.1 of the 2.2 s have passed. This step
    // goes to 2.4 s, and the event must appear within it.
    Seconds(0.3f);
    EXPECT_EQ(EventCount("daily_mode_won"), 1);
    Frames(1);
    EXPECT_TRUE(GameObject::Find("CanvasGameOverWonDailyMode")) << "the win screen with its gifts";
    // The daily challenge has its own win screen, so the ordinary game-over panel must not open as
    // well.
    EXPECT_FALSE(CanvasGameOver::instance);
    EXPECT_TRUE(GameObject::Find("Message All Cleared")) << "the message stays under the result";
    // No bonus and no best in the daily challenge.
    EXPECT_EQ(controller->pointsScored(), 1 + 10);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 0);
    EXPECT_FALSE(log.Contains("game over: score"));
}

// Says which way the game is lost and what the result must then read.
struct DailyLossCase {
    bool timeUp;
    const char* message;
};

class DailyLoss : public TimedGame, public ::testing::WithParamInterface<DailyLossCase> {};

// Both endings must meet in the same daily result with one event. Only the way there differs, so
// the checks after the branch are shared.
TEST_P(DailyLoss, OpensTheDailyResultAndStoresNothing) {
    const DailyLossCase c = GetParam();
    const RewardLayoutsForTest layouts;
    Start(GameMode::DailyMode);
    WaitForTimedStart();
    if (c.timeUp) {
        // The clock runs out after 0.2 s, so 0.5 s reach about 0.3 s into the dimming, too early
        // for the result. A further 1.5 s go past its end.
        controller->timeCountdown = 0.2f;
        Seconds(0.5f);
        ASSERT_EQ(GameController::gameState, GameState::GameOver);
        EXPECT_FALSE(CanvasGameOverDailyMode::instance) << "the board dims first";
        Seconds(1.5f);
    } else {
        // Out of moves and no continue taken.
        controller->GameOver(false, true, true, false);
        Frames(2);
    }
    EXPECT_EQ(EventCount("daily_mode_lost"), 1);
    ASSERT_TRUE(CanvasGameOverDailyMode::instance);
    EXPECT_EQ(CanvasGameOverDailyMode::instance->textMessage->text, c.message);
    EXPECT_FALSE(CanvasGameOver::instance);
    // A bool is formatted as "true" or "false", so the log line must name the ending that was
    // played.
    EXPECT_TRUE(log.Contains(fmt::format("daily game over, time up: {}", c.timeUp)));
    EXPECT_FALSE(log.Contains("game over: score"));
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 0);
}

// One case for each branch of the test, with the text that tells the player why the game ended.
INSTANTIATE_TEST_SUITE_P(Ends, DailyLoss,
                         ::testing::Values(DailyLossCase{true, "TIME UP!"},
                                           DailyLossCase{false, "NO MORE MOVES!"}));

TEST_F(TimedGame, ATimeModeRestartStartsAFullClockAndNewIce) {
    Start(GameMode::TimeMode);
    WaitForTimedStart();
    SetBoard({CellIndex(4, 4)});
    // The clock and the tick counter are both moved off their starting values, so a restart that
    // forgot either would show.
    controller->timeCountdown = 33.0f;
    controller->tenCountdown = -1;
    controller->RestartGame();
    // No frame runs between the restart and these checks, so the reset must be complete when
    // RestartGame returns.
    EXPECT_FLOAT_EQ(controller->timeCountdown, 90.0f);
    EXPECT_EQ(controller->tenCountdown, 10);
    EXPECT_EQ(controller->textTime->text, "01:30");
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_EQ(IceTiles().size(), 17u);
    // All 17 filled cells are ice, which means the tile at (4, 4) was removed as well.
    EXPECT_EQ(FilledCount(), 17);
    EXPECT_TRUE(GameObject::Find("Message Rules"));
    WaitForTimedStart();
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

// Unlike time mode, a daily restart continues on the remaining time, so restarting cannot win back
// seconds. Only a clock that has run out is refilled.
TEST_F(TimedGame, ADailyRestartKeepsTheTimeLeftAndBringsNewIce) {
    Start(GameMode::DailyMode);
    WaitForTimedStart();
    // Emptying the board removes the first ice, so the 17 pieces counted after the restart must be
    // new.
    SetBoard({});
    controller->timeCountdown = 55.6f;
    controller->RestartGame();
    EXPECT_FLOAT_EQ(controller->timeCountdown, 55.6f);
    // The text is rounded, so 55.6 s shows as 56 while the clock itself keeps the exact value.
    EXPECT_EQ(controller->textTime->text, "00:56");
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_EQ(IceTiles().size(), 17u);
    WaitForTimedStart();
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_LT(controller->timeCountdown, 55.6f);
    // A daily clock that already ran out would end the new game at once: it starts full instead.
    controller->timeCountdown = -0.01f;
    controller->RestartGame();
    EXPECT_FLOAT_EQ(controller->timeCountdown, 90.0f);
}

TEST_F(TimedGame, TimeModeGamesAreNeitherSavedNorResumed) {
    // A classic game's record, put in the time-mode slot as an older build would have saved it.
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // The placement makes the classic game write its record, which the lines below copy into the
    // other slot.
    Drop(0, 2, 2, 1.0f);
    ProgressData& progress = ProgressData::GetSharedProgressData();
    const auto record = progress.GetGameProgress1010(persistence::GameMode::Classic);
    ASSERT_NE(record, nullptr);
    progress.SaveGameProgress1010(record, persistence::GameMode::TimeMode);
    // Ends this game so that the next Start has to decide from the saved data whether to resume.
    Kill();

    Start(GameMode::TimeMode);
    EXPECT_FALSE(controller->resumedGame());
    EXPECT_TRUE(log.Contains("a saved time-mode game is not resumed"));
    EXPECT_EQ(controller->pointsScored(), 0);
    EXPECT_EQ(IceTiles().size(), 17u);
    EXPECT_EQ(FilledCount(), 17);
    // Fetched again after the restart, not read through the reference taken before Kill. The
    // time-mode slot must be emptied while the classic record it was copied from survives.
    ProgressData& reread = ProgressData::GetSharedProgressData();
    EXPECT_EQ(reread.GetGameProgress1010(persistence::GameMode::TimeMode), nullptr);
    EXPECT_NE(reread.GetGameProgress1010(persistence::GameMode::Classic), nullptr) << "other slots stay";

    // Placements write nothing for a timed game.
    WaitForTimedStart();
    SetBoard({});
    AddIce({CellIndex(9, 9)});
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 1.0f);
    // The point proves that the piece was placed, so the empty slot below cannot be explained by a
    // failed drop.
    EXPECT_EQ(controller->pointsScored(), 1);
    EXPECT_EQ(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::TimeMode),
              nullptr);
}

}  // namespace
}  // namespace blockhat::test
