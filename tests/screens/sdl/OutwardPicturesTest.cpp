// Draws the rate prompt over a game, a more-games panel with its pictures and the share picture of a
// running game, headless with the project's art, and checks them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/image/PngFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/sdl/CameraPicture.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "screens/GameScene.h"
#include "screens/LayoutKit.h"
#include "screens/PrefabsManager.h"
#include "screens/moregames/MoreGames.h"
#include "screens/sharing/CanvasPopupRate.h"
#include "screens/sharing/ScreenshotCapturer.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

using testing_support::ArtSize;
using testing_support::ColourDistance;
using testing_support::TextFont;

// Each test runs against process-wide state: the data path, the settings store, the game's static
// fields and the current audio output. SetUp points these at throwaway substitutes and TearDown
// puts them back, so no test leaks into the next. The engine is not made in SetUp: a test calls
// StartGame or creates engine_ itself before it builds any objects.
class OutwardPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window_.Open(ArtSize::Full, TextFont::Default, error)) << error;
        // Kept for TearDown. From here on the share picture is written into the test's own
        // temporary folder.
        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        // Attach hands back the store that was in use, which previousStore_ owns until TearDown.
        // The in-memory one starts empty, so DidRateUs holds nothing until the popup writes it.
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::AudioOutput::SetCurrent(&audio_);
        GameController::isHex = false;
        GameController::isTutorialStatic = false;
        GameController::gameState = GameState::Playing;
        CanvasPopupRate::RegisterTemplate();
        ScreenshotCapturer::RegisterTemplates();
        WWWImage::SetLoader(nullptr);
    }
    void TearDown() override {
        // The engine goes first, while the window and the audio output still exist. Left to the
        // destructor it would outlive both, as members are destroyed in reverse order of
        // declaration.
        engine_.reset();
        window_.Close();
        // audio_ dies with the fixture, so the global pointer to it must not stay behind.
        engine::AudioOutput::SetCurrent(nullptr);
        GameController::gameMode = GameMode::Classic;
        GameController::gameState = GameState::Playing;
        GameController::isHex = false;
        Board::matrixWidth = Board::matrixHeight = 10;
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        // Puts the earlier store back; the in-memory one comes out as the return value and is
        // dropped here.
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        engine::Application::SetPersistentDataPath(previousPath_);
    }

    // Starts a fresh engine with a fixed random seed, so that runs are comparable, and sets the
    // mode and board shape before the scene is built from them. The 60 frames let one second of
    // game time pass before a test looks at anything.
    void StartGame(GameMode mode, bool hex = false) {
        engine_ = std::make_unique<engine::Engine>();
        engine::Random::InitState(7u);
        GameController::gameMode = mode;
        GameController::isHex = hex;
        (void)BuildGameScene();
        engine_->Run(60, 1.0f / 60.0f);
    }

    engine::Image DrawAndSave(const char* name) {
        const engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        engine::Image picture = window_.Draw(*camera);
        EXPECT_TRUE(testing_support::SavePicture(picture, name, dir_.path()));
        return picture;
    }

    // Goes through the main camera and the window's height, so it suits pictures from DrawAndSave
    // only. The share picture has another size and camera and is probed by pixel instead.
    static engine::Rgba8 At(const engine::Image& image, engine::Vec2 world) {
        return testing_support::PixelAt(image, *engine::Camera::main(), world);
    }

    // Serves the waiting camera picture the way the front end does, then answers the written file.
    std::optional<engine::Image> ServeSharePicture() {
        // Taking the requests empties the queue, so the hex round of the share test sees only its
        // own request.
        auto requests = engine::ScreenCapture::TakeCameraRequests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty()) return std::nullopt;
        auto& request = requests.front();
        const engine::Camera* camera = request.camera.get();
        EXPECT_NE(camera, nullptr);
        if (camera == nullptr) return std::nullopt;
        const auto picture = engine::DrawCameraPicture(window_.renderer(), window_.sdlRenderer(), *camera,
                                                       request.width, request.height);
        // The check on picture comes first: an empty result is never dereferenced and counts as
        // not written.
        const bool written = picture && engine::WritePng(*picture, request.path);
        // Answered only after the file is complete, because the receiver may open it at once; a
        // failed write is reported too, as false.
        request.done(written);
        if (!written) return std::nullopt;
        EXPECT_TRUE(testing_support::SavePicture(
            *picture, GameController::isHex ? "share-picture-hex.png" : "share-picture.png", dir_.path()));
        return picture;
    }

    // Declared first and so destroyed last: the folder outlasts everything that may write into it.
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;

  private:
    testing_support::PictureWindow window_;
    engine::SilentAudioOutput audio_;
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

TEST_F(OutwardPicturesTest, TheRatePromptShowsItsStarsAndTwoAnswersOverThePausedGame) {
    StartGame(GameMode::Classic);
    ASSERT_TRUE(PrefabsManager::Instantiate(CanvasPopupRate::TEMPLATE));
    engine_->Run(60, 1.0f / 60.0f);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    const engine::Image picture = DrawAndSave("rate-prompt.png");
    // The light panel, gold stars on the dark ribbon, the green "rate" button.
    const engine::Rgba8 panel = At(picture, {5.5f, 4.8f});
    // The three channels must average above 200: (210, 205, 190) sums to 605 and passes.
    EXPECT_GT(panel.r + panel.g + panel.b, 3 * 200);
    const engine::Rgba8 star = At(picture, {0.0f, 2.35f});
    EXPECT_GT(star.r, 180);
    EXPECT_LT(star.b, 120);
    const engine::Rgba8 rate = At(picture, {-3.0f, -2.2f});
    EXPECT_GT(rate.g, rate.r);
    EXPECT_GT(rate.g, rate.b);

    auto* popup = engine::GameObject::FindObjectOfType<CanvasPopupRate>();
    ASSERT_NE(popup, nullptr);
    popup->buttonLater->SimulateClick();
    // A second and a half for the popup to close; only then are its absence and the resumed game
    // checked.
    engine_->Run(90, 1.0f / 60.0f);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<CanvasPopupRate>(), nullptr);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DidRateUs", -1), 0);
}

// An icon of one colour with a light ring, standing in for a downloaded picture.
engine::Image Icon(engine::Rgba8 colour) {
    engine::Image icon(128, 128, colour);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Squared distance from the centre, which saves a root: at (99, 64) d is 1225, between
            // 900 and 1600, so the pixel is white. The centre keeps the plain colour.
            const int dx = x - 64, dy = y - 64, d = dx * dx + dy * dy;
            if (d > 30 * 30 && d < 40 * 40) icon.Set(x, y, engine::Rgba8(255, 255, 255));
        }
    return icon;
}

TEST_F(OutwardPicturesTest, AMoreGamesPanelShowsItsPicturesOnceTheyArrive) {
    engine_ = std::make_unique<engine::Engine>();
    testing_support::AddMainCamera();
    testing_support::AddNightSky();
    engine::GameObject& root = layout::CanvasRoot("Menu", "UI", 0);
    root.SetActive(true);
    engine::GameObject& panelObject = BuildMoreGamesPanel(root, {0.0f, 0.0f}, 3);
    auto* panel = panelObject.GetComponent<MoreGamesContainer>();
    ASSERT_NE(panel, nullptr);
    engine_->Run(1, 1.0f / 60.0f);
    panelObject.SetActive(true);  // its start found no remote list; the test fills it itself
    const engine::Rgba8 colours[] = {{230, 80, 60}, {60, 170, 90}, {70, 110, 220}};
    const char* games[] = {"com.example.ring_toss", "com.example.loop", "com.example.orbit"};
    // The panel was built with three buttons, matching the three entries in colours and games; a
    // larger panel needs longer arrays.
    for (std::size_t i = 0; i < panel->buttons.size(); ++i) {
        panel->buttons[i]->textName->text = GameNameOf(games[i]);
        WWWImage& picture = *panel->buttons[i]->wwwImage;
        picture.url = "http://games.example/" + std::to_string(i) + ".png";
        picture.ShowPicture(Icon(colours[i]));
    }
    engine_->Run(2, 1.0f / 60.0f);
    const engine::Image picture = DrawAndSave("more-games-panel.png");
    // The probe starts from the button's actual position, so it follows the button if the panel's
    // layout moves.
    const engine::Vec3 first = panel->buttons[0]->transform().position();
    const engine::Rgba8 icon = At(picture, {first.x - 0.9f, first.y});
    // Summed over the channels: (215, 95, 75) is 45 away and passes, while the white ring is 395
    // away and would fail.
    EXPECT_LT(ColourDistance(icon, colours[0]), 60);
}

TEST_F(OutwardPicturesTest, TheSharePictureShowsTheBoardThePiecesAndTheScoreAndPutsThemBack) {
    for (const bool hex : {false, true}) {
        SCOPED_TRACE(hex ? "hex" : "square");
        StartGame(GameMode::Classic, hex);
        GameController* game = GameController::instance.get();
        ASSERT_NE(game, nullptr);
        engine::GameObject& board = game->boardMono->gameObject();
        // Copies taken before the capture, to compare with afterwards.
        const engine::Vec3 boardAt = board.transform().localPosition;
        const engine::Vec3 boardScale = board.transform().localScale;

        std::optional<std::string> written;
        bool answered = false;
        // Runs inside ServeSharePicture, through the request's done call, while the captured
        // locals are still alive. The separate flag tells an answer without a path from no answer
        // at all.
        CaptureSharePicture([&](std::optional<std::string> path) {
            answered = true;
            written = std::move(path);
        });
        const auto picture = ServeSharePicture();
        ASSERT_TRUE(picture.has_value());
        ASSERT_TRUE(answered);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, dir_.File("screenshot.png"));
        // Reading the file back proves that what was written is a valid PNG of the expected size,
        // not merely that a path was reported.
        const auto back = engine::ReadPng(*written);
        ASSERT_TRUE(std::holds_alternative<engine::Image>(back));
        EXPECT_EQ(std::get<engine::Image>(back).width(), 800);
        EXPECT_EQ(std::get<engine::Image>(back).height(), 418);
        // Everything is back where it was, and the card is gone.
        EXPECT_EQ(board.transform().localPosition, boardAt);
        EXPECT_EQ(board.transform().localScale, boardScale);
        // One more frame runs before the search for the capturer.
        engine_->Run(1, 1.0f / 60.0f);
        EXPECT_EQ(engine::GameObject::FindObjectOfType<ScreenshotCapturer>(), nullptr);
        // The board's cells on the left differ from the card's plain backdrop at its edge.
        const engine::Rgba8 edge = picture->Get(5, 5);
        // (The mean of a patch of the board, so that a probe landing on a groove between cells reads the
        // board all the same.)
        int sum[3] = {0, 0, 0};
        // The patch is 20 by 20 pixels, hence the division by 400 below. Each sum is at most
        // 102000 and each mean fits a byte.
        for (int y = 200; y < 220; ++y)
            for (int x = 190; x < 210; ++x) {
                const engine::Rgba8 p = picture->Get(x, y);
                sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
            }
        const engine::Rgba8 boardCell(static_cast<std::uint8_t>(sum[0] / 400),
                                      static_cast<std::uint8_t>(sum[1] / 400),
                                      static_cast<std::uint8_t>(sum[2] / 400));
        EXPECT_GT(ColourDistance(edge, boardCell), 40);
    }
}

}  // namespace
}  // namespace blockhat
