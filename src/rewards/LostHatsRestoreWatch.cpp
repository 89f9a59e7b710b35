// Gives lost hats back over the main menu once the remote list has arrived.
#include "rewards/LostHatsRestoreWatch.h"

#include "rewards/LostScoreManager.h"
#include "screens/CanvasMainMenu.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {

void LostHatsRestoreWatch::Update() {
    if (!FirebaseRemoteConfig::IsLoaded()) return;
    CanvasMainMenu* menu = CanvasMainMenu::instance.get();
    if (menu == nullptr) return;
    std::string now = LostScoreManager::userID() + '\n' + FirebaseRemoteConfig::lostScoreList;
    if (looked_ && now == lastLooked_) return;
    looked_ = true;
    lastLooked_ = std::move(now);
    if (LostScoreManager::RestoreLostMagicHats()) menu->LoadData();
}

}  // namespace blockhat
