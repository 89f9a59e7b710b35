// The keyboard focus ring drawn on the settings panel, which is dark at night and light by day: in both
// themes the ring's bright band and its dark edge show around the focused button.
// The pictures go to BLOCKHAT_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "../../core/GameControllerTestFixture.h"
#include "PictureFixture.h"
#include "presentation/theme/ThemeModeController.h"
#include "screens/FocusNavigator.h"
#include "screens/FocusRing.h"
#include "screens/PrefabsManager.h"
#include "screens/settings/CanvasMainMenuSettings.h"
#include "screens/settings/SettingsLayouts.h"

namespace blockhat::test {
namespace {

class FocusRingPictureTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(window_.Open(testing_support::ArtSize::Full, testing_support::TextFont::Default, error))
            << error;
        ThemeModeController::Reset();
        ThemeModeController::changeSkin = true;
        FocusNavigator::ResetShared();
        RegisterSettingsLayouts();
    }
    void TearDown() override {
        FocusNavigator::ResetShared();
        ThemeModeController::Reset();
        window_.Close();
        GameSceneTest::TearDown();
    }
    void Tap(engine::Key key) {
        engine::Input::Queue(engine::InputEvent::KeyDown(key));
        Frames(1);
        engine::Input::Queue(engine::InputEvent::KeyUp(key));
        Frames(1);
    }

    testing_support::PictureWindow window_;
};

bool Bright(engine::Rgba8 c) {
    return c.r > 200 && c.g > 160 && c.b < 130;
}
bool Dark(engine::Rgba8 c) {
    return c.r + c.g + c.b < 200;
}

TEST_F(FocusRingPictureTest, TheRingShowsOnTheDarkAndTheLightPanel) {
    for (const bool day : {false, true}) {
        SCOPED_TRACE(day ? "day" : "night");
        engine::PlayerPrefs::SetInt(ThemeModeController::keyIsDayMode, day ? 1 : 0);
        ThemeModeController::Setup();
        Start(GameMode::Classic);
        ThemeModeController::UpdateThemMode();
        ASSERT_TRUE(PrefabsManager::Instantiate(CanvasMainMenuSettings::kTemplate));
        Seconds(1.0f);
        Tap(engine::Key::Tab);
        Tap(engine::Key::Tab);
        CanvasGame* screen = FocusNavigator::ActiveScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->gameObject().GetComponent<FocusNavigator>()->focused()->gameObject().name(),
                  "ButtonSound");
        const engine::Transform* ringObject = screen->gameObject().transform().Find(FocusRing::kObjectName);
        ASSERT_NE(ringObject, nullptr);
        const engine::Rect ring = ringObject->gameObject().GetComponent<FocusRing>()->worldRect();
        const engine::Camera& camera = *engine::Camera::main();
        const engine::Image picture = window_.Draw(camera);
        ASSERT_TRUE(testing_support::SavePicture(
            picture, fmt::format("focus-ring-{}.png", day ? "day" : "night"), dir_.path()));
        // Down through the ring's top edge: the panel, the dark edge, the bright band, the dark edge again.
        bool bright = false;
        bool darkAbove = false;
        bool darkBelow = false;
        for (float y = ring.yMax() + 0.05f; y > ring.yMax() - 0.3f; y -= 0.005f) {
            const engine::Rgba8 c = testing_support::PixelAt(picture, camera, {ring.center().x, y});
            if (Bright(c)) bright = true;
            if (Dark(c)) (bright ? darkBelow : darkAbove) = true;
        }
        EXPECT_TRUE(bright);
        EXPECT_TRUE(darkAbove);
        EXPECT_TRUE(darkBelow);
        // The button's own face inside the ring is not covered.
        const engine::Rgba8 inside = testing_support::PixelAt(picture, camera, ring.center());
        EXPECT_FALSE(Bright(inside));
    }
}

}  // namespace
}  // namespace blockhat::test
