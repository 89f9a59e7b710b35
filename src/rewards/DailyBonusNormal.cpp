// One day's panel of the daily reward pop-up: claimed, today (waiting for its gift) or a day to come.
#include "rewards/DailyBonusNormal.h"

#include <fmt/format.h>

#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WaitForCompletion.h"
#include "engine/ui/Graphic.h"

namespace blockhat {
namespace {

// Shows a day's panel in one of its states by switching child objects on and off. Load picks the
// state from the current day, SetWaiting turns today's panel into its waiting look, and
// PlayClaimed starts the coroutine that fades that look out and ends on the claimed panel. The
// helpers here accept missing objects, so a layout may leave out parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

engine::GameObject* ChildNamed(engine::GameObject& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.transform().childCount(); ++i) {
        engine::GameObject& child = parent.transform().GetChild(i).gameObject();
        if (child.name() == name) return &child;
    }
    return nullptr;
}

}  // namespace

// Days count from 0: with currentDay 3, panel 2 is claimed, 3 is today's and 4 is still to come,
// and panel 3 is labelled "Day 4".
void DailyBonusNormal::Load(int currentDay, int ownDay, int hats) {
    SetActive(panelClaimed, false);
    SetActive(panelToday, false);
    SetActive(panelNextDay, false);
    engine::ui::Text* day = textDay.get();
    if (day != nullptr) day->gameObject().SetActive(true);
    if (engine::ui::Text* number = textNumHat.get()) number->text = fmt::format("x{}", hats);
    const std::string dayName = fmt::format("Day {}", ownDay + 1);
    if (day != nullptr) day->text = dayName;  // today's shows once it is claimed
    if (currentDay < ownDay) {
        SetActive(panelNextDay, true);
        if (day != nullptr) day->text = dayName;
    } else if (currentDay == ownDay) {
        // Today's label is only hidden; its text is already set, so ClaimedSequence just has to
        // switch it on again.
        if (day != nullptr) day->gameObject().SetActive(false);
        SetActive(panelToday, true);
        // Drawn above its neighbours (its glow may overlap them); the last day already is.
        if (ownDay <= 5) transform().SetAsLastSibling();
    } else {
        SetActive(panelClaimed, true);
        if (day != nullptr) day->text = dayName;
    }
}

void DailyBonusNormal::SetWaiting() {
    SetActive(panelToday, false);
    SetActive(panelTodayWait, true);
    SetActive(giftBox, false);
}

void DailyBonusNormal::PlayClaimed() {
    StartCoroutine(ClaimedSequence());
}

// Stays false during the delay and fade of ClaimedSequence, which switches the claimed panel on
// only afterwards.
bool DailyBonusNormal::claimedShown() const {
    const engine::GameObject* claimed = panelClaimed.get();
    return claimed != nullptr && claimed->activeSelf();
}

engine::Coroutine DailyBonusNormal::ClaimedSequence() {
    co_await engine::Wait(kClaimedDelay);
    SetActive(panelToday, false);
    if (engine::GameObject* wait = panelTodayWait.get()) {
        engine::TweenHandle last;
        // Found by name among the direct children; a renamed or more deeply nested one is simply
        // not animated.
        if (engine::GameObject* halo = ChildNamed(*wait, "ImageHalo")) {
            if (auto* g = halo->GetComponent<engine::ui::Graphic>())
                last = engine::DOFade(*g, 0.0f, kClaimedFade);
        }
        if (engine::GameObject* gift = ChildNamed(*wait, "ImageGift")) {
            last = engine::DOScale(gift->transform(), 0.0f, kClaimedFade);
        }
        // Both tweens start together and last kClaimedFade, so waiting for the later one covers
        // both. The waiting panel must stay active until then, or the fade would not be seen.
        co_await last;
        SetActive(panelTodayWait, false);
    }
    SetActive(panelClaimed, true);
    if (engine::ui::Text* day = textDay.get()) day->gameObject().SetActive(true);
    SetActive(giftBox, false);
}

}  // namespace blockhat
