// Every button of the game clicks: the buttons of the game scene, of the main menu and of every
// registered screen template carry the click feedback, and a finger going down on each interactive one
// plays the click.
#include "../../core/GameControllerTestFixture.h"

#include <fmt/format.h>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFeedback.h"
#include "screens/MainMenuSceneBuilder.h"
#include "screens/PrefabsManager.h"
#include "screens/SceneRegistry.h"

namespace blockhat::test {
namespace {

// Walks all roots of the shared world, requires both feedback components on each button found,
// then presses the usable ones and looks for exactly one click in the silent output's call list.
// The two tests differ in what they build before the walk: the game scene with one template at a
// time over it, or the main menu. The number of presses is returned so that a scene without usable
// buttons fails instead of passing unnoticed.
class EveryButtonClicksTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::AudioOutput::SetCurrent(&silent);
        RegisterGameScenes();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        // The scene registry is shared by the whole process, so the names added in SetUp are taken
        // out again.
        engine::SceneManager::Unregister("MainMenuScene");
        engine::SceneManager::Unregister("GameScene");
        engine::SceneManager::Reset();
    }

    // Checks every button that exists now; answers how many were pressed.
    int CheckEveryButton(const std::string& where) {
        int pressedButtons = 0;
        for (const auto& root : engine::World::Shared().roots()) {
            for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>(true)) {
                engine::GameObject& o = button->gameObject();
                auto* click = o.GetComponent<engine::ui::ButtonClickSound>();
                EXPECT_NE(click, nullptr) << where << ": " << o.name() << " has no click sound";
                EXPECT_NE(o.GetComponent<engine::ui::ButtonPressedEffect>(), nullptr)
                    << where << ": " << o.name() << " has no pressed look";
                // Hidden or disabled buttons are still checked for their components but not
                // pressed. The null test is needed because the EXPECT above reports a missing
                // sound without stopping the loop.
                if (click == nullptr || !button->interactable() || !button->isActiveAndEnabled()) continue;
                // Cleared for each button, so the count below belongs to this press alone.
                silent.ClearCalls();
                click->OnPointerDown();
                const auto calls = silent.calls();
                // The whole call text is compared, volume included: a click at another volume, a
                // silent one or a doubled one all fail.
                EXPECT_EQ(std::count(calls.begin(), calls.end(), "effect Sounds/buttonClicked 1.00"), 1)
                    << where << ": " << o.name();
                ++pressedButtons;
            }
        }
        return pressedButtons;
    }

    engine::SilentAudioOutput silent;
};

TEST_F(EveryButtonClicksTest, TheGameSceneAndEveryTemplateOverIt) {
    Start(GameMode::Classic);
    Frames(2);
    EXPECT_GT(CheckEveryButton("game scene"), 0);
    const std::vector<std::string> names = PrefabsManager::Names();
    ASSERT_FALSE(names.empty());
    int templatesWithButtons = 0;
    for (const std::string& name : names) {
        // The scene is started afresh for each name, so buttons of the previous template are not
        // checked under the wrong label.
        Start(GameMode::Classic);
        Frames(2);
        engine::Ref<engine::GameObject> made = PrefabsManager::Instantiate(name);
        Frames(3);
        // Tested after the frames, so a template that made nothing, or whose object has gone by
        // then, is passed over.
        if (!made) continue;
        const int before = static_cast<int>(made->GetComponentsInChildren<engine::ui::Button>(true).size());
        templatesWithButtons += before > 0 ? 1 : 0;
        (void)CheckEveryButton(fmt::format("template {}", name));
    }
    // Buttons of the game scene lie under each template too, so this separate count proves that
    // templates brought buttons of their own.
    EXPECT_GE(templatesWithButtons, 3);
}

TEST_F(EveryButtonClicksTest, TheMainMenu) {
    StartEmptyScene();
    (void)BuildMainMenuScene();
    Frames(2);
    EXPECT_GT(CheckEveryButton("main menu"), 0);
}

}  // namespace
}  // namespace blockhat::test
