// The optional "are you sure?" questions of the continue pop-up (before giving up, before a video),
// each with a "do not show again" toggle that is remembered in the settings.
#include "screens/CanvasPopupConfirmContinue.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LayoutKit.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
using Type = CanvasPopupConfirmContinue::PopupUpToggleType;
namespace ui = engine::ui;

constexpr Vec2 kPanelSize{13.0f, 9.0f};
constexpr Vec2 kButtonSize{5.2f, 1.5f};
// Both questions speak one colour language, and keep the answers in the same places: the answer that
// stops (ends the game, turns the video down) is pink, on the left; the one that goes on playing is
// green, on the right.
constexpr const char* kStopColour = "Pink";
constexpr const char* kGoOnColour = "Green";
constexpr Vec2 kStopAt{-2.85f, -0.6f};
constexpr Vec2 kGoOnAt{2.85f, -0.6f};

// What each question says: title, message, the confirm and the close labels, and whether the confirm
// answer is the one that goes on playing.
struct Wording {
    const char* title;
    const char* message;
    const char* yes;
    const char* no;
    bool yesGoesOn;
};

Wording WordingOf(Type type) {
    switch (type) {
        case Type::WatchVideos:
            return {"WATCH A VIDEO?", "Watch a short video to\ncontinue this game.", "WATCH", "NOT NOW",
                    true};
        case Type::Claimx2:
            return {"DOUBLE IT?", "Watch a short video to\ndouble your magic hats.", "WATCH", "NO", true};
        default:
            return {"GIVE UP?", "This game ends here and\nits score becomes final.", "END GAME",
                    "KEEP PLAYING", false};
    }
}

using layout::AddImage;
using layout::AddText;
using layout::Child;
using layout::kInk;

ui::Button& AddButton(GameObject& parent, std::string name, const std::string& colour, std::string label,
                      Vec2 at, ui::Text*& labelOut) {
    const layout::LabelledButton made = layout::AddSlicedButton(
        parent, std::move(name), at, layout::CentredLabelLook(colour, kButtonSize, 0.55f), std::move(label));
    labelOut = &made.label;
    return made.button;
}

}  // namespace

std::string_view CanvasPopupConfirmContinue::KeyOf(PopupUpToggleType type) {
    return keys[static_cast<std::size_t>(type)];
}

bool CanvasPopupConfirmContinue::CheckCanShow(PopupUpToggleType type) {
    return !engine::PlayerPrefs::HasKey(KeyOf(type));
}

void CanvasPopupConfirmContinue::DidHidePanelMain() {
    if (const ui::Toggle* toggle = toggleNotShowAgain.get(); toggle != nullptr && toggle->isOn())
        engine::PlayerPrefs::SetInt(KeyOf(popupType), 1);
    CanvasPopupConfirm::DidHidePanelMain();
}

engine::Ref<CanvasPopupConfirmContinue> BuildCanvasPopupConfirmContinue(Type type) {
    if (CanvasPopupConfirm::instance) return {};
    const Wording words = WordingOf(type);

    // Drawn above the continue pop-up it answers for.
    const layout::PopupFrame frame = layout::MakePopupFrame("CanvasPopupConfirmContinue", 10, {0.0f, 0.0f});
    GameObject& root = *frame.root;
    GameObject& background = *frame.background;
    GameObject& panel = *frame.panel;
    // Sliced, so the rounded rim keeps its size and the face fills the panel's rectangle.
    AddImage(panel, "Sprites/Panel/Light", kPanelSize, true).type = ui::Image::Type::Sliced;

    AddText(panel, "Title", words.title, 0.85f, {0.0f, 3.05f}, {11.0f, 1.1f}, kInk);
    ui::Text& message =
        AddText(panel, "TextMessageConfirm", words.message, 0.55f, {0.0f, 1.45f}, {11.0f, 1.6f}, kInk);
    ui::Text* yesLabel = nullptr;
    ui::Text* noLabel = nullptr;
    ui::Button& yes = AddButton(panel, "ButtonYes", words.yesGoesOn ? kGoOnColour : kStopColour, words.yes,
                                words.yesGoesOn ? kGoOnAt : kStopAt, yesLabel);
    ui::Button& no = AddButton(panel, "ButtonNo", words.yesGoesOn ? kStopColour : kGoOnColour, words.no,
                               words.yesGoesOn ? kStopAt : kGoOnAt, noLabel);

    // "Do not show again": a box that shows its check mark while on, and its label, far enough apart for
    // the keyboard's focus ring around the box.
    GameObject& toggleObject = Child(panel, "ToggleNotShowAgain", {-3.5f, -2.55f});
    AddImage(toggleObject, "Sprites/Button/RoundGrey", {0.9f, 0.9f}, true);
    auto& toggle = toggleObject.AddComponent<ui::Toggle>();
    GameObject& check = Child(toggleObject, "Check", {0.0f, 0.0f});
    AddImage(check, "Sprites/Icon/Check", {0.6f, 0.6f}, false);
    toggle.graphic = check.GetRef();
    toggle.SetIsOnWithoutNotify(false);
    ui::Text& toggleLabel =
        AddText(panel, "ToggleLabel", "Don't ask me again", 0.48f, {1.05f, -2.55f}, {7.0f, 0.7f}, kInk);
    toggleLabel.alignment = engine::TextAnchor::MiddleLeft;

    auto& popup = root.AddComponent<CanvasPopupConfirmContinue>();
    popup.popupType = type;
    popup.cameraCanvas = true;
    popup.panelBgr = background.GetRef();
    popup.panelMain = panel.GetRef();
    popup.textMessageConfirm = message.GetRef<ui::Text>();
    popup.textYes = yesLabel->GetRef<ui::Text>();
    popup.textNo = noLabel->GetRef<ui::Text>();
    popup.buttonYes = yes.GetRef<ui::Button>();
    popup.buttonNo = no.GetRef<ui::Button>();
    popup.toggleNotShowAgain = toggle.GetRef<ui::Toggle>();
    root.SetActive(true);
    return popup.GetRef<CanvasPopupConfirmContinue>();
}

}  // namespace blockhat
