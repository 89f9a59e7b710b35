// Lays out the mode selection (both panels of mode rows, tabs, arrows) and registers its template.
#include "screens/SelectModeBuilder.h"

#include <string>
#include <vector>

#include "screens/CanvasSelectMode2In1.h"
#include "screens/LayoutKit.h"
#include "screens/ModeLooks.h"
#include "screens/PrefabsManager.h"
#include "screens/modecards/BombModePreviewBuilder.h"
#include "screens/modecards/HardModePreview.h"
#include "screens/modecards/RotateModePreview.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
using layout::AddImage;
using layout::AddText;
using layout::Child;
namespace ui = engine::ui;

// Builds the mode selection pop-up in code and connects its widgets to the components that use
// them. BuildCanvasSelectMode2In1 lays out the frame, title, arrows, tabs and two panels, then has
// MakeRows fill each panel with one row per selectable mode. MakeRow draws a row from its ModeLook
// and stores the widgets in a ButtonSelectMode, whose Ref ends up in the pop-up's row lists. The
// root is activated last, once these fields are set.
constexpr Vec2 kPanelSize{14.4f, 22.6f};
constexpr Vec2 kRowSize{12.8f, 2.85f};
constexpr float kFirstRowY = 5.1f;
// The step is 0.27 more than the row height, which is the gap between rows. Five rows end at y =
// -7.38; a sixth would land at -10.5, on top of the close button at -10.05.
constexpr float kRowStep = 3.12f;
constexpr float kTabsY = 8.15f;
constexpr float kTitleY = 9.95f;

// The mode's preview animation, scaled into the room between the row's texts and its play badge.
void AddRowPreview(GameObject& row, GameMode mode) {
    GameObject& preview = Child(row, "Preview", {2.75f, 0.0f});
    // This start value is the scale of the rotate preview; the bomb and hard cases replace it with
    // their own.
    float scale = 0.95f;
    switch (mode) {
        case GameMode::Bomb:
            (void)BuildBombModePreview(preview);
            scale = 0.6f;
            break;
        case GameMode::CanRotate:
            BuildRotateModePreview(preview);
            break;
        case GameMode::Hard:
            BuildHardModePreview(preview);
            scale = 0.85f;
            break;
        default:
            // The other modes have no animation, but their rows still keep an empty "Preview"
            // child.
            return;
    }
    preview.transform().localScale = {scale, scale, 1.0f};
}

// Makes one row named after its mode, such as "ButtonBombMode", and returns a Ref to its
// ButtonSelectMode. The best score starts as "0" and the saved score as a hidden empty text; no
// scores are read here.
engine::Ref<ButtonSelectMode> MakeRow(GameObject& panel, GameMode mode, bool hex, float y) {
    const ModeLook look = LookOfMode(mode, hex);
    GameObject& row = Child(panel, std::string("Button") + look.name, {0.0f, y});
    AddImage(row, std::string("Sprites/Button/") + look.colour, kRowSize, true).type =
        ui::Image::Type::Sliced;
    auto& button = row.AddComponent<ui::Button>();

    ui::Text& title =
        AddText(row, "Title", look.title, 0.72f, {-2.95f, 0.6f}, {6.2f, 0.9f}, InkOnButton(look.colour));
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Text& line = AddText(row, "Line", look.line, 0.45f, {-2.95f, -0.12f}, {6.2f, 0.5f},
                             InkOnButton(look.colour, true));
    line.alignment = engine::TextAnchor::MiddleLeft;
    GameObject& crown = Child(row, "Crown", {-5.75f, -0.82f});
    AddImage(crown, "Sprites/Icon/Crown", {0.55f, 0.55f}).color = InkOnButton(look.colour);
    ui::Text& best =
        AddText(row, "TextHighscore", "0", 0.46f, {-3.7f, -0.82f}, {3.6f, 0.6f}, InkOnButton(look.colour));
    best.alignment = engine::TextAnchor::MiddleLeft;
    ui::Text& saved =
        AddText(row, "TextScore", "", 0.45f, {-0.95f, -0.82f}, {3.3f, 0.55f}, InkOnButton(look.colour, true));
    saved.alignment = engine::TextAnchor::MiddleLeft;
    saved.gameObject().SetActive(false);

    AddRowPreview(row, mode);
    GameObject& play = Child(row, "ImagePlay", {5.45f, 0.0f});
    ui::Image& playImage = AddImage(play, "Sprites/Icon/Play", {1.35f, 1.35f});
    playImage.color = InkOnButton(look.colour);

    // Added after the texts, preview and play badge so that its faint grey tint lies over the
    // whole row; it starts hidden.
    GameObject& hover = Child(row, "Hover", {0.0f, 0.0f});
    AddImage(hover, "Sprites/Button/Grey", kRowSize).type = ui::Image::Type::Sliced;
    hover.GetComponent<ui::Image>()->color = engine::Color::White().WithAlpha(0.22f);
    hover.SetActive(false);

    // These refs point at the widgets made above, so a widget added to the row needs its own
    // assignment here before the component can use it.
    auto& component = row.AddComponent<ButtonSelectMode>();
    component.gameMode = mode;
    component.isHex = hex;
    component.button = button.GetRef<ui::Button>();
    component.textScore = saved.GetRef<ui::Text>();
    component.textHighscore = best.GetRef<ui::Text>();
    component.hoverBorder = hover.GetRef();
    component.imagePlay = playImage.GetRef<ui::Image>();
    return component.GetRef<ButtonSelectMode>();
}

// Returns the rows from top to bottom, in the order of SelectableModes, so an index means the same
// mode in both lists.
std::vector<engine::Ref<ButtonSelectMode>> MakeRows(GameObject& panel, bool hex) {
    std::vector<engine::Ref<ButtonSelectMode>> rows;
    const std::vector<GameMode>& modes = SelectableModes(hex);
    // Row 0 sits at y = 5.1, row 1 at 1.98 and row 4, the last on the square board, at -7.38.
    for (std::size_t i = 0; i < modes.size(); ++i)
        rows.push_back(MakeRow(panel, modes[i], hex, kFirstRowY - kRowStep * static_cast<float>(i)));
    return rows;
}

// Makes a round button level with the title. Only the look is set up here; no click listener is
// attached.
ui::Button& MakeArrow(GameObject& parent, std::string name, const std::string& icon, float x) {
    GameObject& arrow = Child(parent, std::move(name), {x, kTitleY});
    AddImage(arrow, "Sprites/Button/RoundPurple", {1.35f, 1.35f}, true);
    auto& button = arrow.AddComponent<ui::Button>();
    GameObject& glyph = Child(arrow, "Icon", {0.0f, 0.0f});
    AddImage(glyph, "Sprites/Icon/" + icon, {0.85f, 0.85f});
    return button;
}

}  // namespace

// Both panels are built whatever `hex` is; the flag is only handed on as popup.isHex.
CanvasSelectMode2In1& BuildCanvasSelectMode2In1(bool hex) {
    layout::PopupFrame f =
        layout::MakePopupFrame(std::string(CanvasSelectMode2In1::kTemplateName), 0, {0.0f, -0.2f});
    AddImage(*f.panel, "Sprites/Panel/Light", kPanelSize, true).type = ui::Image::Type::Sliced;
    AddText(*f.panel, "Title", "MODES", 0.95f, {0.0f, kTitleY}, {9.0f, 1.2f}, layout::kInk);
    ui::Button& back = MakeArrow(*f.panel, "ButtonBack", "ArrowLeft", -5.9f);
    ui::Button& next = MakeArrow(*f.panel, "ButtonNext", "ArrowRight", 5.9f);
    // With centres 6.6 apart, a width of 6.3 leaves 0.3 between the two tabs.
    constexpr Vec2 kTabSize{6.3f, 1.45f};
    const layout::TabButton square =
        layout::AddTab(*f.panel, "TabSquare", "Blue", "SQUARE", {-3.3f, kTabsY}, kTabSize, 0.6f);
    const layout::TabButton hexTab =
        layout::AddTab(*f.panel, "TabHex", "Pink", "HEX", {3.3f, kTabsY}, kTabSize, 0.6f);
    ui::Text& boardSize = AddText(*f.panel, "TextBoardSize", "", 0.45f, {0.0f, 6.95f}, {12.0f, 0.55f},
                                  layout::kInk.WithAlpha(0.7f));
    // The two panels share one position, so their rows overlap whenever both are active. Neither
    // is hidden here.
    GameObject& panelSquare = Child(*f.panel, "PanelSquare", {0.0f, 0.0f});
    GameObject& panelHex = Child(*f.panel, "PanelHex", {0.0f, 0.0f});
    const layout::LabelledButton close =
        layout::AddSlicedButton(*f.panel, "ButtonClose", {0.0f, -10.05f},
                                layout::CentredLabelLook("Grey", {5.4f, 1.4f}, 0.55f), "CLOSE");

    auto& popup = f.root->AddComponent<CanvasSelectMode2In1>();
    popup.cameraCanvas = true;
    popup.isHex = hex;
    popup.panelBgr = f.background->GetRef();
    popup.panelMain = f.panel->GetRef();
    popup.panelSquare = panelSquare.GetRef();
    popup.panelHex = panelHex.GetRef();
    popup.buttonBack = back.GetRef<ui::Button>();
    popup.buttonNext = next.GetRef<ui::Button>();
    popup.buttonTabSquare = square.button.GetRef<ui::Button>();
    popup.buttonTabHex = hexTab.button.GetRef<ui::Button>();
    popup.imageSquareFocused = square.focused.GetRef();
    popup.imageHexFocused = hexTab.focused.GetRef();
    popup.textBoardSize = boardSize.GetRef<ui::Text>();
    popup.buttonClose = close.button.GetRef<ui::Button>();
    popup.squareButtons = MakeRows(panelSquare, false);
    popup.hexButtons = MakeRows(panelHex, true);
    // Only the square list is searched, so buttonHard is the square board's hard row although the
    // hex panel has one too. If hard left SelectableModes, the field would simply not be set.
    for (const engine::Ref<ButtonSelectMode>& row : popup.squareButtons)
        if (row->gameMode == GameMode::Hard) popup.buttonHard = row->button;
    // Keep this after the assignments above, so that whatever activation sets off finds the refs
    // and both row lists filled.
    f.root->SetActive(true);
    return popup;
}

// The builder ignores the parent passed to Instantiate, and the pop-up makes its own root through
// MakePopupFrame. It returns that root, because the component sits directly on it.
void RegisterSelectModeTemplate() {
    PrefabsManager::Register(std::string(CanvasSelectMode2In1::kTemplateName), [](GameObject*) {
        return BuildCanvasSelectMode2In1(false).gameObject().GetRef();
    });
}

}  // namespace blockhat
