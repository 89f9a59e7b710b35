// Test helpers: a float tween on a plain variable, and a fixture that leaves the shared manager empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/Tweens.h"

namespace engine::testing {

// A tween of `value` towards `end`, linear unless told otherwise, not added to any manager.
inline std::shared_ptr<PropertyTween> FloatTween(float& value, float end, float duration,
                                                 Ease ease = Ease::Linear) {
    auto tween =
        Tweens::MakeTo<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    tween->SetEase(ease);
    return tween;
}

// Kills whatever a test left in the shared manager, before and after it.
class SharedTweens : public ::testing::Test {
  protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        TweenManager::Shared().KillAll();
        TweenManager::Shared().SetTimeScale(1.0f);
        TweenManager::Shared().Update(0.0f, 0.0f);
    }
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) TweenManager::Shared().Update(dt, dt);
    }
};

}  // namespace engine::testing
