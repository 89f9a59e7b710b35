// The hex tray: filling, removing and swapping pieces, rotate buttons and hints.
#include "hex/BlockListHex.h"

#include <algorithm>
#include <cassert>

#include "core/Board.h"
#include "core/CoreTweens.h"
#include "engine/render/Camera.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "hex/HexTrayRules.h"

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Null goes in and comes out as null, and a piece of another type gives null too, so callers cover
// both cases with one test.
BlockHex* AsHex(Block* block) {
    return dynamic_cast<BlockHex*>(block);
}

}  // namespace

float BlockListHex::VisibleWorldWidth() const {
    if (const engine::Camera* camera = engine::Camera::main()) return camera->viewWidth();
    return blockListWidth;
}

// The object is made a child of the tray, so a localPosition given to it later is in tray space.
// Nothing is stored here: the caller has to put the piece into listBlocks, or the layout and save
// code will not see it.
Ref<BlockHex> BlockListHex::CreateBlockHex(const BlockInfo* shape, bool small) {
    Ref<GameObject> object = GameObject::Create("Block Hex", &gameObject());
    BlockHex& piece = object->AddComponent<BlockHex>();
    piece.RandomBlock(small, shape, gameMode == GameMode::Hard, engine::Random::Shared());
    return piece.GetRef<BlockHex>();
}

bool BlockListHex::RandomBlocks(const std::vector<std::optional<BlockData>>* /*listBlockDataAbstract*/) {
    // The null pointer selects the pointer overload, which takes null as a request for random
    // pieces.
    return RandomBlocksHex(nullptr);
}

bool BlockListHex::RandomBlocksHex(const std::vector<std::optional<BlockDataHex>>& savedPieces) {
    std::vector<BlockInfo> shapes;
    for (const std::optional<BlockDataHex>& record : savedPieces) {
        if (!record || !record->points) continue;
        shapes.push_back(HexShapeFromSaved(record->N, *record->points, record->blockColor));
    }
    // The pointer passed is not null even if no record was usable. In that case no piece is added
    // and no random ones are made in its place; the pieces already in the tray are just laid out
    // again.
    return RandomBlocksHex(&shapes);
}

bool BlockListHex::RandomBlocksHex(const std::vector<BlockInfo>* savedShapes) {
    const int inTray = static_cast<int>(listBlocks.size());
    // Tested before anything else, so a full tray plays no sound and its pieces do not slide
    // again.
    if (inTray >= numRandomBlocks) return false;
    if (const auto h = hooks.lock()) h->PlaySound(BoardSound::NewBlocks, 0.5f);
    // Five tile heights are made to fit the tray height. With a tile height of 1 and
    // blockListHeight 3 this gives maxHeight 5 and scale 0.6. The board's InitBoard has to run
    // first, because it sets the shared tileHeight that the next line divides by.
    maxHeight = Board::tileHeight * 5.0f;
    scale = blockListHeight / maxHeight;
    const float W = VisibleWorldWidth();

    std::vector<BlockInfo> shapes;
    if (savedShapes != nullptr) {
        shapes = *savedShapes;
    } else {
        // These blank entries only carry the count; the loop below passes null in their place.
        // With numRandomBlocks 3 and one piece left, i takes the values 1 and 2, so two pieces are
        // made.
        for (int i = inTray; i < numRandomBlocks; ++i) shapes.emplace_back();
    }
    for (const BlockInfo& shape : shapes) {
        Ref<BlockHex> piece = CreateBlockHex(savedShapes != nullptr ? &shape : nullptr, false);
        piece->transform().localPosition = Vec3(HexTrayEntryX(W), 0.0f, 0.0f);
        listBlocks.push_back(piece);
    }
    // Old pieces are laid out again along with the new ones, because removing a piece moves the
    // later ones down an index. If slot 0 is emptied, the piece from slot 1 slides to slot 0 and
    // the new one ends in slot 2.
    for (std::size_t i = 0; i < listBlocks.size(); ++i) {
        Block* piece = listBlocks[i].get();
        if (piece == nullptr) continue;
        const int slot = static_cast<int>(i);
        const Vec3 local(HexTraySlotX(slot, W), 0.0f, 1.0f);
        // The home position is kept in world space, with x and y passed through the tray's
        // transform and z taken over as it is. ReplaceBlockWithSmallBlock later moves a piece
        // there with a world-space move.
        piece->posInBlockList = Vec3(transform().TransformPoint(local.xy()), local.z);
        // A piece in the player's hand keeps its size and place, so the layout does not pull it
        // away. Its home position was still updated above.
        if (!piece->heldByPlayer) {
            piece->transform().localScale = Vec3(scale, scale, scale);
            (void)MoveLocalTo(piece->gameObject(), local, kSlideSeconds);
        }
        if (gameMode == GameMode::CanRotate) {
            BindRotateButton(slot, *piece);
            if (engine::ui::Button* button = piece->rotateButton.get()) {
                // Under the slot, in the tray's space; the button stays where the scene keeps it.
                const engine::Vec2 under =
                    transform().TransformPoint(engine::Vec2(local.x, -blockListHeight / 2.0f));
                button->transform().SetPosition(Vec3(under, 1.0f));
            }
        }
    }
    renderedButton = true;
    if (gameMode == GameMode::CanRotate) buttonsInit = true;
    return true;
}

std::vector<std::optional<BlockDataHex>> BlockListHex::GetSavedBlocks() const {
    std::vector<std::optional<BlockDataHex>> saved;
    for (const Ref<Block>& ref : listBlocks) {
        const BlockHex* piece = AsHex(ref.get());
        // Absent pieces are left out and not saved as empty entries, so the saved list can be
        // shorter than the tray.
        if (piece == nullptr) continue;
        saved.emplace_back(BlockDataHex(piece->blockInfo.points, piece->blockInfo.N, piece->shapeIndex));
    }
    return saved;
}

Ref<Block> BlockListHex::GetBiggestBlock() const {
    std::vector<const BlockInfo*> shapes;
    for (const Ref<Block>& ref : listBlocks) {
        const BlockHex* piece = AsHex(ref.get());
        // A null is pushed for an absent piece to keep both lists in step: the index found below
        // is used on listBlocks.
        shapes.push_back(piece != nullptr ? &piece->blockInfo : nullptr);
    }
    const auto index = IndexOfBiggestHexBlock(shapes);
    return index ? listBlocks[*index] : Ref<Block>();
}

void BlockListHex::UpdateSkin() {
    for (const Ref<Block>& ref : listBlocks) {
        if (Block* piece = ref.get()) piece->UpdateSkin();
    }
}

void BlockListHex::RotateBlock(Block& block) {
    // Moves still running (the slide into the slot, an earlier turn) end at once.
    (void)engine::Tweens::Complete(TweenKey(block.gameObject()));
    // A refused turn has already ended the running moves, but it makes no click and leaves the
    // hint showing.
    if (!block.CheckBlockCanRotate()) return;
    if (const auto h = hooks.lock()) {
        h->PlaySound(BoardSound::Click, 1.0f);
        h->HideHint();
    }
    (void)block.RotateBy90();
}

bool BlockListHex::RemoveBlock(Block& block, bool randomIfNeeded) {
    const Ref<Block> ref = block.GetRef<Block>();
    // Erasing comes before the refill because RandomBlocksHex counts the entries of listBlocks,
    // and the old piece would still take up a place.
    std::erase_if(listBlocks, [&](const Ref<Block>& b) { return b == ref; });
    if (gameMode == GameMode::CanRotate) {
        // The button is reached through the piece, so it is switched off before the two are
        // unbound.
        if (auto* button = block.rotateButton.get()) button->SetEnabled(false);
        UnbindRotateButton(block);
    }
    GameObject::Destroy(block.gameObject());
    // True tells the caller that a refill took place, not that the piece was removed.
    if (randomIfNeeded) return RandomBlocksHex(nullptr);
    return false;
}

void BlockListHex::ReplaceBlockWithSmallBlock(Block& block) {
    const Ref<Block> oldRef = block.GetRef<Block>();
    // The iterator stays valid because creating the new piece does not touch listBlocks. Writing
    // through it keeps the slot index, so the other pieces need no new layout.
    const auto it = std::find(listBlocks.begin(), listBlocks.end(), oldRef);
    Ref<BlockHex> piece = CreateBlockHex(nullptr, true);
    // The new piece appears where the old one is now, which need not be its slot, and takes over
    // the home position to return to. Both are read before the old piece is destroyed.
    piece->transform().SetPosition(block.transform().position());
    piece->transform().localScale = Vec3(scale, scale, scale);
    piece->posInBlockList = block.posInBlockList;
    if (it != listBlocks.end()) *it = piece;
    if (gameMode == GameMode::CanRotate && it != listBlocks.end()) {
        // The old piece gives up its button before the new one is bound to the same slot.
        UnbindRotateButton(block);
        BindRotateButton(static_cast<int>(it - listBlocks.begin()), *piece);
    }
    GameObject::Destroy(block.gameObject());
    // The piece swells for 0.2 s, rests until 0.4 s, then slides home and arrives at 0.8 s.
    GameObject& o = piece->gameObject();
    (void)ScaleTo(o, 1.2f * scale, 0.2f);
    (void)MoveTo(o, piece->posInBlockList, 0.4f).SetDelay(0.4f);
}

void BlockListHex::ShowRotateHint(bool onlyCanFill) {
    for (const Ref<Block>& ref : listBlocks) {
        Block* piece = ref.get();
        if (piece == nullptr || !piece->CheckBlockCanRotate() || (onlyCanFill && !piece->canFillStatus))
            continue;
        engine::ui::Button* button = piece->rotateButton.get();
        if (button == nullptr) continue;
        GameObject& o = button->gameObject();
        engine::ui::Graphic* graphic = o.GetComponent<engine::ui::Graphic>();
        // A button already animating stops the whole walk.
        if (engine::Tweens::IsTweening(&o.transform()) ||
            (graphic != nullptr && engine::Tweens::IsTweening(static_cast<engine::Component*>(graphic)))) {
            return;
        }
        o.SetActive(true);
        // Starting from zero, a linear turn of -360 degrees ends at the angle it began with, so
        // the restart shows no jump.
        o.transform().localEulerZ = 0.0f;
        (void)engine::DOLocalRotate(o.transform(), -360.0f, 3.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetId(hintRotateID);
        // A button without a Graphic still turns; it just does not fade.
        if (graphic == nullptr) continue;
        // The fade starts from invisible. One cycle takes 5 s: 0.5 s in, 2 s shown, 0.5 s out and
        // 2 s hidden.
        graphic->SetAlpha(0.0f);
        (void)engine::Tweens::Sequence()
            .Append(engine::DOFade(*graphic, 1.0f, 0.5f))
            .AppendInterval(2.0f)
            .Append(engine::DOFade(*graphic, 0.0f, 0.5f))
            .AppendInterval(2.0f)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetId(hintFadeID);
    }
}

void BlockListHex::HideRotateHint() {
    // The hint loops have no end of their own, so they are stopped by id. If they kept running,
    // the next ShowRotateHint would find a button still animating and return at once.
    engine::Tweens::KillById(hintRotateID);
    engine::Tweens::KillById(hintFadeID);
    for (const Ref<Block>& ref : listBlocks) {
        Block* piece = ref.get();
        if (piece == nullptr || !piece->CheckBlockCanRotate()) continue;
        if (engine::ui::Button* button = piece->rotateButton.get()) button->gameObject().SetActive(false);
    }
}

void BlockListHex::Reset() {
    for (const Ref<Block>& ref : listBlocks) {
        if (Block* piece = ref.get()) {
            // Unbinding needs the living piece, so it comes before the destroy call.
            UnbindRotateButton(*piece);
            GameObject::Destroy(piece->gameObject());
        }
    }
    // The handles must leave the list before the refill, which would otherwise count the destroyed
    // pieces as present.
    listBlocks.clear();
    (void)RandomBlocksHex(nullptr);
}

int BlockListHex::NumBlockCanFill() const {
    // Counts the flags stored on the pieces without testing the board, so the answer is as recent
    // as the last update of those flags.
    int count = 0;
    for (const Ref<Block>& ref : listBlocks) {
        if (const Block* piece = ref.get(); piece != nullptr && piece->canFillStatus) ++count;
    }
    return count;
}

}  // namespace blockhat
