// The square board component: building, the cell under a piece, placing, clearing, scan, dimming, reset.
#include "core/Board.h"

#include "CoreSceneFixture.h"
#include "core/ShapeText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Drives the square board through its calls and checks tiles, scores, hooks and animations. Each
// test builds its own scene, since mode and size differ. A move follows one order: fill cells or
// load a saved grid, make a piece, set its topLeftIndex by hand, call PlaceSelectedBlockInPosition
// to put its cells into matrixFill, then SetSelectedBlock to clear full lines and return the
// points. The hooks record sounds, combos and explosions, and delayed effects show only after
// Frames, which steps 1/60 s at a time.
class BoardTest : public test::CoreScene {};

TEST_F(BoardTest, BuildsBackgroundCellsAtTheirPlaces) {
    SetUpScene(GameMode::Classic);
    ASSERT_EQ(board->matrix.width(), 10);
    ASSERT_EQ(board->matrix.height(), 10);
    EXPECT_FLOAT_EQ(Board::tileWidth, 1.0f);
    EXPECT_FLOAT_EQ(Board::tileScale, 1.0f);
    EXPECT_FLOAT_EQ(board->deltaTime, 0.07f);
    const engine::GameObject& c00 = *board->matrix(0, 0);
    EXPECT_EQ(c00.name(), "Tile Bgr 0 - 0");
    // The board is centred on the origin with rows counted downward: x = column - 4.5 and y = 4.5
    // - row, so (0, 0) is the upper left cell and (9, 9) the lower right one.
    EXPECT_FLOAT_EQ(c00.transform().position().x, -4.5f);
    EXPECT_FLOAT_EQ(c00.transform().position().y, 4.5f);
    EXPECT_FLOAT_EQ(board->matrix(9, 9)->transform().position().x, 4.5f);
    EXPECT_FLOAT_EQ(board->matrix(9, 9)->transform().position().y, -4.5f);
    EXPECT_EQ(c00.transform().parentObject()->name(), "T Bgr Parent");
    EXPECT_TRUE(board->CheckIsAllCleared());
}

TEST_F(BoardTest, SevenBySevenDoubleCrossBoard) {
    SetUpScene(GameMode::DoubleCross, 7);
    EXPECT_EQ(board->matrix.width(), 7);
    EXPECT_FLOAT_EQ(board->deltaTime, 0.1f);
    EXPECT_FALSE(board->CheckMatrixCanFillInBoardWithIndex(MatrixFromRows({"###"}), {5.0f, 0.0f, 0.0f}));
    // 0.98 is 2 x 7 x 0.07, as 1.4 is 2 x 10 x 0.07 on the large board: the fade keeps its step of
    // 0.07 although deltaTime is 0.1 here.
    EXPECT_FLOAT_EQ(board->FadeOutAllBoard(), 0.98f);
}

TEST_F(BoardTest, RestoresASavedGridAndIgnoresOneOfAnotherSize) {
    SetUpScene(GameMode::Bomb);
    TileMatrix saved(10, 10);
    // The arguments are the shape index, the bomb counter and the number of dots, in that order,
    // as the checks below read them back.
    saved(2, 3) = TileData(4, 5, 1);
    saved(7, 0) = TileData(1, 0, 0);
    board->InitBoard(&saved);
    Tile* t = board->TileAt(2, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->shapeIndex, 4);
    EXPECT_TRUE(t->isHaveBomb);
    EXPECT_EQ(t->bombCount, 5);
    EXPECT_EQ(t->myNumDots, 1);
    EXPECT_EQ(t->gameObject().tag(), "Tile4");
    EXPECT_EQ(t->gameObject().name(), "Tile Fill 2 - 3");
    EXPECT_FALSE(board->TileAt(7, 0)->isHaveBomb);  // a counter of 0 restores no bomb
    EXPECT_FLOAT_EQ(t->transform().position().x, board->matrix(2, 3)->transform().position().x);

    // A grid of another size is not fitted or cut: the board drops the tiles it had and comes up
    // empty.
    TileMatrix wrong(7, 7);
    wrong(0, 0) = TileData(1, 0, 0);
    board->InitBoard(&wrong);
    EXPECT_TRUE(board->CheckIsAllCleared());
}

TEST_F(BoardTest, CellUnderPieceUsesTheBoardSize) {
    SetUpScene(GameMode::Classic);
    Block& l3 = AddPiece(MatrixFromRows({"###", "#..", "#.."}));
    // Top-left cell centre = piece + (-1, +1). Cell (4, 4) spans x in [-1, 0), y in (0, 1].
    l3.transform().SetPosition({0.5f, -0.75f, 0.0f});
    const engine::Vec3 index = board->GetTopLeftIndexOfBlock(l3);
    EXPECT_FLOAT_EQ(index.x, 4.0f);
    EXPECT_FLOAT_EQ(index.y, 4.0f);
    // Now the top-left cell centre is at (0, 0.5), exactly on the edge between columns 4 and 5; a
    // left edge belongs to its own cell, so the answer is 5.
    l3.transform().SetPosition({1.0f, -0.5f, 0.0f});
    EXPECT_FLOAT_EQ(board->GetTopLeftIndexOfBlock(l3).x, 5.0f);
    // Drawn smaller under the finger: the size used is still the board size.
    l3.transform().localScale = {0.5f, 0.5f, 0.5f};
    EXPECT_FLOAT_EQ(board->GetTopLeftIndexOfBlock(l3).x, 5.0f);
}

TEST_F(BoardTest, ValidityHighlightsTargetCellsOnlyWhenItFits) {
    SetUpScene(GameMode::Classic);
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    l2.topLeftIndex = {8.0f, 8.0f, 0.0f};
    EXPECT_TRUE(board->CheckBlockIsValid(&l2, true));
    EXPECT_EQ(board->highlightedTiles.size(), 3u);
    // The piece cell (1, 0) would land on column 10. The failed check must also remove the three
    // highlights of the call before it.
    l2.topLeftIndex = {9.0f, 8.0f, 0.0f};
    EXPECT_FALSE(board->CheckBlockIsValid(&l2, true));
    EXPECT_TRUE(board->highlightedTiles.empty());
    l2.topLeftIndex = {-1.0f, 0.0f, 0.0f};
    EXPECT_FALSE(board->CheckBlockIsValid(&l2, false));
    EXPECT_FALSE(board->CheckBlockCanFillInBoard(nullptr));
}

TEST_F(BoardTest, PlacingMovesTheCellObjectsOntoTheBoard) {
    SetUpScene(GameMode::Classic);
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    // Piece cell (1, 0) with the anchor (3, 6) lands on board cell (4, 6); the gap at (1, 1) must
    // leave (4, 7) empty.
    engine::Ref<engine::GameObject> cell = l2.matrix(1, 0);
    l2.topLeftIndex = {3.0f, 6.0f, 0.0f};
    board->PlaceSelectedBlockInPosition(l2);
    EXPECT_EQ(board->matrixFill(4, 6), cell);
    EXPECT_TRUE(board->matrixFill(3, 7));
    EXPECT_FALSE(board->matrixFill(4, 7));
    EXPECT_EQ(cell->transform().parentObject(), &board->gameObject());
    EXPECT_EQ(cell->tag(), "Tile0");
    EXPECT_EQ(cell->name(), "Tile Fill 4 - 6");
    Frames(6);  // the 0.05 s move
    EXPECT_NEAR(cell->transform().position().x, board->matrix(4, 6)->transform().position().x, 1e-4);
    EXPECT_NEAR(cell->transform().position().y, board->matrix(4, 6)->transform().position().y, 1e-4);
    // Destroying the empty piece leaves the placed cells alone.
    tray->listBlocks.clear();
    // The placed cells now belong to the board, so the piece must not detach and deactivate them
    // as it does with cells it still owns.
    engine::GameObject::Destroy(l2.gameObject());
    Frames(1);
    EXPECT_TRUE(cell);
    EXPECT_TRUE(cell->activeSelf());
}

TEST_F(BoardTest, APieceDroppedWhileTheBoardShakesEndsOnItsCells) {
    SetUpScene(GameMode::Classic);
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    engine::Ref<engine::GameObject> cell = l2.matrix(1, 0);
    l2.topLeftIndex = {3.0f, 6.0f, 0.0f};
    // The board shakes (as after a cleared line): it is elsewhere at the drop and moves on meanwhile.
    engine::Transform& boardTransform = board->gameObject().transform();
    const engine::Vec3 rest = boardTransform.localPosition;
    boardTransform.localPosition = rest + engine::Vec3{0.2f, -0.15f, 0.0f};
    board->PlaceSelectedBlockInPosition(l2);
    Frames(2);
    // Two frames are inside the 0.05 s move. Shifting the board here shows that the move is tied
    // to the board: one aimed at the world position of the drop would end off its cell.
    boardTransform.localPosition = rest + engine::Vec3{-0.1f, 0.2f, 0.0f};
    Frames(6);
    boardTransform.localPosition = rest;
    EXPECT_NEAR(cell->transform().position().x, board->matrix(4, 6)->transform().position().x, 1e-4);
    EXPECT_NEAR(cell->transform().position().y, board->matrix(4, 6)->transform().position().y, 1e-4);
}

TEST_F(BoardTest, ColumnAndRowLineClearNineteenCellsAndScore) {
    SetUpScene(GameMode::Classic);
    std::vector<CellIndex> cells;
    // Nine cells of column 3, nine of row 7 and a stray one make 19; the piece fills the crossing.
    // That cell belongs to both lines but goes once, so 19 of 20 tiles are cleared.
    for (int y = 0; y < 10; ++y)
        if (y != 7) cells.emplace_back(3, y);
    for (int x = 0; x < 10; ++x)
        if (x != 3) cells.emplace_back(x, 7);
    cells.emplace_back(0, 0);
    FillCells(cells);
    Block& one = AddPiece(MatrixFromRows({"#"}));
    one.topLeftIndex = {3.0f, 7.0f, 0.0f};
    board->PlaceSelectedBlockInPosition(one);
    ASSERT_EQ(FilledCount(), 20);
    int cleared = -1;
    const int points = board->SetSelectedBlock(one, cleared);
    EXPECT_EQ(cleared, 50);
    EXPECT_EQ(points, 51);
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_TRUE(board->matrixFill(0, 0));
    ASSERT_EQ(hooks->combos, (std::vector<int>{0, 2}));
    EXPECT_TRUE(hooks->lineEffects.empty());
    Frames(8);  // 0.1 s later the line sounds and shake
    EXPECT_EQ(hooks->lineEffects, (std::vector<int>{2}));
}

TEST_F(BoardTest, ClearedTilesFallAndAreDeactivated) {
    SetUpScene(GameMode::Classic);
    std::vector<CellIndex> cells;
    for (int x = 1; x < 10; ++x) cells.emplace_back(x, 9);
    FillCells(cells);
    // Held here because the clear empties the slot in matrixFill while the tile object goes on
    // falling.
    engine::Ref<engine::GameObject> falling = board->matrixFill(5, 9);
    const float startY = falling->transform().position().y;
    Block& one = AddPiece(MatrixFromRows({"#"}));
    one.topLeftIndex = {0.0f, 9.0f, 0.0f};
    board->PlaceSelectedBlockInPosition(one);
    int cleared = 0;
    (void)board->SetSelectedBlock(one, cleared);
    EXPECT_EQ(cleared, 10);
    EXPECT_TRUE(board->CheckIsAllCleared());
    EXPECT_EQ(falling->tag(), "Destroyed");
    EXPECT_EQ(falling->transform().parentObject(), nullptr);
    EXPECT_TRUE(falling->GetComponent<Tile>()->isRemoved);
    // After 1 s the tile is still falling; the next 40 frames take the total to about 1.67 s, past
    // the 1.5 s at which it is switched off.
    Frames(60);
    EXPECT_LT(falling->transform().position().y, startY);
    EXPECT_TRUE(falling->activeSelf());
    Frames(40);  // 1.5 s after the clear
    EXPECT_FALSE(falling->activeSelf());
}

TEST_F(BoardTest, DoubleCrossSweepClearsEverything) {
    SetUpScene(GameMode::DoubleCross, 7);
    std::vector<CellIndex> cells;
    for (int y = 0; y < 7; ++y)
        if (y != 2) cells.emplace_back(4, y);
    for (int x = 0; x < 7; ++x)
        if (x != 4) cells.emplace_back(x, 2);
    cells.emplace_back(0, 6);
    cells.emplace_back(6, 6);
    FillCells(cells);
    Block& one = AddPiece(MatrixFromRows({"#"}));
    one.topLeftIndex = {4.0f, 2.0f, 0.0f};
    board->PlaceSelectedBlockInPosition(one);
    // Counted after placing, so the piece is included: 6 + 6 + 2 + 1 = 15 tiles, and the clear is
    // worth 15 x 125 + 10 = 1885.
    const int tiles = FilledCount();
    int cleared = 0;
    const int points = board->SetSelectedBlock(one, cleared);
    EXPECT_TRUE(board->CheckIsAllCleared());
    EXPECT_EQ(cleared, tiles * 125 + 10);
    EXPECT_EQ(points, 1 + cleared);
}

TEST_F(BoardTest, BombDefusedSoundOncePerPlacement) {
    SetUpScene(GameMode::Bomb);
    TileMatrix saved(10, 10);
    for (int x = 1; x < 10; ++x) saved(x, 0) = TileData(0, x == 4 ? 4 : (x == 6 ? 2 : 0), 0);
    board->InitBoard(&saved);
    Block& one = AddPiece(MatrixFromRows({"#"}));
    one.topLeftIndex = {0.0f, 0.0f, 0.0f};
    board->PlaceSelectedBlockInPosition(one);
    int cleared = 0;
    (void)board->SetSelectedBlock(one, cleared);
    // Ten points for the line, plus ten times the sum of the defused counters, 4 + 2 = 6, which
    // makes 70.
    EXPECT_EQ(cleared, 10 + 10 * 6);
    EXPECT_EQ(hooks->SoundCount(BoardSound::BombDefused), 1);
    ASSERT_TRUE(board->smokePuff);
    EXPECT_TRUE(board->smokePuff->GetComponent<engine::ParticleBurst>()->isPlaying());
}

TEST_F(BoardTest, IceTilesBurstInTimeMode) {
    SetUpScene(GameMode::TimeMode);
    std::vector<CellIndex> cells;
    for (int x = 1; x < 9; ++x) cells.emplace_back(x, 4);
    FillCells(cells);
    // An ice cell at (9, 4), as the timed start scatters them.
    engine::Ref<engine::GameObject> ice = CreateCellObject(PoolKind::IceTile);
    // The parent is set first, as the position given next is local to the board. SetFill then
    // enters the tile in the board's data; without it the row would keep a gap and not clear.
    ice->transform().SetParent(&board->gameObject(), false);
    ice->transform().localPosition = board->CellLocalPosition(9, 4);
    ice->SetTag("TileIce");
    ice->SetActive(true);
    board->SetFill(9, 4, ice);
    Block& one = AddPiece(MatrixFromRows({"#"}));
    one.topLeftIndex = {0.0f, 4.0f, 0.0f};
    board->PlaceSelectedBlockInPosition(one);
    int cleared = 0;
    (void)board->SetSelectedBlock(one, cleared);
    EXPECT_EQ(cleared, 10);
    EXPECT_FALSE(ice->activeSelf());
    EXPECT_EQ(ice->tag(), "Destroyed");
    EXPECT_EQ(hooks->SoundCount(BoardSound::IceBreak), 1);
    ASSERT_TRUE(board->iceExplosion);
    EXPECT_TRUE(board->iceExplosion->GetComponent<engine::ParticleBurst>()->isPlaying());
}

TEST_F(BoardTest, BuildingAgainGivesBackTheOldTiles) {
    SetUpScene(GameMode::Classic);
    FillCells({{1, 1}});
    engine::Ref<engine::GameObject> old = board->matrixFill(1, 1);
    // With no saved grid the board is rebuilt empty; the old tile object survives but is switched
    // off.
    board->InitBoard(nullptr);
    EXPECT_TRUE(board->CheckIsAllCleared());
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->activeSelf());
}

TEST_F(BoardTest, GameOverScanGreysThePiecesThatDoNotFit) {
    SetUpScene(GameMode::Classic);
    FillAllBut({{2, 5}, {6, 1}, {6, 2}});
    Block& a = AddPiece(MatrixFromRows({"#"}));
    Block& b = AddPiece(MatrixFromRows({"#", "#", "#"}));
    Block& c = AddPiece(MatrixFromRows({"#", "#"}));
    engine::Vec3 pos;
    Hex hex;
    int turns = -1;
    // Pieces a and c both fit and c is returned, so the scan does not end at the first match it
    // meets, and b still gets its fit status. b needs three free cells in a column, and the
    // longest gap has two.
    engine::Ref<Block> found = board->CheckGameOver(pos, hex, turns);
    EXPECT_EQ(found.get(), &c);
    EXPECT_FLOAT_EQ(pos.x, 6.0f);
    EXPECT_FLOAT_EQ(pos.y, 1.0f);
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(hex, Hex(-1, -1, -1));
    EXPECT_TRUE(a.canFillStatus);
    EXPECT_FALSE(b.canFillStatus);
    EXPECT_TRUE(c.canFillStatus);
    const auto* design = b.matrix(0, 0)->GetComponent<Tile>()->DesignSprite();
    EXPECT_FLOAT_EQ(design->color.r, 0.7f);
    EXPECT_EQ(tray->NumBlockCanFill(), 2);
}

TEST_F(BoardTest, RotateModeScanReportsTheTurns) {
    SetUpScene(GameMode::CanRotate);
    FillAllBut({{4, 8}, {5, 8}, {6, 8}});
    Block& i3 = AddPiece(MatrixFromRows({"#", "#", "#"}));
    engine::Vec3 pos;
    Hex hex;
    int turns = -1;
    EXPECT_EQ(board->CheckGameOver(pos, hex, turns).get(), &i3);
    // The three free cells lie in a row, so the upright bar fits only after one quarter turn, with
    // its left end at (4, 8).
    EXPECT_EQ(turns, 1);
    EXPECT_FLOAT_EQ(pos.x, 4.0f);
    board->gameMode = GameMode::Classic;
    EXPECT_FALSE(board->CheckGameOver());
    EXPECT_FALSE(i3.canFillStatus);
}

TEST_F(BoardTest, RandomFilledTileNeverStalls) {
    SetUpScene(GameMode::Bomb);
    EXPECT_EQ(board->RandomOneFilledTile(), nullptr);  // empty board
    TileMatrix saved(10, 10);
    saved(1, 1) = TileData(0, 5, 0);
    saved(2, 2) = TileData(0, 7, 0);
    board->InitBoard(&saved);
    EXPECT_EQ(board->RandomOneFilledTile(), nullptr);  // every tile has a bomb
    saved(8, 3) = TileData(0, 0, 0);
    board->InitBoard(&saved);
    // The choice is random among tiles without a bomb. Only (8, 3) qualifies, so twenty draws must
    // all give it and never one of the bombs.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(board->RandomOneFilledTile(), board->TileAt(8, 3));
}

TEST_F(BoardTest, FifthPlacementPlacesANewBomb) {
    SetUpScene(GameMode::Bomb);
    FillCells({{0, 0}, {1, 0}});
    for (int k = 0; k < 4; ++k) board->CheckRandomNewBomb();
    EXPECT_EQ(board->bombGenerateCount, 4);
    EXPECT_FALSE(board->TileAt(0, 0)->isHaveBomb || board->TileAt(1, 0)->isHaveBomb);
    EXPECT_EQ(hooks->SoundCount(BoardSound::BombOpen), 0);
    board->CheckRandomNewBomb();
    EXPECT_EQ(board->bombGenerateCount, 0);
    const Tile* bomb = board->TileAt(0, 0)->isHaveBomb ? board->TileAt(0, 0) : board->TileAt(1, 0);
    EXPECT_TRUE(bomb->isHaveBomb);
    EXPECT_EQ(bomb->bombCount, 9);
    EXPECT_EQ(hooks->SoundCount(BoardSound::BombOpen), 1);
}

TEST_F(BoardTest, ABombAtZeroStartsTheExplosionSequence) {
    SetUpScene(GameMode::Bomb);
    TileMatrix saved(10, 10);
    saved(5, 5) = TileData(0, 1, 0);
    saved(2, 8) = TileData(0, 1, 0);
    board->InitBoard(&saved);
    Tile* bomb = board->TileAt(5, 5);
    ASSERT_TRUE(bomb->isHaveBomb);
    EXPECT_TRUE(bomb->DecreaseBombCount());
    EXPECT_EQ(hooks->explosions, 1);
    // A second bomb reaching 0 in the same placement does not start a second explosion.
    EXPECT_TRUE(board->TileAt(2, 8)->DecreaseBombCount());
    EXPECT_EQ(hooks->explosions, 1);
    Frames(41);  // 0.68 s: still waiting
    EXPECT_EQ(hooks->bangs, 0);
    Frames(4);  // 0.75 s: the bang, and the board shakes
    EXPECT_EQ(hooks->bangs, 1);
    EXPECT_EQ(hooks->explosionEnds, 0);
    EXPECT_EQ(bomb->bombObject->GetComponent<engine::SpriteRenderer>()->sprite, Board::kExplodedBombSprite);
    EXPECT_NE(board->transform().localPosition.x, 0.0f);
    // 90 frames, 1.5 s in all: the bang came at about 0.7 s and the shake lasts 0.7 s, so the
    // board is back at rest.
    Frames(45);  // 1.5 s: the 0.7 s shake is over
    EXPECT_EQ(hooks->explosionEnds, 1);
    EXPECT_FLOAT_EQ(board->transform().localPosition.x, 0.0f);
}

TEST_F(BoardTest, DimmingByDiagonalsAndBack) {
    SetUpScene(GameMode::Classic);
    FillCells({{0, 0}, {9, 9}});
    // Cells fade by diagonals x + y, each 0.07 s after the one before: the last, 18, starts at 18
    // x 0.07 = 1.26 s.
    EXPECT_FLOAT_EQ(board->FadeOutAllBoard(), 1.4f);
    auto* first = board->TileAt(0, 0)->DesignSprite();
    auto* last = board->TileAt(9, 9)->DesignSprite();
    Frames(12);  // 0.2 s: diagonal 0 has faded, diagonal 18 waits until 1.26 s
    EXPECT_NEAR(first->alpha(), 150.0f / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(last->alpha(), 1.0f);
    board->FadeInAllBoard(false);
    // Checked without running a frame: the call with false restores full opacity at once.
    EXPECT_FLOAT_EQ(first->alpha(), 1.0f);
}

TEST_F(BoardTest, ResetEmptiesTheBoardWithOneWoodFallSound) {
    SetUpScene(GameMode::Bomb);
    FillCells({{0, 0}, {3, 3}});
    // Set by hand, so the check below shows that a reset starts the count for the next bomb anew.
    board->bombGenerateCount = 3;
    board->Reset();
    EXPECT_TRUE(board->CheckIsAllCleared());
    EXPECT_EQ(board->bombGenerateCount, 0);
    EXPECT_EQ(hooks->SoundCount(BoardSound::WoodFall), 1);
    board->Reset();
    EXPECT_EQ(hooks->SoundCount(BoardSound::WoodFall), 1);  // nothing removed, no sound
}

TEST_F(BoardTest, LineMarkersFollowTheLinesAsked) {
    SetUpScene(GameMode::DoubleCross, 7);
    board->HighlightRowsAndColsCanClear({2}, {0, 6});
    EXPECT_TRUE(board->listLineVerFlag[2]);
    EXPECT_FALSE(board->listLineVerFlag[3]);
    EXPECT_TRUE(board->listLineHozFlag[0]);
    EXPECT_TRUE(board->listLineHozFlag[6]);
    board->HighlightRowsAndColsCanClear({3}, {});
    EXPECT_FALSE(board->listLineVerFlag[2]);
    EXPECT_TRUE(board->listLineVerFlag[3]);
    EXPECT_FALSE(board->listLineHozFlag[0]);
    board->HideAllCanClearHighlights();
    EXPECT_FALSE(board->listLineVerFlag[3]);
}

TEST_F(BoardTest, PreviewReportsBoardAndPieceLines) {
    SetUpScene(GameMode::DoubleCross, 7);
    std::vector<CellIndex> cells;
    for (int x = 1; x < 7; ++x) cells.emplace_back(x, 3);
    FillCells(cells);
    Block& bar = AddPiece(MatrixFromRows({"#", "#"}));
    bar.topLeftIndex = {0.0f, 2.0f, 0.0f};
    std::vector<int> colsBlock;
    // The piece covers (0, 2) and (0, 3) and completes the line of cells at y = 3. The numbers
    // this call reports are therefore y values: 3 on the board, and 3 - 2 = 1 counted inside the
    // piece.
    EXPECT_EQ(board->CheckBlockFillAnyColumns2(bar, colsBlock), (std::vector<int>{3}));
    EXPECT_EQ(colsBlock, (std::vector<int>{1}));
    std::vector<int> rowsBlock;
    EXPECT_TRUE(board->CheckBlockFillAnyRows2(bar, rowsBlock).empty());
}

TEST_F(BoardTest, HintCopiesTheTurnedPieceCells) {
    SetUpScene(GameMode::CanRotate);
    Block& i2 = AddPiece(MatrixFromRows({"#", "#"}));
    const auto copies = board->RunHint(i2, engine::Vec3{2.0f, 3.0f, 0.0f}, 1);
    ASSERT_EQ(copies.size(), 2u);
    // One turn lays the bar flat, so the copies stand on (2, 3) and (3, 3).
    EXPECT_FLOAT_EQ(copies[0]->transform().position().x, board->matrix(2, 3)->transform().position().x);
    EXPECT_FLOAT_EQ(copies[1]->transform().position().x, board->matrix(3, 3)->transform().position().x);
    EXPECT_TRUE(board->RunHint(i2, Hex(0, 0, 0), 0).empty());
}

TEST_F(BoardTest, MoreThanOnePosition) {
    SetUpScene(GameMode::Classic);
    FillAllBut({{0, 0}, {1, 0}});
    Block& one = AddPiece(MatrixFromRows({"#"}));
    Block& bar = AddPiece(MatrixFromRows({"##"}));
    // Either free cell takes the single one, but the bar needs both, so it has exactly one place.
    EXPECT_TRUE(board->CanFillMoreThanOnePos(one));
    EXPECT_FALSE(board->CanFillMoreThanOnePos(bar));
}

}  // namespace
}  // namespace blockhat
