// The tray rules: refill rule, fitting-piece guarantee, largest-piece limit, numRand, "BigBlockRandomWait".
#include "core/TrayRules.h"

#include "CoreTestBoards.h"
#include "core/BlockRandomData.h"
#include "core/GameOverScan.h"
#include "core/PieceFit.h"
#include "core/ShapeText.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace blockhat {
namespace {

// Each row pairs the number of pieces still in the tray with the expected answer. Classic refills
// at 0 but not at 1 or 2, while Hard and DoubleCross refill as soon as one of three pieces has
// gone: 2 left gives true, 3 left gives false.
TEST(TrayRules, RefillRuleByMode) {
    struct Case {
        GameMode mode;
        int inTray;
        bool refill;
    };
    const std::vector<Case> cases = {
        {GameMode::Classic, 0, true},     {GameMode::Classic, 1, false},     {GameMode::Classic, 2, false},
        {GameMode::CanRotate, 0, true},   {GameMode::Bomb, 1, false},        {GameMode::TimeMode, 0, true},
        {GameMode::Hard, 2, true},        {GameMode::Hard, 3, false},        {GameMode::Hard, 0, true},
        {GameMode::DoubleCross, 2, true}, {GameMode::DoubleCross, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRefillTray(c.mode, c.inTray), c.refill)
            << static_cast<int>(c.mode) << " " << c.inTray;
}

TEST(TrayRules, BiggestBlockAndRotatable) {
    EXPECT_TRUE(IsBiggestBlock(MatrixFromRows({"###", "###", "###"})));
    // A 3x3 outline with a hole has the same extent as the full block, so the check has to look at
    // the cells and not just at the size.
    EXPECT_FALSE(IsBiggestBlock(MatrixFromRows({"###", "#.#", "###"})));
    EXPECT_FALSE(IsBiggestBlock(MatrixFromRows({"##", "##"})));
    EXPECT_FALSE(CheckBlockCanRotate(MatrixFromRows({"#"})));
    EXPECT_FALSE(CheckBlockCanRotate(MatrixFromRows({"##", "##"})));
    EXPECT_FALSE(CheckBlockCanRotate(MatrixFromRows({"###", "###", "###"})));
    EXPECT_TRUE(CheckBlockCanRotate(MatrixFromRows({"##", "#."})));
    EXPECT_TRUE(CheckBlockCanRotate(MatrixFromRows({"#", "#"})));
    // The plus looks the same after a quarter turn and still counts as rotatable, so the rule is
    // not a plain symmetry test; of the shapes tried here, only the full squares answer false.
    EXPECT_TRUE(CheckBlockCanRotate(MatrixFromRows({".#.", "###", ".#."})));
}

// A tray and board made of rule values; draws come from a script or from the catalogue.
struct FakeTray {
    FillGrid board{10, 10};
    bool rotateMode = false;
    std::vector<DrawnShape> pieces;
    std::deque<DrawnShape> script;                 // when non-empty, draws are taken from here
    std::vector<std::pair<bool, bool>> drawCalls;  // (isSmall, ignoreBig3x3)
    // Counts calls of anyTrayPieceFits, so a test can tell a guarantee that was skipped outright
    // from one that looked and found a fitting piece.
    int scans = 0;
    engine::Rng rng{7};
    DifficultyInput difficulty;

    // The lambdas capture this, so the tray must stay alive and in place for as long as the
    // returned hooks are used.
    TrayFillHooks Hooks() {
        TrayFillHooks h;
        h.drawShape = [this](bool isSmall, bool ignoreBig) {
            // Recorded before the source is chosen, so scripted and catalogue draws are both
            // counted, in the order they were asked for.
            drawCalls.emplace_back(isSmall, ignoreBig);
            if (!script.empty()) {
                DrawnShape s = script.front();
                script.pop_front();
                return s;
            }
            DrawnShape s;
            s.matrix = BlockRandomData::GetSharedInstance().GetRandomShapeData(isSmall, s.colorIdx, ignoreBig,
                                                                               difficulty, rng);
            return s;
        };
        // Bypasses drawShape: a piece swapped in through this hook neither uses up a script entry
        // nor shows in drawCalls.
        h.basicSmallShape = [] {
            DrawnShape s;
            s.matrix = BlockRandomData::GetSharedInstance().GetMatrixSquareNormal(
                BlockRandomData::ShapeType::Small, s.colorIdx);
            return s;
        };
        h.anyTrayPieceFits = [this] {
            ++scans;
            // Holds pointers into pieces, which stay valid only because nothing is appended during
            // the scan.
            std::vector<const IntMatrix*> tray;
            for (const DrawnShape& p : pieces) tray.push_back(&p.matrix);
            return ScanTrayForMove(board, tray, rotateMode).anyFits();
        };
        // Tests the matrix as drawn, whereas anyTrayPieceFits also passes rotateMode on.
        h.matrixFitsOnBoard = [this](const IntMatrix& m) { return MatrixFitsAnywhere(board, m); };
        h.appendPiece = [this](const DrawnShape& s) { pieces.push_back(s); };
        return h;
    }
};

DrawnShape Shape(std::initializer_list<std::string_view> rows) {
    DrawnShape s;
    s.matrix = MatrixFromRows(rows);
    return s;
}

// The third draw is the second full 3x3 of the fill, so the basic small shape takes its slot; the
// bar between them stays as drawn.
TEST(TrayFill, TwoFullThreeByThreeInOneFillKeepOnlyTheFirst) {
    engine::LogCapture log;
    FakeTray tray;
    tray.script = {Shape({"###", "###", "###"}), Shape({"#", "#"}), Shape({"###", "###", "###"})};
    TrayFillInput in;
    in.numNew = 3;
    in.guaranteeSlot = 1;
    const TrayFillResult r = FillTrayAtRandom(in, tray.Hooks());
    ASSERT_EQ(tray.pieces.size(), 3u);
    EXPECT_TRUE(IsBiggestBlock(tray.pieces[0].matrix));
    EXPECT_EQ(MatrixToRows(tray.pieces[1].matrix), "# / #");
    EXPECT_EQ(MatrixToRows(tray.pieces[2].matrix), "#");
    EXPECT_EQ(tray.pieces[2].colorIdx, 7);  // the basic Small entry's colour
    // Counts the 3x3 blocks drawn, not those kept: two were drawn although only one is in the
    // tray.
    EXPECT_EQ(r.numBiggest, 2);
    EXPECT_TRUE(log.Contains("2 block 3x3 -> change to small "));
    // A fill with a 3x3 sends the counter from 5 back to 0; a fill without one moves it on to 6.
    EXPECT_EQ(NextNumRand(5, r.numBiggest > 0), 0);
    EXPECT_EQ(NextNumRand(5, false), 6);
}

TEST(TrayFill, GuaranteeOnABoardWithOneEmptyCellFallsBackToTheOneCellPiece) {
    FakeTray tray;
    tray.board = test::FullBoardExcept(10, 10, {{4, 4}});
    // Slot 0 and 1: anything; slot 2 is guaranteed: 30 bars that do not fit, then the small draw.
    tray.script = {Shape({"##"}), Shape({"#", "#"})};
    // None of these bars fits the single hole at (4, 4), so every guarantee draw is used up and
    // the "#" queued next can only be taken by the fallback.
    for (int k = 0; k < kGuaranteeDraws; ++k) tray.script.push_back(Shape({"##"}));
    tray.script.push_back(Shape({"#"}));
    TrayFillInput in;
    in.numNew = 3;
    in.guaranteeSlot = 2;
    const TrayFillResult r = FillTrayAtRandom(in, tray.Hooks());
    EXPECT_TRUE(r.guaranteeUsed);
    EXPECT_TRUE(r.guaranteeFellBack);
    ASSERT_EQ(tray.pieces.size(), 3u);
    EXPECT_EQ(MatrixToRows(tray.pieces[2].matrix), "#");
    EXPECT_TRUE(tray.script.empty());
    // Two ordinary draws, 30 guarantee draws and one fallback make 33. An empty script alone would
    // not show this, since further draws would quietly come from the catalogue.
    ASSERT_EQ(tray.drawCalls.size(), 2u + 30u + 1u);
    EXPECT_TRUE(tray.drawCalls.back().first);  // the fallback asks for the small shape
    for (std::size_t k = 2; k < 32; ++k) EXPECT_FALSE(tray.drawCalls[k].first);
}

TEST(TrayFill, GuaranteeKeepsTheFirstFittingDraw) {
    FakeTray tray;
    tray.board = test::FullBoardExcept(10, 10, {{4, 4}, {4, 5}});
    // The two free cells lie one above the other, so slot 0 turns down "##" and keeps "# / #".
    // Slot 1 then takes "#" as an ordinary draw, and "###" is never asked for.
    tray.script = {Shape({"##"}), Shape({"#", "#"}), Shape({"#"}), Shape({"###"})};
    TrayFillInput in;
    in.numNew = 2;
    in.guaranteeSlot = 0;
    const TrayFillResult r = FillTrayAtRandom(in, tray.Hooks());
    EXPECT_TRUE(r.guaranteeUsed);
    EXPECT_FALSE(r.guaranteeFellBack);
    ASSERT_EQ(tray.pieces.size(), 2u);
    EXPECT_EQ(MatrixToRows(tray.pieces[0].matrix), "# / #");
    EXPECT_EQ(MatrixToRows(tray.pieces[1].matrix), "#");
}

TEST(TrayFill, GuaranteeStatisticallyAlwaysLeavesAFittingPiece) {
    engine::LogCapture quiet;
    int guaranteed = 0;
    int fellBack = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        FakeTray tray;
        tray.rng.Seed(seed);
        tray.board = test::FullBoardExcept(10, 10, {{7, 2}});
        TrayFillInput in;
        in.numNew = 3;
        // Moves the guaranteed slot with the seed: seed 1 gives slot 1, seed 2 slot 2, seed 3 slot
        // 0.
        in.guaranteeSlot = static_cast<int>(seed % 3);
        const TrayFillResult r = FillTrayAtRandom(in, tray.Hooks());
        ASSERT_EQ(tray.pieces.size(), 3u);
        // Only a 1x1 fits the one empty cell: the set holds one, and when no earlier slot drew one the
        // guaranteed slot is that piece.
        std::vector<const IntMatrix*> shapes;
        for (const DrawnShape& p : tray.pieces) shapes.push_back(&p.matrix);
        EXPECT_TRUE(ScanTrayForMove(tray.board, shapes, false).anyFits()) << seed;
        if (r.guaranteeUsed) {
            EXPECT_EQ(MatrixToRows(tray.pieces[static_cast<std::size_t>(in.guaranteeSlot)].matrix), "#")
                << seed;
            ++guaranteed;
        }
        if (r.guaranteeFellBack) ++fellBack;
    }
    // Both ways of the guarantee occur: a fitting draw among the 30, and the fallback.
    EXPECT_GT(guaranteed, 50);
    EXPECT_GT(fellBack, 0);
    EXPECT_LT(fellBack, guaranteed);
}

TEST(TrayFill, NoGuaranteeWhenAPieceAlreadyFits) {
    FakeTray tray;
    tray.board = test::FullBoardExcept(10, 10, {{4, 4}});
    tray.pieces = {Shape({"#"})};  // fits (the tray of a mode that keeps pieces)
    tray.script = {Shape({"##"}), Shape({"##"})};
    TrayFillInput in;
    in.numNew = 2;
    in.guaranteeSlot = 0;
    const TrayFillResult r = FillTrayAtRandom(in, tray.Hooks());
    EXPECT_FALSE(r.guaranteeUsed);
    // One draw for each new slot and no redraws, even though neither "##" fits the hole.
    EXPECT_EQ(tray.drawCalls.size(), 2u);
}

TEST(TrayFill, HardAndDoubleCrossSkipTheGuarantee) {
    for (GameMode mode : {GameMode::Hard, GameMode::DoubleCross}) {
        FakeTray tray;
        tray.board = test::FullBoardExcept(10, 10, {{4, 4}});
        tray.script = {Shape({"##"})};
        TrayFillInput in;
        // The other guarantee tests leave gameMode at its default, where the guarantee does run.
        in.gameMode = mode;
        in.numNew = 1;
        in.guaranteeSlot = 0;
        const TrayFillResult r = FillTrayAtRandom(in, tray.Hooks());
        EXPECT_FALSE(r.guaranteeUsed);
        // Zero scans means the mode is ruled out before the tray is looked at, so the "##" that
        // cannot fit is kept.
        EXPECT_EQ(tray.scans, 0);
        ASSERT_EQ(tray.pieces.size(), 1u);
        EXPECT_EQ(MatrixToRows(tray.pieces[0].matrix), "##");
    }
}

TEST(TrayFill, IgnoreBigWhileNumRandBelowTheWaitAndLogCanRandomBig) {
    {
        engine::LogCapture log;
        FakeTray tray;
        TrayFillInput in;
        in.numNew = 3;
        in.guaranteeSlot = 2;
        // 1 is below the wait of 2, so every draw must ask to leave out the 3x3; the second block
        // uses 2, which is no longer below it.
        in.numRand = 1;
        in.bigBlockRandomWait = 2;
        (void)FillTrayAtRandom(in, tray.Hooks());
        for (const auto& call : tray.drawCalls) EXPECT_TRUE(call.second);
        EXPECT_FALSE(log.Contains("Can random big"));
    }
    {
        engine::LogCapture log;
        FakeTray tray;
        tray.pieces = {Shape({"#"})};
        TrayFillInput in;
        in.numNew = 2;
        // With two new pieces only slots 0 and 1 are filled, so slot 2 is never reached and no
        // guarantee draws mix into drawCalls.
        in.guaranteeSlot = 2;
        in.numRand = 2;
        in.bigBlockRandomWait = 2;
        (void)FillTrayAtRandom(in, tray.Hooks());
        for (const auto& call : tray.drawCalls) EXPECT_FALSE(call.second);
        EXPECT_TRUE(log.Contains("Can random big"));
    }
}

TEST(TrayFillStats, BigBlockRandomWaitTwoKeepsTwoFillsFreeOfThreeByThree) {
    engine::LogCapture quiet;
    // Created once, outside the loop, so the generator runs on through all fills; a new tray for
    // each fill would start from seed 7 again and repeat its draws.
    FakeTray tray;
    tray.difficulty.gameMode = GameMode::Classic;
    tray.difficulty.pointsScored = 5000;
    tray.difficulty.difficultyIOS = false;
    tray.difficulty.difficulty = 3;  // VeryHard: SquareX3 3 times in 31
    int numRand = 0;
    int fillsSinceBig = 0;  // fills counted from the game start or the last fill with a full 3x3
    int bigFills = 0;
    for (int fill = 0; fill < 3000; ++fill) {
        // Only the pieces are cleared. Nothing is ever placed, so the board stays as it was
        // created.
        tray.pieces.clear();
        TrayFillInput in;
        in.numNew = 3;
        in.guaranteeSlot = fill % 3;
        in.numRand = numRand;
        in.bigBlockRandomWait = 2;
        const TrayFillResult r = FillTrayAtRandom(in, tray.Hooks());
        const bool hadBig = r.numBiggest > 0;
        // Starting from 0, fills 0 and 1 must be free and fill 2 is the first that may hold a 3x3.
        // If it does, fills 3 and 4 must be free again.
        if (fillsSinceBig < 2) {
            EXPECT_FALSE(hadBig) << "fill " << fill;
        }
        if (hadBig) {
            ++bigFills;
            fillsSinceBig = 0;
        } else {
            // Kept apart from numRand, so the expected spacing does not rest on NextNumRand, which
            // is itself under test.
            ++fillsSinceBig;
        }
        numRand = NextNumRand(numRand, hadBig);
    }
    // Without a lower bound the spacing check would also pass if no 3x3 ever came.
    EXPECT_GT(bigFills, 100);
}

}  // namespace
}  // namespace blockhat
