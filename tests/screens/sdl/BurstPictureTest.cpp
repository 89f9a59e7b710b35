// Draws the game's four particle bursts headless with the project's art, each in its own corner of the
// screen, and checks that each one changes its corner in its own colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "presentation/art/EffectBursts.h"

namespace blockhat {
namespace {

using testing_support::ArtSize;
using testing_support::TextFont;

// One burst to check: the world point where it is thrown and a test that recognises its colours.
// The colour tests are loose ranges, since particles blend with what lies behind them.
struct BurstCase {
    const char* name;
    engine::BurstSettings settings;
    engine::Vec2 at;
    // A pixel in the burst's own colours.
    std::function<bool(engine::Rgba8)> ownColour;
};

// Fixture that opens a picture window with the art and points a camera at the scene. The test
// draws the same scene before and after the bursts are thrown, then compares the two images inside
// a circle around each burst.
class BurstPictureTest : public ::testing::Test {
  protected:
    // The window is opened before the camera is added, and a failure to open it ends the test here
    // with the window's own error text.
    void SetUp() override {
        std::string error;
        // At the catalog's own size, as the game binary registers them; the bursts draw no text.
        ASSERT_TRUE(window_.Open(ArtSize::Full, TextFont::None, error)) << error;
        camera_ = &testing_support::AddMainCamera();
    }
    void TearDown() override { window_.Close(); }

    engine::Image Draw() { return window_.Draw(*camera_); }

    // Pixels within `radius` world units of a world point that pass the test.
    int Count(const engine::Image& image, engine::Vec2 centre, float radius,
              const std::function<bool(int, int)>& test) const {
        const engine::Vec2 c = camera_->WorldToScreenPoint(centre);
        // Turns world units into pixels by the ratio of picture height to view height, so a radius
        // of a quarter of the view covers a quarter of the picture's height.
        const float r = radius * static_cast<float>(testing_support::kPictureHeight) / camera_->viewHeight();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const float dx = static_cast<float>(x) - c.x;
                // Image rows count down from the top while screen points count up from the bottom,
                // so y is flipped. Without this, the upper bursts would be looked for in the lower
                // corners.
                const float dy = static_cast<float>(testing_support::kPictureHeight - y) - c.y;
                if (dx * dx + dy * dy <= r * r && test(x, y)) ++n;
            }
        return n;
    }

    testing_support::PictureWindow window_;
    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
};

TEST_F(BurstPictureTest, EveryBurstShowsInItsOwnColours) {
    testing_support::AddNightSky();
    // A panel behind all four corners. The circles reach 3.7 + 2.5 = 6.2 units sideways and 6 +
    // 2.5 = 8.5 up or down, within half of its 14 by 24 size.
    auto panelObject = engine::GameObject::Create("Board Backdrop");
    auto& panel = panelObject->AddComponent<engine::SpriteRenderer>("Sprites/Panel/Dark");
    panel.size = {14.0f, 24.0f};
    panel.sortingLayerName = "Board";
    panel.drawMode = engine::SpriteRenderer::DrawMode::Sliced;

    // Neighbouring centres are at least 7.4 units apart, more than two radii of 2.5, so the
    // circles do not overlap and a pixel cannot be counted for two bursts.
    const std::vector<BurstCase> cases{
        {"clear board",
         art::ClearBoardBurst(),
         {-3.7f, 6.0f},
         [](engine::Rgba8 p) { return p.r > 200 && p.g > 140 && p.b < 140; }},
        {"combo",
         art::ComboBurst(),
         {3.7f, 6.0f},
         [](engine::Rgba8 p) { return p.r > 200 && p.g > 140 && p.b < 150; }},
        {"smoke",
         art::SmokePuffBurst(),
         {-3.7f, -6.0f},
         [](engine::Rgba8 p) { return p.r > 90 && std::abs(p.r - p.b) < 20 && std::abs(p.r - p.g) < 20; }},
        {"ice",
         art::IceShardBurst(),
         {3.7f, -6.0f},
         [](engine::Rgba8 p) { return p.b > 180 && p.b > p.r + 15; }},
    };
    // The pointers are used after each loop turn's local reference has ended, so they rely on the
    // objects living on in the scene.
    std::vector<engine::ParticleBurst*> bursts;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto object = engine::GameObject::Create(cases[i].name);
        object->transform().localPosition = engine::Vec3(cases[i].at.x, cases[i].at.y, 0.0f);
        bursts.push_back(&object->AddComponent<engine::ParticleBurst>(cases[i].settings,
                                                                      static_cast<std::uint32_t>(i + 1)));
    }
    // One frame runs before the first picture, and nothing has been emitted yet, so this picture
    // shows the bare background.
    engine_.Run(1, 1.0f / 60.0f);
    const engine::Image before = Draw();
    for (engine::ParticleBurst* burst : bursts) burst->Emit();
    engine_.Run(9, 1.0f / 60.0f);  // 0.15 s: thrown out, still bright
    const engine::Image picture = Draw();

    testing_support::TempDir temp;
    ASSERT_TRUE(testing_support::SavePicture(picture, "bursts.png", temp.path()));

    for (const BurstCase& c : cases) {
        // A pixel counts as changed when its red, green and blue differences add up to more than
        // 60: 20 in each channel is not enough, 21 in one and 20 in the others is.
        const int changed = Count(picture, c.at, 2.5f, [&](int x, int y) {
            const engine::Rgba8 a = picture.Get(x, y), b = before.Get(x, y);
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        });
        const int own =
            Count(picture, c.at, 2.5f, [&](int x, int y) { return c.ownColour(picture.Get(x, y)); });
        // The background may already hold pixels that pass the colour test. Counting them in the
        // earlier picture and subtracting leaves what the burst added.
        const int ownBefore =
            Count(before, c.at, 2.5f, [&](int x, int y) { return c.ownColour(before.Get(x, y)); });
        // The first limit catches a burst that hardly draws at all, the second one that draws in
        // the wrong colours.
        EXPECT_GE(changed, 150) << c.name << ": the burst barely shows";
        EXPECT_GE(own - ownBefore, 60) << c.name << ": too few pixels in the burst's colours";
    }
}

}  // namespace
}  // namespace blockhat
