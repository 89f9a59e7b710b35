// Registers the game's scene builders with the scene manager.
#include "screens/SceneRegistry.h"

#include "rewards/DailyModeNotices.h"
#include "rewards/RewardLayouts.h"
#include "screens/GameScene.h"
#include "screens/MainMenuSceneBuilder.h"
#include "screens/settings/SettingsLayouts.h"
#include "screens/sharing/CanvasPopupRate.h"
#include "screens/sharing/ScreenshotCapturer.h"

namespace blockhat {

void RegisterGameScenes() {
    RegisterGameScene();
    // The reward pop-ups the game screen opens.
    RegisterRewardLayouts();
    RegisterDailyModeNotices();
    // The settings panel and the skin picker the menus open.
    RegisterSettingsLayouts();
    RegisterMainMenuScene();
    // The rate prompt and the share picture's cards.
    CanvasPopupRate::RegisterTemplate();
    ScreenshotCapturer::RegisterTemplates();
}

}  // namespace blockhat
