// The tray under the board: three offered pieces, their refill, the rotate buttons and the hat swap.
#include "core/BlockList.h"

#include "core/Board.h"
#include "core/CoreTweens.h"
#include "core/ShapeText.h"
#include "core/Tile.h"
#include "core/TrayRules.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/VersionConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// Lines each marker up with the centre of its slot, slightly below the tray's middle. Missing
// markers are skipped.
void BlockList::Start() {
    for (int i = 0; i < 3; ++i)
        if (GameObject* marker = blockContainers[static_cast<std::size_t>(i)].get()) {
            const Vec3 slot = SlotLocalPosition(i);
            marker->transform().localPosition = {slot.x, -0.05f, 0.0f};
        }
}

// Centre of slot i when the width is split in three around the tray's origin. With a width of 6
// the slots lie at 6 / 3 * 0.5 - 3 = -2, then 0 and 2.
Vec3 BlockList::SlotLocalPosition(int i) const {
    return {blockListWidth / 3.0f * (static_cast<float>(i) + 0.5f) - blockListWidth / 2.0f, 0.0f, 0.0f};
}

// The hooks are held weakly; once their owner is gone the score counts as 0.
DifficultyInput BlockList::CurrentDifficulty() const {
    const auto h = hooks.lock();
    return DifficultyInput::FromCurrentConfig(gameMode, h ? h->pointsScored() : 0);
}

bool BlockList::IsBiggestBlock(const IntMatrix& shape) {
    return blockhat::IsBiggestBlock(shape);
}

// Makes a piece as a child of the tray but does not add it to listBlocks; that is left to the
// caller. cellSource and difficulty are filled in before RandomBlock, which reads them.
Ref<Block> BlockList::CreateBlock(const IntMatrix* shape, int color, bool isSmall) {
    Ref<GameObject> object = GameObject::Create("Block", &gameObject());
    Block& block = object->AddComponent<Block>();
    block.cellSource = cellSource;
    block.difficulty = CurrentDifficulty();
    block.RandomBlock(isSmall, shape, color);
    // Starts one full tray width right of the centre of the right edge's inner half, well outside
    // the tray, so that LayOut's move slides the piece in.
    object->transform().localPosition = {1.5f * blockListWidth, 0.0f, 0.0f};
    return block.GetRef<Block>();
}

// Refills the tray from saved records or, when given none, at random, then lays it out. Answers
// false and changes nothing when ShouldRefillTray refuses; true means a refill ran, even if every
// saved record was skipped.
bool BlockList::RandomBlocks(const std::vector<std::optional<BlockData>>* listBlockDataAbstract) {
    if (!ShouldRefillTray(gameMode, static_cast<int>(listBlocks.size()))) return false;
    const auto h = hooks.lock();
    if (h) h->PlaySound(BoardSound::NewBlocks, 0.5f);
    // The tray's height is made to hold 6.5 tiles, or 5.5 in DoubleCross. A tray 2.6 tiles high
    // gives a scale of 2.6 / 6.5 = 0.4.
    maxHeight = Board::tileHeight * (gameMode == GameMode::DoubleCross ? 5.5f : 6.5f);
    scale = blockListHeight / maxHeight;

    const int n = kNumRandomBlocks - static_cast<int>(listBlocks.size());
    const int g = engine::Random::Range(0, kNumRandomBlocks);
    // Taken before anything is appended, as it marks where the new pieces begin for the button
    // placement below.
    const std::size_t firstNew = listBlocks.size();
    bool hadBiggest = false;

    if (listBlockDataAbstract != nullptr) {
        // At tutorial step 0 only the second piece keeps its normal look. The size test below runs
        // before push_back, so it equals the index the piece is about to get.
        const bool greyAllButSecond = h && h->isTutorial() && h->stepTutorial() == 0;
        for (const std::optional<BlockData>& record : *listBlockDataAbstract) {
            if (!record || !record->matrix) {
                engine::Log::Debug("saved tray piece without a shape skipped");
                continue;
            }
            const Array2D<std::int32_t>& saved = *record->matrix;
            // The saved array is copied into an IntMatrix with the same x and y order, so the
            // shape comes back in the orientation it was stored in.
            IntMatrix shape(saved.GetLength(0), saved.GetLength(1), 0);
            for (int x = 0; x < shape.width(); ++x)
                for (int y = 0; y < shape.height(); ++y) shape(x, y) = saved(x, y);
            Ref<Block> piece = CreateBlock(&shape, record->blockColor, false);
            if (greyAllButSecond && listBlocks.size() != 1) piece->UpdateCanFillStatus(false);
            hadBiggest = hadBiggest || IsBiggestBlock(shape);
            listBlocks.push_back(piece);
        }
    } else {
        Board* field = board.get();
        assert(field != nullptr && "the tray needs its board before it can be filled at random");
        const BlockRandomData& catalogue = BlockRandomData::GetSharedInstance();
        const DifficultyInput difficulty = CurrentDifficulty();
        // FillTrayAtRandom decides what to draw and reaches the catalogue, board and tray through
        // these hooks. Some capture locals by reference, so they must not be kept beyond this
        // call.
        TrayFillHooks fill;
        fill.drawShape = [&](bool isSmall, bool ignoreBig3x3) {
            DrawnShape s;
            s.matrix = catalogue.GetRandomShapeData(isSmall, s.colorIdx, ignoreBig3x3, difficulty,
                                                    engine::Random::Shared());
            return s;
        };
        fill.basicSmallShape = [&] {
            DrawnShape s;
            s.matrix = catalogue.GetMatrixSquareNormal(BlockRandomData::ShapeType::Small, s.colorIdx);
            return s;
        };
        fill.anyTrayPieceFits = [field] { return static_cast<bool>(field->CheckGameOver()); };
        fill.matrixFitsOnBoard = [field](const IntMatrix& m) { return field->CheckMatrixCanFillInBoard(m); };
        // Each piece joins listBlocks as soon as it is handed over, so the tray grows while the
        // fill is still running.
        fill.appendPiece = [this](const DrawnShape& s) {
            listBlocks.push_back(CreateBlock(&s.matrix, s.colorIdx, false));
        };
        TrayFillInput in;
        in.gameMode = gameMode;
        in.numNew = n;
        in.guaranteeSlot = g;
        in.numRand = numRand;
        in.bigBlockRandomWait = FirebaseRemoteConfig::bigBlockRandomWait;
        const TrayFillResult result = FillTrayAtRandom(in, fill);
        hadBiggest = result.numBiggest > 0;
    }

    // The buttons are placed once, at the first refill that gets here; buttonsInit blocks later
    // runs. Each goes under its slot, 0.2 below the tray's lower edge, and keeps its own depth.
    if (gameMode == GameMode::CanRotate && !VersionConfig::NEW_ROTATE && !buttonsInit) {
        engine::Log::Debug("buttons init");
        buttonsInit = true;
        for (std::size_t i = firstNew; i < listBlocks.size() && i < buttonRotates.size(); ++i)
            if (auto* button = buttonRotates[i].get()) {
                const Vec3 local = SlotLocalPosition(static_cast<int>(i));
                const engine::Vec2 world =
                    transform().TransformPoint({local.x, -blockListHeight / 2.0f - 0.2f});
                button->transform().SetPosition({world.x, world.y, button->transform().position().z});
            }
    }

    // Runs after the last append, because it goes by each piece's index in the finished list.
    LayOut();
    renderedButton = true;
    // Updated last, since the fill above needed the old value. Whether this refill held a biggest
    // block decides the next one.
    numRand = NextNumRand(numRand, hadBiggest);
    engine::Log::Debug("NumRand {}", numRand);
    return true;
}

// Gives every piece the slot of its index, so after a removal the later pieces move up to fill the
// gap at the next layout. A held piece gets its new slot and button but keeps its scale and
// position.
void BlockList::LayOut() {
    for (std::size_t i = 0; i < listBlocks.size(); ++i) {
        Block* piece = listBlocks[i].get();
        if (piece == nullptr) continue;
        if (gameMode == GameMode::CanRotate && !VersionConfig::NEW_ROTATE)
            BindRotateButton(static_cast<int>(i), *piece);
        const Vec3 local = SlotLocalPosition(static_cast<int>(i));
        const engine::Vec2 world = transform().TransformPoint({local.x, local.y});
        piece->posInBlockList = {world.x, world.y, transform().position().z};
        if (piece->heldByPlayer) continue;
        piece->transform().localScale = {scale, scale, scale};
        // Ends a slide still under way; otherwise the old and new moves would pull the piece to
        // different places.
        KillTweensOf(piece->gameObject());
        (void)MoveTo(piece->gameObject(), piece->posInBlockList, kSlideSeconds);
    }
}

// Removes just this piece's listener, found by its id. The id is cleared, so a second call does
// nothing, while rotateButton stays set for callers that still need the button.
void BlockList::UnbindRotateButton(Block& block) {
    if (auto* button = block.rotateButton.get())
        if (block.rotateButtonAction) button->onClick.RemoveListener(*block.rotateButtonAction);
    block.rotateButtonAction.reset();
}

// Called again at each layout, as a piece may have changed slots. The old listener goes first;
// left in place, it would let the former button keep turning this piece, or one press fire twice.
void BlockList::BindRotateButton(int slot, Block& block) {
    if (slot < 0 || slot >= static_cast<int>(buttonRotates.size())) return;
    engine::ui::Button* button = buttonRotates[static_cast<std::size_t>(slot)].get();
    if (button == nullptr) return;
    button->gameObject().SetActive(true);
    button->SetEnabled(true);
    UnbindRotateButton(block);
    Ref<BlockList> self = GetRef<BlockList>();
    Ref<Block> piece = block.GetRef<Block>();
    // Holds references instead of pointers, so a press after the tray or the piece is gone does
    // nothing.
    const auto id = button->onClick.AddListener([self, piece] {
        if (BlockList* tray = self.get())
            if (Block* b = piece.get()) tray->RotateBlock(*b);
    });
    button->SetInteractable(block.CheckBlockCanRotate());
    block.rotateButton = button->GetRef<engine::ui::Button>();
    block.rotateButtonAction = id;
}

// A turn is allowed when the shape changes by turning, no other turn is running, the piece is
// still offered and all its cells still hang on it.
bool BlockList::CanTurnNow(const Block& block) const {
    if (!block.CheckBlockCanRotate() || turning_) return false;
    // Only a piece still offered in the tray: once its cells have gone onto the board it waits there for
    // the placement sequence that takes it out, and a turn would change the lines that sequence scans.
    if (std::none_of(listBlocks.begin(), listBlocks.end(),
                     [&block](const Ref<Block>& offered) { return offered.get() == &block; }))
        return false;
    // A cell that has moved to the board has another parent, and one such cell is enough to refuse
    // the turn.
    for (int i = 0; i < block.matrix.width(); ++i)
        for (int j = 0; j < block.matrix.height(); ++j)
            if (const GameObject* cell = block.matrix(i, j).get())
                if (cell->transform().parentObject() != &block.gameObject()) return false;
    return true;
}

// The matrices turn immediately and the picture follows over kTurnSeconds. SetRunningEffect(true)
// here is paired with the false in FinishTurn, so every path past this check must start that
// coroutine.
void BlockList::RotateBlock(Block& block) {
    if (!CanTurnNow(block)) return;
    const auto h = hooks.lock();
    if (h) {
        h->SetRunningEffect(true);
        h->PlaySound(BoardSound::Click, 1.0f);
        h->HideHint();
    }
    // The tween heads for 90 degrees less than the current angle, and FinishTurn then writes
    // -degree. On the fourth turn it runs from -270 to -360, while rotateDegree wraps to 0, so the
    // final write brings the angle back to 0.
    const float from = block.transform().localEulerZ;
    const float degree = block.RotateBy90();
    // A clockwise quarter turn of the object, ending at -rotateDegree.
    engine::TweenHandle turn = RotateTo(block.gameObject(), from - 90.0f, kTurnSeconds);
    // Passes a Ref and not the Block&, since the piece may be destroyed during the wait.
    StartCoroutine(FinishTurn(block.GetRef<Block>(), degree, turn));
    if (h && h->isTutorial()) h->ReportRotateAction();
}

engine::Coroutine BlockList::FinishTurn(Ref<Block> piece, float degree, engine::TweenHandle turn) {
    // The turn ends after its time even when its tween was stopped on the way, so touches never stay
    // blocked.
    turning_ = true;
    co_await engine::Wait(kTurnSeconds);
    // Killed before the exact angle is written, so a late tween step cannot change it again.
    turn.Kill();
    // The angle comes first because ResetRotationChilds sets world angles, which depend on the
    // parent. If the piece has gone this is skipped, but the flags below are still cleared.
    if (Block* b = piece.get()) {
        b->transform().localEulerZ = -degree;
        b->ResetRotationChilds(static_cast<int>(degree));
    }
    turning_ = false;
    if (const auto alive = hooks.lock()) alive->SetRunningEffect(false);
}

// Takes the piece out of the list before anything else, so that a refill counts the tray without
// it. The answer is true only when a refill was asked for and took place.
bool BlockList::RemoveBlock(Block& block, bool randomIfNeeded) {
    const Ref<Block> ref = block.GetRef<Block>();
    std::erase_if(listBlocks, [&](const Ref<Block>& b) { return b == ref; });
    if (gameMode == GameMode::CanRotate) {
        if (auto* button = block.rotateButton.get()) {
            // The button stays off until BindRotateButton gives it to another piece and enables it
            // again.
            button->SetInteractable(false);
            button->SetEnabled(false);
        }
        UnbindRotateButton(block);
    }
    // The piece must not be used after this, so its button and listener are dealt with above.
    GameObject::Destroy(block.gameObject());
    if (randomIfNeeded) return RandomBlocks(nullptr);
    return false;
}

void BlockList::RemoveAllBlocks() {
    // Each pass shortens the list: RemoveBlock erases the piece's reference, and an empty
    // reference is popped directly. The tray is left empty, with no refill.
    while (!listBlocks.empty()) {
        Ref<Block> last = listBlocks.back();
        if (Block* b = last.get()) {
            (void)RemoveBlock(*b, false);
        } else {
            listBlocks.pop_back();
        }
    }
}

// Swaps a piece for a small drawn one in the same place in the list, so the other pieces keep
// their slots. The search result stays valid because CreateBlock does not touch listBlocks.
void BlockList::ReplaceBlockWithSmallBlock(Block& block) {
    const Ref<Block> oldRef = block.GetRef<Block>();
    const auto it = std::find(listBlocks.begin(), listBlocks.end(), oldRef);
    Ref<Block> piece = CreateBlock(nullptr, 0, true);
    piece->transform().SetPosition(block.transform().position());
    piece->posInBlockList = block.posInBlockList;
    if (it != listBlocks.end()) *it = piece;
    if (gameMode == GameMode::CanRotate) {
        engine::ui::Button* button = block.rotateButton.get();
        // The old listener has to go before the new one is added, or a press would still reach the
        // old piece. Unbinding leaves block.rotateButton set, so it can be handed on below.
        UnbindRotateButton(block);
        if (button != nullptr) {
            Ref<BlockList> self = GetRef<BlockList>();
            Ref<Block> small = piece;
            piece->rotateButton = block.rotateButton;
            piece->rotateButtonAction = button->onClick.AddListener([self, small] {
                if (BlockList* tray = self.get())
                    if (Block* b = small.get()) tray->RotateBlock(*b);
            });
            button->SetInteractable(piece->CheckBlockCanRotate());
        }
    }
    GameObject::Destroy(block.gameObject());
    GameObject& o = piece->gameObject();
    // The new piece appears at 1.5 times tray size and bounces down in 0.2 s; with a scale of 0.4
    // that is 0.6 to 0.4. It then waits until 0.4 s before moving from the old piece's position to
    // the slot.
    o.transform().localScale = {1.5f * scale, 1.5f * scale, 1.5f * scale};
    (void)ScaleTo(o, scale, 0.2f).SetEase(engine::Ease::OutBounce);
    (void)MoveTo(o, piece->posInBlockList, 0.4f).SetDelay(0.4f);
}

// Puts a spinning, blinking icon on each piece that can turn; with onlyCanFill, pieces marked as
// not fitting are passed over.
void BlockList::ShowRotateHint(bool onlyCanFill) {
    for (const Ref<Block>& ref : listBlocks) {
        Block* b = ref.get();
        if (b == nullptr || !b->CheckBlockCanRotate() || (onlyCanFill && !b->canFillStatus)) continue;
        // The icon is a named child and is reused on later calls, so sprites do not pile up on a
        // piece.
        engine::Transform* found = b->transform().Find("RotateHint");
        Ref<GameObject> icon = found != nullptr ? found->gameObject().GetRef()
                                                : GameObject::Create("RotateHint", &b->gameObject());
        if (found == nullptr) {
            auto& sprite = icon->AddComponent<engine::SpriteRenderer>("Sprites/Icon/Rotate");
            sprite.sortingLayerName = "BlockEffect";
        }
        icon->SetActive(true);
        // Back to 0 so that each one-second loop covers a full clockwise circle, down to -360.
        icon->transform().localEulerZ = 0.0f;
        (void)RotateTo(*icon, -360.0f, 1.0f).SetLoops(-1).SetId(hintRotateID);
        (void)FadeSpritesTo(*icon, 0.3f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetId(hintFadeID);
    }
}

// The tweens loop without end, so they are stopped by the ids shared by all icons. The icons are
// only switched off, ready for ShowRotateHint to find again.
void BlockList::HideRotateHint() {
    engine::Tweens::KillById(hintRotateID);
    engine::Tweens::KillById(hintFadeID);
    for (const Ref<Block>& ref : listBlocks)
        if (Block* b = ref.get())
            if (engine::Transform* icon = b->transform().Find("RotateHint"))
                icon->gameObject().SetActive(false);
}

// Starts the tray over with a random refill. Unlike RemoveAllBlocks, it also resets numRand and
// clears the buttons completely.
void BlockList::Reset() {
    numRand = 0;
    for (const Ref<Block>& ref : listBlocks)
        if (Block* b = ref.get()) {
            UnbindRotateButton(*b);
            GameObject::Destroy(b->gameObject());
        }
    // Emptied before the refill, which works out the number of new pieces from the list's size.
    listBlocks.clear();
    // Drops every click listener on these buttons, including any that were not added by the tray.
    for (const auto& button : buttonRotates)
        if (auto* b = button.get()) b->onClick.RemoveAllListeners();
    (void)RandomBlocks(nullptr);
}

// Compares cell counts, and the first piece wins a tie: with 4, 9 and 9 cells the second is
// returned. An empty tray gives an empty reference.
Ref<Block> BlockList::GetBiggestBlock() const {
    Ref<Block> best;
    int most = -1;
    for (const Ref<Block>& ref : listBlocks)
        if (const Block* b = ref.get()) {
            const int cells = b->GetPointScrored();
            if (cells > most) {
                most = cells;
                best = ref;
            }
        }
    return best;
}

void BlockList::UpdateSkin() {
    for (const Ref<Block>& ref : listBlocks)
        if (Block* b = ref.get()) b->UpdateSkin();
}

// Counts the statuses as last set; the board is not checked again here.
int BlockList::NumBlockCanFill() const {
    int n = 0;
    for (const Ref<Block>& ref : listBlocks)
        if (const Block* b = ref.get(); b != nullptr && b->canFillStatus) ++n;
    return n;
}

// Marks the piece at blockIdx as fitting and all others as not. An index outside the list, such as
// -1, greys the whole tray.
void BlockList::UpdateCanFill(int blockIdx) {
    for (std::size_t k = 0; k < listBlocks.size(); ++k)
        if (Block* b = listBlocks[k].get()) b->UpdateCanFillStatus(static_cast<int>(k) == blockIdx);
}

}  // namespace blockhat
