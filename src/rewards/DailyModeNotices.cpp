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

constexpr engine::Vec2 kNoticeSize{13.6f, 3.4f};
// The shown notice hangs a little past the top edge; its words sit in the part below it.
constexpr float kWordsCentreY = -MessageDailyModeLockStatus::kTopOverhang / 2.0f;

void AddWords(GameObject& parent, std::string_view words, float y, float fontSize, float height) {
    Ref<GameObject> line = GameObject::Create(std::string(words), &parent);
    line->transform().localPosition = {0.0f, y, 0.0f};
    auto& text = line->AddComponent<ui::Text>(std::string(words), fontSize);
    text.size = {kNoticeSize.x - 1.2f, height};
    text.color = engine::Color::White();
    text.raycastTarget = false;
}

}  // namespace

Ref<GameObject> BuildDailyModeUnlockedNotice(GameObject* parent) {
    Ref<GameObject> root = GameObject::Create(std::string(kDailyModeUnlockedNotice), parent);
    root->SetActive(false);
    auto& canvas = root->AddComponent<ui::Canvas>(ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.sortingLayerName = "UIEffect";
    canvas.sortingOrder = 40;

    Ref<GameObject> ribbon = GameObject::Create("Ribbon", root.get());
    auto& image = ribbon->AddComponent<ui::Image>("Sprites/Banner/Gold");
    image.size = kNoticeSize;
    image.raycastTarget = false;

    AddWords(*root, kDailyModeUnlockedTitle, kWordsCentreY + 0.45f, 0.9f, 1.1f);
    AddWords(*root, kDailyModeUnlockedLine, kWordsCentreY - 0.6f, 0.6f, 0.8f);

    auto& message = root->AddComponent<MessageDailyModeLockStatus>();
    message.height = kNoticeSize.y;
    message.transform().localPosition = {0.0f, 100.0f, 0.0f};
    return root;
}

void RegisterDailyModeNotices() {
    PrefabsManager::Register(std::string(kDailyModeUnlockedNotice), BuildDailyModeUnlockedNotice);
}

}  // namespace blockhat
