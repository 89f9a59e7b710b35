// A headless scene with a square board and its tray, and a recording stand-in for the game controller.
#pragma once

#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/PlayHooks.h"
#include "core/Tile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "services/FirebaseRemoteConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace blockhat::test {

// Records what the board and the tray tell the game controller.
class RecordingHooks : public PlayHooks {
  public:
    int points = 0;
    bool tutorial = false;
    int step = 0;
    std::vector<int> combos;
    std::vector<bool> runningEffect;
    std::vector<std::pair<BoardSound, float>> sounds;
    std::vector<int> lineEffects;
    int hintsHidden = 0;
    int rotateReports = 0;
    int explosions = 0;
    int bangs = 0;
    int explosionEnds = 0;

    int pointsScored() const override { return points; }
    bool isTutorial() const override { return tutorial; }
    int stepTutorial() const override { return step; }
    void SetNumCombo(int numCombo) override { combos.push_back(numCombo); }
    void SetRunningEffect(bool running) override { runningEffect.push_back(running); }
    void HideHint() override { ++hintsHidden; }
    void ReportRotateAction() override { ++rotateReports; }
    void PlaySound(blockhat::BoardSound sound, float volume) override { sounds.emplace_back(sound, volume); }
    void PlayLineEffects(int numCombo, bool /*vibrate*/) override { lineEffects.push_back(numCombo); }
    void ExplosionStarted() override { ++explosions; }
    void ExplosionBang() override { ++bangs; }
    void ExplosionEnded() override { ++explosionEnds; }

    [[nodiscard]] int SoundCount(blockhat::BoardSound sound) const {
        int n = 0;
        for (const auto& s : sounds)
            if (s.first == sound) ++n;
        return n;
    }
};

// Board 10 units wide centred at the origin; the tray 15 units wide and 3 high below it.
class CoreScene : public ::testing::Test {
  protected:
    void SetUpScene(GameMode mode, int size = 10) {
        FirebaseRemoteConfig::ResetToDefaults();
        engine::Random::InitState(1234u);
        Board::matrixWidth = size;
        Board::matrixHeight = size;
        engine::Ref<engine::GameObject> boardObject = engine::GameObject::Create("Board");
        board = &boardObject->AddComponent<Board>();
        board->gameMode = mode;
        board->rectBoardBgrWidth = 10.0f;
        board->hooks = hooks;
        engine::Ref<engine::GameObject> trayObject = engine::GameObject::Create("BlockList");
        trayObject->transform().localPosition = {0.0f, -8.0f, 0.0f};
        tray = &trayObject->AddComponent<BlockList>();
        tray->gameMode = mode;
        tray->blockListWidth = 15.0f;
        tray->blockListHeight = 3.0f;
        tray->hooks = hooks;
        tray->board = board->GetRef<Board>();
        board->blockList = tray->GetRef<BlockList>();
        board->InitBoard(nullptr);
    }

    // Fills every listed cell with a plain tile of colour 0, through a saved grid.
    void FillCells(const std::vector<CellIndex>& cells) {
        TileMatrix saved(Board::matrixWidth, Board::matrixHeight);
        for (CellIndex c : cells) saved(c.x, c.y) = TileData(0, 0, 0);
        board->InitBoard(&saved);
    }

    // Every cell filled except the listed ones.
    void FillAllBut(const std::vector<CellIndex>& empty) {
        std::vector<CellIndex> cells;
        for (int x = 0; x < Board::matrixWidth; ++x)
            for (int y = 0; y < Board::matrixHeight; ++y)
                if (std::find(empty.begin(), empty.end(), CellIndex(x, y)) == empty.end())
                    cells.emplace_back(x, y);
        FillCells(cells);
    }

    // A piece of the given shape in the tray's slot list (appended).
    Block& AddPiece(const IntMatrix& shape) {
        engine::Ref<engine::GameObject> o = engine::GameObject::Create("Block", &tray->gameObject());
        Block& b = o->AddComponent<Block>();
        b.RandomBlock(false, &shape, 0);
        tray->listBlocks.push_back(b.GetRef<Block>());
        return b;
    }

    void Frames(int n, float dt = 1.0f / 60.0f) { engine.Run(n, dt); }

    [[nodiscard]] int FilledCount() const {
        int n = 0;
        for (int x = 0; x < board->matrixFill.width(); ++x)
            for (int y = 0; y < board->matrixFill.height(); ++y)
                if (board->matrixFill(x, y)) ++n;
        return n;
    }

    engine::LogCapture quiet;  // the draws log a lot
    engine::Engine engine;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    Board* board = nullptr;
    BlockList* tray = nullptr;
};

}  // namespace blockhat::test
