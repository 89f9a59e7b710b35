// The progress bar: fill share and marker place follow their percentages, clamped to the bar.
#include "engine/ui/ProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

// Sends one percentage to both the fill and the marker and checks what each writes to its object.
// The fill gets percent / 100, and the marker's local x runs from minus half the width to plus
// half: 26.3 on a width of 10 gives (0.263 - 0.5) * 10 = -2.37. Out-of-range input is clamped, and
// NaN counts as 0.
TEST(ProgressBar, FillAndMarkerFollowTheirPercentages) {
    Engine engine;
    auto bar = GameObject::Create("bar");
    auto& progress = bar->AddComponent<ProgressBar>();
    progress.width = 10.0f;
    auto fillObject = GameObject::Create("fill", bar.get());
    progress.fill = fillObject->AddComponent<Image>().GetRef<Image>();
    auto marker = GameObject::Create("marker", bar.get());
    progress.marker = marker;

    const struct {
        float in, percent, fill, markerX;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, -5.0f},    {26.3f, 26.3f, 0.263f, -2.37f}, {100.0f, 100.0f, 1.0f, 5.0f},
        {140.0f, 100.0f, 1.0f, 5.0f}, {-3.0f, 0.0f, 0.0f, -5.0f},     {NAN, 0.0f, 0.0f, -5.0f},
    };
    for (const auto& c : cases) {
        progress.SetPercent(c.in);
        progress.SetMarkerPercent(c.in);
        EXPECT_FLOAT_EQ(progress.percent(), c.percent) << c.in;
        EXPECT_NEAR(fillObject->GetComponent<Image>()->fillAmount, c.fill, 1e-5f) << c.in;
        // The test never sets this type, so the bar must do it.
        EXPECT_EQ(fillObject->GetComponent<Image>()->type, Image::Type::Filled);
        EXPECT_NEAR(marker->transform().localPosition.x, c.markerX, 1e-4f) << c.in;
    }
    progress.SetMarkerVisible(false);
    EXPECT_FALSE(marker->activeSelf());
    // Once the fill is gone the bar still keeps its value.
    GameObject::Destroy(*fillObject);
    // The tick lets the destruction take effect before the bar is used again.
    engine.Tick(0.016f);
    progress.SetPercent(40.0f);
    EXPECT_FLOAT_EQ(progress.percent(), 40.0f);
}

}  // namespace
}  // namespace engine::ui
