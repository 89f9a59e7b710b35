/*
 * Builds the rate prompt in code and turns its two buttons into a single answer. The builder,
 * registered under the popup's template name, fills in the references the component needs and
 * activates the root; Awake then hooks up the buttons and pauses the game. The first press hands
 * the answer to RateManager and starts hiding the panel. The game resumes only in
 * DidHidePanelMain, so it stays paused while the panel is going away.
 */
#include "screens/sharing/CanvasPopupRate.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/LayoutKit.h"
#include "screens/PrefabsManager.h"
#include "screens/TextLines.h"

namespace blockhat {
namespace {

using engine::Vec2;

engine::Ref<engine::GameObject> BuildCanvasPopupRate(engine::GameObject* parent) {
    constexpr Vec2 kPanel{13.0f, 11.0f};
    const engine::Color gold{0.98f, 0.74f, 0.16f, 1.0f};
    layout::PopupFrame f = layout::MakePopupFrame(std::string(CanvasPopupRate::TEMPLATE), 0, {0.0f, 0.0f});
    if (parent != nullptr) f.root->transform().SetParent(parent, false);
    layout::AddImage(*f.panel, "Sprites/Panel/Light", kPanel, true).type = engine::ui::Image::Type::Sliced;
    layout::AddText(*f.panel, "Title", "ENJOYING BLOCKHAT?", 0.8f, {0.0f, 4.25f}, {12.0f, 1.0f},
                    layout::kInk);
    // Five stars over a dark ribbon: the store's rating scale.
    engine::GameObject& ribbon = layout::Child(*f.panel, "Stars", {0.0f, 2.35f});
    layout::AddImage(ribbon, "Sprites/Panel/Dark", {10.6f, 2.1f}).type = engine::ui::Image::Type::Sliced;
    // The stars' centres lie at x = -4, -2, 0, 2 and 4. With a width of 1.7 the outer ones end at
    // 4.85 on either side, inside the ribbon's half width of 5.3.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& star =
            layout::Child(ribbon, "Star" + std::to_string(i), {-4.0f + 2.0f * static_cast<float>(i), 0.0f});
        layout::AddImage(star, "Sprites/Effect/Star", {1.7f, 1.7f}).color = gold;
    }
    layout::AddText(*f.panel, "TextMessage", WrapWords(RateManager::kQuestion, 34), 0.55f, {0.0f, 0.1f},
                    {11.4f, 2.0f}, layout::kInk);
    auto rate = layout::AddSlicedButton(*f.panel, "ButtonRate", {0.0f, -2.2f},
                                        layout::CentredLabelLook("Green", {8.0f, 1.7f}, 0.65f), "RATE US");
    auto later = layout::AddSlicedButton(*f.panel, "ButtonLater", {0.0f, -4.1f},
                                         layout::CentredLabelLook("Grey", {8.0f, 1.5f}, 0.55f), "LATER");

    auto& popup = f.root->AddComponent<CanvasPopupRate>();
    popup.cameraCanvas = true;
    popup.panelBgr = f.background->GetRef();
    popup.panelMain = f.panel->GetRef();
    popup.buttonRate = rate.button.GetRef<engine::ui::Button>();
    popup.buttonLater = later.button.GetRef<engine::ui::Button>();
    // Awake reads buttonRate and buttonLater, so both are set before the root is activated.
    f.root->SetActive(true);
    return f.root->GetRef();
}

}  // namespace

void CanvasPopupRate::Awake() {
    // The listeners hold a Ref instead of this, so a click that comes after the popup is gone
    // finds null and does nothing.
    const auto self = GetRef<CanvasPopupRate>();
    if (engine::ui::Button* b = buttonRate.get())
        b->onClick.AddListener([self] {
            if (CanvasPopupRate* me = self.get()) me->ButtonRate();
        });
    if (engine::ui::Button* b = buttonLater.get())
        b->onClick.AddListener([self] {
            if (CanvasPopupRate* me = self.get()) me->ButtonLater();
        });
    CanvasGame::Awake();
    PauseGame(true);
}

void CanvasPopupRate::ButtonRate() {
    // Both buttons share answered_, so a second press of either one, such as LATER right after
    // RATE US, is ignored and RateManager gets one answer per popup.
    if (answered_) return;
    answered_ = true;
    RateManager::Rate();
    HidePanelMain();
}

void CanvasPopupRate::ButtonLater() {
    if (answered_) return;
    answered_ = true;
    RateManager::Later();
    HidePanelMain();
}

void CanvasPopupRate::DidHidePanelMain() {
    ResumeGame();
    CanvasGame::DidHidePanelMain();
}

void CanvasPopupRate::RegisterTemplate() {
    PrefabsManager::Register(std::string(TEMPLATE), BuildCanvasPopupRate);
}

}  // namespace blockhat
