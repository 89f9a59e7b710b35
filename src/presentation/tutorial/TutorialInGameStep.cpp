// One step of the first-run tutorial; this class plays the first one, finishing a line.
#include "presentation/tutorial/TutorialInGameStep.h"

#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "engine/tween/ColorTweens.h"
#include "presentation/tutorial/TutorialBoards.h"

#include <algorithm>

namespace blockhat {

using engine::Ref;
using engine::Vec3;

// Plays the opening step and supplies what the later steps build on. InitStep takes the
// controller, then calls virtual stages in a fixed order: the board is loaded, the pieces are
// dealt, and FirstAction points out the move. MakeCurrent stores the piece that both the hint and
// the hand read, so it has to run before either of them. A missing controller, tray or piece makes
// the helpers do nothing.
void TutorialInGameStep::InitStep() {
    gc = GameController::instance;
    nPhase = 0;
    InitBoardData();
    InitBlocksData();
    FirstAction();
    if (engine::ui::Text* t = textMessage.get()) {
        t->SetAlpha(0.0f);
        (void)engine::DOFade(*t, 1.0f, kMessageFade);
    }
}

void TutorialInGameStep::InitBoardData() {
    // stepIndex picks the layout, so a derived step must set it before it calls the base InitStep.
    boardData = TutorialBoard(stepIndex);
    if (GameController* c = gc.get())
        if (Board* board = c->boardMono.get()) board->InitBoard(&boardData);
}

void TutorialInGameStep::InitBlocksData() {
    blocksData = TutorialPieces(stepIndex);
    GameController* c = gc.get();
    BlockList* tray = c != nullptr ? c->blockListMono.get() : nullptr;
    if (tray == nullptr) return;
    // The old pieces go before the step's own are dealt. Despite its name, RandomBlocks is handed
    // the step's prepared list.
    tray->RemoveAllBlocks();
    (void)tray->RandomBlocks(&blocksData);
    MakeCurrent(TutorialFirstSlot(stepIndex));
}

void TutorialInGameStep::FirstAction() {
    // Cell (4, 4) is also the one CheckBlockTouchEndedCorrect accepts, so the hint and the check
    // have to change together.
    MakeCurrent(1);
    ShowHintAt(4, 4);
    ShowHandToCell(4, 4, kHandDelay);
}

bool TutorialInGameStep::CheckBlockTouchEndedCorrect(int r, int c) {
    return r == 4 && c == 4;
}

// The action is ignored because this step has a single move: the first report ends it.
bool TutorialInGameStep::ActionFinished(ActionType /*action*/) {
    RemoveHint();
    return true;
}

Ref<Block> TutorialInGameStep::PieceInSlot(int slot) const {
    const GameController* c = gc.get();
    const BlockList* tray = c != nullptr ? c->blockListMono.get() : nullptr;
    // Negative slots are rejected here, before the cast to an unsigned index could turn them into
    // huge ones.
    if (tray == nullptr || slot < 0 || slot >= static_cast<int>(tray->listBlocks.size())) return {};
    return tray->listBlocks[static_cast<std::size_t>(slot)];
}

void TutorialInGameStep::MakeCurrent(int slot) {
    currentBlock = PieceInSlot(slot);
    if (GameController* c = gc.get())
        if (BlockList* tray = c->blockListMono.get()) tray->UpdateCanFill(slot);
}

void TutorialInGameStep::ShowHintAt(int column, int row) {
    GameController* c = gc.get();
    Block* piece = currentBlock.get();
    if (c == nullptr || piece == nullptr) return;
    // The hint takes the board cell's index, as the game-over scan gives it.
    c->ShowHint(*piece, Vec3{static_cast<float>(column), static_cast<float>(row), 0.0f}, 0);
}

void TutorialInGameStep::RemoveHint() {
    if (GameController* c = gc.get()) {
        c->DisableBlockHint();
        c->RemoveHintTiles();
    }
}

Vec3 TutorialInGameStep::CellPosition(int column, int row) const {
    const GameController* c = gc.get();
    const Board* board = c != nullptr ? c->boardMono.get() : nullptr;
    // An absent board or a cell outside it gives the zero vector, which a caller cannot tell from
    // a real position at the origin.
    if (board == nullptr || !board->matrix.Contains(column, row)) return {};
    const engine::GameObject* cell = board->matrix(column, row).get();
    return cell != nullptr ? cell->transform().position() : Vec3{};
}

void TutorialInGameStep::ShowHandToCell(int column, int row, float delay) {
    ShowHandTo(CellPosition(column, row), delay);
}

// The target is fixed now, but the piece is read when the timer fires, so a later MakeCurrent
// changes where the hand starts. The Ref lets the call do nothing if the step is gone by then.
void TutorialInGameStep::ShowHandTo(Vec3 target, float delay) {
    const Ref<TutorialInGameStep> self = GetRef<TutorialInGameStep>();
    // The hand starts from the piece's slot (a new piece may still be sliding there).
    Invoke(
        "ShowHand",
        [self, target] {
            TutorialInGameStep* step = self.get();
            if (step == nullptr) return;
            GameController* c = step->gc.get();
            const Block* piece = step->currentBlock.get();
            if (c == nullptr || piece == nullptr) return;
            c->ShowTutorialHand(piece->posInBlockList, target);
        },
        delay);
}

void TutorialInGameStep::ShowMessage(const std::string& text) {
    engine::ui::Text* t = textMessage.get();
    if (t == nullptr) return;
    std::string shown = text;
    // Dropping each '\r' turns "a\r\nb" into "a\nb", one line break.
    shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
    t->text = shown;
    t->SetAlpha(0.0f);
    (void)engine::DOFade(*t, 1.0f, kMessageFade);
}

}  // namespace blockhat
