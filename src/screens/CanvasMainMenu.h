// The main menu: play buttons, the mode selection, leaderboards, settings, rating, support, and the
// slots other screens fill (see MainMenuSlots.h).
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasSelectMode2In1;

class CanvasMainMenu : public engine::Clonable<CanvasMainMenu, CanvasGame> {
  public:
    // The menu on screen while it exists.
    static inline engine::Ref<CanvasMainMenu> instance;
    // Open the mode selection of this board kind when the menu next starts (a game's "modes" when no
    // selection can open over it).
    static inline bool showSelectModes = false;
    static inline bool showSelectModesHex = false;
    // The template names of the menu's own settings pop-up and of the skin picker.
    static constexpr std::string_view kMoreSettingsTemplate = "CanvasMainMenuPopUp";
    static constexpr std::string_view kSkinPickerTemplate = "CanvasSelectSkin";

    engine::Ref<engine::GameObject> buttonDailyMode;
    engine::Ref<engine::GameObject> buttonWatchAd;
    // The more-settings pop-up's template (empty: the shared one, kMoreSettingsTemplate).
    std::string canvasMoreSettings;
    // Covers the menu while a game is being started, so no second press gets through.
    engine::Ref<engine::GameObject> panelDisable;
    engine::Ref<engine::GameObject> messageDailyModeLocked;
    engine::Ref<engine::ui::Text> textMagicHats;
    engine::Ref<engine::ui::Text> textBestClassic;
    engine::Ref<engine::GameObject> buttonSettings;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The menu does not slide: it is the scene.
    void ShowPanelMain() override;
    // The back key on the menu asks whether to leave the game.
    bool OnBackKey() override;

    // Opens the mode selection with that board kind in front (one at a time).
    // Answers the selection (the open one when there is one already).
    static CanvasSelectMode2In1* ShowSelectModes(bool hex);
    // Opens the menu's settings pop-up.
    void ShowMoreSettings();
    // Shows the "daily challenge locked" notice for a moment.
    void ShowMessageDailyModeLocked();
    // Covers the menu while a game starts.
    void DisableMenu();
    // Refills the best score and hat counters.
    void LoadData();

  private:
    float lockedNoticeUntil_ = 0.0f;
};

}  // namespace blockhat
