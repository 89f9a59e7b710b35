// The game screen's skin button.
#include "core/GameController.h"
#include "presentation/theme/ThemeModeController.h"

namespace blockhat {

void GameController::ChangeToNextSkin() {
    ThemeModeController::ToNextSkin();
    UpdateSkin();
}

}  // namespace blockhat
