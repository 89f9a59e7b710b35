// Touches that arrive while the turn loop is busy: a piece picked up just after a drop that pauses play,
// a refill that lays the tray out again under a held piece, and a release away from the last move. A held
// piece always ends on the board or at rest in its slot.
#include "GameControllerTestFixture.h"

#include <functional>

namespace blockhat::test {
namespace {

using engine::Vec3;

// Every cell filled except a checkerboard of single holes: only one-cell pieces fit.
std::vector<CellIndex> Checkerboard() {
    std::vector<CellIndex> cells;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if ((x + y) % 2 == 0) cells.emplace_back(x, y);
    return cells;
}

// Row 0 filled but its first cell.
std::vector<CellIndex> TopRowButFirst() {
    std::vector<CellIndex> cells;
    for (int x = 1; x < 10; ++x) cells.emplace_back(x, 0);
    return cells;
}

// A drop that starts a pause, and the board and tray that make it do so. Slot 0 is dropped at `at`.
struct PausingDrop {
    const char* name;
    std::function<void(GameSceneTest&, GameController&)> arrange;
    CellIndex at;
};

class PausingDropTest : public GameSceneTest, public ::testing::WithParamInterface<PausingDrop> {
  protected:
    // The finger that holds the piece in `slot` lifted above the board's lower half.
    [[nodiscard]] Vec3 AboveTray(int slot) const {
        return Piece(slot).transform().position() + Vec3{0.0f, 3.0f, 0.0f};
    }

    // The piece rests in its slot at the tray's scale, and nothing is held.
    void ExpectAtRest(const Block& piece, Vec3 trayScale, const char* when) const {
        const Vec3 at = piece.transform().position();
        EXPECT_NEAR(at.x, piece.posInBlockList.x, 1e-3f) << GetParam().name << ": " << when;
        EXPECT_NEAR(at.y, piece.posInBlockList.y, 1e-3f) << GetParam().name << ": " << when;
        EXPECT_NEAR(piece.transform().localScale.x, trayScale.x, 1e-3f) << GetParam().name << ": " << when;
        EXPECT_FALSE(controller->blockMono) << GetParam().name << ": " << when;
        EXPECT_FALSE(controller->draggingMode) << GetParam().name << ": " << when;
    }
};

TEST_P(PausingDropTest, APiecePickedUpJustAfterTheDropEndsBackInItsSlot) {
    Start(GameMode::Classic);
    GetParam().arrange(*this, *controller);
    Block& next = Piece(1);
    const Vec3 trayScale = next.transform().localScale;

    // Slot 0 goes down; two frames later the finger is already on the next piece and drags it up.
    Block& dropped = Piece(0);
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(dropped.transform().position())));
    Frames(12);
    const CellIndex at = GetParam().at;
    const Vec3 finger =
        PieceCentreOver(dropped, at.x, at.y) - Vec3{0.0f, 1.0f + dropped.blockHeight / 2.0f, 0.0f};
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
    Frames(2);
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(finger)));
    Frames(2);
    ASSERT_TRUE(controller->sequenceRunning()) << GetParam().name;
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(next.transform().position())));
    Frames(2);
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(AboveTray(1))));
    Frames(60);  // the pause has begun
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(AboveTray(1))));
    Seconds(3.0f);
    ExpectAtRest(next, trayScale, "after the pause");
}

INSTANTIATE_TEST_SUITE_P(
    EveryPause, PausingDropTest,
    ::testing::Values(
        PausingDrop{"board_clear",
                    [](GameSceneTest& scene, GameController&) {
                        scene.SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
                        scene.SetBoard(TopRowButFirst());
                    },
                    {0, 0}},
        PausingDrop{"new_best",
                    [](GameSceneTest& scene, GameController& c) {
                        c.bestScore = 1;
                        c.showBestScoreMessage = true;
                        scene.SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
                    },
                    {4, 4}},
        PausingDrop{"checkpoint_award",
                    [](GameSceneTest& scene, GameController& c) {
                        c.services = std::make_shared<RecordingServices>();
                        c.checkPointToComplete = 1;
                        scene.SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
                    },
                    {4, 4}},
        PausingDrop{"no_moves",
                    [](GameSceneTest& scene, GameController&) {
                        scene.SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"##"})});
                        scene.SetBoard(Checkerboard());
                    },
                    {1, 0}}),
    [](const ::testing::TestParamInfo<PausingDrop>& tested) { return std::string(tested.param.name); });

TEST_F(GameSceneTest, AHeldPieceGoesBackToItsSlotWhenPlayPausesUnderIt) {
    Start(GameMode::Classic);
    Block& piece = Piece(2);
    const Vec3 trayScale = piece.transform().localScale;
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
    Frames(12);
    ASSERT_TRUE(controller->draggingMode);
    // A pop-up opens over the game while the finger is still down (a daily reward, a pause by the app).
    GameController::gameState = GameState::Pause;
    Frames(20);
    EXPECT_FALSE(controller->blockMono);
    EXPECT_NEAR(piece.transform().position().x, piece.posInBlockList.x, 1e-3f);
    EXPECT_NEAR(piece.transform().position().y, piece.posInBlockList.y, 1e-3f);
    EXPECT_NEAR(piece.transform().localScale.x, trayScale.x, 1e-3f);
}

TEST_F(GameSceneTest, ACancelledTouchPutsTheHeldPieceBack) {
    Start(GameMode::Classic);
    Block& piece = Piece(1);
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
    Frames(12);
    engine::Input::Queue(
        engine::InputEvent::Move(ToScreen(piece.transform().position() + Vec3{0.0f, 4.0f, 0.0f})));
    Frames(2);
    engine::Input::Queue(engine::InputEvent::Cancel());
    Frames(20);
    EXPECT_FALSE(controller->blockMono);
    EXPECT_NEAR(piece.transform().position().y, piece.posInBlockList.y, 1e-3f);
}

TEST_F(GameSceneTest, AHeldPieceDroppedWhereItDoesNotFitAfterARefillGoesToItsNewSlot) {
    // Hard mode tops the tray up after every placement and lays it out again: the pieces move one slot
    // left and the new one takes the last slot.
    Start(GameMode::Hard);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"##"})});
    Block& held = Piece(2);
    const Vec3 oldSlot = held.posInBlockList;
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(held.transform().position())));
    Frames(12);
    const Vec3 overTheEdge = PieceCentreOver(held, -1, 4) - Vec3{0.0f, 1.0f + held.blockHeight / 2.0f, 0.0f};
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(overTheEdge)));
    Frames(2);
    // The refill happens while the piece is in the hand.
    ASSERT_TRUE(tray->RemoveBlock(Piece(0), true));
    Frames(20);
    ASSERT_EQ(tray->listBlocks.size(), 3u);
    ASSERT_EQ(tray->listBlocks[1].get(), &held);
    EXPECT_GT(std::abs(held.posInBlockList.x - oldSlot.x), 1.0f) << "the held piece has a new slot";
    // The hand keeps it: the new layout does not pull it away from the finger.
    const Vec3 lifted = held.transform().position();
    EXPECT_GT(lifted.y, held.posInBlockList.y + 1.0f);
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(overTheEdge)));
    Seconds(0.5f);
    EXPECT_TRUE(log.Contains("====canFill"));
    EXPECT_NEAR(held.transform().position().x, held.posInBlockList.x, 1e-3f);
    EXPECT_NEAR(held.transform().position().y, held.posInBlockList.y, 1e-3f);
    // Every slot holds exactly one piece at rest.
    for (int slot = 0; slot < 3; ++slot)
        for (int other = slot + 1; other < 3; ++other)
            EXPECT_GT(std::abs(Piece(slot).transform().position().x - Piece(other).transform().position().x),
                      1.0f)
                << "slots " << slot << " and " << other;
}

TEST_F(GameSceneTest, AReleaseAwayFromTheLastMoveDropsWhereTheFingerLeft) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Block& piece = Piece(0);
    const float lift = 1.0f + piece.blockHeight / 2.0f;
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
    Frames(12);
    const Vec3 first = PieceCentreOver(piece, 0, 0) - Vec3{0.0f, lift, 0.0f};
    const Vec3 last = PieceCentreOver(piece, 6, 5) - Vec3{0.0f, lift, 0.0f};
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(first)));
    Frames(2);
    // The last move and the release come together: the finger leaves the screen over another cell.
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(first + Vec3{0.1f, 0.0f, 0.0f})));
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(last)));
    Seconds(0.5f);
    EXPECT_FALSE(board->matrixFill(0, 0)) << "dropped where the previous frame left it";
    EXPECT_TRUE(board->matrixFill(6, 5)) << "not dropped where the finger was released";
}

}  // namespace
}  // namespace blockhat::test
