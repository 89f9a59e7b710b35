// The bomb panel on the game screen: drawn in bomb games of both board kinds, inside the view and clear
// of the magic hat and its wand.
#include "../core/GameControllerTestFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/BombPanelBuilder.h"

namespace blockhat::test {
namespace {

using L = GameSceneLayout;

// The world rectangle of a UI image, from its centre and size (the panel is neither turned nor scaled).
engine::Rect RectOf(const engine::ui::Image& image) {
    const engine::Vec3 c = image.transform().position();
    return {c.x - image.size.x / 2.0f, c.y - image.size.y / 2.0f, image.size.x, image.size.y};
}

class BombPanelLayout : public GameSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BombPanelLayout, ShowsABombAndTheHintInsideTheViewBesideTheHat) {
    GameController::isHex = GetParam();
    Start(GameMode::Bomb);
    ASSERT_TRUE(controller->bombCanvas);
    engine::GameObject& panel = *controller->bombCanvas;
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_NE(panel.GetComponent<engine::ui::Canvas>(), nullptr);
    const engine::ui::Image* back = nullptr;
    bool bomb = false;
    for (const engine::ui::Image* image : panel.GetComponentsInChildren<engine::ui::Image>()) {
        if (image->sprite == "Sprites/Panel/Dark") back = image;
        if (image->sprite == "Sprites/Bomb/Bomb") bomb = true;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(bomb);
    bool hint = false;
    for (const engine::ui::Text* text : panel.GetComponentsInChildren<engine::ui::Text>())
        hint = hint || text->text == kBombPanelHint;
    EXPECT_TRUE(hint);

    const engine::Rect r = RectOf(*back);
    const engine::Rect view = engine::Camera::main()->worldRect();
    EXPECT_GE(r.x, view.x);
    EXPECT_LE(r.x + r.w, view.x + view.w);
    EXPECT_GE(r.y, view.y);
    // Right of the hat and of its wand (1.3 units right of the hat, 1.6 units wide), below the tray.
    EXPECT_GT(r.x, L::kHatX + 1.3f + 0.8f);
    EXPECT_LT(r.y + r.h, L::kTrayCentreY - L::kTrayHeight / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(BoardKinds, BombPanelLayout, ::testing::Values(false, true));

}  // namespace
}  // namespace blockhat::test
