// The game screen's canvas: score and best labels, the magic hat button and count, the pause button and
// the medal progress bar set at the start of a game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "screens/CanvasGame.h"
#include "screens/MedalProgress.h"

namespace blockhat {

class CanvasMainGame : public engine::Clonable<CanvasMainGame, CanvasGame> {
  public:
    // The game screen's canvas while it exists (set when it wakes or is enabled).
    static inline engine::Ref<CanvasMainGame> instance;
    // Kept for the stored-settings key of the same name; nothing reads it.
    static constexpr std::string_view key_reopen_panel = "KEY_REOPEN_PANEL";

    engine::Ref<engine::GameObject> panelPause;
    engine::Ref<engine::ui::Button> buttonMagicHat;
    engine::Ref<engine::ui::Button> buttonPause;
    engine::Ref<engine::ui::Text> labelScore;
    engine::Ref<engine::ui::Text> labelBestScore;
    engine::Ref<engine::ui::Text> txtMagicHatQuantity;
    // Template names (PrefabsManager) of the gift panel, the light effect and the congratulation pop-up.
    std::string prefabGiftPanel;
    std::string prefabLightEffect;
    std::string prefabCongratulation;
    // The bar: a fill in percent and a separate high-score marker.
    engine::Ref<engine::ui::ProgressBar> progressBar;
    engine::Ref<engine::ui::Image> medalCurrent;
    engine::Ref<engine::ui::Image> medalNext;
    engine::Ref<engine::ui::Image> medalHighest;
    float currentLevel = 0.0f;
    float currentLevel1 = 0.0f;
    // Medal pictures (sprite paths) by medal index, lit and unlit, 7 each.
    std::vector<std::string> listMedalEnable;
    std::vector<std::string> listMedalDisable;
    engine::Ref<engine::GameObject> textImg;
    engine::Ref<engine::GameObject> imgTopPanel;
    engine::Ref<engine::GameObject> hand;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The back key during play opens the pause pop-up, as its button does.
    bool OnBackKey() override;

    // The ranking table of the remote setting rankingsInfo, as a list of lists of texts.
    [[nodiscard]] static std::vector<std::vector<std::string>> GetRankingsInfo();
    // T0..T5 of the table; the default table's when the remote text is malformed (logged).
    [[nodiscard]] static MedalThresholds GetThresholds();
    // The medal index of a score (used by the ranking screens).
    [[nodiscard]] static int GetCurrentMedal(int score);
    // The medal index of the running game's score (0 without a running game).
    [[nodiscard]] static int GetCurrentMedal();

    // Sets the medal bar for a game starting with this score and `best` (the best of its board kind and
    // mode). Called once at the start of a game, after the score has been set.
    void InitProgressBarValue(int score, int best);
    // Same, with the best score read from the settings record for the running board kind and mode.
    void InitProgressBarValue(int score);
    // The score of the running game changed: reaching a new medal plays the "newBonus" sound.
    void OnScoreChanged(int score);

    // Label helpers for the game controller: plain decimal digits.
    void SetScoreText(int score);
    void SetBestScoreText(int best);
    void SetMagicHatQuantity(int count);

  private:
    int shownMedal_ =
        -1;  // the medal the game had reached when last told its score; -1 before the bar is set
};

}  // namespace blockhat
