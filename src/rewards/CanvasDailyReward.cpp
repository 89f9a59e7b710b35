// The daily login reward pop-up: seven day panels, today's gift handed out through the hat award, and
// a close button that works once the award has started.
#include "rewards/CanvasDailyReward.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "rewards/DailyRewardTracker.h"
#include "rewards/RewardFeedback.h"
#include "services/FirebaseTracker.h"
#include "services/app/GlobalServices.h"
#include "services/app/HatAwardInputs.h"

namespace blockhat {

void CanvasDailyReward::Awake() {
    CanvasGame::Awake();
    instance = GetRef<CanvasDailyReward>();
    currentDayCount = DailyRewardTracker::dayCount;
    // Seven entries give valid days 0 to 6; a stored 7 or a negative value starts again at day 0.
    // AwardSequence indexes hatData with this without a further check.
    if (currentDayCount < 0 || currentDayCount >= static_cast<int>(hatData.size())) currentDayCount = 0;
    for (std::size_t i = 0; i < listOfDailyBonusPanel.size(); ++i) {
        // Panels beyond the table reuse its last entry, so an eighth panel would show 5 hats.
        if (DailyBonusNormal* panel = listOfDailyBonusPanel[i].get())
            panel->Load(currentDayCount, static_cast<int>(i), hatData[std::min(i, hatData.size() - 1)]);
    }
    StartCoroutine(AwardSequence());
    // Days are counted from zero in code but from one in the event, so index 0 is logged as day 1.
    FirebaseTracker::LogEvent(
        std::optional<std::string>(fmt::format("daily_bonus_claim_day_{}", currentDayCount + 1)));
}

void CanvasDailyReward::OnDestroy() {
    if (instance.get() == this || !instance) instance.reset();
    CanvasGame::OnDestroy();
}

// Null when the layout has fewer panels than the current day needs, or when that panel is gone.
DailyBonusNormal* CanvasDailyReward::TodayPanel() const {
    const auto index = static_cast<std::size_t>(currentDayCount);
    return index < listOfDailyBonusPanel.size() ? listOfDailyBonusPanel[index].get() : nullptr;
}

engine::Coroutine CanvasDailyReward::AwardSequence() {
    PlayRewardSound("decide");
    co_await engine::Wait(kAwardDelay);
    // Another award still on screen (a checkpoint gift, a share reward) would refuse today's: it waits
    // for that one to close rather than being lost.
    if (HatAwardInputs::instance) co_await engine::WaitUntil([] { return !HatAwardInputs::instance; });
    // Set before the hand-out can fail, so the player can still close the pop-up when no award
    // opens.
    showGift = true;
    if (DailyBonusNormal* today = TodayPanel()) today->SetWaiting();
    GlobalServices* services = GlobalServices::shareInstance.get();
    if (services == nullptr) {
        engine::Log::Warning("the daily reward has no application services to hand out its hats");
        co_return;
    }
    const int hats = hatData[static_cast<std::size_t>(currentDayCount)];
    // An empty result means no award opened; the branch below then leaves the panel waiting and
    // claimed false.
    const engine::Ref<engine::GameObject> award =
        services->ShowCanvasReceivedMagicHatsCanX2(hats, kGiftStart, 0.0f, ClaimType::DailyGift, false);
    auto* popup = award ? award->GetComponent<CanvasGameOverWonDailyMode>() : nullptr;
    if (popup == nullptr) {
        engine::Log::Warning(
            fmt::format("the daily reward of day {} could not be handed out", currentDayCount + 1));
        co_return;
    }
    auto self = GetRef<CanvasDailyReward>();
    // The award's ClosePopup runs this once, after the hats have landed. The Ref guards against
    // this pop-up having gone by then.
    popup->mHatAwardedDelegate = [self] {
        CanvasDailyReward* me = self.get();
        if (me == nullptr) return;
        me->claimed = true;
        if (DailyBonusNormal* today = me->TodayPanel()) today->PlayClaimed();
    };
}

void CanvasDailyReward::DidShowPanelMain() {
    PauseGame(false);
}

// Guards hiding by any route, not just the close button, so today's gift cannot be skipped during
// the first second.
void CanvasDailyReward::HidePanelMain() {
    if (!showGift) return;
    CanvasGame::HidePanelMain();
}

void CanvasDailyReward::DidHidePanelMain() {
    // Cleared before the tracker is asked again, so this pop-up no longer counts as the open one
    // during that check.
    instance.reset();
    ResumeGame();
    CanvasGame::DidHidePanelMain();
    if (GlobalServices* services = GlobalServices::shareInstance.get()) {
        if (DailyRewardTracker* tracker = services->dailyRewardTracker.get())
            (void)tracker->CheckDailyReward();
    }
}

void CanvasDailyReward::ButtonClose() {
    if (!canClose()) return;
    HidePanelMain();
}

// Refuses while the award is on screen, during the hide, and while the button itself is moving. A
// layout without a close button is not held back by the last test.
bool CanvasDailyReward::canClose() const {
    if (!showGift || hiding() || HatAwardInputs::instance) return false;
    const engine::ui::Button* close = buttonClose.get();
    return close == nullptr || !engine::Tweens::IsTweening(&close->transform());
}

}  // namespace blockhat
