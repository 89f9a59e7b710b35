// A text that shows the player's magic-hat count; every counter can be refreshed at once.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace blockhat {

// Sits on an object with a ui::Text (or is given one in `text`). It shows the stored count when it is
// created and whenever it is enabled; the award pop-up makes the counters count up hat by hat.
class TextMagicHat : public engine::Clonable<TextMagicHat> {
  public:
    // The last counter created.
    static inline engine::Ref<TextMagicHat> instance;

    // The text written (the ui::Text on this object when not set), and what comes before the count.
    engine::Ref<engine::ui::Text> text;
    std::string prefix;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Shows p, or the player's count when p is 0.
    void UpdateText(int p);
    // UpdateText(p) on every counter that exists.
    static void UpdateAllInstances(int p);
    // What the counter shows now ("" without a text).
    [[nodiscard]] std::string shownText() const;

  private:
    [[nodiscard]] static std::vector<engine::Ref<TextMagicHat>>& Counters();
};

}  // namespace blockhat
