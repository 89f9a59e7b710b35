// The rate prompt's two answers: the store page, the stored "DidRateUs" and the event, and play paused
// while it is open.
#include "../../core/GameControllerTestFixture.h"

#include "screens/PrefabsManager.h"
#include "screens/sharing/CanvasPopupRate.h"
#include "services/FirebaseTracker.h"
#include "services/JsonLinesEventSink.h"
#include "services/UrlOpener.h"
#include "services/app/GlobalServices.h"

namespace blockhat::test {
namespace {

// Fixture for the prompt opened over a running game. Presses reach a recording address opener
// through GlobalServices and an event sink through FirebaseTracker, and the tests read both
// records afterwards together with the stored preference and the game state.
class RatePromptTest : public GameSceneTest {
  protected:
    // The template is registered here because Open creates the prompt by its template name.
    void SetUp() override {
        GameSceneTest::SetUp();
        FirebaseTracker::SetAnalyticsSink(events);
        CanvasPopupRate::RegisterTemplate();
    }
    void TearDown() override {
        // The services pointer and the sink are static and outlive the test, so both are replaced
        // before the base fixture is torn down. Otherwise the next test would go on using this
        // one's objects.
        GlobalServices::shareInstance.reset();
        FirebaseTracker::SetAnalyticsSink(std::make_shared<JsonLinesEventSink>("analytics", ""));
        GameSceneTest::TearDown();
    }

    // The services object the answers reach, with an address service that only records.
    void MakeServices() {
        engine::GameObject& object = *engine::GameObject::Create("GlobalServices");
        // Switched off before the component is added, so the object serves as a holder for the
        // opener instead of taking part in the scene.
        object.SetActive(false);
        auto& services = object.AddComponent<GlobalServices>();
        services.urlOpener = opener;
        GlobalServices::shareInstance = services.GetRef<GlobalServices>();
    }

    // The services must be in place before a button is pressed, so they are made first. Half a
    // second then passes before the prompt is looked up and returned.
    CanvasPopupRate& Open() {
        MakeServices();
        EXPECT_TRUE(PrefabsManager::Instantiate(CanvasPopupRate::TEMPLATE));
        Seconds(0.5f);
        auto* popup = engine::GameObject::FindObjectOfType<CanvasPopupRate>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    // Returns the option of the first matching event that has exactly one parameter. The "(none)"
    // fallback makes a missing event show up as a plain mismatch in the comparison.
    [[nodiscard]] std::string OptionLogged() const {
        for (const EventRecord& r : events->Records())
            if (r.name == "rate_game_pop_up" && r.parameters.size() == 1 && r.parameters[0].name == "options")
                return std::get<std::string>(r.parameters[0].value);
        return "(none)";
    }

    std::shared_ptr<JsonLinesEventSink> events = std::make_shared<JsonLinesEventSink>("analytics", "");
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
};

// The size check on the opener proves that two presses opened one page. The 1.5 seconds let the
// prompt leave, after which its object is gone and play resumes.
TEST_F(RatePromptTest, RateOpensTheStorePageStoresTheAnswerAndResumesPlay) {
    Start(GameMode::Classic);
    CanvasPopupRate& popup = Open();
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    popup.buttonRate->SimulateClick();
    popup.buttonRate->SimulateClick();  // a second press while it slides out does nothing more
    Seconds(1.5f);
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], "market://details?id=com.blockhat.puzzle");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DidRateUs", -1), 1);
    EXPECT_EQ(OptionLogged(), "rate_us");
    EXPECT_EQ(engine::GameObject::FindObjectOfType<CanvasPopupRate>(), nullptr);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(RatePromptTest, LaterOpensNothingAndStoresZero) {
    Start(GameMode::Classic);
    Open().buttonLater->SimulateClick();
    Seconds(1.5f);
    EXPECT_TRUE(opener->opened.empty());
    // The default of -1 tells a stored zero apart from nothing having been stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DidRateUs", -1), 0);
    EXPECT_EQ(OptionLogged(), "later");
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

}  // namespace
}  // namespace blockhat::test
