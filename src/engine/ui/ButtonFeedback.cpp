// Click sound, haptic tap and pressed look of buttons.
#include "engine/ui/ButtonFeedback.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/AudioOutput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPicking.h"

namespace engine::ui {
namespace {

// Gives feedback the moment a touch goes down, reading Input directly rather than the button's own
// pressed state. Both feedback components poll the first touch in Update and use TouchWentDown and
// TouchLandsOn to decide whether it is theirs. The click sounds share one static policy, while
// each pressed effect keeps its own rest scale. Equip attaches both components to existing
// buttons.
ClickFeedbackPolicy& SharedPolicy() {
    static ClickFeedbackPolicy policy;
    return policy;
}

// `where` is written only when there is a touch, so callers read it only after a true answer.
bool TouchWentDown(Vec2& where) {
    if (Input::touchCount() == 0) return false;
    const Touch touch = Input::GetTouch(0);
    where = touch.position;
    return touch.phase == TouchPhase::Began;
}

bool Interactive(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button == nullptr || (button->interactable() && button->isActiveAndEnabled());
}

}  // namespace

bool TouchLandsOn(const GameObject& object, Vec2 screenPoint) {
    const Graphic* hit = UiPicking::TopmostAtScreen(screenPoint);
    if (hit == nullptr) return false;
    // Walk up from the hit: the first button met must be this object's (a nested button takes its own).
    for (const Transform* t = &hit->gameObject().transform(); t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // Tested before the Button check, because `object` usually carries a Button itself and
        // would otherwise be refused. A hit on a button's label climbs from the label to the
        // button and answers true.
        if (&o == &object) return true;
        if (o.GetComponent<Button>() != nullptr) return false;
    }
    return false;
}

void ButtonClickSound::SetPolicy(ClickFeedbackPolicy policy) {
    // Assigns into the same object, so a reference obtained earlier from Policy() sees the new
    // values.
    SharedPolicy() = std::move(policy);
}

const ClickFeedbackPolicy& ButtonClickSound::Policy() {
    return SharedPolicy();
}

void ButtonClickSound::Update() {
    Vec2 where;
    if (TouchWentDown(where) && TouchLandsOn(gameObject(), where)) OnPointerDown();
}

void ButtonClickSound::OnPointerDown() {
    const ClickFeedbackPolicy& policy = Policy();
    // An empty switch counts as on; calling an empty std::function would throw.
    if (!policy.hapticsOn || policy.hapticsOn()) AudioOutput::Current().Haptic(HapticStrength::Light);
    const Button* button = gameObject().GetComponent<Button>();
    const bool interactive = button != nullptr && button->interactable() && button->isActiveAndEnabled();
    if (interactive && (!policy.soundOn || policy.soundOn()))
        AudioOutput::Current().PlayEffect(policy.clip, policy.volume);
}

GameObject& ButtonPressedEffect::Content() const {
    if (GameObject* o = content.get()) return *o;
    return gameObject();
}

void ButtonPressedEffect::Update() {
    Vec2 where;
    if (!pressed_) {
        if (TouchWentDown(where) && Interactive(gameObject()) && TouchLandsOn(gameObject(), where)) {
            Transform& t = Content().transform();
            // Saved at each press, so a scale changed between presses is the one restored: 2.0
            // shrinks to 1.9 and returns to exactly 2.0.
            restScale_ = t.localScale;
            t.localScale = restScale_ * kPressedScale;
            pressed_ = true;
        }
        return;
    }
    // Looks only at the phase, not the position: sliding off the object keeps it shrunk until the
    // touch ends.
    const bool held = Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended &&
                      Input::GetTouch(0).phase != TouchPhase::Canceled;
    if (!held) Release();
}

// Ends the press here too, so an object switched off while pressed is not left at 95% of its size.
void ButtonPressedEffect::OnDisable() {
    Release();
}

void ButtonPressedEffect::Release() {
    // Without a press restScale_ holds no current scale, and writing it back would overwrite the
    // object's real one.
    if (!pressed_) return;
    pressed_ = false;
    Content().transform().localScale = restScale_;
}

void SoundButton::Start() {
    (void)Equip(gameObject());
}

int SoundButton::Equip(GameObject& root) {
    int equipped = 0;
    for (Button* button : root.GetComponentsInChildren<Button>(true)) {
        GameObject& o = button->gameObject();
        // Each component is checked separately, so existing ones keep their settings. A button
        // that gains both counts once, and a second call on an unchanged tree answers 0.
        bool added = false;
        if (o.GetComponent<ButtonClickSound>() == nullptr) {
            o.AddComponent<ButtonClickSound>();
            added = true;
        }
        if (o.GetComponent<ButtonPressedEffect>() == nullptr) {
            o.AddComponent<ButtonPressedEffect>();
            added = true;
        }
        if (added) ++equipped;
    }
    return equipped;
}

}  // namespace engine::ui
