// Pieces drawn for the mode cards' previews: a shape's cells as interface pictures in the card's units.
#include "screens/modecards/PreviewPiece.h"

#include "core/CellObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

namespace blockhat {

// Builds the still parts of a card preview: a stage scaled to card units, and pieces made of one
// picture per filled cell. The preview builders make the stage first and pass it as the parent of
// their pieces, so sizes and positions below it are in card units. With the present constants one
// unit is 4 / 492.5625, about 0.0081 world units, which makes a 52-unit cell about 0.42 wide. The
// search for a canvas happens once, here, so the preview must already hang under its card.
engine::Ref<engine::GameObject> MakePreviewStage(engine::GameObject& preview) {
    engine::Ref<engine::GameObject> stage = engine::GameObject::Create("Stage", &preview);
    stage->transform().localPosition = {};
    stage->transform().localScale = {kCardUnit, kCardUnit, 1.0f};
    if (preview.GetComponentInParent<engine::ui::Canvas>() == nullptr)
        stage->AddComponent<engine::ui::Canvas>(engine::ui::Canvas::RenderMode::ScreenSpaceCamera);
    return stage;
}

engine::Ref<engine::GameObject> BuildPreviewPiece(engine::GameObject& parent, const std::string& name,
                                                  const IntMatrix& shape, int colour, float cellSize) {
    engine::Ref<engine::GameObject> piece = engine::GameObject::Create(name, &parent);
    const float width = cellSize * static_cast<float>(shape.width());
    const float height = cellSize * static_cast<float>(shape.height());
    for (int x = 0; x < shape.width(); ++x)
        for (int y = 0; y < shape.height(); ++y) {
            // Empty cells get no object but still count in width and height, so the piece is
            // centred on its whole matrix, not on its filled cells.
            if (shape(x, y) == 0) continue;
            engine::Ref<engine::GameObject> cell =
                engine::GameObject::Create(fmt::format("Cell {} - {}", x, y), piece.get());
            // For three columns of 52 the width is 156 and the centres fall at -52, 0 and 52. The
            // y term is reversed, so row 0 comes out on top at +52.
            cell->transform().localPosition = {cellSize * (static_cast<float>(x) + 0.5f) - width / 2.0f,
                                               height / 2.0f - cellSize * (static_cast<float>(y) + 0.5f),
                                               0.0f};
            auto& image = cell->AddComponent<engine::ui::Image>(TileSprite(colour));
            image.size = {cellSize, cellSize};
            image.raycastTarget = false;
        }
    return piece;
}

}  // namespace blockhat
