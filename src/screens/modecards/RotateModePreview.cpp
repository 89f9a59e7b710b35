// Fills the rotate-mode card's "Preview" object with its drawn piece and rotate icon, animated.
#include "screens/modecards/RotateModePreview.h"

#include "core/BlockRandomData.h"
#include "engine/ui/Image.h"
#include "screens/modecards/AnimRotateMode.h"
#include "screens/modecards/PreviewPiece.h"

namespace blockhat {

namespace {

// The L of three by three cells, in the blue of the piece palette; the icon over its middle.
constexpr int kPieceColour = 1;
constexpr float kIconSize = 96.0f;
constexpr float kArrowShare = 0.6f;

}  // namespace

void BuildRotateModePreview(engine::GameObject& preview) {
    engine::Ref<engine::GameObject> stage = MakePreviewStage(preview);
    int colour = 0;
    const IntMatrix& shape =
        BlockRandomData::GetSharedInstance().GetMatrixSquareNormal(BlockRandomData::ShapeType::L3, colour);
    engine::Ref<engine::GameObject> piece = BuildPreviewPiece(*stage, "Piece", shape, kPieceColour);
    // The icon as the game's rotate buttons show it: the arrow on a round blue button.
    engine::Ref<engine::GameObject> icon = engine::GameObject::Create("Rotate Icon", stage.get());
    auto& button = icon->AddComponent<engine::ui::Image>("Sprites/Button/RoundBlue");
    button.size = {kIconSize, kIconSize};
    button.raycastTarget = false;
    button.SetAlpha(0.0f);
    engine::Ref<engine::GameObject> arrow = engine::GameObject::Create("Arrow", icon.get());
    auto& arrowImage = arrow->AddComponent<engine::ui::Image>("Sprites/Icon/Rotate");
    arrowImage.size = {kIconSize * kArrowShare, kIconSize * kArrowShare};
    arrowImage.raycastTarget = false;
    arrowImage.SetAlpha(0.0f);

    auto& anim = preview.AddComponent<AnimRotateMode>();
    anim.rotateIcon = icon;
    anim.previewPiece = piece;
}

}  // namespace blockhat
