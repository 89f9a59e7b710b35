// The turn loop played through touches: taps, returns, placements, bonuses, checkpoints, the end of moves.
#include "GameControllerTestFixture.h"

#include "core/GameControllerAudio.h"
#include "core/LinePoints.h"
#include "engine/sim/ParticleBurst.h"

namespace blockhat::test {
namespace {

using engine::Vec3;

// Row 0 filled but its first `gap` cells.
std::vector<CellIndex> TopRowBut(int gap, int width = 10) {
    std::vector<CellIndex> cells;
    // For gap 3 and width 10 this gives x = 3 to 9, seven cells, so a three-cell bar dropped at
    // (0, 0) completes the row. Gap 1 leaves room for a single cell.
    for (int x = gap; x < width; ++x) cells.emplace_back(x, 0);
    return cells;
}

// Every cell filled except a checkerboard of single holes: no piece of two or more cells fits, and a
// one-cell piece fits anywhere there is a hole.
std::vector<CellIndex> Checkerboard() {
    std::vector<CellIndex> cells;
    // Cells whose x + y is even are filled, 50 of the 100. The holes, such as (1, 0), touch only
    // filled cells along rows and columns, and no row or column is complete.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if ((x + y) % 2 == 0) cells.emplace_back(x, y);
    return cells;
}

// Pins the values a game has when the slot holds no saved one. Other tests build on them: three
// pieces in the tray, a checkpoint segment that starts at 0 with the configured length, and three
// magic hats.
TEST_F(GameSceneTest, ANewGameStartsPlayingWithAFullTrayAndAnEmptyBoard) {
    Start(GameMode::Classic);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_FALSE(controller->resumedGame());
    EXPECT_EQ(tray->listBlocks.size(), 3u);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(controller->checkPointStart, 0);
    EXPECT_EQ(controller->checkPointToComplete, FirebaseRemoteConfig::bonusGiftCheckPoint);
    EXPECT_EQ(controller->textModeName->text, "CLASSIC MODE");
    EXPECT_EQ(controller->textPointsScored->text, "0");
    EXPECT_EQ(controller->textNumMagicHat->text, "3");
    EXPECT_EQ(GameController::instance.get(), controller);
}

// Tap presses and releases in consecutive frames, so the release comes before the piece has been
// carried anywhere. The position and scale are taken first because the piece has to end up with
// exactly these again.
TEST_F(GameSceneTest, AQuickTapReturnsThePieceWithoutTheGameOverCheck) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"##"}), PieceFromRows({"##"})});
    // Nothing fits now, but nothing has looked yet: the tap must not look either.
    SetBoard(Checkerboard());
    const Vec3 slot = Piece(0).posInBlockList;
    const Vec3 scale = Piece(0).transform().localScale;
    Tap(0);
    Seconds(0.3f);
    // The log line tells which branch ended the drag. Position alone could not, since a failed
    // drop also puts the piece back in its slot.
    EXPECT_TRUE(log.Contains("====draggingMode = false"));
    const Vec3 now = Piece(0).transform().position();
    EXPECT_NEAR(now.x, slot.x, 1e-4f);
    EXPECT_NEAR(now.y, slot.y, 1e-4f);
    EXPECT_FLOAT_EQ(Piece(0).transform().localScale.x, scale.x);
    // On this board a game-over check would find no place for any of the two-cell pieces. Still
    // being in Playing therefore proves that the tap skipped the check, and the missing return
    // clip separates it from a failed drop.
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_EQ(audio.Count(GameClips::kReturned), 0);
    EXPECT_EQ(FilledCount(), 50);
    EXPECT_EQ(controller->pointsScored(), 0);
}

TEST_F(GameSceneTest, ADropOverColumnMinusOneReturnsThePieceWithTheSoundAndChecks) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"##"}), PieceFromRows({"##"})});
    SetBoard(Checkerboard());
    const Vec3 slot = Piece(1).posInBlockList;
    // The top-left cell is aimed one column left of the board, so the piece cannot be placed
    // although row 3 exists. Unlike a tap, this release follows a real drag and goes through the
    // fill test.
    Drop(1, -1, 3, 0.3f);
    EXPECT_TRUE(log.Contains("====canFill"));
    EXPECT_EQ(audio.Count(GameClips::kReturned), 1);
    const Vec3 now = Piece(1).transform().position();
    EXPECT_NEAR(now.x, slot.x, 1e-4f);
    EXPECT_NEAR(now.y, slot.y, 1e-4f);
    // The check ran: nothing fits, so the no-moves sequence began.
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_EQ(audio.Count(GameClips::kOutOfMove2), 1);
    EXPECT_EQ(controller->pointsScored(), 0);
    // The drag state must be cleared even though the drop failed and the game ended: the target
    // index goes back to -1 and no piece stays held.
    EXPECT_EQ(controller->currentTopLeftIndex.x, -1.0f);
    EXPECT_FALSE(controller->blockMono);
}

TEST_F(GameSceneTest, APlacementScoresItsCellsPlusItsLinePoints) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // The bar fills x = 0 to 2 and the helper the other seven, so row 0 completes. Without the
    // extra cell at (5, 5) the board would end empty and the clear bonus would be added to the 13
    // points.
    std::vector<CellIndex> cells = TopRowBut(3);
    cells.emplace_back(5, 5);  // keeps the board from being cleared
    SetBoard(cells);
    Drop(0, 0, 0, 1.0f);
    EXPECT_EQ(controller->numCombo, 1);
    EXPECT_EQ(controller->pointsScored(), 3 + 10);
    // The points of the last placement have to be back at 0 once they are part of the total, and
    // the label has to show that same total.
    EXPECT_EQ(controller->lastPointsScored, 0);
    EXPECT_EQ(controller->textPointsScored->text, "13");
    EXPECT_EQ(FilledCount(), 1);
    // The tray was refilled with the placed piece gone.
    EXPECT_EQ(tray->listBlocks.size(), 2u);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_EQ(audio.Count(GameClips::kDropWood), 1);
}

TEST_F(GameSceneTest, APlacementWithoutALineScoresItsCellCount) {
    Start(GameMode::Classic);
    // The dot is an empty cell, so this two by two shape counts three cells. With no line
    // completed, those three are the whole score.
    SetTray({PieceFromRows({"##", "#."}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 4, 4, 1.0f);
    EXPECT_EQ(controller->numCombo, 0);
    EXPECT_EQ(controller->pointsScored(), 3);
    EXPECT_EQ(FilledCount(), 3);
}

// This mode plays on a board 7 cells wide with the hat hidden. The flat ten is added although no
// line is complete, so two cells score 12 where the classic rule would give 2.
TEST_F(GameSceneTest, InDoubleCrossAPlacementWithoutALineScoresItsCellsPlusTen) {
    Start(GameMode::DoubleCross);
    EXPECT_EQ(board->matrixFill.width(), 7);
    EXPECT_FALSE(controller->magicHat->activeSelf());
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 2, 2, 1.0f);
    EXPECT_EQ(controller->pointsScored(), 2 + 10);
}

// One row of the table: a mode, and whether emptying the board there is expected to pay the bonus.
struct ClearBonusCase {
    GameMode mode;
    bool bonus;
};

class BoardClearBonus : public GameSceneTest, public ::testing::WithParamInterface<ClearBonusCase> {};

// One single-cell piece completes row 0 in each mode, so the only differences in the result are
// the mode's line points and the bonus. Classic expects 1 + 10 + the bonus; double cross, 7 cells
// wide, expects 1 + 7 * 25 + 10 = 186 and no bonus.
TEST_P(BoardClearBonus, IsPaidOnlyInTheModesThatHaveIt) {
    const ClearBonusCase c = GetParam();
    Start(c.mode);
    const bool timed = c.mode == GameMode::DailyMode || c.mode == GameMode::TimeMode;
    // The timed start scatters ice, so it has to be over before the board is arranged. Otherwise
    // ice could land among the prepared cells and change which line completes.
    if (timed) WaitForTimedStart();
    const int width = board->matrixFill.width();
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // The width comes from the running board, because a row built for 10 columns would not match
    // the 7 of double cross. The ice is added after this call, since rebuilding the board would
    // remove it.
    SetBoard(TopRowBut(1, width));
    // In the timed modes one ice cell stays, so that the game goes on.
    if (timed) AddIce({CellIndex(5, 5)});
    Drop(0, 0, 0, 4.0f);  // the banner, and the gift bar's second before a checkpoint award
    // An ice cell counts as filled, which is why the timed modes end with one cell and the others
    // with none.
    EXPECT_EQ(FilledCount(), timed ? 1 : 0);
    // One line of `width` cells; double cross counts each cleared cell's dots + 1.
    const int linePoints = c.mode == GameMode::DoubleCross ? width * 25 + 10 : 10;
    const int expected = 1 + linePoints + (c.bonus ? FirebaseRemoteConfig::bonusClearAll : 0);
    EXPECT_EQ(controller->pointsScored(), expected);
    // The hat clip accompanies the bonus, so hearing it must agree with the table. This catches a
    // celebration that runs without paying, or the reverse.
    EXPECT_EQ(audio.Count(GameClips::kUseMagicHat) > 0, c.bonus);
    if (c.mode != GameMode::DailyMode && c.mode != GameMode::TimeMode) {
        EXPECT_EQ(GameController::gameState, GameState::Playing);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BoardClearBonus,
    ::testing::Values(ClearBonusCase{GameMode::Classic, true}, ClearBonusCase{GameMode::Bomb, true},
                      ClearBonusCase{GameMode::Hard, true}, ClearBonusCase{GameMode::CanRotate, true},
                      ClearBonusCase{GameMode::DoubleCross, false},
                      ClearBonusCase{GameMode::DailyMode, false}, ClearBonusCase{GameMode::TimeMode, false}));

TEST_F(GameSceneTest, TheClearBoardCelebrationPausesPlayForItsBanner) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    SetBoard(TopRowBut(1));
    // Half a second after the drop the celebration is still running, so the paused state, the
    // banner and the particles can be seen together. A longer wait here would miss them.
    Drop(0, 0, 0, 0.5f);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_TRUE(controller->isRunningAddMagicHatEffect);
    EXPECT_TRUE(controller->clearBoardBanner->activeSelf());
    EXPECT_TRUE(controller->clearBoardEffect->GetComponent<engine::ParticleBurst>()->isPlaying());
    EXPECT_EQ(audio.Count(GameClips::kBestScore), 1);
    // The banner, then the bonus reaches a gift checkpoint: the bar's second before the award.
    Seconds(3.0f);
    EXPECT_FALSE(controller->clearBoardBanner->activeSelf());
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_FALSE(controller->isRunningAddMagicHatEffect);
}

// A score jump that passes two checkpoints must not award both at once. The first placement goes
// from 950 to 2100, past 1000 and 2000, yet moves the segment start only to 1000. The next one
// scores a single point and moves it to 2000; the third reaches no new checkpoint.
TEST_F(GameSceneTest, From950To2100OnePlacementAdvancesOneCheckpointAndTheNextAnother) {
    // A resumed game at 950 points whose next placement clears the board.
    auto saved = std::make_shared<GameProgress1010>();
    TileMatrix matrix(10, 10);
    // Row 0 is filled from x = 1 to 9, which leaves (0, 0) as the one hole. The single-cell piece
    // dropped there completes the row and empties the board.
    for (int x = 1; x < 10; ++x) matrix(x, 0) = TileData(2, 0, 0);
    saved->matrix = matrix;
    std::vector<std::optional<BlockData>> pieces = {PieceFromRows({"#"}), PieceFromRows({"#"}),
                                                    PieceFromRows({"#"})};
    saved->blockList = pieces;
    saved->pointsScored = 950;
    saved->checkPointStart = 0;
    saved->checkPointToComplete = 1000;
    // The game has to be stored before Start, because the scene decides while it is being built
    // whether to resume. The slot is named by the persistence enum, a different type from the
    // GameMode that Start takes.
    ProgressData::GetSharedProgressData().SaveGameProgress1010(saved, persistence::GameMode::Classic);
    Start(GameMode::Classic);
    ASSERT_TRUE(controller->resumedGame());
    EXPECT_EQ(controller->pointsScored(), 950);
    // 950 rounds down to 0: the segment starts at 0.
    EXPECT_EQ(controller->checkPointStart, 0);

    // The 11 stands for the placement itself, one cell plus 10 for its line. The bonus becomes
    // 1139, and 950 + 1 + 10 + 1139 lands exactly on 2100.
    FirebaseRemoteConfig::bonusClearAll = 2100 - 950 - 11;
    Drop(0, 0, 0, 4.5f);
    EXPECT_EQ(controller->pointsScored(), 2100);
    EXPECT_EQ(controller->checkPointStart, 1000);
    EXPECT_EQ(controller->checkPointToComplete, 1000);
    EXPECT_TRUE(log.Contains("=====> new checkPointStart 1000"));
    EXPECT_TRUE(log.Contains("gameState = GameState.Pause;"));
    EXPECT_EQ(GameController::gameState, GameState::Playing);

    // The capture keeps earlier lines, so it is emptied before each further placement. Otherwise
    // the message of an older checkpoint would satisfy, or spoil, the checks below.
    log.Clear();
    // Slot 0 is used again because the placed piece has left the list and the next one has moved
    // up. The board is empty by now, so this cell scores just 1.
    Drop(0, 5, 5, 2.0f);
    EXPECT_EQ(controller->pointsScored(), 2101);
    EXPECT_EQ(controller->checkPointStart, 2000);
    EXPECT_TRUE(log.Contains("=====> new checkPointStart 2000"));

    log.Clear();
    // At 2102 points the next checkpoint, 3000, is still far off, so neither the segment start nor
    // the log may change.
    Drop(0, 7, 7, 1.0f);
    EXPECT_EQ(controller->checkPointStart, 2000);
    EXPECT_FALSE(log.Contains("=====> new checkPointStart"));
}

// Records what the turn loop asks of the application services.
class RecordingServices : public GameControllerServices {
  public:
    // Returned by ShowCheckpointHatAward as the answer to whether the award screen opened. With
    // true, the turn loop leaves the game paused for that screen to resume.
    bool awardOpens = true;
    int numGames = 0;
    int plays = 0;
    int finishes = 0;
    int rateAsks = 0;
    int allScores = 0;
    // Pairs of leaderboard id and score in the order they were posted, so back() is the latest
    // one.
    std::vector<std::pair<std::string, int>> posted;
    // Pairs of hat count and start scale; the position handed to the award is not kept.
    std::vector<std::pair<int, float>> awards;
    void AddNumGames(int num) override { numGames += num; }
    void LogPlayOneGame(bool, GameMode) override { ++plays; }
    void LogFinishOneGame(bool, GameMode) override { ++finishes; }
    void PostScoreToLeaderboard(const std::string& id, int score) override { posted.emplace_back(id, score); }
    void PostAllScoresOnce() override { ++allScores; }
    // Counts the request and answers that nothing was shown, so no rating screen comes between the
    // tests and the restart.
    bool ShowRateUs() override {
        ++rateAsks;
        return false;
    }
    int GetScoresLayer(bool, GameMode, int score) override { return score >= 100 ? 2 : 0; }
    bool ShowCheckpointHatAward(int numHat, Vec3, float startScale) override {
        awards.emplace_back(numHat, startScale);
        return awardOpens;
    }
};

TEST_F(GameSceneTest, ACheckpointOpensTheHatAwardAndLeavesPlayPausedForIt) {
    Start(GameMode::Classic);
    auto services = std::make_shared<RecordingServices>();
    // The recorder is attached once the scene exists, so its counters start at 0 and leave out
    // whatever was reported while the game was being built.
    controller->services = services;
    FirebaseRemoteConfig::bonusGiftCheckPoint = 1000;
    // The segment is shortened to 12 so that one ordinary placement of 3 + 10 = 13 points crosses
    // it. Afterwards the start has advanced by that old length, 0 + 12, and the new length is the
    // configured 1000.
    controller->checkPointToComplete = 12;
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    std::vector<CellIndex> cells = TopRowBut(3);
    cells.emplace_back(5, 5);
    SetBoard(cells);
    Drop(0, 0, 0, 2.0f);  // the gift bar's second before the award
    EXPECT_EQ(controller->pointsScored(), 13);
    // ASSERT rather than EXPECT, because the lines below index the first entry and would read past
    // the end if no award had been asked for.
    ASSERT_EQ(services->awards.size(), 1u);
    EXPECT_EQ(services->awards[0].first, 1);
    EXPECT_FLOAT_EQ(services->awards[0].second, 0.22f);
    EXPECT_EQ(controller->checkPointStart, 12);
    EXPECT_EQ(controller->checkPointToComplete, 1000);
    // The award screen resumes play when it closes; until then the game waits, paused.
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    // The flag of the hat effect has to be down although play is still paused. The pause now
    // belongs to the award screen, not to the effect.
    EXPECT_FALSE(controller->isRunningAddMagicHatEffect);
    ASSERT_EQ(services->posted.size(), 1u);
    EXPECT_EQ(services->posted[0].second, 13);
    // The slot was still saved.
    EXPECT_NE(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic),
              nullptr);
}

TEST_F(GameSceneTest, TheGameOverReportsToTheServicesAndTheAnalytics) {
    Start(GameMode::Classic);
    auto services = std::make_shared<RecordingServices>();
    controller->services = services;
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    std::vector<CellIndex> cells = TopRowBut(3);
    cells.emplace_back(5, 5);
    SetBoard(cells);
    Drop(0, 0, 0, 1.0f);
    // The end of the game is called directly, without running out of moves, so that only the
    // reports are under test. The 13 points come from the placement above.
    controller->GameOver(false, true, true, false);
    EXPECT_EQ(services->finishes, 1);
    EXPECT_EQ(services->allScores, 1);
    ASSERT_FALSE(services->posted.empty());
    // Only the last post is compared, since the placement may have posted a score of its own
    // before the game ended.
    EXPECT_EQ(services->posted.back().second, 13);
    EXPECT_TRUE(log.Contains("game over: score 13, best 13"));
    // Finishing and restarting are counted apart: the number of games and the rating request are
    // expected here, the finish report and the posting of all scores after GameOver.
    controller->RestartGame();
    EXPECT_EQ(services->numGames, 1);
    EXPECT_EQ(services->rateAsks, 1);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    // True means that the celebration of a new best is still to come, so the restarted game can
    // show it again.
    EXPECT_TRUE(controller->showBestScoreMessage);
}

TEST_F(GameSceneTest, SevenLinesScoreLikeSix) {
    Start(GameMode::Classic);
    // The first two arguments add up to the number of lines, here 4 + 3 = 7. The points stop
    // growing at six lines, 550, while numCombo still holds the real count of 7. Five lines give
    // 400, which shows that the cap starts no earlier.
    EXPECT_EQ(board->CalculatePointsAndPlaySound(4, 3, 0, 0), 550);
    EXPECT_EQ(controller->numCombo, 7);
    EXPECT_EQ(board->CalculatePointsAndPlaySound(3, 3, 0, 0), 550);
    EXPECT_EQ(board->CalculatePointsAndPlaySound(3, 2, 0, 0), 400);
    Seconds(0.2f);
    // The line effects of the last call: wood fall and combo clips, a heavy tap.
    EXPECT_EQ(audio.Count(GameClips::kCombo), 3);
    ASSERT_FALSE(audio.taps.empty());
    EXPECT_EQ(audio.taps.back(), engine::HapticStrength::Heavy);
}

TEST_F(GameSceneTest, TheStoredBestNeverDecreases) {
    // Set before Start, because the controller takes its best score and its label from the stored
    // data while the scene is built.
    GameData::GetSharedGamedata().bestScored = 5000;
    Start(GameMode::Classic);
    EXPECT_EQ(controller->bestScore, 5000);
    EXPECT_EQ(controller->textBestScore->text, "5000");
    EXPECT_TRUE(controller->showBestScoreMessage);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 1.0f);
    // The game ends with 2 points against a best of 5000. Ending a game must not write the lower
    // score, nor touch the best of another mode.
    controller->GameOver(false, true, true, false);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 5000);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScoredBomb, 0);
    // SetBestScore is also tried directly with a lower and a higher value: 10 is ignored, 6000 is
    // stored. The rule is therefore kept in the setter and does not depend on its callers.
    controller->SetBestScore(10);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 5000);
    controller->SetBestScore(6000);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 6000);
}

TEST_F(GameSceneTest, ANewBestIsCelebratedOnceAndStoredAtOnce) {
    GameData::GetSharedGamedata().bestScored = 2;
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // Three points beat the stored 2. The wait is short so that the banner is still up, and the
    // best is already stored by then, without waiting for the game to end.
    Drop(0, 0, 0, 0.4f);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 3);
    EXPECT_TRUE(controller->bestScoreBanner->activeSelf());
    EXPECT_FALSE(controller->showBestScoreMessage);
    Seconds(2.0f);
    EXPECT_FALSE(controller->bestScoreBanner->activeSelf());
    // The clip of the first celebration is dropped from the record, so the count below covers only
    // the second placement. That one raises the best from 3 to 4 without a second banner sound.
    audio.effects.clear();
    Drop(0, 5, 5, 1.0f);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 4);
    EXPECT_EQ(audio.Count(GameClips::kBestScore), 0);
    EXPECT_EQ(controller->textBestScore->text, "4");
}

TEST_F(GameSceneTest, ANewBestAndASpentHatReachTheStoredSettingsAtOnce) {
    // A kill right after the placement must not lose them: no pause or quit comes first.
    GameData::GetSharedGamedata().bestScored = 2;
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 0.4f);
    // Read from PlayerPrefs and not from GameData, because the object in memory would show the new
    // value even if nothing had been written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_BEST_SCORE), 3);
    // Marks the free use as spent. Otherwise the hat would cost nothing and the stored count would
    // not change.
    controller->didFreeContinue = true;
    const int hats = GameData::GetSharedGamedata().numMagicHat;
    controller->UsingMagicHat(Piece(0));
    Frames(10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS), hats - 1);
}

// A timed game shares its best with classic. The hard mode's 900 is there to show that this value
// is neither displayed nor changed, while the classic 2 is shown and then raised to 3.
TEST_F(GameSceneTest, TimeModeShowsAndRaisesTheClassicBest) {
    GameData& data = GameData::GetSharedGamedata();
    data.bestScored = 2;
    data.bestScoredHard = 900;
    Start(GameMode::TimeMode);
    EXPECT_EQ(controller->bestScore, 2);
    EXPECT_EQ(controller->textBestScore->text, "2");
    WaitForTimedStart();
    SetBoard({});
    AddIce({CellIndex(9, 9)});
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 2.5f);
    EXPECT_EQ(data.bestScored, 3);
    EXPECT_EQ(data.bestScoredHard, 900);
}

TEST_F(GameSceneTest, ADailyGameNeverStoresABest) {
    Start(GameMode::DailyMode);
    WaitForTimedStart();
    // Clears the scattered ice so that the bar has room at (0, 0); the ice cell added next, at (9,
    // 9), is out of its way.
    SetBoard({});
    AddIce({CellIndex(9, 9)});
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 1.0f);
    EXPECT_EQ(controller->pointsScored(), 3);
    // Three points would beat the stored 0 in a classic game, so an unchanged 0 shows that the
    // daily mode skips the update.
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 0);
}

// The parameter is true when the sound is switched off.
class SoundSwitch : public GameSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoundSwitch, LeavesPointsAndDisplaysUnchanged) {
    const bool soundOff = GetParam();
    GameData::GetSharedGamedata().isSoundOff = soundOff;
    Start(GameMode::Classic, 11u);
    // A piece of one column and two rows. Dropped at (0, 0) it fills the missing first cell of
    // rows 0 and 1 and completes both: 2 cells + 50 for two lines = 52.
    SetTray({PieceFromRows({"#", "#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    std::vector<CellIndex> cells = TopRowBut(1);
    for (int x = 1; x < 10; ++x) cells.emplace_back(x, 1);
    // Keeps the board from ending empty, which would add the clear bonus and its own sounds to the
    // result.
    cells.emplace_back(4, 6);
    SetBoard(cells);
    // Drops the clips of the start so that the counts belong to the placement alone. The taps are
    // not cleared, so front() also shows that no tap of another strength came earlier.
    audio.effects.clear();
    Drop(0, 0, 0, 1.5f);
    EXPECT_EQ(controller->numCombo, 2);
    EXPECT_EQ(controller->pointsScored(), 2 + 50);
    EXPECT_EQ(controller->textPointsScored->text, "52");
    if (soundOff) {
        EXPECT_TRUE(audio.effects.empty());
    } else {
        EXPECT_EQ(audio.CountPrefix("Sounds/woodFallen_"), 1);
        EXPECT_EQ(audio.Count(GameClips::kCombo), 1);
    }
    // The tap of two lines plays either way (haptics have their own switch).
    ASSERT_FALSE(audio.taps.empty());
    EXPECT_EQ(audio.taps.front(), engine::HapticStrength::Light);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SoundSwitch, ::testing::Bool());

TEST_F(GameSceneTest, RunningOutOfMovesEndsTheGameAndEmptiesTheSlot) {
    // A best equal to the score this game reaches, so the single point is no new best and no
    // celebration mixes with the end of the game.
    GameData::GetSharedGamedata().bestScored = 1;
    GameData::GetSharedGamedata().numMagicHat = 0;
    Start(GameMode::Classic);
    // Nothing can pay for a continue: no hat, the free use spent and no video.
    controller->didFreeContinue = true;
    // Slot 0 is the only piece that fits. Filling (1, 0) leaves four holes in row 0, so no line
    // completes and no space opens for the two-cell pieces.
    SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"##"})});
    std::vector<CellIndex> cells = Checkerboard();
    SetBoard(cells);
    // The single cell goes into a hole; afterwards only the two-cell pieces are left and nothing fits.
    Drop(0, 1, 0, 0.5f);
    EXPECT_EQ(controller->pointsScored(), 1);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_EQ(audio.Count(GameClips::kOutOfMove2), 1);
    Seconds(2.0f);
    EXPECT_TRUE(log.Contains("game over: score 1"));
    // A finished game must leave nothing to resume, or the next start would return to a board
    // without moves.
    EXPECT_EQ(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic),
              nullptr);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScored, 1);
}

TEST_F(GameSceneTest, DraggingOverTheHatShrinksThePieceAndTheFirstUseIsFree) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"###", "###", "###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    const Vec3 hat = controller->magicHat->transform().position();
    Block& piece = Piece(0);
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
    Frames(12);
    // A dragged piece is carried above the finger, its centre higher by 1 plus half its height.
    // The finger is therefore aimed that far below the hat to bring the centre of the piece onto
    // it.
    const Vec3 finger = hat - Vec3{0.0f, 1.0f + piece.blockHeight / 2.0f, 0.0f};
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
    // Enough frames for the shrinking and the tilt of the wand to finish, since both are compared
    // with their final values while the piece is still held.
    Frames(12);
    EXPECT_TRUE(controller->insideMagicHat);
    EXPECT_NEAR(piece.transform().localScale.x, GameController::kHatScale, 1e-3f);
    EXPECT_NEAR(controller->magicWand->transform().localEulerZ, GameController::kWandTilt, 1e-3f);
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(finger)));
    Frames(30);
    EXPECT_TRUE(log.Contains("====magicHat"));
    EXPECT_TRUE(controller->didFreeContinue);
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 3);
    ASSERT_EQ(tray->listBlocks.size(), 3u);
    // The slot is looked up again, because the earlier reference names the nine-cell block that
    // was dragged. The swap puts a one-cell piece in its place.
    EXPECT_EQ(Piece(0).GetPointScrored(), 1);
    EXPECT_EQ(audio.Count(GameClips::kUseMagicHat), 1);
    // The swap was saved.
    EXPECT_NE(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic),
              nullptr);
}

TEST_F(GameSceneTest, TheTimedClockShowsMinutesAndSecondsTicksFromTenAndEndsTheGame) {
    Start(GameMode::TimeMode);
    ASSERT_TRUE(controller->textTime);
    Frames(2);
    EXPECT_EQ(controller->textTime->text, "01:30");
    WaitForTimedStart();
    // About 79 of the 90 seconds have run, which leaves 11 on the clock, one above the first tick
    // at 10. Five seconds later the clock reads 6 and five ticks have sounded.
    Seconds(79.0f);
    EXPECT_EQ(audio.Count(GameClips::kClockCountDown), 0);
    EXPECT_EQ(controller->textTime->text, "00:11");
    Seconds(5.0f);
    EXPECT_EQ(audio.Count(GameClips::kClockCountDown), 5);  // 10, 9, 8, 7, 6
    EXPECT_EQ(controller->textTime->text, "00:06");
    // 79 + 5 + 6.5 exceeds 90, so the time runs out in this stretch. The ticks from 5 down to 0
    // bring the total to eleven.
    Seconds(6.5f);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_EQ(audio.Count(GameClips::kClockCountDown), 11);  // down to 0
    EXPECT_TRUE(log.Contains("time up"));
    // A restart has to reset both the clock and the tick counter. With only the clock reset, the
    // next game would count down without its last ten seconds being heard.
    controller->RestartGame();
    EXPECT_FLOAT_EQ(controller->timeCountdown, GameController::kTimedModeSeconds);
    EXPECT_EQ(controller->tenCountdown, GameController::kTenCountdown);
}

TEST_F(GameSceneTest, TheSecondHatUseCostsAHatAndNoneGoesBelowZero) {
    Start(GameMode::Classic);
    GameData& data = GameData::GetSharedGamedata();
    data.numMagicHat = 1;
    // With one hat in stock the three uses show three cases: the first is free and leaves 1, the
    // second takes it to 0, and the third finds none and must not reach -1. The loop at the end
    // expects a one-cell piece in each slot, the third included.
    controller->UsingMagicHat(Piece(0));
    Frames(10);
    EXPECT_TRUE(controller->didFreeContinue);
    EXPECT_EQ(data.numMagicHat, 1);
    controller->UsingMagicHat(Piece(1));
    Frames(10);
    EXPECT_EQ(data.numMagicHat, 0);
    EXPECT_EQ(controller->textNumMagicHat->text, "0");
    controller->UsingMagicHat(Piece(2));
    Frames(10);
    EXPECT_EQ(data.numMagicHat, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Piece(i).GetPointScrored(), 1);
}

TEST_F(GameSceneTest, TheContinueWithAHatSwapsTheLargestPieceAndPlayGoesOn) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"###"}), PieceFromRows({"##"})});
    SetBoard(Checkerboard());
    // The board was arranged by hand and no move follows, so the check is called directly to bring
    // the game into its no-moves state.
    controller->CheckGameOver();
    ASSERT_EQ(GameController::gameState, GameState::GameOver);
    Seconds(2.0f);
    // Slot 1 holds the largest piece, three cells against two. It changes only when its flight
    // ends, so the test looks once during the flight and once after it. The one-cell piece fits
    // the checkerboard holes, which is why play can go on.
    controller->AutoUseOneMagicHat();
    Seconds(0.5f);
    EXPECT_EQ(Piece(1).GetPointScrored(), 3) << "still flying to the hat";
    Seconds(1.0f);
    EXPECT_EQ(Piece(1).GetPointScrored(), 1);
    EXPECT_EQ(Piece(0).GetPointScrored(), 2);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_TRUE(controller->didFreeContinue);
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 3);
    // Running out of moves empties the saved slot, so a game that continues has to be stored
    // again.
    EXPECT_NE(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic),
              nullptr);
}

TEST_F(GameSceneTest, ReturningFromTheBackgroundPutsAHeldPieceBack) {
    Start(GameMode::Classic);
    Block& piece = Piece(2);
    const Vec3 slot = piece.posInBlockList;
    const Vec3 scale = piece.transform().localScale;
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
    Frames(12);
    ASSERT_TRUE(controller->draggingMode);
    // False means that the app is coming back. No release of the finger is queued, so the
    // controller itself has to end the drag; the checks follow without a frame in between, so the
    // piece must be back by the time the call returns.
    controller->OnApplicationPause(false);
    EXPECT_FALSE(controller->draggingMode);
    EXPECT_NEAR(piece.transform().position().x, slot.x, 1e-4f);
    EXPECT_NEAR(piece.transform().position().y, slot.y, 1e-4f);
    EXPECT_FLOAT_EQ(piece.transform().localScale.x, scale.x);
}

}  // namespace
}  // namespace blockhat::test
