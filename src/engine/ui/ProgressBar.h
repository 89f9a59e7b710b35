// A horizontal bar: a fill image drawn to a percentage and a marker placed at another percentage.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {

class Image;

// The bar is `width` world units wide, centred on its object. The fill is a Filled image whose share
// follows the value; the marker is an object moved along the bar (local x) to its own percentage.
// Percentages are clamped to 0..100.
class ProgressBar : public Clonable<ProgressBar> {
  public:
    float width = 8.0f;
    Ref<Image> fill;
    Ref<GameObject> marker;

    [[nodiscard]] float percent() const { return percent_; }
    void SetPercent(float percent);
    [[nodiscard]] float markerPercent() const { return markerPercent_; }
    void SetMarkerPercent(float percent);
    void SetMarkerVisible(bool visible);

  private:
    float percent_ = 0.0f;
    float markerPercent_ = 0.0f;
};

}  // namespace engine::ui
