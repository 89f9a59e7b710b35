#include "screens/outward/ButtonFunction.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/FirebaseTracker.h"

namespace blockhat {

void ButtonFunction::Awake() {
    engine::ui::Button* found = gameObject().GetComponent<engine::ui::Button>();
    if (found == nullptr) {
        engine::Log::Warning("a function button has no button on '" + gameObject().name() + "'");
        return;
    }
    button = found->GetRef<engine::ui::Button>();
    // The listener reaches this component through a handle, so a destroyed button never calls into it.
    found->onClick.AddListener([self = GetRef<ButtonFunction>()] {
        if (ButtonFunction* me = self.get()) me->OnClick();
    });
}

void ButtonFunction::OnClick() {
    if (firebaseEventKey) FirebaseTracker::LogPressButton(*firebaseEventKey);
}

}  // namespace blockhat
