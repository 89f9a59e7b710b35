// Fills the hard-mode card's "Preview" object with three drawn hard pieces that take turns, animated.
#include "screens/modecards/HardModePreview.h"

#include "core/BlockRandomData.h"
#include "engine/ui/RectMask.h"
#include "screens/modecards/AnimHardMode.h"
#include "screens/modecards/PreviewPiece.h"

#include <fmt/format.h>
#include <array>

namespace blockhat {

namespace {

// Three shapes only the hard table has (the ring, the plus and the arch), each in its own colour.
constexpr std::array<std::size_t, 3> kHardPositions{14, 20, 29};
// The widest piece is three cells: a piece waiting at an edge is then wholly outside the clip.
constexpr float kWidestPiece = 3.0f * kPreviewCellSize;

}  // namespace

void BuildHardModePreview(engine::GameObject& preview) {
    engine::Ref<engine::GameObject> stage = MakePreviewStage(preview);
    stage->AddComponent<engine::ui::RectMask>(
        engine::Vec2{2.0f * kCardHalfWidth - kWidestPiece, 2.0f * kCardHalfWidth});
    const BlockRandomData& catalogue = BlockRandomData::GetSharedInstance();
    auto& anim = preview.AddComponent<AnimHardMode>();
    for (std::size_t k = 0; k < kHardPositions.size(); ++k) {
        const ShapeEntry& entry = catalogue.shapeDataHard.at(kHardPositions[k]);
        engine::Ref<engine::GameObject> piece =
            BuildPreviewPiece(*stage, fmt::format("Piece {}", k), entry.matrix, entry.blockColor);
        piece->transform().localPosition = {AnimHardMode::kEdgeX, 0.0f, 0.0f};
        anim.previewPieces.push_back(piece);
    }
}

}  // namespace blockhat
