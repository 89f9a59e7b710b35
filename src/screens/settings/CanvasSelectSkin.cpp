// The skin picker and its layout.
#include "screens/settings/CanvasSelectSkin.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "engine/render/Camera.h"
#include "presentation/theme/ThemeFollower.h"
#include "presentation/theme/ThemeLook.h"
#include "presentation/theme/ThemeModeController.h"
#include "screens/LayoutKit.h"
#include "screens/settings/SettingsLayouts.h"
#include "services/FirebaseTracker.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Frames 3.2 wide at a spacing of 3.8 leave gaps of 0.6. Three skins take 2 * 3.8 + 3.2 = 10.8 of
// the panel's 13.0; four would take 14.6, so a longer row needs new numbers.
constexpr Vec2 kPanelSize{13.0f, 15.0f};
constexpr Vec2 kFrameSize{3.2f, 3.2f};
constexpr float kSpacing = 3.8f;
constexpr float kCell = 1.15f;
// The colours a skin's sample shows, by colour index, in a two by two square.
constexpr int kSampleColours[4] = {1, 2, 7, 5};

// Relies on the order of creation in AddRow: the frame is added before the sample cells and the
// badge, and the button object has no image of its own. Another image placed first would be tinted
// by Mark instead.
ui::Image* FrameOf(const engine::Ref<ui::Button>& button) {
    ui::Button* b = button.get();
    return b == nullptr ? nullptr : b->gameObject().GetComponentInChildren<ui::Image>(true);
}

// A row of skin buttons of one board kind.
std::vector<engine::Ref<ui::Button>> AddRow(GameObject& panel, const std::string& name,
                                            std::string_view folder, int count, float y) {
    std::vector<engine::Ref<ui::Button>> row;
    // Centres the row on x = 0. Three skins give left = -3.8 and positions -3.8, 0 and 3.8; two
    // give -1.9 and 1.9; one sits at 0.
    const float left = -kSpacing * static_cast<float>(count - 1) / 2.0f;
    for (int s = 0; s < count; ++s) {
        // The number s is at once the object's suffix, part of the sprite name and the place in
        // the returned row. Mark and ButtonSelect treat that place as the skin index, so the order
        // must not change.
        GameObject& o =
            layout::Child(panel, fmt::format("{}{}", name, s), {left + kSpacing * static_cast<float>(s), y});
        auto& button = o.AddComponent<ui::Button>();
        GameObject& frame = layout::Child(o, "Frame", {0.0f, 0.0f});
        auto& frameImage = layout::AddImage(frame, "Sprites/Panel/Light", kFrameSize, true);
        frameImage.type = ui::Image::Type::Sliced;
        frameImage.color = CanvasSelectSkin::kFrameColor;
        GameObject& sample = layout::Child(o, "Sample", {0.0f, 0.0f});
        for (int k = 0; k < 4; ++k) {
            // k runs left to right, top row first: colours 1 and 2 above, 7 and 5 below. The
            // factor 1.05 puts centres 1.2075 apart, leaving a thin gap between cells of 1.15.
            const Vec2 at{(k % 2 == 0 ? -0.5f : 0.5f) * kCell * 1.05f,
                          (k < 2 ? 0.5f : -0.5f) * kCell * 1.05f};
            GameObject& cell = layout::Child(sample, fmt::format("Cell{}", k), at);
            layout::AddImage(cell, fmt::format("{}{}_{}", folder, s, kSampleColours[k]), {kCell, kCell});
        }
        // The chosen skin carries a check mark badge on its frame's corner.
        GameObject& chosen = layout::Child(o, std::string(CanvasSelectSkin::kChosenMarkName),
                                           {kFrameSize.x * 0.5f - 0.3f, kFrameSize.y * 0.5f - 0.3f});
        layout::AddImage(chosen, "Sprites/Button/RoundGreen", {0.9f, 0.9f});
        layout::AddImage(layout::Child(chosen, "Check", {0.0f, 0.0f}), "Sprites/Icon/Check", {0.55f, 0.55f});
        layout::AllowOverlap(chosen, "a badge on the chosen skin's frame");
        // Hidden until Start calls Mark with the stored choice.
        chosen.SetActive(false);
        row.push_back(button.GetRef<ui::Button>());
    }
    return row;
}

}  // namespace

// Both rows and buttonBack must be filled before this runs, since the listeners are attached only
// here.
void CanvasSelectSkin::Awake() {
    const engine::Ref<CanvasSelectSkin> self = GetRef<CanvasSelectSkin>();
    const auto bindRow = [&self](const std::vector<engine::Ref<ui::Button>>& row, bool hexRow) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (ui::Button* b = row[i].get())
                b->onClick.AddListener([self, hexRow, index = static_cast<int>(i)] {
                    if (CanvasSelectSkin* me = self.get()) me->ButtonSelect(hexRow, index);
                });
        }
    };
    bindRow(buttons, false);
    bindRow(buttonsHex, true);
    if (ui::Button* back = buttonBack.get())
        back->onClick.AddListener([self] {
            if (CanvasSelectSkin* me = self.get()) me->ButtonBack();
        });
    CanvasGame::Awake();
}

// Shows the stored choice of each board kind through Mark alone, so opening the picker neither
// stores nor logs anything.
void CanvasSelectSkin::Start() {
    Mark(false, ThemeModeController::CurrentSkinIndex());
    Mark(true, ThemeModeController::CurrentSkinIndexHex());
    CanvasGame::Start();
}

void CanvasSelectSkin::DidShowPanelMain() {
    PauseGame(false);
}

void CanvasSelectSkin::DidHidePanelMain() {
    ResumeGame();
    CanvasGame::DidHidePanelMain();
}

// Goes over the whole row, so the previous choice is cleared in the same pass that marks the new
// one. An index outside the row leaves nothing marked, and null buttons are skipped.
void CanvasSelectSkin::Mark(bool hexRow, int index) {
    const auto& row = hexRow ? buttonsHex : buttons;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        if (ui::Image* frame = FrameOf(row[i])) frame->color = chosen ? kChosenFrameColor : kFrameColor;
        if (ui::Button* b = row[i].get())
            if (engine::Transform* mark = b->transform().Find(kChosenMarkName))
                mark->gameObject().SetActive(chosen);
    }
}

// The choice is stored before UpdateSkin so that a running game redresses itself with the new
// skin. With no GameController instance the choice is just stored. Pressing the skin already
// chosen takes the same path and logs again.
void CanvasSelectSkin::ButtonSelect(bool hexRow, int index) {
    Mark(hexRow, index);
    ThemeModeController::UpdateToSkinIndex(hexRow, index);
    FirebaseTracker::LogPressButton("skin_change");
    if (GameController* game = GameController::instance.get()) game->UpdateSkin();
}

void CanvasSelectSkin::ButtonBack() {
    HidePanelMain();
}

engine::Ref<GameObject> BuildCanvasSelectSkin(GameObject* parent) {
    const ThemeLook look = CurrentThemeLook();
    layout::PopupFrame f =
        layout::MakePopupFrame(std::string(CanvasSelectSkin::kTemplate), kSettingsScreensOrder, {0.0f, 0.0f});
    if (parent != nullptr) f.root->transform().SetParent(parent, false);
    f.background->GetComponent<ui::Image>()->color = engine::Color::Black().WithAlpha(0.55f);
    GameObject& panel = *f.panel;
    layout::AddImage(panel, look.panelSprite, kPanelSize, true).type = ui::Image::Type::Sliced;
    FollowThemePanel(panel);
    layout::AddThemedText(panel, "Title", "SKINS", 1.0f, {0.0f, 6.2f}, {9.0f, 1.3f});
    layout::AddThemedText(panel, "LabelSquare", "Square board", 0.6f, {0.0f, 4.4f}, {10.0f, 0.9f}, true);
    // A count of 0 or less is raised to 1, so each row has at least the button for skin 0.
    const int squares = std::max(1, ThemeModeController::nSkinSquare);
    const int hexes = std::max(1, ThemeModeController::nSkinHex);
    std::vector<engine::Ref<ui::Button>> squareRow =
        AddRow(panel, "ButtonSkin", ThemeModeController::folderName, squares, 2.2f);
    layout::AddThemedText(panel, "LabelHex", "Hex board", 0.6f, {0.0f, -0.4f}, {10.0f, 0.9f}, true);
    std::vector<engine::Ref<ui::Button>> hexRow =
        AddRow(panel, "ButtonSkinHex", ThemeModeController::folderNameHex, hexes, -2.6f);
    const layout::LabelledButton back = layout::AddSlicedButton(
        panel, "ButtonBack", {0.0f, -6.0f}, layout::CentredLabelLook("Blue", {5.6f, 1.5f}, 0.6f), "BACK");

    auto& popup = f.root->AddComponent<CanvasSelectSkin>();
    popup.cameraCanvas = true;
    popup.panelBgr = f.background->GetRef();
    popup.panelMain = f.panel->GetRef();
    // Same object as panelMain: that field is inherited, this one is the picker's own.
    popup.mainPanel = f.panel->GetRef();
    popup.buttons = std::move(squareRow);
    popup.buttonsHex = std::move(hexRow);
    popup.buttonBack = back.button.GetRef<ui::Button>();
    // Must follow the assignments above, because Awake binds the buttons and Start marks the rows
    // through them.
    f.root->SetActive(true);
    return f.root->GetRef();
}

}  // namespace blockhat
