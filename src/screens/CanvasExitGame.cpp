// The exit question on the confirm pop-up.
#include "screens/CanvasExitGame.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "screens/CanvasPopupConfirm.h"

namespace blockhat {

engine::Ref<CanvasExitGame> CanvasExitGame::Ask() {
    if (shareInstance) return shareInstance;
    // A confirm pop-up that is already answered or sliding out does not block the exit question,
    // even while its instance is still set.
    const bool otherQuestionOpen = CanvasPopupConfirm::instance &&
                                   !CanvasPopupConfirm::instance->answered() &&
                                   !CanvasPopupConfirm::instance->hiding();
    if (otherQuestionOpen) return {};
    engine::Ref<CanvasPopupConfirm> question =
        CanvasPopupConfirm::GetPopupConfirm(std::string(kQuestion), "YES", "NO", true);
    CanvasPopupConfirm* popup = question.get();
    if (popup == nullptr) return {};
    // The component sits on the pop-up's own object, so the two are destroyed together.
    auto& exit = popup->gameObject().AddComponent<CanvasExitGame>();
    // Set here as well as in Start, so a second Ask before Start has run returns this question.
    shareInstance = exit.GetRef<CanvasExitGame>();
    auto self = shareInstance;
    popup->popupSelection = [self](bool yes) {
        if (CanvasExitGame* me = self.get()) yes ? me->Yes() : me->No();
    };
    engine::Log::Info("asking whether to exit");
    return shareInstance;
}

void CanvasExitGame::Start() {
    shareInstance = GetRef<CanvasExitGame>();
}

void CanvasExitGame::OnDestroy() {
    // Clears the reference only if it still points here, so a newer question stays registered.
    if (shareInstance.get() == this) shareInstance.reset();
}

void CanvasExitGame::Yes() {
    engine::Log::Info("exit confirmed");
    engine::Application::Quit();
}

void CanvasExitGame::No() {
    engine::Log::Info("exit cancelled");
    // Removes the whole pop-up without the frame's slide-out; OnDestroy then clears shareInstance.
    engine::GameObject::Destroy(gameObject());
}

}  // namespace blockhat
