// Plans the end-to-end run of the first-run tutorial: from an empty data folder the launch services open
// the tutorial; the planner plays its four steps by touch as the hand shows them, lands in the game that
// follows, goes home to the main menu, starts a bomb game (its rules page opens and is closed), goes home
// again and starts bomb once more (no rules page now). It writes the touches as a script and the frames
// worth a picture.
//
// Usage: tutorial_game_planner OUTDIR SEED
// Writes OUTDIR/game.txt (the script) and OUTDIR/expected.txt: "step1".."step4" (each step on screen with
// its hint and hand), "rules" (the bomb rules page at rest), "menu" (the main menu after the tutorial),
// "bomb_again" (the second bomb game, no page), "frames" (the frame of the quit).
#include "ScriptedSceneRun.h"
#include "SquareDrop.h"
#include "app/BuiltInResources.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "presentation/tutorial/TutorialInGame.h"
#include "screens/ButtonSelectMode.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasMainMenu.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasSelectMode2In1.h"
#include "screens/CanvasTutorial.h"
#include "services/FirebaseRemoteConfig.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using blockhat::Block;
using blockhat::CellIndex;
using blockhat::GameController;
using blockhat::GameMode;
using blockhat::e2e::ScriptedSceneRun;
using engine::Vec3;

class Run : public ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, false, GameMode::Classic, Launch::FirstScene) {}

    // Plays frames until `ready` holds (at most `seconds`); false when it never did.
    bool WaitFor(const std::function<bool()>& ready, float seconds, const char* what) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (ready()) return true;
            Tick(1);
        }
        std::fprintf(stderr, "tutorial_game: waited in vain for %s\n", what);
        return false;
    }

    [[nodiscard]] static blockhat::TutorialInGame* Lead() {
        return engine::GameObject::FindObjectOfType<blockhat::TutorialInGame>();
    }

    // The tutorial is on step `step` (0-based), its pieces in their slots and its hand shown.
    bool WaitForStep(int step) {
        return WaitFor(
            [step] {
                const blockhat::TutorialInGame* lead = Lead();
                const GameController* c = GameController::instance.get();
                return lead != nullptr && c != nullptr && lead->iStep == step && lead->currentStep &&
                       lead->currentStep->gameObject().activeSelf() && c->tutorialHand &&
                       c->tutorialHand->activeSelf();
            },
            5.0f, "a tutorial step");
    }

    [[nodiscard]] static Block& Slot(int slot) {
        return *GameController::instance->blockListMono->listBlocks.at(static_cast<std::size_t>(slot));
    }

    // Drags the piece in the slot so that its top-left cell lands on the cell.
    void DropAt(int slot, CellIndex at) {
        Block& piece = Slot(slot);
        const Vec3 finger =
            testing_support::FingerForSquareDrop(*GameController::instance->boardMono, piece, at);
        Drag(piece.posInBlockList, finger);
        Tick(30);
    }

    void DropOnHat(int slot) {
        Block& piece = Slot(slot);
        const Vec3 hat = GameController::instance->magicHat->transform().position();
        Drag(piece.posInBlockList,
             hat - Vec3{0.0f, GameController::kLiftSquare + piece.blockHeight / 2.0f, 0.0f});
        Tick(60);
    }

    // The pause button, then the pause screen's home button; true once the main menu is on screen.
    bool GoHome() {
        if (!WaitFor([] { return static_cast<bool>(blockhat::CanvasMainGame::instance); }, 5.0f,
                     "the game screen"))
            return false;
        // The daily reward and any other pop-up of the game's start are dealt with first.
        Tick(60);
        if (!FollowScene() || !Settle()) {
            std::fprintf(stderr, "tutorial_game: the game did not settle into play\n");
            return false;
        }
        Tap(blockhat::CanvasMainGame::instance->buttonPause->transform().position());
        if (!WaitFor(
                [] { return blockhat::CanvasPause::instance && !blockhat::CanvasPause::instance->hiding(); },
                3.0f, "the pause screen"))
            return false;
        Tick(40);  // the pop-up slides in
        Tap(blockhat::CanvasPause::instance->buttonHome->transform().position());
        return WaitFor([] { return static_cast<bool>(blockhat::CanvasMainMenu::instance); }, 5.0f,
                       "the main menu");
    }

    // Taps the menu's button called `name` once it has settled; false when the menu has none.
    bool TapMenuButton(const char* name) {
        Tick(60);  // the menu settles
        const engine::Ref<engine::GameObject> button = engine::GameObject::Find(name);
        if (!button) {
            std::fprintf(stderr, "tutorial_game: the menu has no %s\n", name);
            return false;
        }
        Tap(button->transform().position());
        return true;
    }

    // The square play button, then the bomb row of the mode selection; true once the bomb game runs.
    bool StartBomb() {
        if (!TapMenuButton("ButtonPlay")) return false;
        if (!WaitFor([] { return static_cast<bool>(blockhat::CanvasSelectMode2In1::instance); }, 3.0f,
                     "the mode selection"))
            return false;
        Tick(90);  // the rows slide in
        const blockhat::ButtonSelectMode* bomb = nullptr;
        for (const auto& row : blockhat::CanvasSelectMode2In1::instance->squareButtons)
            if (row && row->gameMode == GameMode::Bomb) bomb = row.get();
        if (bomb == nullptr || !bomb->button) {
            std::fprintf(stderr, "tutorial_game: the mode selection has no square bomb row\n");
            return false;
        }
        Tap(bomb->button->transform().position());
        const bool started = WaitFor(
            [] {
                return GameController::instance && GameController::gameMode == GameMode::Bomb &&
                       blockhat::CanvasMainGame::instance;
            },
            5.0f, "the bomb game");
        Tick(60);
        return started && FollowScene();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tutorial_game_planner OUTDIR SEED\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed = static_cast<unsigned>(std::stoul(argv[2]));
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);
    blockhat::RegisterBuiltInResources(engine::ResourceRegistry::Shared(), {});

    std::string expected;
    int failures = 0;
    {
        Run run(seed);
        const auto moment = [&](const char* name) { expected += fmt::format("{} {}\n", name, run.frames()); };
        // Halfway through the hand's move: the picture shows the hint, the hand and the message.
        constexpr int kHandMidway = 75;

        if (!run.WaitForStep(0)) return 1;
        run.Tick(kHandMidway);
        moment("step1");
        run.DropAt(1, {4, 4});

        if (!run.WaitForStep(1)) return 1;
        run.Tick(kHandMidway);
        moment("step2");
        const GameController& tutorialGame = *GameController::instance;
        run.Tap(tutorialGame.blockListMono->buttonRotates[1]->transform().position());
        run.Tick(30);
        if (Run::Lead()->currentStep->nPhase != 1) {
            std::fprintf(stderr, "tutorial_game: the rotate button did not turn the piece\n");
            return 1;
        }
        run.DropAt(1, {4, 4});

        if (!run.WaitForStep(2)) return 1;
        run.Tick(kHandMidway);
        moment("step3");
        run.DropAt(0, {0, 0});
        run.DropAt(0, {0, 1});
        run.DropAt(0, {0, 4});

        if (!run.WaitForStep(3)) return 1;
        run.Tick(kHandMidway);
        moment("step4");
        run.DropOnHat(1);
        if (!run.WaitFor([] { return Run::Lead()->currentStep->nPhase == 1; }, 2.0f, "the hat swap"))
            return 1;
        run.Tick(90);
        run.DropAt(1, {5, 5});

        // The tutorial ends in a square rotate game; from there the player goes home.
        if (!run.WaitFor(
                [] {
                    return Run::Lead() == nullptr && GameController::instance &&
                           GameController::gameMode == GameMode::CanRotate;
                },
                5.0f, "the game after the tutorial"))
            return 1;
        run.WaitForRewardPopups();
        run.Tick(60);
        if (!run.FollowScene() || !run.GoHome()) return 1;
        run.Tick(60);
        moment("menu");

        if (!run.StartBomb()) return 1;
        if (engine::GameObject::FindObjectOfType<blockhat::CanvasTutorial>() == nullptr) {
            std::fprintf(stderr, "tutorial_game: the first bomb game showed no rules page\n");
            ++failures;
        } else {
            moment("rules");
            run.Tap(engine::GameObject::FindObjectOfType<blockhat::CanvasTutorial>()
                        ->buttonOk->transform()
                        .position());
            run.Tick(60);
        }
        run.WaitForRewardPopups();
        if (!run.GoHome() || !run.StartBomb()) return 1;
        if (engine::GameObject::FindObjectOfType<blockhat::CanvasTutorial>() != nullptr) {
            std::fprintf(stderr, "tutorial_game: the second bomb game showed the rules page again\n");
            ++failures;
        }
        moment("bomb_again");
        // The menu's tutorial button plays the tutorial again.
        if (!run.GoHome() || !run.TapMenuButton("ButtonShowTutorial")) return 1;
        if (!run.WaitForStep(0)) return 1;
        moment("replay");
        run.Quit(0.5f);
        expected += fmt::format("frames {}\n", run.frames());
        if (!blockhat::e2e::WriteText(out / "game.txt", run.script())) return 1;
    }
    if (!blockhat::e2e::WriteText(out / "expected.txt", expected)) return 1;
    return failures == 0 ? 0 : 1;
}
