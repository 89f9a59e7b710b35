// Draws the game screen's top panel headless with the project's art and checks the picture: the panel
// sits at the top, the medal bar and its pictures show, the board area below stays clear.
#include <gtest/gtest.h>

#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "screens/CanvasMainGameBuilder.h"

namespace blockhat {
namespace {

using testing_support::ArtSize;
using testing_support::ColourDistance;
using testing_support::TextFont;

class TopPanelPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window_.Open(ArtSize::Half, TextFont::Default, error)) << error;
        camera_ = &testing_support::AddMainCamera();
    }
    void TearDown() override { window_.Close(); }

    engine::Image Draw() { return window_.Draw(*camera_); }
    // The pixel of a world point (image rows run down from the top).
    engine::Rgba8 At(const engine::Image& image, engine::Vec2 world) const {
        return testing_support::PixelAt(image, *camera_, world);
    }

    testing_support::PictureWindow window_;
    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
};

TEST_F(TopPanelPictureTest, TheTopPanelDrawsWithItsMedalBarAboveAClearBoardArea) {
    testing_support::AddNightSky();

    CanvasMainGame& main = BuildCanvasMainGame();
    main.SetScoreText(300);
    main.SetBestScoreText(1500);
    main.SetMagicHatQuantity(3);
    main.InitProgressBarValue(300, 1500);
    engine_.Run(60, 1.0f / 60.0f);  // the slide and the medal's punch are over

    const engine::Image picture = Draw();
    testing_support::TempDir temp;
    ASSERT_TRUE(testing_support::SavePicture(picture, "top-panel.png", temp.path()));

    // Far below the panel only the background shows: two points on the same row look alike.
    const engine::Rgba8 boardLeft = At(picture, {-5.0f, 0.0f});
    const engine::Rgba8 boardRight = At(picture, {5.0f, 0.0f});
    EXPECT_LT(ColourDistance(boardLeft, boardRight), 30);
    // The current medal, the filled start of the bar and the hat button stand out from the panel.
    const engine::Rgba8 panel = At(picture, {-3.0f, 13.0f});
    const engine::Rgba8 medal = At(picture, {-4.9f, 13.7f - 2.3f - 1.25f});
    EXPECT_GT(ColourDistance(medal, panel), 60);
    const engine::Rgba8 fill = At(picture, {-3.85f, 13.7f - 2.3f - 1.25f});
    EXPECT_GT(fill.r, 180);  // the warm fill colour
    const engine::Rgba8 emptyBar = At(picture, {1.0f, 13.7f - 2.3f - 1.25f});
    EXPECT_GT(ColourDistance(fill, emptyBar), 60);
    const engine::Rgba8 hatButton = At(picture, {6.0f - 0.7f, 13.7f - 2.3f + 0.75f});
    EXPECT_GT(ColourDistance(hatButton, panel), 40);
}

}  // namespace
}  // namespace blockhat
