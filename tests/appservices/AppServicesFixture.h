// A clean world for the application services tests: fresh settings, records, analytics and templates.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/JsonLinesEventSink.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"
#include "services/app/HatAwardInputs.h"

namespace blockhat {

// Gives each test its own engine, temporary folder and in-memory settings, and resets the
// process-wide records, templates and flags that would otherwise leak from one test into the next.
// A test usually calls MakeServices and then drives the returned object directly or through
// engine_. Derived fixtures that override SetUp have to call this one first, since their own
// objects rely on the reset state.
class AppServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(temp_.path().string());
        // Attach hands back the store it replaces; it is held so that TearDown can put it back.
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        FirebaseTracker::ResetForTests();
        FirebaseTracker::SetAnalyticsSink(analytics_);
        FirebaseRemoteConfig::ResetToDefaults();
        PrefabsManager::Clear();
        HatAwardInputs::Reset();
        GlobalServices::didShowRateUs = false;
        // In this state the first return to the game is swallowed, so tests of an ordinary return
        // clear the flag first.
        GlobalServices::ignorePause = true;
        GlobalServices::didShareSocial = false;
        GlobalServices::SetUserID(std::nullopt);
    }
    void TearDown() override {
        PrefabsManager::Clear();
        HatAwardInputs::Reset();
        // A new sink takes over, so events sent after this test no longer land in its records.
        FirebaseTracker::SetAnalyticsSink(std::make_shared<JsonLinesEventSink>("analytics", ""));
        GameData::ResetSharedGamedataForTests();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        VersionConfig::FADE_IN_OUT = true;
    }

    // A services object on its own kept object; its clock reads `now_`.
    GlobalServices& MakeServices() {
        engine::GameObject& object = *engine::GameObject::Create("GlobalServices");
        auto& services = object.AddComponent<GlobalServices>();
        // Reads now_ at each call, so a test that changes now_ also moves the time of services
        // already made.
        services.clock = [this] { return now_; };
        return services;
    }

    // Registers a template that builds an empty object named after it.
    static void RegisterNamedTemplate(const std::string& name) {
        // The name is captured by copy because the template is kept after this call returns.
        PrefabsManager::Register(
            name, [name](engine::GameObject* parent) { return engine::GameObject::Create(name, parent); });
    }

    testing_support::TempDir temp_;
    // Members are destroyed in reverse order, so the engine goes before the temporary folder.
    engine::Engine engine_;
    std::shared_ptr<JsonLinesEventSink> analytics_ = std::make_shared<JsonLinesEventSink>("analytics", "");
    LocalDateTime now_ = LocalDateTime::FromCivil(2026, 12, 22, 20, 0, 0);

  private:
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

}  // namespace blockhat
