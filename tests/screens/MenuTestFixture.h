// The main menu built in a fresh engine, with analytics recorded and an address service that only
// records what it was asked to open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../core/GameControllerTestFixture.h"
#include "engine/SceneManager.h"
#include "engine/storage/Application.h"
#include "screens/CanvasExitGame.h"
#include "screens/CanvasMainMenu.h"
#include "screens/CanvasSelectMode2In1.h"
#include "screens/MainMenuSceneBuilder.h"
#include "screens/PrefabsManager.h"
#include "screens/SceneRegistry.h"
#include "services/FirebaseTracker.h"
#include "services/JsonLinesEventSink.h"
#include "services/UrlOpener.h"
#include "services/app/GlobalServices.h"

namespace blockhat::test {

class MenuTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        FirebaseTracker::SetAnalyticsSink(analytics);
        CanvasMainMenu::showSelectModes = false;
        engine::Application::ClearQuitRequest();
        // Scene changes load at the end of the frame, without the fade, so a test sees them at once.
        VersionConfig::FADE_IN_OUT = false;
        RegisterGameScenes();
    }
    void TearDown() override {
        GameController::isHex = false;
        VersionConfig::FADE_IN_OUT = true;
        engine::Application::ClearQuitRequest();
        FirebaseTracker::SetAnalyticsSink(std::make_shared<JsonLinesEventSink>("analytics", ""));
        GameSceneTest::TearDown();
        // The scenes and templates registered here would make the other tests' builds look like ones
        // with a menu.
        engine::SceneManager::Unregister("MainMenuScene");
        engine::SceneManager::Unregister("GameScene");
        engine::SceneManager::Reset();
        PrefabsManager::Clear();
    }

    // The services object the buttons reach (its start-up sequence is not run: it stays inactive).
    void MakeServices() {
        engine::GameObject& object = *engine::GameObject::Create("GlobalServices");
        object.SetActive(false);
        auto& services = object.AddComponent<GlobalServices>();
        services.urlOpener = opener;
        GlobalServices::shareInstance = services.GetRef<GlobalServices>();
    }

    CanvasMainMenu& OpenMenu() {
        StartEmptyScene();
        MakeServices();
        CanvasMainMenu& menu = BuildMainMenuScene();
        Frames(2);
        return menu;
    }

    // Presses the active button called `name` as a touch would.
    static void Press(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name).get();
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->SimulateClick();
    }

    // The button names of the press events logged so far, in order.
    [[nodiscard]] std::vector<std::string> Presses() const {
        std::vector<std::string> out;
        for (const EventRecord& r : analytics->Records()) {
            if (r.kind != EventKind::Event || r.name != "Press_Button") continue;
            for (const EventParameter& p : r.parameters)
                if (p.name == "ButtonName") out.push_back(std::get<std::string>(p.value));
        }
        return out;
    }

    std::shared_ptr<JsonLinesEventSink> analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
};

}  // namespace blockhat::test
