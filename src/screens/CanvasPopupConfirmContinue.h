// The optional "are you sure?" questions of the continue pop-up (before giving up, before a video),
// each with a "do not show again" toggle that is remembered in the settings.
#pragma once

#include <array>
#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/Toggle.h"
#include "screens/CanvasPopupConfirm.h"

namespace blockhat {

class CanvasPopupConfirmContinue : public engine::Clonable<CanvasPopupConfirmContinue, CanvasPopupConfirm> {
  public:
    enum class PopupUpToggleType { NoThanks = 0, WatchVideos = 1, Claimx2 = 2 };

    // The stored setting of each type, set to 1 once the player asked not to see it again.
    static constexpr std::array<std::string_view, 3> keys = {
        "not_show_popup_confirm_no_thanks", "not_show_popup_confirm_video", "not_show_popup_confirm_x2"};

    PopupUpToggleType popupType = PopupUpToggleType::NoThanks;
    engine::Ref<engine::ui::Toggle> toggleNotShowAgain;

    [[nodiscard]] static std::string_view KeyOf(PopupUpToggleType type);
    // True while the player has not asked to hide this question for good.
    [[nodiscard]] static bool CheckCanShow(PopupUpToggleType type);

    CanvasPopupConfirmContinue() { pauseGame = false; }
    void DidHidePanelMain() override;
};

// Builds the question of a type (its texts, the toggle off, not pausing). Absent while another yes/no
// question is open: one question at a time.
engine::Ref<CanvasPopupConfirmContinue> BuildCanvasPopupConfirmContinue(
    CanvasPopupConfirmContinue::PopupUpToggleType type);

}  // namespace blockhat
