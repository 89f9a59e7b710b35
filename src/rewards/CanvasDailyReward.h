// The daily login reward pop-up: seven day panels, today's gift handed out through the hat award, and
// a close button that works once the award has started.
#pragma once

#include <array>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "rewards/DailyBonusNormal.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasDailyReward : public engine::Clonable<CanvasDailyReward, CanvasGame> {
  public:
    // The open daily reward pop-up (absent when none is open).
    static inline engine::Ref<CanvasDailyReward> instance;
    // Seconds between the pop-up's appearance and today's award.
    static constexpr float kAwardDelay = 1.0f;
    // Where today's gift flies in from, and its start scale.
    static constexpr engine::Vec3 kGiftStart{0.0f, 15.0f, 0.0f};

    // One panel per day of the cycle.
    std::vector<engine::Ref<DailyBonusNormal>> listOfDailyBonusPanel;
    // Hats for each day of the cycle.
    std::array<int, 7> hatData{1, 1, 2, 2, 3, 4, 5};
    int currentDayCount = 0;
    // Today's award was claimed.
    bool claimed = false;
    // Today's award was asked for (until then the pop-up cannot be closed).
    bool showGift = false;
    engine::Ref<engine::ui::Button> buttonClose;

    void Awake() override;
    void OnDestroy() override;
    void DidShowPanelMain() override;
    // Ignored until today's award was asked for.
    void HidePanelMain() override;
    void DidHidePanelMain() override;
    // The back key does not close it: the player answers it with its own buttons.
    bool OnBackKey() override { return true; }

    // The close button (or the back key): hides the pop-up once that is allowed.
    void ButtonClose();
    // Whether a press on the close button would close it now (a scripted player waits for this).
    [[nodiscard]] bool canClose() const;

  private:
    engine::Coroutine AwardSequence();
    [[nodiscard]] DailyBonusNormal* TodayPanel() const;
};

}  // namespace blockhat
