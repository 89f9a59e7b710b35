// The game screen drawn the fast way (textures at their drawn size, opaque draws copied, the static
// layers from a cached picture) against the plain way (every item scaled and blended): the two pictures
// must look the same, in the first frame and in the next one drawn from the kept static picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "screens/GameScene.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

using testing_support::ArtSize;
using testing_support::TextFont;

// How far two pictures are apart: the mean summed channel difference, and the share of pixels that
// differ clearly (more than an edge pixel rounded to a neighbouring position would).
struct Difference {
    // Summed over the channels and averaged over the pixels; 0 means no measured difference.
    double mean = 0.0;
    // A fraction from 0 to 1, not a percentage.
    double clearShare = 0.0;
};

// Pictures of different sizes, or empty ones, give {1e9, 1.0}, which fails every limit the test
// sets. The early return also keeps the loop inside both pictures and avoids dividing by zero
// pixels.
Difference Compare(const engine::Image& a, const engine::Image& b) {
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) return {1e9, 1.0};
    double sum = 0.0;
    long clear = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = testing_support::ColourDistance(a.Get(x, y), b.Get(x, y));
            sum += d;
            // Strictly above 90: a pixel at exactly 90 adds to the mean but is not counted as
            // clearly different.
            if (d > 90) ++clear;
        }
    const double pixels = static_cast<double>(a.width()) * static_cast<double>(a.height());
    // For a 100 x 100 picture, 50 clear pixels give 50 / 10000 = 0.005, which just misses the
    // test's limit; 49 pass.
    return {sum / pixels, static_cast<double>(clear) / pixels};
}

// The parameter picks the board: true for hex, false for square. SetUp copies it into the static
// flag before the test body builds the scene.
class FastDrawingPictureTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window_.Open(ArtSize::Full, TextFont::Default, error)) << error;
        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::AudioOutput::SetCurrent(&audio_);
        GameController::isHex = GetParam();
        GameController::isTutorialStatic = false;
        GameController::gameState = GameState::Playing;
        GameController::gameMode = GameMode::Classic;
    }
    void TearDown() override {
        engine_.reset();
        window_.Close();
        engine::AudioOutput::SetCurrent(nullptr);
        // Static flags outlive the fixture, so the hex case has to clear this one or later tests
        // in the same process would start with a hex board.
        GameController::isHex = false;
        GameController::gameState = GameState::Playing;
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        engine::Application::SetPersistentDataPath(previousPath_);
    }

    // Draws the current scene once with the given options, leaves that draw's statistics in last_,
    // and returns the pixels read back. When there is no camera or the read fails it records a
    // failure and returns an empty picture, which Compare then scores as wholly different.
    engine::Image Draw(const engine::DrawingOptions& options, const char* name) {
        const engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        if (!camera) return {};
        engine::SdlRenderer& renderer = window_.renderer();
        // Options are passed on only when one of the three switches differs, so the second fast
        // draw reaches the renderer with no change of options in between. That is the condition
        // under which the static picture is expected to be kept.
        if (options.cacheStaticLayer != renderer.options().cacheStaticLayer ||
            options.exactSizeTextures != renderer.options().exactSizeTextures ||
            options.opaqueWithoutBlending != renderer.options().opaqueWithoutBlending)
            renderer.SetOptions(options);
        last_ = renderer.Draw(engine::RenderList::Build(camera), *camera);
        // Reads what was just rendered, so it has to come after this draw and before the next.
        auto pixels = engine::ReadRenderedPixels(window_.sdlRenderer());
        EXPECT_TRUE(pixels.has_value());
        if (!pixels) return {};
        // The prefix keeps the square and hex runs from sharing a file name.
        const std::string file = std::string(GetParam() ? "hex-" : "square-") + name;
        EXPECT_TRUE(testing_support::SavePicture(*pixels, file, dir_.path()));
        return *pixels;
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    // Holds the latest draw only; check it before calling Draw again.
    engine::FrameStats last_;

  private:
    testing_support::PictureWindow window_;
    engine::SilentAudioOutput audio_;
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

TEST_P(FastDrawingPictureTest, TheGameScreenLooksTheSameDrawnFastAndPlain) {
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::InitState(7u);
    (void)BuildGameScene();
    // The engine runs only here. All three pictures below show the same moment, so any difference
    // comes from the way of drawing, not from animation.
    engine_->Run(60, 1.0f / 60.0f);

    // All three switches off gives the reference picture, with no static layer in use.
    const engine::Image plain = Draw(engine::DrawingOptions{false, false, false}, "drawn-plain.png");
    EXPECT_FALSE(last_.backdropCovered);
    EXPECT_EQ(last_.staticItems, 0u);

    // Default options stand for the fast way, so this test depends on those defaults having the
    // static layer switched on.
    const engine::Image first = Draw(engine::DrawingOptions{}, "drawn-fast.png");
    // The backdrop covers the layout, and the board's panel and empty cells went into the static picture.
    EXPECT_TRUE(last_.backdropCovered);
    EXPECT_GT(last_.staticItems, 60u);
    EXPECT_TRUE(last_.staticRedrawn);
    const engine::Image second = Draw(engine::DrawingOptions{}, "drawn-fast-again.png");
    EXPECT_FALSE(last_.staticRedrawn) << "nothing static changed, so the picture is kept";
    EXPECT_GT(last_.staticItems, 60u);

    // Both fast frames are held against the plain one, since a fault in reusing the static picture
    // could show in the second alone.
    for (const engine::Image* fast : {&first, &second}) {
        const Difference d = Compare(plain, *fast);
        EXPECT_LT(d.mean, 3.0);
        EXPECT_LT(d.clearShare, 0.005);
    }
    const Difference again = Compare(first, second);
    // Exact equality with 0.0 is sound here: the sum is built from whole-number distances, so no
    // rounding creeps in, and one differing pixel makes it nonzero.
    EXPECT_EQ(again.mean, 0.0) << "the kept picture draws the same frame";
}

INSTANTIATE_TEST_SUITE_P(BothBoards, FastDrawingPictureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& board) {
                             // The name becomes part of the test's full name, so it must be unique
                             // and free of spaces and punctuation.
                             return board.param ? std::string("Hex") : std::string("Square");
                         });

}  // namespace
}  // namespace blockhat
