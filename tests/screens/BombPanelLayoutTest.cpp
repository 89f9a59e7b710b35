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
    // Left of the hat, below the tray, clear of the mode name (moved above it) and of the gift bar.
    EXPECT_LT(r.x + r.w, L::kHatX - L::kHatSize / 2.0f);
    EXPECT_LT(r.y + r.h, L::kTrayCentreY - L::kTrayHeight / 2.0f);
    ASSERT_TRUE(controller->textModeName);
    const engine::ui::Text& name = *controller->textModeName;
    EXPECT_GT(name.transform().position().y - name.size.y / 2.0f, r.y + r.h);
    EXPECT_LT(name.transform().position().y + name.size.y / 2.0f, L::kTrayCentreY - L::kTrayHeight / 2.0f);
    if (controller->giftProgress) {
        for (const engine::ui::Image* image :
             controller->giftProgress->GetComponentsInChildren<engine::ui::Image>())
            EXPECT_GT(RectOf(*image).x, r.x + r.w) << image->sprite;
    }
}

INSTANTIATE_TEST_SUITE_P(BoardKinds, BombPanelLayout, ::testing::Values(false, true));

}  // namespace
}  // namespace blockhat::test
