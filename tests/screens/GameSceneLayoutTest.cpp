// The game scene as built: the pieces of the layout on a portrait phone, both board kinds, the displays.
#include "../core/GameControllerTestFixture.h"

#include "engine/ObjectPooler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "screens/CanvasMainGame.h"

namespace blockhat::test {
namespace {

using L = GameSceneLayout;

// Compares the layout constants with the camera the scene really built. Pieces are compared by
// their edges, centre plus or minus half the size, so changing a constant for one piece can fail
// the check on its neighbour.
TEST_F(GameSceneTest, TheSquareSceneFitsThePortraitView) {
    Start(GameMode::Classic);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->viewWidth(), L::kViewWidth, 0.05f);
    EXPECT_NEAR(camera->viewHeight(), L::kViewHeight, 0.05f);
    // The rect's y is its lower edge, so y + h is the top of the view.
    const engine::Rect view = camera->worldRect();
    // The board lies between the top panel (4.6 units) and the tray, all inside the view.
    const float boardTop = L::kBoardCentreY + L::kBoardWidth / 2.0f;
    const float boardBottom = L::kBoardCentreY - L::kBoardWidth / 2.0f;
    EXPECT_LT(boardTop, view.y + view.h - 4.6f);
    EXPECT_GT(boardBottom, L::kTrayCentreY + L::kTrayHeight / 2.0f);
    // The hat sits lowest, so its bottom edge is held against the bottom of the view.
    EXPECT_GT(L::kHatY - L::kHatSize / 2.0f, view.y);
    EXPECT_FLOAT_EQ(board->boardWidth, L::kBoardWidth);
    // The shared pool holds the cell, ice, points text and highlight kinds at their indices.
    engine::ObjectPooler* pool = engine::ObjectPooler::SharedInstance();
    ASSERT_NE(pool, nullptr);
    // Stops here when the pool is too short, because index 2 is read next without another check.
    ASSERT_GE(pool->poolCount(), 4u);
    engine::GameObject* pointsText = pool->GetAllPooledObjects(2).front().get();
    ASSERT_NE(pointsText, nullptr);
    ASSERT_GE(pointsText->transform().childCount(), 1u);
    // The Text sits on the first child and not on the pooled object itself, hence the child count
    // check before GetChild(0).
    EXPECT_NE(pointsText->transform().GetChild(0).gameObject().GetComponent<engine::ui::Text>(), nullptr);
    // The top panel's labels are the controller's.
    ASSERT_NE(CanvasMainGame::instance.get(), nullptr);
    // Both sides are pointers, so this asks for the same label object. Two labels that happen to
    // show equal text would not pass.
    EXPECT_EQ(controller->textPointsScored.get(), CanvasMainGame::instance->labelScore.get());
    EXPECT_EQ(controller->textNumMagicHat.get(), CanvasMainGame::instance->txtMagicHatQuantity.get());
}

// The static isHex flag has to be set before Start, since it decides which board and tray the
// scene gets. The save must then land in the hex slot while the 1010 slot of the same mode stays
// empty.
TEST_F(GameSceneTest, TheHexSceneUsesTheHexBoardAndTrayAndResumes) {
    GameController::isHex = true;
    Start(GameMode::Classic);
    ASSERT_NE(dynamic_cast<BoardHex*>(board), nullptr);
    ASSERT_NE(dynamic_cast<BlockListHex*>(tray), nullptr);
    EXPECT_EQ(tray->listBlocks.size(), 3u);
    controller->SaveGameProgress();
    const auto saved =
        ProgressData::GetSharedProgressData().GetGameProgressHex(persistence::GameMode::Classic);
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->blockList.has_value());
    EXPECT_EQ(saved->blockList->size(), 3u);
    EXPECT_EQ(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic),
              nullptr);
    // No piece was placed, so the real score is 0. If the restarted game showed 321, it would have
    // taken this object from memory instead of reading the file.
    saved->pointsScored = 321;
    Kill();
    // Set again so that the second scene does not depend on the flag's value after Kill.
    GameController::isHex = true;
    // The file holds the hex game as saved before the score was changed in memory.
    Start(GameMode::Classic);
    EXPECT_TRUE(controller->resumedGame());
    EXPECT_EQ(controller->pointsScored(), 0);
    EXPECT_EQ(tray->listBlocks.size(), 3u);
}

// Rows 0 and 1 are filled from x = 1 to 9, and the upright two-cell piece dropped at (0, 0) closes
// both at once. That gives 2 points for the cells and 50 for the double line, 52 in all.
TEST_F(GameSceneTest, TwoLinesShowTheComboPictureInsideTheView) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#", "#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    std::vector<CellIndex> cells;
    for (int x = 1; x < 10; ++x) {
        cells.emplace_back(x, 0);
        cells.emplace_back(x, 1);
    }
    // Lies outside both rows, so the board is not empty once they are cleared.
    cells.emplace_back(9, 9);
    SetBoard(cells);
    // Waits just 0.2 s, because the picture and the points label are checked while they are still
    // showing.
    Drop(0, 0, 0, 0.2f);
    ASSERT_EQ(controller->numCombo, 2);
    engine::GameObject* combo = controller->comboImage.get();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->activeSelf());
    EXPECT_TRUE(controller->comboEffect->GetComponent<engine::ParticleBurst>()->isPlaying());
    const std::string& picture = combo->GetComponent<engine::SpriteRenderer>()->sprite;
    // A combo of two has two pictures and either may be chosen, so both names are accepted.
    EXPECT_TRUE(picture == "Sprites/Combo/2_0" || picture == "Sprites/Combo/2_1") << picture;
    const engine::Rect view = engine::Camera::main()->worldRect();
    const float x = combo->transform().position().x;
    // The piece lands in the leftmost column, where a picture centred on it would come too close
    // to the edge.
    EXPECT_GE(x, view.x + 3.0f - 1e-3f) << "kept 3 units inside the left edge";
    EXPECT_NEAR(combo->transform().position().y, controller->lastPlacedPosition().y + 1.1f, 1e-3f);
    // The points pop with the picture.
    int shown = 0;
    // The pool also hands out idle objects, so inactive ones are skipped and the label is
    // recognised by its text. Exactly one may show +52.
    for (const auto& ref : engine::ObjectPooler::SharedInstance()->GetAllPooledObjects(2)) {
        engine::GameObject* o = ref.get();
        if (o == nullptr || !o->activeSelf()) continue;
        if (const auto* t = o->GetComponentInChildren<engine::ui::Text>(); t != nullptr && t->text == "+52") {
            ++shown;
            // A dark edge keeps the points readable over light cells.
            const auto* outline = t->gameObject().GetComponent<engine::ui::Outline>();
            ASSERT_NE(outline, nullptr);
            EXPECT_GE(outline->effectColor.a, 0.7f);
        }
    }
    EXPECT_EQ(shown, 1);
    Seconds(1.5f);
    EXPECT_FALSE(combo->activeSelf());
    EXPECT_EQ(controller->pointsScored(), 52);
}

// The middle piece is the one turned because its 3 by 1 shape becomes 1 by 3, which shows in width
// and height. A square piece would look the same after the turn.
TEST_F(GameSceneTest, RotateModeHasAButtonUnderEachSlotThatTurnsItsPiece) {
    Start(GameMode::CanRotate);
    SetTray({PieceFromRows({"##", "#."}), PieceFromRows({"###"}), PieceFromRows({"##", "##"})});
    EXPECT_TRUE(controller->textTapToRotate->activeSelf());
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button* button = tray->buttonRotates[static_cast<std::size_t>(i)].get();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->gameObject().activeInHierarchy());
        // Compared with the slot's home position rather than with where the piece is at the
        // moment.
        EXPECT_NEAR(button->transform().position().x, Piece(i).posInBlockList.x, 1e-3f);
    }
    tray->buttonRotates[1]->onClick.Invoke();
    // Gives the turn time to finish before the angle and the matrix are read.
    Frames(30);
    EXPECT_EQ(Piece(1).rotateDegree, 90);
    EXPECT_EQ(Piece(1).renderMatrix.width(), 1);
    EXPECT_EQ(Piece(1).renderMatrix.height(), 3);
    // A neighbour keeps its angle, so the button acts on its own slot.
    EXPECT_EQ(Piece(0).rotateDegree, 0);
}

// Follows one round of the hand: it starts over piece 1, reaches the hat after about 2 s and is
// back at the piece about 1.6 s later. The waits depend on the lengths of these steps, so a change
// to the animation's timing has to be made here too.
TEST_F(GameSceneTest, TheHatButtonShowsTheDragToTheHatUntilAPieceIsTouched) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"###", "###"}), PieceFromRows({"##"})});
    engine::GameObject* hand = controller->tutorialHand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->activeSelf());
    CanvasMainGame::instance->buttonMagicHat->onClick.Invoke();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_NEAR(hand->transform().position().x, Piece(1).transform().position().x, 1e-3f);
    Seconds(2.05f);  // rest, fade in, the move
    const engine::Vec3 hat = controller->magicHat->transform().position();
    EXPECT_NEAR(hand->transform().position().x, hat.x, 1e-2f);
    EXPECT_NEAR(hand->transform().position().y, hat.y, 1e-2f);
    Seconds(1.6f);  // rest, fade out, rest: back at the piece for the next round
    // The tolerance is wider here than at the hat, as the exact moment within the round matters
    // less.
    EXPECT_NEAR(hand->transform().position().y, Piece(1).transform().position().y, 0.2f);
    // Touches piece 0 although the hand points at piece 1: touching another piece ends the hint as
    // well.
    Tap(0);
    EXPECT_FALSE(hand->activeSelf());
    // With no hat the button does nothing.
    GameData::GetSharedGamedata().numMagicHat = 0;
    CanvasMainGame::instance->buttonMagicHat->onClick.Invoke();
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
}  // namespace blockhat::test
