// Styles a tutorial text at start: a warm white with a brown outline, readable on any background.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace blockhat {

class TutorialText : public engine::Clonable<TutorialText> {
  public:
    static constexpr engine::Color kTextColour{255.0f / 255.0f, 245.0f / 255.0f, 240.0f / 255.0f, 1.0f};
    static constexpr engine::Color kOutlineColour{91.0f / 255.0f, 43.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr engine::Vec2 kOutlineDistance{1.5f, -1.5f};

    // Colours the text of this object and gives it an enabled outline (added when missing).
    void Start() override;
};

}  // namespace blockhat
