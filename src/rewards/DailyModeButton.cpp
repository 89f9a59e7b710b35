// The daily mode's button: the class-wide unlock of the mode after a good enough game.
#include "rewards/DailyModeButton.h"

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "rewards/DailyModeNotices.h"
#include "rewards/MessageDailyModeLockStatus.h"
#include "rewards/RewardFeedback.h"
#include "screens/PrefabsManager.h"
#include "services/VersionConfig.h"

namespace blockhat {

bool DailyModeButton::IsUnlocked() {
    return engine::PlayerPrefs::HasKey(keyUnlocked);
}

bool DailyModeButton::UnlockApplies(GameMode mode, bool tutorial, int pointsScored) {
    return VersionConfig::DAILY_MODE && mode != GameMode::DoubleCross && !tutorial &&
           pointsScored >= kUnlockScore;
}

void DailyModeButton::UnlockDailyMode() {
    if (IsUnlocked()) return;
    PlayRewardSound("newBonus");
    engine::PlayerPrefs::SetInt(keyUnlocked, 1);
    engine::PlayerPrefs::Save();
    engine::Log::Debug("daily mode unlocked");
    ShowMessageDailyModeStatus();
}

void DailyModeButton::ShowMessageDailyModeStatus() {
    engine::Ref<engine::GameObject> notice = PrefabsManager::Instantiate(kDailyModeUnlockedNotice);
    engine::GameObject* object = notice.get();
    if (object == nullptr) return;  // PrefabsManager has logged the missing template
    if (auto* message = object->GetComponent<MessageDailyModeLockStatus>()) {
        message->Show();
    } else {
        engine::Log::Warning("the daily mode notice has no MessageDailyModeLockStatus");
        engine::GameObject::Destroy(*object);
    }
}

}  // namespace blockhat
