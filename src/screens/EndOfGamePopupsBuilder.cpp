// Lays out the pop-ups of a game's end and pause: the continue / game-over pop-up, the pause pop-up and
// the yes/no question. Each is built inactive, its fields filled, then activated.
#include "screens/EndOfGamePopupsBuilder.h"

#include <string>

#include "core/GameController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CanvasPopupConfirmContinue.h"
#include "screens/LayoutKit.h"
#include "screens/PrefabsManager.h"
#include "screens/sharing/ShareButtonsBuilder.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Both panels of the game-over pop-up and its disabling sheet share this size, so they cover the
// same area. Positions inside are offsets from the panel's centre: a height of 13 puts the edges
// at y 6.5 and -6.5, so the share buttons at -7.75 fall outside.
constexpr Vec2 kPanelSize{12.0f, 13.0f};
// Half-width buttons and their offsets are derived from this width, so changing it moves the HOME
// and MODES pairs too.
constexpr Vec2 kButtonSize{7.0f, 1.6f};
constexpr engine::Color kGold{0.93f, 0.6f, 0.1f, 1.0f};

using layout::AddImage;
using layout::AddText;
using layout::Child;
using layout::kInk;

// A wide coloured button with a label.
ui::Button& AddButton(GameObject& parent, std::string name, const std::string& colour, std::string label,
                      Vec2 at, ui::Text** labelOut = nullptr) {
    const layout::LabelledButton made = layout::AddSlicedButton(
        parent, std::move(name), at, layout::CentredLabelLook(colour, kButtonSize, 0.6f), std::move(label));
    // The label is a reference held in the returned struct, so this address is that of the text
    // component itself and stays good after the local struct is gone.
    if (labelOut != nullptr) *labelOut = &made.label;
    return made.button;
}

// A half-width button, for two side by side.
ui::Button& AddHalfButton(GameObject& parent, std::string name, const std::string& colour, std::string label,
                          Vec2 at) {
    // Half of 7.0 less 0.15 gives a width of 3.35. Two of these centred at -1.825 and 1.825 leave
    // a gap of 0.3, and their outer edges at -3.5 and 3.5 line up with a full-width button above
    // them.
    constexpr Vec2 size{kButtonSize.x * 0.5f - 0.15f, kButtonSize.y};
    return layout::AddSlicedButton(parent, std::move(name), at, layout::CentredLabelLook(colour, size, 0.55f),
                                   std::move(label))
        .button;
}

// The root (a camera canvas over everything), its dimmed background that also takes the touches, and
// the light main panel.
layout::PopupFrame MakeFrame(const std::string& name) {
    return layout::MakePopupFrame(name, 0, {0.0f, 0.0f});
}

void AddPanelLook(GameObject& panel, Vec2 size) {
    // Sliced, so the corners and the rim keep their size and the face fills the panel's rectangle.
    AddImage(panel, "Sprites/Panel/Light", size, true).type = ui::Image::Type::Sliced;
}

}  // namespace

// Both the question and the game-over panel are built whatever canContinue says; the flag is only
// handed to the component, which holds references to both panels.
CanvasGameOverContinue& BuildCanvasGameOverContinue(bool canContinue, bool isBombExplode) {
    layout::PopupFrame f = MakeFrame("CanvasGameOverContinue");

    // The question.
    GameObject& ask = Child(*f.panel, "PanelContinue", {0.0f, 0.0f});
    AddPanelLook(ask, kPanelSize);
    AddText(ask, "Title", "NO MORE MOVES", 0.9f, {0.0f, 4.5f}, {11.0f, 1.2f}, kInk);
    AddText(ask, "Question", "Continue this game?", 0.6f, {0.0f, 3.4f}, {11.0f, 0.9f}, kInk);
    GameObject& hatIcon = Child(ask, "Hat", {0.0f, 1.2f});
    AddImage(hatIcon, "Sprites/MagicHat/Hat", {2.6f, 2.6f}, false);
    // The three ways to continue sit on exactly the same spot, so no more than one should be
    // visible at a time. That choice is not made here: all three are handed to the component.
    ui::Button& free = AddButton(ask, "ButtonFreeContinue", "Green", "CONTINUE FREE", {0.0f, -1.6f});
    ui::Button& hat = AddButton(ask, "ButtonHat", "Purple", "USE 1 MAGIC HAT", {0.0f, -1.6f});
    ui::Button& video = AddButton(ask, "ButtonVideo", "Orange", "WATCH A VIDEO", {0.0f, -1.6f});
    ui::Button& no = AddButton(ask, "ButtonNo", "Grey", "NO THANKS", {0.0f, -3.8f});
    // Created after the buttons and as large as the panel, this sheet covers the whole question
    // when it is switched on through panelDisable. It starts hidden.
    GameObject& disable = Child(ask, "PanelDisable", {0.0f, 0.0f});
    AddImage(disable, "", kPanelSize, true).color = engine::Color::Black().WithAlpha(0.25f);
    disable.SetActive(false);

    // The game-over panel.
    GameObject& over = Child(*f.panel, "PanelGameOver", {0.0f, 0.0f});
    AddPanelLook(over, kPanelSize);
    ui::Text& message = AddText(over, "TextMessage", "GAME OVER", 0.9f, {0.0f, 4.5f}, {11.0f, 1.2f}, kInk);
    AddText(over, "ScoreLabel", "SCORE", 0.55f, {0.0f, 3.5f}, {6.0f, 0.8f}, kInk);
    ui::Text& points = AddText(over, "TextFinalPoints", "0", 1.6f, {0.0f, 2.2f}, {10.0f, 1.8f}, kInk);
    GameObject& crown = Child(over, "Crown", {-1.6f, 0.5f});
    AddImage(crown, "Sprites/Icon/Crown", {0.7f, 0.7f}, false).color = kGold;
    ui::Text& best = AddText(over, "TextBest", "0", 0.8f, {0.4f, 0.5f}, {4.0f, 1.0f}, kInk);
    best.color = kGold;
    // The mode name is read once, while the pop-up is being built, so the current mode must
    // already be set by then.
    ui::Text& modeName = AddText(over, "TextModeName", GameController::GetCurrentModeName(), 0.5f,
                                 {0.0f, -0.6f}, {10.0f, 0.7f}, kInk);
    ui::Button& restart = AddButton(over, "ButtonRestart", "Green", "RESTART", {0.0f, -2.4f});
    // A quarter of the full width plus half the gap: 1.75 + 0.075 = 1.825. It must stay in step
    // with the width worked out in AddHalfButton, or the pair overlaps or loses its alignment.
    const float halfX = kButtonSize.x * 0.25f + 0.075f;
    ui::Button& home = AddHalfButton(over, "ButtonHome", "Blue", "HOME", {-halfX, -4.4f});
    ui::Button& modes = AddHalfButton(over, "ButtonSelectMode", "Purple", "MODES", {halfX, -4.4f});
    // Below the panel: share the finished board.
    BuildShareButtons(over, {0.0f, -7.75f}, true);
    // A game lost to a bomb shows the burst on the panel's top edge, over the "BOMB EXPLODED!" title.
    if (isBombExplode && GameController::gameMode == GameMode::Bomb) {
        // Centred at 6.9 and 3.4 high, the picture spans y 5.2 to 8.6. It straddles the panel's
        // edge at 6.5 and stays just clear of the title box, which ends at 5.1.
        GameObject& burst = Child(over, "BombExploded", {0.0f, 6.9f});
        AddImage(burst, "Sprites/Bomb/Exploded", {3.4f, 3.4f}, false);
    }

    // Keep the assignments below ahead of SetActive(true), so that the pop-up never becomes active
    // with some of its references still empty.
    auto& popup = f.root->AddComponent<CanvasGameOverContinue>();
    popup.cameraCanvas = true;
    popup.showAnchor = popup.hideAnchor = CanvasGame::PopUpAnchor::Top;
    popup.panelBgr = f.background->GetRef();
    popup.panelMain = f.panel->GetRef();
    popup.canContinue = canContinue;
    popup.isBombExplode = isBombExplode;
    popup.panelContinue = ask.GetRef();
    popup.panelGameOver = over.GetRef();
    popup.panelDisable = disable.GetRef();
    popup.buttonFreeContinue = free.GetRef<ui::Button>();
    popup.buttonHat = hat.GetRef<ui::Button>();
    popup.buttonVideo = video.GetRef<ui::Button>();
    popup.buttonNo = no.GetRef<ui::Button>();
    popup.buttonRestart = restart.GetRef<ui::Button>();
    popup.buttonHome = home.GetRef<ui::Button>();
    popup.buttonSelectMode = modes.GetRef<ui::Button>();
    // These are factories, not ready pop-ups: each call builds a new confirmation question, and
    // nothing is built until the component asks for one.
    popup.popupConfirmNoThanksPrefab = [] {
        return BuildCanvasPopupConfirmContinue(CanvasPopupConfirmContinue::PopupUpToggleType::NoThanks);
    };
    popup.popupConfirmContinueVideoPrefab = [] {
        return BuildCanvasPopupConfirmContinue(CanvasPopupConfirmContinue::PopupUpToggleType::WatchVideos);
    };
    popup.textMessage = message.GetRef<ui::Text>();
    popup.textFinalPoints = points.GetRef<ui::Text>();
    popup.textBest = best.GetRef<ui::Text>();
    popup.textModeName = modeName.GetRef<ui::Text>();
    f.root->SetActive(true);
    return popup;
}

CanvasPause& BuildCanvasPause() {
    constexpr Vec2 size{11.0f, 9.5f};
    layout::PopupFrame f = MakeFrame("CanvasPause");
    AddPanelLook(*f.panel, size);
    AddText(*f.panel, "Title", "PAUSED", 1.0f, {0.0f, 3.4f}, {10.0f, 1.3f}, kInk);
    // The rows are 2.0 apart and the buttons 1.6 high, which leaves 0.4 between them; another row
    // needs a taller panel or tighter spacing.
    ui::Button& resume = AddButton(*f.panel, "ButtonResume", "Green", "RESUME", {0.0f, 1.2f});
    ui::Button& restart = AddButton(*f.panel, "ButtonRestart", "Orange", "RESTART", {0.0f, -0.8f});
    const float halfX = kButtonSize.x * 0.25f + 0.075f;
    ui::Button& home = AddHalfButton(*f.panel, "ButtonHome", "Blue", "HOME", {-halfX, -2.8f});
    ui::Button& modes = AddHalfButton(*f.panel, "ButtonSelectModes", "Purple", "MODES", {halfX, -2.8f});

    auto& popup = f.root->AddComponent<CanvasPause>();
    popup.cameraCanvas = true;
    popup.panelBgr = f.background->GetRef();
    popup.panelMain = f.panel->GetRef();
    popup.buttonResume = resume.GetRef<ui::Button>();
    popup.buttonRestart = restart.GetRef<ui::Button>();
    popup.buttonHome = home.GetRef<ui::Button>();
    popup.buttonSelectModes = modes.GetRef<ui::Button>();
    f.root->SetActive(true);
    return popup;
}

// The same layout serves different questions: the message starts empty and the captions are
// defaults, to be replaced through fill.
CanvasPopupConfirm& BuildCanvasPopupConfirm(bool pause,
                                            const std::function<void(CanvasPopupConfirm&)>& fill) {
    constexpr Vec2 size{13.6f, 8.4f};
    layout::PopupFrame f = MakeFrame("CanvasPopupConfirm");
    AddPanelLook(*f.panel, size);
    ui::Text& message = AddText(*f.panel, "TextMessageConfirm", "", 0.55f, {0.0f, 1.9f}, {12.6f, 2.4f}, kInk);
    // AddButton writes these pointers whenever it is given their address, which is why they are
    // dereferenced further down without a null check.
    ui::Text* yesLabel = nullptr;
    ui::Text* noLabel = nullptr;
    ui::Button& yes = AddButton(*f.panel, "ButtonYes", "Green", "YES", {0.0f, -0.2f}, &yesLabel);
    ui::Button& no = AddButton(*f.panel, "ButtonNo", "Grey", "NO", {0.0f, -2.1f}, &noLabel);

    auto& popup = f.root->AddComponent<CanvasPopupConfirm>();
    popup.cameraCanvas = true;
    popup.pauseGame = pause;
    popup.panelBgr = f.background->GetRef();
    popup.panelMain = f.panel->GetRef();
    popup.textMessageConfirm = message.GetRef<ui::Text>();
    popup.textYes = yesLabel->GetRef<ui::Text>();
    popup.textNo = noLabel->GetRef<ui::Text>();
    popup.buttonYes = yes.GetRef<ui::Button>();
    popup.buttonNo = no.GetRef<ui::Button>();
    // This runs after every reference is set, so fill can reach the texts and buttons through the
    // pop-up. An empty function is skipped, as when the registered template passes nullptr.
    if (fill) fill(popup);
    f.root->SetActive(true);
    return popup;
}

void RegisterEndOfGamePopups() {
    using Type = CanvasPopupConfirmContinue::PopupUpToggleType;
    // The two game-over names share one builder and differ only in canContinue. Both pass false
    // for the bomb flag, so a pop-up opened by name has no burst picture.
    PrefabsManager::Register("CanvasGameOverContinue", [](GameObject*) {
        return BuildCanvasGameOverContinue(true, false).gameObject().GetRef();
    });
    PrefabsManager::Register("CanvasGameOver", [](GameObject*) {
        return BuildCanvasGameOverContinue(false, false).gameObject().GetRef();
    });
    PrefabsManager::Register("CanvasPause",
                             [](GameObject*) { return BuildCanvasPause().gameObject().GetRef(); });
    PrefabsManager::Register("CanvasPopupConfirm", [](GameObject*) {
        return BuildCanvasPopupConfirm(false, nullptr).gameObject().GetRef();
    });
    // Makes one factory for each question type. The type is captured by value because the
    // registered function is called after this one has returned.
    const auto question = [](Type type) {
        return [type](GameObject*) -> engine::Ref<GameObject> {
            const engine::Ref<CanvasPopupConfirmContinue> popup = BuildCanvasPopupConfirmContinue(type);
            // This builder returns a Ref, not a reference like the others, so it is checked first;
            // an empty result is passed on as an empty Ref.
            if (CanvasPopupConfirmContinue* p = popup.get()) return p->gameObject().GetRef();
            return {};
        };
    };
    PrefabsManager::Register("CanvasPopupConfirmNoThanks", question(Type::NoThanks));
    PrefabsManager::Register("CanvasPopupConfirmWatchVideo", question(Type::WatchVideos));
}

}  // namespace blockhat
