// Lays out the daily mode's "unlocked" notice and registers it as a template.
#include "rewards/DailyModeNotices.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/MessageDailyModeLockStatus.h"
#include "screens/PrefabsManager.h"

namespace blockhat {

using engine::GameObject;
using engine::Ref;
namespace ui = engine::ui;

namespace {

// A dark card with a gold ribbon across its upper part for the title and the second line under it.
constexpr engine::Vec2 kNoticeSize{14.8f, 4.6f};
constexpr engine::Vec2 kRibbonSize{12.4f, 2.9f};
// The shown notice hangs a little past the top edge; its contents sit in the part below it.
constexpr float kVisibleCentreY = -MessageDailyModeLockStatus::kTopOverhang / 2.0f;
// Both heights are measured from the centre of the visible part, not the card's own centre.
// Relative to it, the 2.9-high ribbon spans -0.75 to 2.15 and the second line's 0.9-high box spans
// -1.6 to -0.7, so a change to one offset needs a look at the other.
constexpr float kRibbonY = kVisibleCentreY + 0.7f;
constexpr float kLineY = kVisibleCentreY - 1.15f;

// The words serve as both the child's name and its text. The box is 1.2 narrower than the card,
// 14.8 - 1.2 = 13.6, which leaves 0.6 free on each side when centred.
void AddWords(GameObject& parent, std::string_view words, float y, float fontSize, float height) {
    Ref<GameObject> line = GameObject::Create(std::string(words), &parent);
    line->transform().localPosition = {0.0f, y, 0.0f};
    auto& text = line->AddComponent<ui::Text>(std::string(words), fontSize);
    text.size = {kNoticeSize.x - 1.2f, height};
    text.color = engine::Color::White();
    text.raycastTarget = false;
}

// Shared by both notices, which differ only in name and words. The root is switched off before its
// components are added and is returned still inactive.
Ref<GameObject> BuildNotice(GameObject* parent, std::string_view name, std::string_view title,
                            std::string_view line) {
    Ref<GameObject> root = GameObject::Create(std::string(name), parent);
    root->SetActive(false);
    auto& canvas = root->AddComponent<ui::Canvas>(ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.sortingLayerName = "UIEffect";
    canvas.sortingOrder = 40;

    Ref<GameObject> card = GameObject::Create("Card", root.get());
    auto& cardImage = card->AddComponent<ui::Image>("Sprites/Panel/Dark");
    cardImage.type = ui::Image::Type::Sliced;
    cardImage.size = kNoticeSize;
    cardImage.raycastTarget = false;

    Ref<GameObject> ribbon = GameObject::Create("Ribbon", root.get());
    ribbon->transform().localPosition = {0.0f, kRibbonY, 0.0f};
    auto& ribbonImage = ribbon->AddComponent<ui::Image>("Sprites/Banner/Gold");
    ribbonImage.size = kRibbonSize;
    ribbonImage.raycastTarget = false;

    AddWords(*root, title, kRibbonY + 0.2f, 0.78f, 1.1f);
    AddWords(*root, line, kLineY, 0.62f, 0.9f);

    auto& message = root->AddComponent<MessageDailyModeLockStatus>();
    // The height comes from the card's own size, so resizing the card keeps the message component
    // in step with it.
    message.height = kNoticeSize.y;
    message.transform().localPosition = {0.0f, 100.0f, 0.0f};
    return root;
}

}  // namespace

Ref<GameObject> BuildDailyModeUnlockedNotice(GameObject* parent) {
    return BuildNotice(parent, kDailyModeUnlockedNotice, kDailyModeUnlockedTitle, kDailyModeUnlockedLine);
}

Ref<GameObject> BuildDailyModeLockedNotice(GameObject* parent) {
    return BuildNotice(parent, kDailyModeLockedNotice, kDailyModeLockedTitle, kDailyModeLockedLine);
}

// The builder functions are handed over, not finished objects. Each is registered under the same
// constant its builder gives the root, so template name and object name agree.
void RegisterDailyModeNotices() {
    PrefabsManager::Register(std::string(kDailyModeUnlockedNotice), BuildDailyModeUnlockedNotice);
    PrefabsManager::Register(std::string(kDailyModeLockedNotice), BuildDailyModeLockedNotice);
}

}  // namespace blockhat
