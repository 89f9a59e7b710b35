// The small effects the reward pop-ups share: their sounds and haptic taps (silenced by the player's
// switches), a star burst drawn with UI images, and the stored auto-claim switch.
#include "rewards/RewardFeedback.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "core/GameControllerAudio.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "persistence/GameData.h"

namespace blockhat {
namespace {

constexpr std::string_view kAutoClaimKey = "auto_claim_reward";

GameControllerAudio PlayerAudio() {
    const GameData& data = GameData::GetSharedGamedata();
    GameControllerAudio audio;
    audio.soundOff = data.isSoundOff;
    audio.vibrationOff = data.isVibrationOff;
    return audio;
}

}  // namespace

void PlayRewardSound(std::string_view name) {
    PlayerAudio().Play(fmt::format("Sounds/{}", name));
}

void RewardHapticTap() {
    PlayerAudio().Tap(engine::HapticStrength::Light);
}

void PlayStarBurst(engine::GameObject& burst, float radius, float seconds) {
    burst.SetActive(true);
    engine::Transform& root = burst.transform();
    const std::size_t count = root.childCount();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& star = root.GetChild(i).gameObject();
        engine::Transform& t = star.transform();
        engine::DOKill(t);
        // Evenly around the circle, every other star thrown a little further.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.7f);
        t.localPosition = engine::Vec3::Zero();
        t.localScale = engine::Vec3::One();
        (void)engine::DOLocalMove(t, {std::cos(angle) * reach, std::sin(angle) * reach, 0.0f}, seconds)
            .SetEase(engine::Ease::OutQuad);
        (void)engine::DOScale(t, 0.2f, seconds).SetEase(engine::Ease::InQuad);
        (void)engine::DOLocalRotate(t, 180.0f, seconds);
        if (auto* g = star.GetComponent<engine::ui::Graphic>()) {
            engine::DOKill(*g);
            g->color.a = 1.0f;
            (void)engine::DOFade(*g, 0.0f, seconds).SetEase(engine::Ease::InQuad);
        }
    }
    const engine::Ref<engine::GameObject> guard = burst.GetRef();
    (void)engine::Tweens::DelayedCall(seconds, [guard] {
        if (engine::GameObject* o = guard.get()) o->SetActive(false);
    }).SetTarget(engine::TweenTargetOf(burst));
}

bool AutoClaimSettingOn() {
    return engine::PlayerPrefs::HasKey(kAutoClaimKey) && engine::PlayerPrefs::GetInt(kAutoClaimKey) > 0;
}

engine::Vec3 CurvedFlightPoint(engine::Vec3 from, engine::Vec3 to, float bend, float t) {
    const engine::Vec3 mid = engine::Vec3::Lerp(from, to, 0.5f);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The control point sits beside the middle of the straight line, so the hat swings out on its way.
    engine::Vec3 control = mid;
    if (length > 0.0001f) {
        control.x += -dy / length * bend;
        control.y += dx / length * bend;
    }
    const float u = 1.0f - t;
    return {u * u * from.x + 2.0f * u * t * control.x + t * t * to.x,
            u * u * from.y + 2.0f * u * t * control.y + t * t * to.y, 0.0f};
}

}  // namespace blockhat
