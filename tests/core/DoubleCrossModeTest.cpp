// Double cross played in the real game scene: dots by colour counts, their scoring, the line markers while
// a piece is dragged, the whole-board sweep, and the end of moves without a continue.
#include "GameControllerTestFixture.h"
#include "core/DoubleCrossDots.h"
#include "core/Tile.h"
#include "persistence/ProgressData.h"
#include "screens/CanvasMainGame.h"

#include <gtest/gtest.h>

namespace blockhat::test {
namespace {

struct Cell {
    CellIndex at;
    int colour = 0;
    int dots = 0;
};

class DoubleCrossTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Start(GameMode::DoubleCross);
    }

    // Rebuilds the board with these cells (colour and dots as saved).
    void SetCells(const std::vector<Cell>& cells) {
        TileMatrix saved(Board::matrixWidth, Board::matrixHeight);
        for (const Cell& c : cells) saved(c.at.x, c.at.y) = TileData(c.colour, 0, c.dots);
        board->InitBoard(&saved);
        Frames(1);
    }

    // The first `count` cells in column-major order, of one colour, from column `firstColumn` on.
    static std::vector<Cell> Run(int count, int colour, int firstColumn = 0) {
        std::vector<Cell> cells;
        for (int x = firstColumn; x < 7 && static_cast<int>(cells.size()) < count; ++x)
            for (int y = 0; y < 7 && static_cast<int>(cells.size()) < count; ++y)
                cells.push_back({{x, y}, colour});
        return cells;
    }

    [[nodiscard]] std::vector<int> DotsOfColour(int colour) const {
        std::vector<int> dots;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y)
                if (const Tile* t = board->TileAt(x, y); t != nullptr && t->shapeIndex == colour)
                    dots.push_back(t->myNumDots);
        return dots;
    }

    static bool AllEqual(const std::vector<int>& values, int expected) {
        return std::all_of(values.begin(), values.end(), [expected](int v) { return v == expected; });
    }
};

TEST(DoubleCrossDots, OneDotPerTenTilesFromTenOn) {
    EXPECT_EQ(DotsForColourCount(0), 0);
    EXPECT_EQ(DotsForColourCount(9), 0);
    EXPECT_EQ(DotsForColourCount(10), 1);
    EXPECT_EQ(DotsForColourCount(19), 1);
    EXPECT_EQ(DotsForColourCount(20), 2);
    EXPECT_EQ(DotsForColourCount(49), 4);
}

TEST_F(DoubleCrossTest, TheSceneIsSevenBySevenWithoutHatOrGiftBarAndASmallerTray) {
    EXPECT_EQ(board->matrixFill.width(), 7);
    EXPECT_EQ(board->matrixFill.height(), 7);
    ASSERT_TRUE(controller->magicHat);
    EXPECT_FALSE(controller->magicHat->activeSelf());
    // The top panel's hat button (with the hat count) is hidden too.
    ASSERT_NE(CanvasMainGame::instance.get(), nullptr);
    EXPECT_FALSE(CanvasMainGame::instance->buttonMagicHat->gameObject().activeInHierarchy());
    EXPECT_FALSE(controller->CanShowGiftProgress());
    EXPECT_FLOAT_EQ(tray->scale, tray->blockListHeight / (Board::tileHeight * 5.5f));
    // Every offered piece comes in colour 0, 1 or 2.
    for (const engine::Ref<Block>& piece : tray->listBlocks) {
        EXPECT_GE(piece->shapeIndex, 0);
        EXPECT_LE(piece->shapeIndex, 2);
    }
}

TEST_F(DoubleCrossTest, NineTilesOfAColourGetNothingTenOneDotTwentyTwo) {
    // Colour 1 in columns 0..; colour 2 kept at nine tiles in the last columns.
    std::vector<Cell> cells = Run(9, 1);
    std::vector<Cell> other = Run(9, 2, 5);
    cells.insert(cells.end(), other.begin(), other.end());
    SetCells(cells);
    controller->CheckDoubleCrossDots();
    EXPECT_TRUE(AllEqual(DotsOfColour(1), 0));

    cells = Run(10, 1);
    cells.insert(cells.end(), other.begin(), other.end());
    SetCells(cells);
    controller->CheckDoubleCrossDots();
    EXPECT_EQ(DotsOfColour(1).size(), 10u);
    EXPECT_TRUE(AllEqual(DotsOfColour(1), 1));
    EXPECT_TRUE(AllEqual(DotsOfColour(2), 0));
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            if (const Tile* t = board->TileAt(x, y); t != nullptr && t->shapeIndex == 1) {
                EXPECT_EQ(t->shownDots(), 1);
            }

    cells = Run(20, 1);
    cells.insert(cells.end(), other.begin(), other.end());
    SetCells(cells);
    controller->CheckDoubleCrossDots();
    EXPECT_TRUE(AllEqual(DotsOfColour(1), 2));
}

TEST_F(DoubleCrossTest, ATileWithTwoDotsKeepsThemWhenItsColourDropsToFifteen) {
    SetCells(Run(20, 1));
    controller->CheckDoubleCrossDots();
    ASSERT_TRUE(AllEqual(DotsOfColour(1), 2));
    // Five tiles leave the board (as a clear would take them).
    for (int y = 0; y < 5; ++y) {
        board->matrixFill(0, y)->SetActive(false);
        board->SetFill(0, y, {});
    }
    controller->CheckDoubleCrossDots();
    EXPECT_EQ(DotsOfColour(1).size(), 15u);
    EXPECT_TRUE(AllEqual(DotsOfColour(1), 2));
}

TEST_F(DoubleCrossTest, APlacementGivesTheDotsAndSavesThem) {
    // Nine tiles of colour 0 and a colour-0 domino that makes eleven.
    SetCells(Run(9, 0, 2));
    SetTray({PieceFromRows({"##"}, 0), PieceFromRows({"#"}, 1), PieceFromRows({"#"}, 2)});
    Drop(0, 0, 0);
    EXPECT_EQ(DotsOfColour(0).size(), 11u);
    EXPECT_TRUE(AllEqual(DotsOfColour(0), 1));
    const std::shared_ptr<GameProgress1010> saved =
        ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::DoubleCross);
    ASSERT_TRUE(saved && saved->matrix);
    ASSERT_TRUE((*saved->matrix)(0, 0).has_value());
    EXPECT_EQ((*saved->matrix)(0, 0)->dotCount, 1);
    EXPECT_EQ((*saved->matrix)(2, 0)->dotCount, 1);
}

TEST_F(DoubleCrossTest, FourDotsPerTileAreShownAndCountedInTheLinePoints) {
    // Columns 0 to 5 full but for (0, 0), all colour 0 with four dots (a colour over 41 cells); column 6
    // empty, so no row line can complete.
    std::vector<Cell> cells;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 7; ++y)
            if (x != 0 || y != 0) cells.push_back({{x, y}, 0, 4});
    SetCells(cells);
    EXPECT_EQ(board->TileAt(0, 1)->shownDots(), 4);
    SetTray({PieceFromRows({"#"}, 1), PieceFromRows({"#"}, 1), PieceFromRows({"#"}, 1)});
    const int before = controller->pointsScored();
    Drop(0, 0, 0);
    // Column 0: six tiles of 4 dots and the new one without: (6 x 5 + 1) x 25 + 10, plus the one cell.
    EXPECT_EQ(controller->pointsScored() - before, (6 * 5 + 1) * 25 + 10 + 1);
    EXPECT_EQ(board->TileAt(0, 3), nullptr);
    // 35 tiles of colour 0 remain: three dots are due, the four they have stay.
    EXPECT_TRUE(AllEqual(DotsOfColour(0), 4));
}

TEST_F(DoubleCrossTest, ThePreviewMarksTheLinesADraggedPieceWouldComplete) {
    // Column 2 and row 3 full but for their crossing (2, 3).
    std::vector<Cell> cells;
    for (int k = 0; k < 7; ++k) {
        if (k != 3) cells.push_back({{2, k}, 0});
        if (k != 2) cells.push_back({{k, 3}, 1});
    }
    SetCells(cells);
    SetTray({PieceFromRows({"#"}, 2), PieceFromRows({"#"}, 2), PieceFromRows({"#"}, 2)});
    Block& piece = Piece(0);
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
    Frames(12);
    auto fingerOver = [&](int x, int y) {
        return PieceCentreOver(piece, x, y) - engine::Vec3{0.0f, 1.0f + piece.blockHeight / 2.0f, 0.0f};
    };
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(fingerOver(2, 3))));
    Frames(2);
    EXPECT_EQ(controller->numRows, 1);
    EXPECT_EQ(controller->numCols, 1);
    ASSERT_TRUE(board->listLineVerFlag[2]);
    ASSERT_TRUE(board->listLineHozFlag[3]);
    EXPECT_TRUE(board->listLineVerFlag[2]->activeInHierarchy());
    for (int k = 0; k < 7; ++k) {
        if (k != 2) {
            EXPECT_FALSE(board->listLineVerFlag[static_cast<std::size_t>(k)]) << k;
        }
        if (k != 3) {
            EXPECT_FALSE(board->listLineHozFlag[static_cast<std::size_t>(k)]) << k;
        }
    }
    // The vertical marker spans column 2 of the board.
    const engine::Vec3 marker = board->listLineVerFlag[2]->transform().position();
    EXPECT_NEAR(marker.x, board->matrix(2, 0)->transform().position().x, 1e-3f);
    // Over a cell that completes nothing the markers go; over a filled cell (no fit) too.
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(fingerOver(5, 5))));
    Frames(2);
    EXPECT_FALSE(board->listLineVerFlag[2]);
    EXPECT_FALSE(board->listLineHozFlag[3]);
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(fingerOver(2, 3))));
    Frames(2);
    EXPECT_TRUE(board->listLineVerFlag[2]);
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(fingerOver(2, 0))));
    Frames(2);
    EXPECT_FALSE(board->listLineVerFlag[2]);
    EXPECT_FALSE(board->listLineHozFlag[3]);
    // Dropped over the crossing: the whole board is swept and the markers are gone.
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(fingerOver(2, 3))));
    Frames(2);
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(fingerOver(2, 3))));
    Seconds(0.5f);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_FALSE(board->listLineVerFlag[2]);
    EXPECT_FALSE(board->listLineHozFlag[3]);
    // 12 tiles and the new one, no dots: 13 x 125 + 10, plus the one cell; no board-clear bonus.
    EXPECT_EQ(controller->pointsScored(), 13 * 125 + 10 + 1);
}

TEST_F(DoubleCrossTest, TwoRowLinesWithoutAColumnLineClearOnlyThoseLines) {
    std::vector<Cell> cells;
    for (int x = 1; x < 7; ++x) {
        cells.push_back({{x, 5}, 0});
        cells.push_back({{x, 6}, 0});
    }
    cells.push_back({{3, 0}, 1});
    SetCells(cells);
    SetTray({PieceFromRows({"#", "#"}, 2), PieceFromRows({"#"}, 2), PieceFromRows({"#"}, 2)});
    Drop(0, 0, 5);
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_TRUE(board->TileAt(3, 0) != nullptr);
    // Two row lines of 7 cells: 14 x 75 + 10, plus the two cells.
    EXPECT_EQ(controller->pointsScored(), 14 * 75 + 10 + 2);
}

TEST_F(DoubleCrossTest, RunningOutOfMovesEndsTheGameWithoutTheQuestionToContinue) {
    std::vector<Cell> cells;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            if ((x + y) % 2 == 0) cells.push_back({{x, y}, 0});
    SetCells(cells);
    SetTray({PieceFromRows({"##"}, 0), PieceFromRows({"#", "#"}, 1), PieceFromRows({"##"}, 2)});
    controller->SaveGameProgress();
    ASSERT_TRUE(
        ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::DoubleCross));
    controller->CheckGameOver();
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    Seconds(2.0f);
    EXPECT_TRUE(log.Contains("game over: score"));
    EXPECT_FALSE(log.Contains("asking to continue"));
    EXPECT_FALSE(
        ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::DoubleCross));
}

}  // namespace
}  // namespace blockhat::test
