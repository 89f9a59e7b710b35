// Lays out the leaderboard screen and registers it as the services' leaderboard template.
#include "screens/LeaderboardBuilder.h"

#include <string>

#include "screens/CanvasLeaderboard.h"
#include "screens/LayoutKit.h"
#include "screens/LeaderboardTable.h"
#include "screens/ModeLooks.h"
#include "screens/PrefabsManager.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
using layout::AddImage;
using layout::AddText;
using layout::Child;
using layout::kInk;
namespace ui = engine::ui;

// Leaves 0.5 units free on each side of the 15.4-unit-wide reference view.
constexpr Vec2 kPanelSize{14.4f, 22.6f};
// Height of the first row's centre in the panel; row i lies kRowStep * i below it.
constexpr float kRowsTop = 0.15f;
constexpr float kRowStep = 1.22f;
constexpr engine::Color kGold{1.0f, 0.776f, 0.318f, 1.0f};

// The double cross chip names its board size in place of the mode's title, and the other chips
// show the title.
const char* ChipLabel(GameMode mode) {
    return mode == GameMode::DoubleCross ? "7 x 7" : LookOfMode(mode).title;
}

// The chips of one board kind's boards, in a row.
GameObject& MakeChips(GameObject& panel, CanvasLeaderboard& screen, bool hex) {
    // Both kinds' rows take the same place in the panel, so the screen should show only one of
    // them at a time.
    GameObject& row = Child(panel, hex ? "ChipsHex" : "ChipsSquare", {0.0f, 6.45f});
    const std::vector<GameMode>& modes = LeaderboardModes(hex);
    // The chips share 13 units evenly, with a gap of 0.18 between neighbours. Five square boards
    // give a step of 2.6, chips 2.42 wide and centres from -5.2 to 5.2; four hex boards give a
    // step of 3.25, chips 3.07 wide and centres from -4.875 to 4.875.
    const float step = 13.0f / static_cast<float>(modes.size());
    const Vec2 size{step - 0.18f, 1.15f};
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const float x = -6.5f + step * (static_cast<float>(i) + 0.5f);
        const ModeLook look = LookOfMode(modes[i], hex);
        const layout::TabButton chip = layout::AddTab(row, std::string("Chip") + look.name, look.colour,
                                                      ChipLabel(modes[i]), {x, 0.0f}, size, 0.45f);
        // The chips of both kinds go into one list, each with its mode and `hex` flag to tell them
        // apart.
        screen.chips.push_back({modes[i], hex, chip.button.GetRef<ui::Button>(), chip.focused.GetRef()});
    }
    return row;
}

// Two columns on a dark card. The left texts start at x = -2.5 - 2.2 = -4.7, just right of the
// crown, which ends at -4.75; the right texts end at 3.6 + 2.0 = 5.6, inside the card's edge at
// 6.4.
void AddPlayerCard(GameObject& panel, CanvasLeaderboard& screen) {
    GameObject& card = Child(panel, "YourCard", {0.0f, 3.15f});
    AddImage(card, "Sprites/Panel/Dark", {12.8f, 2.5f}).type = ui::Image::Type::Sliced;
    GameObject& crown = Child(card, "Crown", {-5.3f, 0.0f});
    AddImage(crown, "Sprites/Icon/Crown", {1.1f, 1.1f}).color = kGold;
    ui::Text& bestLabel = AddText(card, "LabelBest", "YOUR BEST", 0.45f, {-2.5f, 0.55f}, {4.4f, 0.5f},
                                  engine::Color::White().WithAlpha(0.7f));
    bestLabel.alignment = engine::TextAnchor::MiddleLeft;
    ui::Text& best = AddText(card, "TextYourBest", "0", 0.8f, {-2.5f, -0.3f}, {4.4f, 1.0f}, kGold);
    best.alignment = engine::TextAnchor::MiddleLeft;
    ui::Text& rankLabel = AddText(card, "LabelRank", "RANK", 0.45f, {3.6f, 0.55f}, {4.0f, 0.5f},
                                  engine::Color::White().WithAlpha(0.7f));
    rankLabel.alignment = engine::TextAnchor::MiddleRight;
    ui::Text& rank =
        AddText(card, "TextYourRank", "-", 0.7f, {3.6f, -0.3f}, {4.0f, 1.0f}, engine::Color::White());
    rank.alignment = engine::TextAnchor::MiddleRight;
    // Only the two values are handed to the screen, as the captions above them stay the same.
    // Until the screen sets them they read "0" and "-".
    screen.textYourBest = best.GetRef<ui::Text>();
    screen.textYourRank = rank.GetRef<ui::Text>();
}

// The headers use the same x and width as the row texts below (-5.6, -2.0 and 3.9), and the same
// alignment. Change a column in both places, or its header no longer stands over it.
void AddRows(GameObject& panel, CanvasLeaderboard& screen) {
    const engine::Color soft = kInk.WithAlpha(0.6f);
    ui::Text& hRank = AddText(panel, "HeaderRank", "#", 0.45f, {-5.6f, 1.2f}, {1.0f, 0.5f}, soft);
    (void)hRank;
    ui::Text& hPlayer = AddText(panel, "HeaderPlayer", "PLAYER", 0.45f, {-2.0f, 1.2f}, {5.6f, 0.5f}, soft);
    hPlayer.alignment = engine::TextAnchor::MiddleLeft;
    ui::Text& hScore = AddText(panel, "HeaderScore", "SCORE", 0.45f, {3.9f, 1.2f}, {3.4f, 0.5f}, soft);
    hScore.alignment = engine::TextAnchor::MiddleRight;
    // Every row is made once, with empty texts, for the screen to fill in; no row is created later
    // for a longer table.
    for (std::size_t i = 0; i < CanvasLeaderboard::kRowCount; ++i) {
        // Names count from 1 while positions count from 0: "Row3" is i = 2, at y = 0.15 - 1.22 * 2
        // = -2.29.
        GameObject& row =
            Child(panel, "Row" + std::to_string(i + 1), {0.0f, kRowsTop - kRowStep * static_cast<float>(i)});
        // Even and odd rows differ slightly in alpha, which makes the stripes. The plate is 0.12
        // lower than the step, leaving a thin gap between rows.
        AddImage(row, "Sprites/Shared/White", {12.8f, kRowStep - 0.12f}).color =
            kInk.WithAlpha(i % 2 == 0 ? 0.07f : 0.03f);
        // Created before the row's texts so that the gold tint lies under them, and hidden until a
        // row needs marking.
        GameObject& highlight = Child(row, "Highlight", {0.0f, 0.0f});
        ui::Image& mark = AddImage(highlight, "Sprites/Shared/White", {12.8f, kRowStep - 0.12f});
        mark.color = kGold.WithAlpha(0.3f);
        highlight.SetActive(false);
        // The first three places stand out in orange. Going by row index is enough, because
        // MakeLeaderboardTable ranks its rows 1, 2, 3 and so on without gaps.
        const engine::Color rankColour = i < 3 ? engine::Color{0.85f, 0.52f, 0.08f, 1.0f} : kInk;
        ui::Text& rank = AddText(row, "TextRank", "", 0.46f, {-5.6f, 0.0f}, {1.0f, 0.7f}, rankColour);
        ui::Text& player = AddText(row, "TextPlayer", "", 0.45f, {-2.0f, 0.0f}, {5.6f, 0.7f}, kInk);
        player.alignment = engine::TextAnchor::MiddleLeft;
        ui::Text& score = AddText(row, "TextScore", "", 0.46f, {3.9f, 0.0f}, {3.4f, 0.7f}, kInk);
        score.alignment = engine::TextAnchor::MiddleRight;
        // The order must match the fields of the screen's row type: row, highlight image, rank,
        // player, score.
        screen.rows.push_back({row.GetRef(), mark.GetRef<ui::Image>(), rank.GetRef<ui::Text>(),
                               player.GetRef<ui::Text>(), score.GetRef<ui::Text>()});
    }
    // Lies across the upper rows and is created after them, so a message set here is drawn over
    // their stripes.
    ui::Text& empty = AddText(panel, "TextEmpty", "", 0.45f, {0.0f, -2.6f}, {12.0f, 0.7f}, soft);
    screen.textEmpty = empty.GetRef<ui::Text>();
}

}  // namespace

// Builds the parts under an inactive root, then adds the screen component and wires the parts into
// it. The tabs and buttons made before the component exists are kept in locals until then.
CanvasLeaderboard& BuildCanvasLeaderboard() {
    layout::PopupFrame f = layout::MakePopupFrame("CanvasLeaderboard", 0, {0.0f, -0.2f});
    AddImage(*f.panel, "Sprites/Panel/Light", kPanelSize, true).type = ui::Image::Type::Sliced;
    GameObject& icon = Child(*f.panel, "Icon", {-4.4f, 9.95f});
    AddImage(icon, "Sprites/Icon/Leaderboard", {1.2f, 1.2f}).color = kGold;
    AddText(*f.panel, "Title", "LEADERBOARDS", 0.85f, {0.6f, 9.95f}, {10.0f, 1.2f}, kInk);
    constexpr Vec2 kTabSize{6.3f, 1.45f};
    const layout::TabButton square =
        layout::AddTab(*f.panel, "TabSquare", "Blue", "SQUARE", {-3.3f, 8.15f}, kTabSize, 0.6f);
    const layout::TabButton hex =
        layout::AddTab(*f.panel, "TabHex", "Pink", "HEX", {3.3f, 8.15f}, kTabSize, 0.6f);
    ui::Text& boardTitle = AddText(*f.panel, "TextBoardTitle", "", 0.46f, {0.0f, 5.05f}, {12.0f, 0.7f}, kInk);
    const layout::LabelledButton close =
        layout::AddSlicedButton(*f.panel, "ButtonClose", {-3.1f, -10.05f},
                                layout::CentredLabelLook("Grey", {5.4f, 1.4f}, 0.55f), "CLOSE");
    const layout::LabelledButton ranking =
        layout::AddSlicedButton(*f.panel, "ButtonYourRanking", {3.1f, -10.05f},
                                layout::CentredLabelLook("Blue", {5.4f, 1.4f}, 0.55f), "MY RANKING");

    // Added before the chips, the card and the rows, because their helpers store references
    // straight into it.
    auto& screen = f.root->AddComponent<CanvasLeaderboard>();
    screen.cameraCanvas = true;
    screen.panelBgr = f.background->GetRef();
    screen.panelMain = f.panel->GetRef();
    screen.buttonTabSquare = square.button.GetRef<ui::Button>();
    screen.buttonTabHex = hex.button.GetRef<ui::Button>();
    screen.imageSquareFocused = square.focused.GetRef();
    screen.imageHexFocused = hex.focused.GetRef();
    // The square row is built first, so the square boards come before the hex ones in
    // screen.chips.
    screen.chipsSquare = MakeChips(*f.panel, screen, false).GetRef();
    screen.chipsHex = MakeChips(*f.panel, screen, true).GetRef();
    screen.textBoardTitle = boardTitle.GetRef<ui::Text>();
    AddPlayerCard(*f.panel, screen);
    AddRows(*f.panel, screen);
    screen.buttonClose = close.button.GetRef<ui::Button>();
    screen.buttonYourRanking = ranking.button.GetRef<ui::Button>();
    // Activated last: by now the screen has all its references, and the root's SoundButton can
    // find every button when it starts.
    f.root->SetActive(true);
    return screen;
}

// Nothing is built at registration, only when the template is asked for. The factory ignores the
// object it is passed, and the screen always gets a root of its own.
void RegisterLeaderboardTemplate() {
    PrefabsManager::Register(std::string(GlobalServices::kLeaderboardTemplate),
                             [](GameObject*) { return BuildCanvasLeaderboard().gameObject().GetRef(); });
}

}  // namespace blockhat
