// A game killed after a placement resumes from the saved file exactly as that placement left it.
#include "../core/GameControllerTestFixture.h"

#include "core/Tile.h"
#include "engine/storage/Files.h"
#include "persistence/SaveLoadProgress.h"
#include "screens/CanvasMainGame.h"

#include <filesystem>

namespace blockhat::test {
namespace {

// A block reduced to plain values. The blocks of the first game are gone after Kill, so trays are
// compared by shape and colour and not by pointer.
struct TrayPiece {
    IntMatrix shape;
    int colour = 0;
    friend bool operator==(const TrayPiece&, const TrayPiece&) = default;
};

// Keeps the tray's order and skips references whose block no longer exists. The shape is taken
// from renderMatrix, the same matrix that changes when a piece is turned.
std::vector<TrayPiece> TrayOf(const BlockList& tray) {
    std::vector<TrayPiece> pieces;
    for (const auto& ref : tray.listBlocks)
        if (const Block* b = ref.get()) pieces.push_back({b->renderMatrix, b->shapeIndex});
    return pieces;
}

// Colour of every filled cell, -1 where empty.
Grid<int> ColoursOf(const Board& board) {
    // Starting from -1 keeps an empty cell apart from a tile whose shapeIndex is 0.
    Grid<int> colours(board.matrixFill.width(), board.matrixFill.height(), -1);
    for (int x = 0; x < colours.width(); ++x)
        for (int y = 0; y < colours.height(); ++y)
            if (const Tile* t = board.TileAt(x, y)) colours(x, y) = t->shapeIndex;
    return colours;
}

// Plays two placements, saves, kills the scene and starts again, then compares the score, label,
// flags, colours and tray with copies taken before the kill.
TEST_F(GameSceneTest, AKilledGameResumesAtItsLastPlacement) {
    Start(GameMode::Classic, 3u);
    // The pieces get different colours, so a resume that restored shapes but lost colours would
    // fail.
    SetTray({PieceFromRows({"###"}), PieceFromRows({"##", "#."}, 4), PieceFromRows({"#"}, 2)});
    std::vector<CellIndex> cells;
    for (int x = 3; x < 10; ++x) cells.emplace_back(x, 0);
    cells.emplace_back(6, 6);
    SetBoard(cells);
    Drop(0, 0, 0, 1.0f);  // completes row 0: 3 + 10
    // Index 0 again: the placed piece has left the list, so the L has moved to the front.
    Drop(0, 4, 4, 1.0f);  // the L piece, no line: 3
    ASSERT_EQ(controller->pointsScored(), 16);
    controller->didWatchAd = true;  // a flag that only the save carries over
    // The flag was changed after the last placement, so it needs a save of its own.
    controller->SaveGameProgress();

    // Copied by value now, because tray and board belong to a scene that Kill is about to end.
    const std::vector<TrayPiece> tray1 = TrayOf(*tray);
    const Grid<int> board1 = ColoursOf(*board);
    const int score1 = controller->pointsScored();
    // Has to come before the file check, so that the save just made has reached the disk.
    SaveLoadProgress::Flush();
    ASSERT_TRUE(std::filesystem::exists(dir_.File("progress.gd")));

    Kill();
    // Starts with 99 where the first game had 3, so an equal board and tray come from the save and
    // not from setting up the same game twice.
    Start(GameMode::Classic, 99u);
    ASSERT_TRUE(controller->resumedGame());
    EXPECT_EQ(controller->pointsScored(), score1);
    EXPECT_EQ(controller->textPointsScored->text, "16");
    EXPECT_TRUE(controller->didWatchAd);
    // These two were never set. They guard against the saved flags being mixed up with didWatchAd.
    EXPECT_FALSE(controller->didUseHat);
    EXPECT_FALSE(controller->didFreeContinue);
    EXPECT_EQ(ColoursOf(*board), board1);
    EXPECT_EQ(TrayOf(*tray), tray1);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

// Loads the same save twice with a different start. With 0 and a score of 2450 the start becomes
// 2000 and the length comes from the remote config, 1500. With 1000 both saved values stay.
TEST_F(GameSceneTest, AResumedCheckpointIsRoundedDownToTheThousand) {
    auto saved = std::make_shared<GameProgress1010>();
    saved->matrix = TileMatrix(10, 10);
    saved->blockList = std::vector<std::optional<BlockData>>{PieceFromRows({"#"})};
    saved->pointsScored = 2450;
    saved->checkPointStart = 0;
    // An odd value that differs from the config's 1500, so the result shows which of the two
    // lengths was used.
    saved->checkPointToComplete = 77;
    saved->didFreeContinue = true;
    saved->bombGenerateCount = 3;
    ProgressData::GetSharedProgressData().SaveGameProgress1010(saved, persistence::GameMode::Bomb);
    // Set before Start, because the length is taken from it while the game resumes.
    FirebaseRemoteConfig::bonusGiftCheckPoint = 1500;
    Start(GameMode::Bomb);
    ASSERT_TRUE(controller->resumedGame());
    EXPECT_EQ(controller->checkPointStart, 2000);
    EXPECT_EQ(controller->checkPointToComplete, 1500);
    EXPECT_TRUE(controller->didFreeContinue);
    EXPECT_EQ(board->bombGenerateCount, 3);
    EXPECT_TRUE(log.Contains("=====> checkPointStart 2000"));
    // A saved checkpoint inside the score is kept as it was.
    saved->checkPointStart = 1000;
    ProgressData::GetSharedProgressData().SaveGameProgress1010(saved, persistence::GameMode::Bomb);
    Start(GameMode::Bomb);
    EXPECT_EQ(controller->checkPointStart, 1000);
    EXPECT_EQ(controller->checkPointToComplete, 77);
}

// The Hard slot holds a marker score of 123 that must survive a placement in Classic.
TEST_F(GameSceneTest, EveryPlacementRewritesTheSlotOfItsModeOnly) {
    auto other = std::make_shared<GameProgress1010>();
    other->pointsScored = 123;
    ProgressData::GetSharedProgressData().SaveGameProgress1010(other, persistence::GameMode::Hard);
    Start(GameMode::Classic);
    // Starting a game does not fill the slot; the first placement does.
    EXPECT_EQ(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic),
              nullptr);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 2, 2, 1.0f);
    const auto slot =
        ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->pointsScored, 2);
    ASSERT_TRUE(slot->matrix.has_value());
    EXPECT_TRUE((*slot->matrix)(2, 2).has_value());
    EXPECT_TRUE((*slot->matrix)(3, 2).has_value());
    // The cell next to the piece is empty, so the saved matrix holds just the two placed cells
    // here.
    EXPECT_FALSE((*slot->matrix)(4, 2).has_value());
    ASSERT_TRUE(slot->blockList.has_value());
    // Two pieces and not three: the save is made after the placed piece has left the tray.
    EXPECT_EQ(slot->blockList->size(), 2u);
    EXPECT_EQ(
        ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Hard)->pointsScored,
        123);
    // A restart empties the slot.
    controller->RestartGame();
    EXPECT_EQ(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic),
              nullptr);
    EXPECT_EQ(controller->pointsScored(), 0);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(tray->listBlocks.size(), 3u);
}

TEST_F(GameSceneTest, ADailyGameNeverWritesTheFile) {
    Start(GameMode::DailyMode);
    WaitForTimedStart();
    SetBoard({});
    // An ice cell that the drop does not touch keeps the daily game from being finished.
    AddIce({CellIndex(9, 9)});
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 2, 2, 1.0f);
    // Shows that the placement counted, so the absence of a file is not due to a failed drop.
    EXPECT_EQ(controller->pointsScored(), 2);
    // Forces out a pending write, which would otherwise be missed by the check below.
    SaveLoadProgress::Flush();
    EXPECT_FALSE(std::filesystem::exists(dir_.File("progress.gd")));
}

}  // namespace
}  // namespace blockhat::test

namespace blockhat::test {
namespace {

// Uses EXPECT because a fatal assertion is not allowed in a function that returns a value. Without
// a bar it returns -1, which fails both the comparison with 0 and the one for a positive fill.
float MedalFill() {
    const CanvasMainGame* top = CanvasMainGame::instance.get();
    EXPECT_NE(top, nullptr);
    return top != nullptr && top->progressBar ? top->progressBar->percent() : -1.0f;
}

// Two 3 by 3 pieces at (0, 0) and (4, 4) give 9 + 9 = 18 points without closing a line. The fill
// for 18 is read in the running game and must be the same when the bar is built anew from the
// save.
TEST_F(GameSceneTest, TheMedalBarShowsTheSameFillForAScoreLiveAfterAResumeAndEmptiesOnRestart) {
    Start(GameMode::Classic);
    ASSERT_EQ(MedalFill(), 0.0f);
    SetTray(
        {PieceFromRows({"###", "###", "###"}), PieceFromRows({"###", "###", "###"}), PieceFromRows({"#"})});
    Drop(0, 0, 0);
    Drop(0, 4, 4);
    ASSERT_EQ(controller->pointsScored(), 18);
    const float live = MedalFill();
    EXPECT_GT(live, 0.0f) << "the bar does not follow the score during the game";

    Kill();
    Start(GameMode::Classic);
    ASSERT_TRUE(controller->resumedGame());
    EXPECT_NEAR(MedalFill(), live, 1e-3f) << "the same score shows another fill after a resume";

    controller->RestartGame();
    // Lets the bar update after the restart before it is read.
    Frames(2);
    EXPECT_EQ(MedalFill(), 0.0f) << "the new game shows the previous game's fill";
}

}  // namespace
}  // namespace blockhat::test
