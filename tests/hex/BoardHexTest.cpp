// Tests of the hex board component: building, landing, fitting, placing, clearing, bombs and game over.
#include "hex/BoardHex.h"

#include <gtest/gtest.h>

#include "HexSceneFixture.h"
#include "engine/render/ResourceRegistry.h"
#include "hex/HexFit.h"
#include "hex/HexSkin.h"
#include "hex/shapes/BlockL.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"

namespace blockhat::testing {
namespace {

using BoardHexTest = HexSceneTest;

// Goes over the cells within radius 4 and asks IsFilled, so the background cells, which exist on
// an empty board too, are not counted.
int CountFilled(const BoardHex& board) {
    int n = 0;
    ForEachHexInArea(4, [&](Hex h) { n += board.IsFilled(h) ? 1 : 0; });
    return n;
}

// A hexagon of radius 4 has 1 + 3 x 4 x 5 = 61 cells. They are stored in a 9 x 9 matrix of 81
// entries, so 20 entries stay empty.
TEST_F(BoardHexTest, BuildsSixtyOneBackgroundCellsInTheStorageLayout) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    EXPECT_EQ(board.matrix.width(), 9);
    EXPECT_EQ(board.matrix.height(), 9);
    int cells = 0;
    for (int a = 0; a < 9; ++a) {
        for (int b = 0; b < 9; ++b) cells += board.matrix(a, b) ? 1 : 0;
    }
    EXPECT_EQ(cells, 61);
    // The total of 61 would be the same for a mirrored layout, so two used entries and one empty
    // entry are pinned as well.
    EXPECT_TRUE(board.matrix(4, 8));   // (4, -4, 0)
    EXPECT_TRUE(board.matrix(0, 0));   // (0, 4, -4)
    EXPECT_FALSE(board.matrix(0, 5));  // no cell maps there
    // The tile height is 13.5 / 6.75 = 2 and the width is 2 x 1.732 / 2 = 1.732. Both are static
    // members of Board, hence read through the class.
    EXPECT_FLOAT_EQ(Board::tileHeight, 13.5f / 6.75f);
    EXPECT_FLOAT_EQ(Board::tileWidth, Board::tileHeight * 1.7320508f / 2.0f);
    EXPECT_EQ(CountFilled(board), 0);
    // An empty board already counts as cleared; background cells do not matter to this check.
    EXPECT_TRUE(board.CheckIsAllCleared());
    // The background cell of (0, 1, -1) sits up and to the right of the centre.
    const engine::Vec3 p = board.BackgroundAt(Hex(0, 1, -1))->transform().localPosition;
    EXPECT_GT(p.x, 0.0f);
    EXPECT_GT(p.y, 0.0f);
}

TEST_F(BoardHexTest, CellsAreScaledToTheSkinSpriteWidth) {
    auto& registry = engine::ResourceRegistry::Shared();
    // The sprite has to be registered before the board is made, because the scale is checked right
    // after building, with no further call.
    registry.RegisterSprite("Skin Shape/Hex/0_0", engine::Image(111, 128), engine::SpriteInfo{});
    BoardHex& board = MakeBoard(GameMode::Classic);
    EXPECT_FLOAT_EQ(Board::tileScale, Board::tileWidth / 1.11f * 0.98f);
    EXPECT_EQ(board.BackgroundAt(Hex(0, 0, 0))->GetComponent<engine::SpriteRenderer>()->sprite,
              "Skin Shape/Hex/0_0");
    // The registry is shared by the whole process. It is emptied here so that later tests do not
    // find this sprite and get another tile scale.
    registry.Clear();
}

// The second list of SavedWith gives cells with a bomb counter. A counter of 0 still fills the
// cell but makes no bomb of it.
TEST_F(BoardHexTest, ResumesASavedGridWithTagsAndBombsInBombMode) {
    const TileMatrix saved =
        SavedWith({Hex(0, 0, 0), Hex(4, -4, 0)}, {{Hex(-1, 1, 0), 6}, {Hex(2, 0, -2), 0}});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    // Two plain cells and two cells with counters make four, so the counter of 0 at (2, 0, -2)
    // does not make that cell empty.
    EXPECT_EQ(CountFilled(board), 4);
    EXPECT_EQ(board.FilledAt(Hex(0, 0, 0))->tag(), "Tile1");
    const TileHex* bomb = TileOf(board.FilledAt(Hex(-1, 1, 0)));
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->isHaveBomb);
    EXPECT_EQ(bomb->bombCount, 6);
    EXPECT_FALSE(TileOf(board.FilledAt(Hex(2, 0, -2)))->isHaveBomb);
    EXPECT_FALSE(board.CheckIsAllCleared());
    // Outside bomb mode the counters are not restored.
    BoardHex& classic = MakeBoard(GameMode::Classic, &saved);
    // The cell itself comes back in classic mode, as the tile is there to be asked; only its bomb
    // is dropped.
    EXPECT_FALSE(TileOf(classic.FilledAt(Hex(-1, 1, 0)))->isHaveBomb);
}

// A 7 x 7 matrix cannot be laid over the 9 x 9 storage. The board is built empty at its own size
// instead of taking over part of the data.
TEST_F(BoardHexTest, ASavedGridOfAnotherSizeIsIgnored) {
    TileMatrix small(7, 7);
    // One entry is filled, so that a partial copy would show up in the count below.
    small(3, 3) = TileData(2, 0, 0);
    BoardHex& board = MakeBoard(GameMode::Classic, &small);
    int filled = 0;
    ForEachHexInArea(4, [&](Hex h) { filled += board.IsFilled(h) ? 1 : 0; });
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(board.matrix.width(), 9);
}

// Bomb mode is needed here: in classic mode the counter of 8 would be dropped on loading and the
// two matrices would differ.
TEST_F(BoardHexTest, TheSavedMatrixRoundTrips) {
    const TileMatrix saved = SavedWith({Hex(0, 0, 0), Hex(4, -4, 0), Hex(0, 4, -4)}, {{Hex(-3, 1, 2), 8}});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    const TileMatrix again = board.GetSavedMatrix();
    // The whole matrices are compared, so empty entries have to stay empty as well.
    EXPECT_EQ(again, saved);
    EXPECT_EQ(GetHexMatrixValue(again, 4, Hex(-3, 1, 2))->value().bombCount, 8);
}

// The origin of the piece decides the landing cell; its position is turned into a fractional hex
// and rounded.
TEST_F(BoardHexTest, TheLandingCellIsTheRoundedOriginPosition) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockHex& piece = MakePieceAt(board, BlockRect(), Hex(2, -1, -1));
    EXPECT_EQ(board.GetCenterHexOfBlock(piece), Hex(2, -1, -1));
    // A little off the cell centre still lands there.
    piece.transform().SetPosition(piece.transform().position() + engine::Vec3(0.2f, -0.15f, 0.0f));
    EXPECT_EQ(board.GetCenterHexOfBlock(piece), Hex(2, -1, -1));
    // On the hex board this call answers zero even for a piece at (2, -1, -1). The landing cell
    // has to be read from GetCenterHexOfBlock.
    EXPECT_EQ(board.GetTopLeftIndexOfBlock(piece), engine::Vec3(0.0f, 0.0f, 0.0f));
}

// The whole piece is refused when one of its cells is outside, even if the others land on free
// cells.
TEST_F(BoardHexTest, ACellLandingOffTheBoardNeverFits) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    // Two cells: the origin and (1, -1, 0); from (4, 0, -4) the second lands on (5, -1, -4).
    const BlockInfo pair(1, {Hex(0, 0, 0), Hex(1, -1, 0)});
    BlockHex& piece = MakePieceAt(board, pair, Hex(4, 0, -4));
    EXPECT_FALSE(board.CheckBlockCanFillInBoard(&piece));
    EXPECT_FALSE(board.CheckBlockIsValid(&piece, true));
    // The refused check was asked to highlight, yet it must not leave a partial highlight on the
    // one cell that is on the board.
    EXPECT_TRUE(board.highlightedTiles.empty());
    // One step inwards the second cell lands on (4, -1, -3), which is still within radius 4, so
    // both cells fit.
    DropAt(board, piece, Hex(3, 0, -3));
    EXPECT_TRUE(board.CheckBlockIsValid(&piece, true));
    EXPECT_EQ(board.highlightedTiles.size(), 2u);
    // A null piece is allowed and answers false.
    EXPECT_FALSE(board.CheckBlockCanFillInBoard(nullptr));
}

// While a piece is dragged the check may run again and again, so a repeated highlight must replace
// the list and reuse its objects instead of adding to them.
TEST_F(BoardHexTest, HighlightsSitOnTheTargetCellsAndAreReused) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockHex& piece = MakePieceAt(board, BlockRect(), Hex(0, 0, 0));
    // Nothing is cleared between the rounds. A check that appended would give 12 tiles in the
    // second round.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(board.CheckBlockIsValid(&piece, true));
        ASSERT_EQ(board.highlightedTiles.size(), 6u);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        const engine::Vec3 at = board.highlightedTiles[i]->transform().position();
        // The piece lies on the origin, so its i-th point is also its board cell; highlights are
        // kept in the order of the points.
        const engine::Vec3 cell = board.BackgroundAt(BlockRect().points[i])->transform().position();
        EXPECT_NEAR(at.x, cell.x, 1e-5f);
        EXPECT_NEAR(at.y, cell.y, 1e-5f);
    }
    // Five rounds of highlighting made no more than six overlay objects.
    int overlays = 0;
    board.gameObject().VisitHierarchy(
        [&](engine::GameObject& o) { overlays += o.name() == "Highlight Hex" ? 1 : 0; });
    EXPECT_EQ(overlays, 6);
    board.ClearHighlightedTiles();
    EXPECT_TRUE(board.highlightedTiles.empty());
}

// Placing takes two calls in a fixed order. PlaceSelectedBlockInPosition hands the cell objects to
// the board, then SetSelectedBlock scores the move and clears full lines.
TEST_F(BoardHexTest, PlacingMovesTheCellsOntoTheBoard) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockHex& piece = MakePieceAt(board, BlockL(), Hex(0, 0, 0));
    // The shape index is set before placing because it ends up in the tag of the placed cells,
    // "Tile3" here.
    piece.shapeIndex = 3;
    ASSERT_TRUE(board.CheckBlockIsValid(&piece, true));
    board.PlaceSelectedBlockInPosition(piece);
    for (const Hex p : BlockL().points) {
        const auto cell = board.FilledAt(p);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->tag(), "Tile3");
        // The cells become children of the board itself, so they no longer depend on the piece.
        EXPECT_EQ(cell->transform().parentObject(), &board.gameObject());
    }
    // Starts at -1 so that the 0 expected below proves that the call wrote to it.
    int cleared = -1;
    // One point for each of the four cells; no line is full, so nothing is added.
    EXPECT_EQ(board.SetSelectedBlock(piece, cleared), 4);
    EXPECT_EQ(cleared, 0);
    EXPECT_TRUE(board.highlightedTiles.empty());
    engine_.Run(10, 1.0f / 60.0f);
    // The placed cell must have come to rest at its exact board position after ten frames. The
    // drop position alone need not be exact.
    EXPECT_NEAR(board.FilledAt(Hex(0, 1, -1))->transform().localPosition.y,
                board.HexLocalPosition(Hex(0, 1, -1)).y, 1e-4f);
}

// Eight cells of the nine-cell line with q = 0 are loaded and a one-cell piece fills the gap.
TEST_F(BoardHexTest, AFullLineOfNineClearsAndScoresOneLine) {
    std::vector<Hex> lineButOne = LineCells(HexLineFamily::ConstantQ, 0);
    lineButOne.erase(lineButOne.begin() + 3);  // (0, -1, 1) is left for the piece
    const TileMatrix saved = SavedWith(lineButOne);
    BoardHex& board = MakeBoard(GameMode::Classic, &saved);
    BlockHex& piece = MakePieceAt(board, BlockOne(), Hex(0, -1, 1));
    ASSERT_TRUE(board.CheckBlockIsValid(&piece, false));
    board.PlaceSelectedBlockInPosition(piece);
    int cleared = -1;
    // One point for the placed cell plus 10 for the line. The out parameter holds the line part
    // alone, and 10 is for the line, not for its nine cells.
    EXPECT_EQ(board.SetSelectedBlock(piece, cleared), 1 + 10);
    EXPECT_EQ(cleared, 10);
    EXPECT_EQ(board.numLines, 1);
    EXPECT_EQ(hooks_->lastCombo, 1);
    // The board is empty in its data at once, before any frame has run, although the cells are
    // still falling on screen.
    EXPECT_EQ(CountFilled(board), 0);
    EXPECT_TRUE(board.CheckIsAllCleared());
    // The removed cells fall away and are gone after a second.
    engine_.Run(70, 1.0f / 60.0f);
    // Both the fallen cells and anything else added to the board during the move must be gone.
    EXPECT_EQ(board.transform().childCount(), 1u);  // only the background holder remains
}

// Two full lines cross at (0, 0, 0). Each line counts its own cells, so the shared cell enters the
// score twice while it is taken from the board once.
TEST_F(BoardHexTest, CrossingCellIsRemovedTwiceAndItsBombCountsTwice) {
    std::vector<Hex> cells = LineCells(HexLineFamily::ConstantQ, 0);
    // The crossing cell is on both lines and so appears twice in this list. The erase below drops
    // both copies, and the bomb list brings the cell back once, with its counter.
    for (const Hex h : LineCells(HexLineFamily::ConstantR, 0)) cells.push_back(h);
    // Leave (0, 1, -1) and (1, 0, -1) for the piece; the crossing cell carries a bomb of 5.
    std::erase_if(cells, [](Hex h) { return h == Hex(0, 1, -1) || h == Hex(1, 0, -1) || h == Hex(0, 0, 0); });
    const TileMatrix saved = SavedWith(cells, {{Hex(0, 0, 0), 5}});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    // The first cell completes the line with q = 0, the second the line with r = 0, so a single
    // move fills both.
    const BlockInfo pair(1, {Hex(0, 1, -1), Hex(1, 0, -1)});
    BlockHex& piece = MakePieceAt(board, pair, Hex(0, 0, 0));
    // The origin (0, 0, 0) is not a piece cell, so the filled centre does not block the piece.
    ASSERT_TRUE(board.CheckBlockIsValid(&piece, false));
    board.PlaceSelectedBlockInPosition(piece);
    int cleared = -1;
    const int points = board.SetSelectedBlock(piece, cleared);
    // Two lines at once give 50, not 2 x 10. The two placed cells are added to the returned points
    // but not to the cleared part.
    EXPECT_EQ(board.numLines, 2);
    EXPECT_TRUE(board.isHaveBomb);
    // Two lines 50, the bomb of 5 counted on both lines: 10 x (5 + 5).
    EXPECT_EQ(cleared, 50 + 100);
    EXPECT_EQ(points, 2 + 150);
    EXPECT_EQ(CountFilled(board), 0);
    // The sound is played once although the bomb is counted on two lines; the smoke below is per
    // removal.
    EXPECT_EQ(std::count(hooks_->sounds.begin(), hooks_->sounds.end(), BoardSound::BombDefused), 1);
    // A smoke puff at each removal of the bomb cell (it went with two lines).
    int smokes = 0;
    // The smoke objects are looked up before any frame runs, as direct children of the board.
    for (std::size_t i = 0; i < board.transform().childCount(); ++i) {
        smokes += board.transform().GetChild(i).gameObject().name() == "Smoke" ? 1 : 0;
    }
    EXPECT_EQ(smokes, 2);
}

// The outermost line, r = 4, has five cells, and it still scores the same 10 as the line of nine.
TEST_F(BoardHexTest, ClearedCellsFallAndAreGoneAfterASecond) {
    std::vector<Hex> line = LineCells(HexLineFamily::ConstantR, 4);
    const Hex last = line.back();
    line.pop_back();
    const TileMatrix saved = SavedWith(line);
    BoardHex& board = MakeBoard(GameMode::Classic, &saved);
    // The reference is taken before the clear, because afterwards the board no longer answers with
    // this object for the cell. It also shows later whether the object still exists.
    const engine::Ref<engine::GameObject> first = board.FilledAt(line.front());
    const float startY = first->transform().position().y;
    BlockHex& piece = MakePieceAt(board, BlockOne(), last);
    board.PlaceSelectedBlockInPosition(piece);
    int cleared = 0;
    EXPECT_EQ(board.SetSelectedBlock(piece, cleared), 1 + 10);
    // The tag changes in the same call that clears the line, which sets a falling cell apart from
    // a live one.
    EXPECT_EQ(first->tag(), "Destroyed");
    // After half a second the cell still exists but is lower than at the start.
    engine_.Run(30, 1.0f / 60.0f);
    ASSERT_TRUE(first);
    EXPECT_LT(first->transform().position().y, startY);
    // Seventy frames in all are about 1.17 s, past the second that a falling cell lasts.
    engine_.Run(40, 1.0f / 60.0f);
    EXPECT_FALSE(first);
}

// The board starts with one bomb of 4 and three plain cells. A new bomb starts at 9, so it can be
// told from the old one by its counter.
TEST_F(BoardHexTest, TheFifthBombModePlacementPlacesABombOfNine) {
    const TileMatrix saved = SavedWith({Hex(0, 0, 0), Hex(1, -1, 0), Hex(-2, 1, 1)}, {{Hex(3, -3, 0), 4}});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    auto bombs = [&] {
        int n = 0;
        ForEachHexInArea(4, [&](Hex h) {
            if (const TileHex* t = TileOf(board.FilledAt(h)); t && t->isHaveBomb) ++n;
        });
        return n;
    };
    auto openings = [&] {
        return std::count(hooks_->sounds.begin(), hooks_->sounds.end(), BoardSound::BombOpen);
    };
    // These four calls only raise bombGenerateCount. Neither a bomb nor the opening sound may
    // appear yet.
    for (int i = 0; i < 4; ++i) {
        board.CheckRandomNewBomb();
        EXPECT_EQ(bombs(), 1) << i;
    }
    EXPECT_EQ(openings(), 0);
    board.CheckRandomNewBomb();
    EXPECT_EQ(bombs(), 2);
    EXPECT_EQ(openings(), 1);
    // The counter starts again from 0, so the next bomb takes another five placements.
    EXPECT_EQ(board.bombGenerateCount, 0);
    int nines = 0;
    ForEachHexInArea(4, [&](Hex h) {
        if (const TileHex* t = TileOf(board.FilledAt(h)); t && t->isHaveBomb && t->bombCount == 9) ++nines;
    });
    EXPECT_EQ(nines, 1);
    // The old bomb kept its counter.
    EXPECT_EQ(TileOf(board.FilledAt(Hex(3, -3, 0)))->bombCount, 4);
}

// RemoveTile returns the bomb counter of the tile, 0 for a plain cell and 3 for the bomb here, and
// its second argument delays the removal.
TEST_F(BoardHexTest, TheShrinkingRemovalWaitsLongerFartherAway) {
    const TileMatrix saved = SavedWith({Hex(0, 0, 0)}, {{Hex(1, 0, -1), 3}});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    const engine::Ref<engine::GameObject> near = board.FilledAt(Hex(0, 0, 0));
    const engine::Ref<engine::GameObject> far = board.FilledAt(Hex(1, 0, -1));
    EXPECT_EQ(board.RemoveTile(*near, 0), 0);
    EXPECT_EQ(board.RemoveTile(*far, 5), 3);
    // Removing a tile with a bomb also sets this flag on the board.
    EXPECT_TRUE(board.isHaveBomb);
    // The marks are set at once, while the objects live on until their delay and shrinking are
    // over.
    EXPECT_EQ(near->tag(), "Destroyed");
    EXPECT_TRUE(TileOf(far)->isRemoved);
    // 0.3 s + 0.8 / 6 x 1 for the near cell; 0.3 s + 0.8 / 6 x 6 for the far one.
    engine_.Run(30, 1.0f / 60.0f);
    // The near cell ends at about 0.43 s and the far one at 1.1 s, so at 0.5 s the first is gone
    // and the second still exists. At 70 frames, about 1.17 s, both are gone.
    EXPECT_FALSE(near);
    ASSERT_TRUE(far);
    engine_.Run(40, 1.0f / 60.0f);
    EXPECT_FALSE(far);
}

TEST_F(BoardHexTest, NoBombWhenEveryFilledCellAlreadyHasOne) {
    const TileMatrix saved = SavedWith({}, {{Hex(0, 0, 0), 7}});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    // Set to 4 so that the next call is the fifth, the one that tries to place a bomb.
    board.bombGenerateCount = 4;
    board.CheckRandomNewBomb();
    // The counter returns to 0 even though no bomb could be placed, so the next try is again five
    // placements away.
    EXPECT_EQ(board.bombGenerateCount, 0);
    EXPECT_EQ(TileOf(board.FilledAt(Hex(0, 0, 0)))->bombCount, 7);
    // The random choice is among filled cells without a bomb. With none of them it answers null,
    // which callers have to expect.
    EXPECT_EQ(board.RandomOneFilledTileHex(), nullptr);
}

// Both bombs start at 1, so a single decrease takes each to 0, and DecreaseBombCount answers true
// when that happens.
TEST_F(BoardHexTest, ABombReachingZeroExplodesTheBoard) {
    const TileMatrix saved = SavedWith({}, {{Hex(0, 0, 0), 1}, {Hex(2, -1, -1), 1}});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    EXPECT_TRUE(TileOf(board.FilledAt(Hex(0, 0, 0)))->DecreaseBombCount());
    EXPECT_EQ(hooks_->explosions, 1);
    // A second bomb reaching 0 at the same time does not end the game twice.
    EXPECT_TRUE(TileOf(board.FilledAt(Hex(2, -1, -1)))->DecreaseBombCount());
    // The board keeps an exploding state after the first bomb. The second one still answers true
    // but reports nothing more to the hooks.
    EXPECT_EQ(hooks_->explosions, 1);
    EXPECT_TRUE(board.exploding());
    // Reset must clear that state, or bombs in the next game would not be able to end it.
    board.Reset();
    EXPECT_FALSE(board.exploding());
}

// The same filled board is tried in both modes. The piece needs two turns, so it fits in rotate
// mode and is a game over in classic mode.
TEST_F(BoardHexTest, RotateModeFindsAFitAfterTwoTurnsAndGreysWhatDoesNotFit) {
    // Free exactly the cells of BlockL turned twice around the centre.
    const std::vector<Hex> twice = RotateHexPoints(BlockL().points, 2);
    // The other 57 of the 61 cells are filled, so one position in one turn is the only way in.
    std::vector<Hex> filled;
    ForEachHexInArea(4, [&](Hex h) {
        if (std::find(twice.begin(), twice.end(), h) == twice.end()) filled.push_back(h);
    });
    const TileMatrix saved = SavedWith(filled);
    BoardHex& rotateBoard = MakeBoard(GameMode::CanRotate, &saved);
    BlockListHex& tray = MakeTray(rotateBoard);
    const std::vector<BlockInfo> shapes{BlockL()};
    ASSERT_TRUE(tray.RandomBlocksHex(&shapes));
    // CheckGameOver returns the piece and writes the rest to these variables. The steps start at
    // -1 so that a value left unwritten would be noticed.
    engine::Vec3 pos;
    Hex hexPos;
    int steps = -1;
    const engine::Ref<Block> answer = rotateBoard.CheckGameOver(pos, hexPos, steps);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer, tray.listBlocks[0]);
    EXPECT_EQ(steps, 2);
    // The landing cell is given for the turned piece: the free cells were made by turning around
    // the centre, so the piece belongs on (0, 0, 0).
    EXPECT_EQ(hexPos, Hex(0, 0, 0));
    // This position does not carry the answer on a hex board, where it is (-1, -1, 0) even for a
    // fit; hexPos and steps do.
    EXPECT_EQ(pos, engine::Vec3(-1.0f, -1.0f, 0.0f));
    EXPECT_TRUE(tray.listBlocks[0]->canFillStatus);
    // The hint shows the piece turned twice on the free cells.
    const auto hint = rotateBoard.RunHint(*tray.listBlocks[0], hexPos, steps);
    ASSERT_EQ(hint.size(), 4u);
    for (std::size_t i = 0; i < hint.size(); ++i) {
        // The hint cells follow the order of the turned points, so the i-th object is compared
        // with the i-th free cell.
        EXPECT_EQ(hint[i]->transform().localPosition, rotateBoard.HexLocalPosition(twice[i]));
    }

    // In classic mode the same board is game over and the piece is greyed.
    BoardHex& classicBoard = MakeBoard(GameMode::Classic, &saved);
    BlockListHex& classicTray = MakeTray(classicBoard);
    ASSERT_TRUE(classicTray.RandomBlocksHex(&shapes));
    // An empty reference means game over. The same variables are passed again and still hold the
    // earlier result, so the check must overwrite them.
    EXPECT_FALSE(classicBoard.CheckGameOver(pos, hexPos, steps));
    // The coordinates of a real hex add up to 0. These add up to -3, so the value cannot be
    // mistaken for a cell.
    EXPECT_EQ(hexPos, Hex(-1, -1, -1));
    EXPECT_EQ(steps, 0);
    // The search also updates the pieces themselves: canFillStatus is set in both modes, here to
    // false.
    EXPECT_FALSE(classicTray.listBlocks[0]->canFillStatus);
    EXPECT_EQ(classicTray.NumBlockCanFill(), 0);
}

TEST_F(BoardHexTest, MoreThanOnePositionCountsTurnsOnlyInRotateMode) {
    // Two free cells side by side: a two-cell piece fits once as it is, and once more turned by
    // half a turn (its cells swap places) in rotate mode.
    std::vector<Hex> filled;
    ForEachHexInArea(4, [&](Hex h) {
        if (h != Hex(0, 0, 0) && h != Hex(1, 0, -1)) filled.push_back(h);
    });
    const TileMatrix saved = SavedWith(filled);
    // Half a turn takes (1, 0, -1) to (-1, 0, 1). Placed at (1, 0, -1), the turned piece covers
    // (1, 0, -1) and (0, 0, 0), the same two cells with their roles swapped.
    const BlockInfo pair(1, {Hex(0, 0, 0), Hex(1, 0, -1)});
    BoardHex& classic = MakeBoard(GameMode::Classic, &saved);
    // Without turns the second cell has to lie on the q side of the first, which leaves a single
    // centre, (0, 0, 0).
    EXPECT_FALSE(classic.CanFillMoreThanOnePos(MakePieceAt(classic, pair, Hex(0, 0, 0))));
    BoardHex& rotate = MakeBoard(GameMode::CanRotate, &saved);
    EXPECT_TRUE(rotate.CanFillMoreThanOnePos(MakePieceAt(rotate, pair, Hex(0, 0, 0))));
}

TEST_F(BoardHexTest, UpdateSkinRedressesEveryCell) {
    const TileMatrix saved = SavedWith({Hex(2, -2, 0)});
    BoardHex& board = MakeBoard(GameMode::Classic, &saved);
    // The skin index is static and shared by all boards. Here it is changed first, and UpdateSkin
    // then redresses the cells already on the board.
    HexSkin::skinIndex = 2;
    board.UpdateSkin();
    EXPECT_EQ(board.FilledAt(Hex(2, -2, 0))->GetComponent<engine::SpriteRenderer>()->sprite,
              "Skin Shape/Hex/2_0");
    EXPECT_EQ(board.BackgroundAt(Hex(0, 0, 0))->GetComponent<engine::SpriteRenderer>()->sprite,
              "Skin Shape/Hex/2_0");
    // Put back to 0, since the static value would otherwise carry over into the next test of the
    // same process.
    HexSkin::skinIndex = 0;
}

TEST_F(BoardHexTest, ResetEmptiesTheBoard) {
    const TileMatrix saved = SavedWith({Hex(0, 0, 0), Hex(1, 0, -1)});
    BoardHex& board = MakeBoard(GameMode::Bomb, &saved);
    // A value between 0 and 5 shows that Reset also starts the count towards the next bomb afresh.
    board.bombGenerateCount = 3;
    board.Reset();
    // The cells are gone from the data before a frame has run; CheckIsAllCleared is asked after
    // one tick.
    EXPECT_EQ(CountFilled(board), 0);
    EXPECT_EQ(board.bombGenerateCount, 0);
    engine_.Tick(1.0f / 60.0f);
    EXPECT_TRUE(board.CheckIsAllCleared());
}

// The two cells lie at opposite ends of the board. The returned time covers eight column steps of
// 0.07 s and 0.5 s on top, 1.06 s in all.
TEST_F(BoardHexTest, FadeOutWaitsForTheLastColumn) {
    const TileMatrix saved = SavedWith({Hex(-4, 4, 0), Hex(4, -4, 0)});
    BoardHex& board = MakeBoard(GameMode::Classic, &saved);
    EXPECT_FLOAT_EQ(board.FadeOutAllBoard(), 8 * 0.07f + 0.5f);
    engine_.Run(60, 1.0f / 60.0f);
    // Faded cells do not vanish: they stay at an alpha of 150 / 255, about 0.59.
    EXPECT_NEAR(TileOf(board.FilledAt(Hex(4, -4, 0)))->sp->alpha(), 150.0f / 255.0f, 1e-3f);
    board.FadeInAllBoard(true);
    // No frame is run after the call, so with true the full alpha has to be back immediately.
    EXPECT_FLOAT_EQ(TileOf(board.FilledAt(Hex(4, -4, 0)))->sp->alpha(), 1.0f);
}

}  // namespace
}  // namespace blockhat::testing
