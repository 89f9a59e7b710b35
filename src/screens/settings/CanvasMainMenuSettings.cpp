// The settings panel and its layout.
#include "screens/settings/CanvasMainMenuSettings.h"

#include "engine/ui/Toggle.h"
#include "presentation/theme/ThemeFollower.h"
#include "presentation/theme/ThemeLook.h"
#include "screens/LayoutKit.h"
#include "screens/settings/ButtonToggle.h"
#include "screens/settings/SettingsLayouts.h"
#include "screens/settings/SoundMusicToogle.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Positions and sizes here share one set of layout units. The button, label and state text of a
// row all take their x from kRowX (-3.6, 0.4 and 4.0), so changing it shifts whole rows together.
constexpr Vec2 kPanelSize{12.4f, 15.6f};
constexpr float kRowX = -3.6f;
constexpr Vec2 kRoundButton{1.9f, 1.9f};
constexpr Vec2 kIcon{1.1f, 1.1f};

// One row: a round button with its state icon, the setting's name and its state text.
struct Row {
    // Plain references serve only while the panel is being built. The builder turns them into Refs
    // before handing them to components that live on.
    ui::Button& button;
    ui::Image& icon;
    ui::Text& state;
};

// The name builds three object names: "Sound" gives ButtonSound, LabelSound and StateSound. Only
// the icon is a child of the button; both texts hang from the panel, so hiding or moving the
// button alone would leave them behind.
Row AddRow(GameObject& panel, const std::string& name, const std::string& colour, const std::string& label,
           float y) {
    GameObject& o = layout::Child(panel, "Button" + name, {kRowX, y});
    layout::AddImage(o, "Sprites/Button/Round" + colour, kRoundButton, true);
    auto& button = o.AddComponent<ui::Button>();
    GameObject& iconObject = layout::Child(o, "Icon", {0.0f, 0.0f});
    // The picture depends on the setting's current state, so it is left to the component wired to
    // this row, as is the state text.
    ui::Image& icon = layout::AddImage(iconObject, "", kIcon);
    layout::AddThemedText(panel, "Label" + name, label, 0.62f, {kRowX + 4.0f, y}, {5.0f, 0.9f}).alignment =
        engine::TextAnchor::MiddleLeft;
    // The states end at one right edge, so a long one ("NIGHT") lines up with "ON".
    ui::Text& state =
        layout::AddThemedText(panel, "State" + name, "", 0.55f, {kRowX + 7.6f, y}, {2.4f, 0.8f}, true);
    state.alignment = engine::TextAnchor::MiddleRight;
    return {button, icon, state};
}

}  // namespace

// buttonClose has to be assigned before this runs, because its listener is attached nowhere else.
// A null one is skipped.
void CanvasMainMenuSettings::Awake() {
    // The listener holds a Ref and resolves it at each press instead of keeping this, so a press
    // does nothing once the component can no longer be reached.
    const engine::Ref<CanvasMainMenuSettings> self = GetRef<CanvasMainMenuSettings>();
    if (ui::Button* close = buttonClose.get())
        close->onClick.AddListener([self] {
            if (CanvasMainMenuSettings* me = self.get()) me->ButtonClose();
        });
    CanvasGame::Awake();
}

void CanvasMainMenuSettings::DidShowPanelMain() {
    PauseGame(false);
}

// Undoes the pause made in DidShowPanelMain, so the two must stay paired. Resuming here, not in
// ButtonClose, covers every hide that reaches this hook.
void CanvasMainMenuSettings::DidHidePanelMain() {
    ResumeGame();
    CanvasGame::DidHidePanelMain();
}

void CanvasMainMenuSettings::ButtonClose() {
    HidePanelMain();
}

// Builds the objects first, then adds the components and fills in their references, and activates
// the root last.
engine::Ref<GameObject> BuildCanvasMainMenuSettings(GameObject* parent) {
    const ThemeLook look = CurrentThemeLook();
    layout::PopupFrame f = layout::MakePopupFrame(std::string(CanvasMainMenuSettings::kTemplate),
                                                  kSettingsScreensOrder, {0.0f, 0.0f});
    if (parent != nullptr) f.root->transform().SetParent(parent, false);
    // Black at 55% opacity dims what lies behind the panel. The frame's background must carry an
    // Image, since the result is used directly.
    f.background->GetComponent<ui::Image>()->color = engine::Color::Black().WithAlpha(0.55f);
    GameObject& panel = *f.panel;
    layout::AddImage(panel, look.panelSprite, kPanelSize, true).type = ui::Image::Type::Sliced;
    // The look was read once, at build time, but the day/night row can change the theme while this
    // panel is open.
    FollowThemePanel(panel);
    layout::AddThemedText(panel, "Title", "SETTINGS", 1.0f, {0.0f, 6.6f}, {9.0f, 1.3f});

    GameObject& closeObject = layout::Child(panel, "ButtonClose", {5.1f, 6.7f});
    layout::AddImage(closeObject, "Sprites/Button/RoundGrey", {1.5f, 1.5f}, true);
    auto& close = closeObject.AddComponent<ui::Button>();
    layout::AddImage(layout::Child(closeObject, "Icon", {0.0f, 0.0f}), "Sprites/Icon/Close", {0.8f, 0.8f});

    // Rows are 2.4 apart, down to the auto-claim row at -5.2; with buttons 1.9 high that leaves a
    // gap of 0.5. A new row needs the same step.
    const Row sound = AddRow(panel, "Sound", "Green", "Sound", 4.4f);
    const Row music = AddRow(panel, "Music", "Blue", "Music", 2.0f);
    const Row haptics = AddRow(panel, "Vibration", "Orange", "Vibration", -0.4f);
    const Row theme = AddRow(panel, "DayNight", "Purple", "Theme", -2.8f);

    // The auto-claim switch: a row like the others (a gift in a round button, its name and ON / OFF);
    // the round button is the toggle.
    GameObject& toggleObject = layout::Child(panel, "ToggleAutoClaim", {kRowX, -5.2f});
    layout::AddImage(toggleObject, "Sprites/Button/RoundYellow", kRoundButton, true);
    layout::AddImage(layout::Child(toggleObject, "Icon", {0.0f, 0.05f}), "Sprites/Gift/Icon", kIcon);
    // AddRow would put a ui::Button here, so this row is laid out by hand. It repeats AddRow's
    // offsets and sizes, which have to be changed in both places.
    auto& toggle = toggleObject.AddComponent<ui::Toggle>();
    layout::AddThemedText(panel, "LabelAutoClaim", "Auto-claim gifts", 0.62f, {kRowX + 4.0f, -5.2f},
                          {5.0f, 0.9f})
        .alignment = engine::TextAnchor::MiddleLeft;
    ui::Text& autoClaimState =
        layout::AddThemedText(panel, "StateAutoClaim", "", 0.55f, {kRowX + 7.6f, -5.2f}, {2.4f, 0.8f}, true);
    autoClaimState.alignment = engine::TextAnchor::MiddleRight;

    // The haptics switch is a button of its own kind.
    auto& vibration = haptics.button.gameObject().AddComponent<ButtonVibration>();
    vibration.icon = haptics.icon.GetRef<ui::Image>();
    vibration.spriteOn = vibration.spriteOnHover = "Sprites/Icon/VibrationOn";
    vibration.spriteOff = vibration.spriteOffHover = "Sprites/Icon/VibrationOff";
    vibration.stateText = haptics.state.GetRef<ui::Text>();

    // The controls' Start attaches listeners once and skips null references, so a reference
    // forgotten here leaves its control dead without an error.
    auto& controls = panel.AddComponent<SoundMusicToogle>();
    controls.buttonSound = sound.button.GetRef<ui::Button>();
    controls.imgButtonToogleSound = sound.icon.GetRef<ui::Image>();
    controls.textSound = sound.state.GetRef<ui::Text>();
    controls.buttonMusic = music.button.GetRef<ui::Button>();
    controls.imgButtonToogleMusic = music.icon.GetRef<ui::Image>();
    controls.textMusic = music.state.GetRef<ui::Text>();
    controls.buttonDayNight = theme.button.GetRef<ui::Button>();
    controls.imgButtonToogleDayNight = theme.icon.GetRef<ui::Image>();
    controls.textDayNight = theme.state.GetRef<ui::Text>();
    controls.toggleAutoClaim = toggle.GetRef<ui::Toggle>();
    controls.textAutoClaim = autoClaimState.GetRef<ui::Text>();

    auto& popup = f.root->AddComponent<CanvasMainMenuSettings>();
    popup.cameraCanvas = true;
    popup.panelBgr = f.background->GetRef();
    popup.panelMain = f.panel->GetRef();
    popup.buttonClose = close.GetRef<ui::Button>();
    // Activation comes after all the wiring because Awake reads buttonClose and the controls'
    // Start reads their references.
    f.root->SetActive(true);
    return f.root->GetRef();
}

}  // namespace blockhat
