// Tests of the template registry: building by name, replacing, forgetting, unknown names.
#include "screens/PrefabsManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace blockhat {
namespace {

// Exercises the registry that builds objects from named functions, checking the objects returned,
// the names listed and the messages logged. The registry is static and outlives a test, so it is
// cleared both before and after each one; otherwise a template left behind would show up in
// another test's names.
class PrefabsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { PrefabsManager::Clear(); }
    void TearDown() override { PrefabsManager::Clear(); }
    engine::Engine engine_;
};

engine::Ref<engine::GameObject> MakeNamed(const char* name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent);
}

TEST_F(PrefabsManagerTest, BuildsARegisteredTemplateUnderTheGivenParent) {
    PrefabsManager::Register("popup", [](engine::GameObject* parent) { return MakeNamed("Popup", parent); });
    ASSERT_TRUE(PrefabsManager::Has("popup"));
    engine::GameObject& parent = *engine::GameObject::Create("Parent");
    // The parent is handed through to the registered function, which is what attaches the new
    // object; leaving it out, as below, still builds one.
    auto made = PrefabsManager::Instantiate("popup", &parent);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Popup");
    EXPECT_EQ(made->transform().parentObject(), &parent);
    // Every call builds a new object.
    EXPECT_FALSE(PrefabsManager::Instantiate("popup") == made);
}

TEST_F(PrefabsManagerTest, ALaterRegistrationReplacesTheEarlierAndUnregisterForgets) {
    PrefabsManager::Register("fx", [](engine::GameObject* parent) { return MakeNamed("Old", parent); });
    PrefabsManager::Register("fx", [](engine::GameObject* parent) { return MakeNamed("New", parent); });
    EXPECT_EQ(PrefabsManager::Instantiate("fx")->name(), "New");
    // Registering a name twice leaves one entry, not two.
    EXPECT_EQ(PrefabsManager::Names(), std::vector<std::string>{"fx"});
    PrefabsManager::Unregister("fx");
    EXPECT_FALSE(PrefabsManager::Has("fx"));
    EXPECT_TRUE(PrefabsManager::Names().empty());
}

TEST_F(PrefabsManagerTest, AnUnknownNameOrAnEmptyBuildAnswersNothingAndIsLogged) {
    // Must exist before the calls whose messages it is to catch.
    engine::LogCapture log;
    EXPECT_FALSE(PrefabsManager::Instantiate("missing"));
    EXPECT_TRUE(log.Contains("missing"));
    // A known name whose function returns an empty reference is logged with its own message, apart
    // from the unknown name.
    PrefabsManager::Register("empty", [](engine::GameObject*) { return engine::Ref<engine::GameObject>(); });
    EXPECT_FALSE(PrefabsManager::Instantiate("empty"));
    EXPECT_TRUE(log.Contains("'empty' built nothing"));
}

}  // namespace
}  // namespace blockhat
