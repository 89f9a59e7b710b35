// The base of the game's own buttons: the button it sits on and the press event of its clicks.
#include "screens/ButtonFunction.h"

#include "engine/GameObject.h"
#include "services/FirebaseTracker.h"

namespace blockhat {

void ButtonFunction::Awake() {
    auto* found = gameObject().GetComponent<engine::ui::Button>();
    if (found == nullptr) return;
    button = found->GetRef<engine::ui::Button>();
    auto self = GetRef<ButtonFunction>();
    found->onClick.AddListener([self] {
        if (ButtonFunction* me = self.get()) me->OnClick();
    });
}

void ButtonFunction::OnClick() {
    if (firebaseEventKey) FirebaseTracker::LogPressButton(*firebaseEventKey);
}

}  // namespace blockhat
