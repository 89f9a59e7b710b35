// Bomb mode played through the game scene: new bombs every fifth placement, the countdown, defusing, the
// explosion that ends the game without a continue, restoring and restarting.
#include "GameControllerTestFixture.h"

#include "core/BombWarning.h"
#include "core/GameControllerAudio.h"
#include "core/Tile.h"
#include "engine/sim/Animator.h"
#include "screens/CanvasGameOverContinue.h"
#include "services/notifications/NotificationCenter.h"

namespace blockhat::test {
namespace {

// The k-th cell of a placement pattern of single cells that never completes a line: nine cells along
// row 0, then nine along row 2, and so on.
CellIndex SingleCell(int k) {
    return {k % 9, 2 * (k / 9)};
}

class BombModeTest : public GameSceneTest {
  protected:
    // A bomb game; the notification center the launch services would have made comes right after the
    // scene, before any bomb exists.
    void StartBombGame() {
        Start(GameMode::Bomb);
        center_ = engine::GameObject::Create(std::string(NotificationCenter::kObjectName));
        center_->AddComponent<NotificationCenter>();
    }

    // Places a single cell from a tray of three at the k-th cell of the pattern and waits for the end of
    // the placement.
    void PlaceSingle(int k, float after = 0.6f) {
        SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
        const CellIndex at = SingleCell(k);
        Drop(0, at.x, at.y, after);
    }

    // Rebuilds the board from cells with their bomb counters (0: a plain tile).
    void SetBombBoard(const std::vector<std::pair<CellIndex, int>>& cells) {
        TileMatrix saved(10, 10);
        for (const auto& [c, bomb] : cells) saved(c.x, c.y) = TileData(1, bomb, 0);
        board->InitBoard(&saved);
        Frames(1);
    }

    [[nodiscard]] std::vector<Tile*> Bombs() const {
        std::vector<Tile*> bombs;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                if (Tile* t = board->TileAt(x, y); t != nullptr && t->isHaveBomb) bombs.push_back(t);
        return bombs;
    }

    [[nodiscard]] static CanvasGameOverContinue* Popup() {
        return dynamic_cast<CanvasGameOverContinue*>(CanvasGameOver::instance.get());
    }

    [[nodiscard]] int LogLinesWith(std::string_view text) const {
        const std::vector<std::string> lines = log.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    [[nodiscard]] std::shared_ptr<GameProgress1010> BombSlot() const {
        return ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Bomb);
    }

    engine::Ref<engine::GameObject> center_;
};

TEST_F(BombModeTest, TheFifthPlacementMakesABombThatShowsEightAfterTheSixthAndExplodesAfterTheFourteenth) {
    StartBombGame();
    ASSERT_TRUE(controller->bombCanvas);
    EXPECT_TRUE(controller->bombCanvas->activeSelf());
    for (int k = 0; k < 4; ++k) {
        PlaceSingle(k);
        EXPECT_TRUE(Bombs().empty()) << "placement " << k + 1;
        EXPECT_EQ(board->bombGenerateCount, k + 1);
    }
    PlaceSingle(4, 0.2f);
    std::vector<Tile*> bombs = Bombs();
    ASSERT_EQ(bombs.size(), 1u);
    Tile* first = bombs.front();
    EXPECT_EQ(first->bombCount, 9);
    EXPECT_EQ(first->textBomb->text, "9");
    EXPECT_EQ(board->bombGenerateCount, 0);
    EXPECT_EQ(audio.Count(GameClips::kBombOpen), 1);
    // It turns into view over a second and is saved with its counter.
    EXPECT_LT(first->bombObject->transform().localScale.x, 1.0f);
    Seconds(1.0f);
    EXPECT_NEAR(first->bombObject->transform().localScale.x, 1.0f, 1e-4f);

    PlaceSingle(5);
    EXPECT_EQ(first->bombCount, 8);
    EXPECT_EQ(first->textBomb->text, "8");
    for (int k = 6; k < 10; ++k) PlaceSingle(k);
    // The tenth placement makes a second bomb, which does not count down in its own placement.
    bombs = Bombs();
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_EQ(first->bombCount, 4);
    const Tile* second = bombs.front() == first ? bombs.back() : bombs.front();
    EXPECT_EQ(second->bombCount, 9);
    EXPECT_FALSE(first->warningShown());
    EXPECT_EQ(first->textBomb->color, engine::Color::White());

    PlaceSingle(10);
    // Counted down to 3: red with its warning at once.
    EXPECT_EQ(first->bombCount, 3);
    EXPECT_TRUE(first->warningShown());
    EXPECT_EQ(first->textBomb->color, engine::Color::Red());
    PlaceSingle(11);
    PlaceSingle(12);
    EXPECT_EQ(first->bombCount, 1);
    EXPECT_EQ(GameController::gameState, GameState::Playing);

    const int hats = GameData::GetSharedGamedata().numMagicHat;
    ASSERT_GT(hats, 0);
    PlaceSingle(13, 0.2f);
    EXPECT_EQ(first->bombCount, 0);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_FALSE(controller->bombCanvas->activeSelf());
    const engine::Transform* warning = first->bombObject->transform().Find("BombWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->gameObject().GetComponent<engine::Animator>()->GetBool(BombWarning::kExplodedFlag));
    EXPECT_EQ(audio.Count(GameClips::kBombExploded), 0);
    // The game is lost at once: closing the app during the explosion cannot bring it back.
    EXPECT_EQ(BombSlot(), nullptr);

    Seconds(0.6f);  // 0.8 s: the bang, with a light tap
    EXPECT_EQ(audio.Count(GameClips::kBombExploded), 1);
    EXPECT_NE(std::find(audio.taps.begin(), audio.taps.end(), engine::HapticStrength::Light),
              audio.taps.end());
    EXPECT_FALSE(warning->gameObject().activeSelf());  // the warning's flare ended and hid it
    EXPECT_EQ(CanvasGameOver::instance.get(), nullptr);

    Seconds(1.5f);  // the shake is over: the game ended
    CanvasGameOverContinue* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->canContinue);
    EXPECT_TRUE(popup->isBombExplode);
    EXPECT_FALSE(popup->panelContinue->activeSelf());
    EXPECT_EQ(popup->textMessage->text, "BOMB EXPLODED!");
    EXPECT_EQ(BombSlot(), nullptr);
    EXPECT_EQ(GameData::GetSharedGamedata().bestScoredBomb, controller->pointsScored());
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, hats);
    EXPECT_EQ(LogLinesWith("game over: score"), 1);
    EXPECT_FALSE(log.Contains("no moves left"));
}

TEST_F(BombModeTest, APlacementThatEmptiesTheBoardNeitherCountsNorMakesABomb) {
    StartBombGame();
    std::vector<std::pair<CellIndex, int>> row;
    for (int x = 1; x < 10; ++x) row.push_back({{x, 0}, 0});
    SetBombBoard(row);
    board->bombGenerateCount = 4;
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 3.0f);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(board->bombGenerateCount, 4);
    EXPECT_EQ(audio.Count(GameClips::kBombOpen), 0);
    // The next placement is the fifth counted one.
    PlaceSingle(3);
    EXPECT_EQ(board->bombGenerateCount, 0);
    ASSERT_EQ(Bombs().size(), 1u);
    EXPECT_EQ(Bombs().front()->bombCount, 9);
}

TEST_F(BombModeTest, ClearingABombWithCounterFourAddsFortyAndNothingExplodes) {
    StartBombGame();
    std::vector<std::pair<CellIndex, int>> cells;
    for (int x = 1; x < 10; ++x) cells.push_back({{x, 0}, x == 6 ? 4 : 0});
    cells.push_back({{5, 5}, 0});  // keeps the board from being emptied
    SetBombBoard(cells);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 1.0f);
    EXPECT_EQ(controller->pointsScored(), 1 + 10 + 40);
    EXPECT_TRUE(Bombs().empty());
    EXPECT_EQ(audio.Count(GameClips::kBombCancel), 1);
    Seconds(2.0f);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    EXPECT_EQ(audio.Count(GameClips::kBombExploded), 0);
    EXPECT_EQ(CanvasGameOver::instance.get(), nullptr);
}

TEST_F(BombModeTest, TwoBombsGoingOffTogetherEndTheGameOnceAndRestartClearsEverything) {
    StartBombGame();
    SetBombBoard({{{2, 2}, 1}, {{7, 7}, 1}, {{4, 4}, 0}});
    board->bombGenerateCount = 2;
    PlaceSingle(0, 3.0f);
    EXPECT_EQ(audio.Count(GameClips::kBombExploded), 1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->canContinue);
    EXPECT_EQ(LogLinesWith("game over: score"), 1);
    // The bomb that went off shows the burst.
    EXPECT_EQ(board->TileAt(2, 2)->bombObject->GetComponent<engine::SpriteRenderer>()->sprite,
              Board::kExplodedBombSprite);

    Popup()->RestartGame();  // the panel's restart button
    Seconds(1.0f);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(board->bombGenerateCount, 0);
    EXPECT_FALSE(board->exploding());
    EXPECT_TRUE(controller->bombCanvas->activeSelf());
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    // A new game: its fifth placement makes its first bomb, and a bomb can end it again.
    // (The first game's score is now the best: the new game's first points beat it and celebrate.)
    for (int k = 0; k < 5; ++k) PlaceSingle(k, 2.5f);
    EXPECT_EQ(FilledCount(), 5);
    EXPECT_EQ(Bombs().size(), 1u);
}

TEST_F(BombModeTest, ACheckpointAwardClosedAfterABombEndedTheSamePlacementLeavesTheGameOver) {
    StartBombGame();
    auto services = std::make_shared<RecordingServices>();
    controller->services = services;
    controller->checkPointToComplete = 1;
    SetBombBoard({{{2, 2}, 1}, {{4, 4}, 0}});
    // The placement reaches the checkpoint (its award opens, play waits for it), then counts the bomb
    // down to zero: the game is lost under the award.
    PlaceSingle(0, 3.0f);
    ASSERT_EQ(services->awards.size(), 1u);
    EXPECT_EQ(audio.Count(GameClips::kBombExploded), 1);
    EXPECT_EQ(LogLinesWith("game over: score"), 1);
    ASSERT_EQ(GameController::gameState, GameState::GameOver);
    // The award closes: the end of the game wins over setting play going.
    controller->FinishCheckpointAward();
    Frames(5);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_FALSE(controller->isRunningAddMagicHatEffect);
    EXPECT_EQ(LogLinesWith("game over: score"), 1);
    EXPECT_EQ(BombSlot(), nullptr);
}

TEST_F(BombModeTest, AGameClosedDuringTheExplosionDoesNotComeBack) {
    StartBombGame();
    SetBombBoard({{{2, 2}, 1}, {{4, 4}, 0}});
    PlaceSingle(0, 0.3f);
    ASSERT_TRUE(board->exploding());
    Kill();  // the app is closed before the explosion has played
    Start(GameMode::Bomb);
    EXPECT_FALSE(controller->resumedGame());
    EXPECT_EQ(FilledCount(), 0);
}

TEST_F(BombModeTest, TheFifthPlacementWithEveryTileABombPlacesNoneAndPlayGoesOn) {
    StartBombGame();
    std::vector<std::pair<CellIndex, int>> cells;
    for (int x = 1; x < 10; ++x) cells.push_back({{x, 0}, 0});
    cells.push_back({{5, 5}, 7});  // the only tile left after the clear carries a bomb
    SetBombBoard(cells);
    board->bombGenerateCount = 4;
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 0, 0, 1.0f);
    EXPECT_EQ(board->bombGenerateCount, 0);
    ASSERT_EQ(Bombs().size(), 1u);
    EXPECT_EQ(Bombs().front()->bombCount, 6);
    EXPECT_EQ(audio.Count(GameClips::kBombOpen), 0);
    EXPECT_TRUE(log.Contains("no new bomb this time"));
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(BombModeTest, ASavedGameGetsItsBombsBackRedAtThreeAndNoneAtZero) {
    auto saved = std::make_shared<GameProgress1010>();
    TileMatrix matrix(10, 10);
    matrix(1, 1) = TileData(2, 3, 0);
    matrix(3, 3) = TileData(2, 6, 0);
    matrix(5, 5) = TileData(2, 0, 0);
    saved->matrix = matrix;
    saved->blockList = std::vector<std::optional<BlockData>>{PieceFromRows({"#"})};
    saved->bombGenerateCount = 2;
    ProgressData::GetSharedProgressData().SaveGameProgress1010(saved, persistence::GameMode::Bomb);
    Start(GameMode::Bomb);
    ASSERT_TRUE(controller->resumedGame());
    const Tile* three = board->TileAt(1, 1);
    ASSERT_TRUE(three->isHaveBomb);
    EXPECT_EQ(three->textBomb->text, "3");
    EXPECT_EQ(three->textBomb->color, engine::Color::Red());
    EXPECT_TRUE(three->warningShown());
    // Shown at once, without the turn into view or its sound.
    EXPECT_FLOAT_EQ(three->bombObject->transform().localScale.x, 1.0f);
    EXPECT_EQ(audio.Count(GameClips::kBombOpen), 0);
    EXPECT_FALSE(board->TileAt(3, 3)->warningShown());
    EXPECT_EQ(board->TileAt(3, 3)->textBomb->color, engine::Color::White());
    EXPECT_FALSE(board->TileAt(5, 5)->isHaveBomb);
    EXPECT_TRUE(board->TileAt(5, 5)->sp->enabled());
    EXPECT_EQ(board->bombGenerateCount, 2);
}

TEST_F(BombModeTest, OnlyTheBombModeHasABombPanel) {
    Start(GameMode::Classic);
    EXPECT_FALSE(controller->bombCanvas);
}

}  // namespace
}  // namespace blockhat::test
