// A text that shows the player's magic-hat count; every counter can be refreshed at once.
#include "rewards/TextMagicHat.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "persistence/GameData.h"

namespace blockhat {

std::vector<engine::Ref<TextMagicHat>>& TextMagicHat::Counters() {
    // The live counters; a destroyed one reads absent and is dropped on the next change.
    static std::vector<engine::Ref<TextMagicHat>> counters;
    return counters;
}

void TextMagicHat::Awake() {
    if (!text) {
        if (auto* own = gameObject().GetComponent<engine::ui::Text>()) text = own->GetRef<engine::ui::Text>();
    }
    instance = GetRef<TextMagicHat>();
    auto& counters = Counters();
    std::erase_if(counters, [](const engine::Ref<TextMagicHat>& c) { return !c; });
    counters.push_back(GetRef<TextMagicHat>());
    UpdateText(0);
}

void TextMagicHat::OnEnable() {
    UpdateText(0);
}

void TextMagicHat::OnDestroy() {
    std::erase_if(Counters(), [this](const engine::Ref<TextMagicHat>& c) { return !c || c.get() == this; });
    if (instance.get() == this) instance.reset();
}

void TextMagicHat::UpdateText(int p) {
    engine::ui::Text* label = text.get();
    if (label == nullptr) return;
    const int shown = p != 0 ? p : GameData::GetSharedGamedata().numMagicHat;
    label->text = fmt::format("{}{}", prefix, shown);
}

void TextMagicHat::UpdateAllInstances(int p) {
    // A copy: a refresh never adds or removes counters, but stay safe if one is destroyed meanwhile.
    const std::vector<engine::Ref<TextMagicHat>> counters = Counters();
    for (const engine::Ref<TextMagicHat>& counter : counters) {
        if (TextMagicHat* c = counter.get()) c->UpdateText(p);
    }
}

std::string TextMagicHat::shownText() const {
    const engine::ui::Text* label = text.get();
    return label != nullptr ? label->text : std::string();
}

}  // namespace blockhat
