// The key hint moving out of the held piece's way.
#include "screens/KeyHint.h"

#include "core/Block.h"
#include "core/GameController.h"
#include "engine/GameObject.h"

namespace blockhat {

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

// Tests the hint's box at both heights, centred on x = 0 where ShowKeyHint puts it.
float KeyHint::PlaceClearOf(engine::Rect piece, float currentY) const {
    const auto at = [this](float y) {
        return engine::Rect{-size.x / 2.0f, y - size.y / 2.0f, size.x, size.y};
    };
    // Exact float equality works because the height is set from topY or bottomY themselves; any
    // other height counts as not being the top.
    const float otherY = currentY == topY ? bottomY : topY;
    // A piece that covers both places leaves the hint where it is, so it does not jump back and
    // forth every frame.
    if (Overlap(piece, at(currentY)) && !Overlap(piece, at(otherY))) return otherY;
    return currentY;
}

void KeyHint::Update() {
    const GameController* controller = GameController::instance.get();
    const Block* piece = controller != nullptr ? controller->blockMono.get() : nullptr;
    if (piece == nullptr) return;
    const engine::Vec3 centre = piece->transform().position();
    const engine::Rect covered{centre.x - piece->blockWidth / 2.0f, centre.y - piece->blockHeight / 2.0f,
                               piece->blockWidth, piece->blockHeight};
    // The hint has no parent, so its local height compares directly with the piece's world
    // rectangle.
    engine::Vec3& position = transform().localPosition;
    position.y = PlaceClearOf(covered, position.y);
}

}  // namespace blockhat
