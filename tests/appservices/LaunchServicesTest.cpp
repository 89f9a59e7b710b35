// Tests of the launch scene's service objects: all made, kept across a scene load, instances set.
#include "services/app/LaunchServices.h"

#include <gtest/gtest.h>

#include "AppServicesFixture.h"
#include "engine/SceneManager.h"
#include "rewards/DailyRewardTracker.h"

namespace blockhat {
namespace {

class LaunchServicesTest : public AppServicesFixture {};

TEST_F(LaunchServicesTest, MakesEveryLongLivedServiceAndKeepsThemAcrossSceneLoads) {
    engine::SceneManager::Register("LaunchTestScene", [] { engine::GameObject::Create("SceneObject"); });
    const LaunchServices made = CreateLaunchServices();
    ASSERT_TRUE(made.dispatcher && made.notificationCenter && made.holder && made.globalServices);
    EXPECT_TRUE(AllInOneMainThreadDispatcher::Exists());
    EXPECT_EQ(NotificationCenter::DefaultCenter(), made.notificationCenter.get());
    EXPECT_EQ(made.notificationCenter->gameObject().name(), "Default Notification Center");
    EXPECT_EQ(FirebaseRemoteConfig::instance, made.holder->remoteConfig.get());
    EXPECT_EQ(FirebaseTracker::instance, made.holder->tracker.get());
    EXPECT_TRUE(made.holder->adsManager);
    EXPECT_EQ(made.globalServices->gameObject().name(), "GlobalServices");
    EXPECT_TRUE(made.globalServices->onlineAuth);
    // The daily login reward's calendar sits on the services object.
    ASSERT_TRUE(made.globalServices->dailyRewardTracker);
    EXPECT_EQ(&made.globalServices->dailyRewardTracker->gameObject(), &made.globalServices->gameObject());

    engine_.Tick(1.0f / 60.0f);  // the start steps run; the ads manager becomes the instance
    EXPECT_EQ(AdsManager::instance, made.holder->adsManager.get());
    EXPECT_EQ(GlobalServices::shareInstance, made.globalServices);
    engine::SceneManager::LoadScene("LaunchTestScene");
    engine_.Tick(1.0f / 60.0f);
    ASSERT_TRUE(engine::GameObject::Find("SceneObject"));
    EXPECT_TRUE(made.dispatcher && made.notificationCenter && made.holder && made.globalServices);
}

}  // namespace
}  // namespace blockhat
