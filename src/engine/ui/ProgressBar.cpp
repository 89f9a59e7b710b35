// A horizontal bar: a fill image drawn to a percentage and a marker placed at another percentage.
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {
float ClampPercent(float percent) {
    return std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}
}  // namespace

void ProgressBar::SetPercent(float percent) {
    percent_ = ClampPercent(percent);
    if (Image* image = fill.get()) {
        image->type = Image::Type::Filled;
        image->fillAmount = percent_ / 100.0f;
    }
}

void ProgressBar::SetMarkerPercent(float percent) {
    markerPercent_ = ClampPercent(percent);
    if (GameObject* shown = marker.get()) {
        shown->transform().localPosition.x = -width * 0.5f + width * markerPercent_ / 100.0f;
    }
}

void ProgressBar::SetMarkerVisible(bool visible) {
    if (GameObject* shown = marker.get()) shown->SetActive(visible);
}

}  // namespace engine::ui
