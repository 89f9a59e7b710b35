// Lays out the rules pop-ups: one page per mode with a small drawn picture, and the double-cross page.
#include "screens/CanvasTutorialBuilder.h"

#include "core/CellObjects.h"
#include "core/GameController.h"
#include "engine/ui/Image.h"
#include "hex/HexSkin.h"
#include "screens/LayoutKit.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

// The panel picture has soft transparent margins: drawn this large, its light area is about 12.9 x 16.5.
constexpr Vec2 kPanelSize{15.2f, 20.4f};
constexpr Vec2 kButtonSize{7.0f, 1.6f};
// The accent of the headings (their other texts are in the panels' dark ink).
constexpr engine::Color kAccent{0.93f, 0.45f, 0.2f, 1.0f};
// A soft tint for the picture's backing card.
constexpr engine::Color kCard{0.16f, 0.2f, 0.32f, 0.9f};

// Piece colours used in the pictures (indices of the skin's cell designs).
constexpr int kTeal = 0;
constexpr int kBlue = 1;
constexpr int kRed = 2;
constexpr int kGreen = 3;
constexpr int kOrange = 6;
constexpr int kYellow = 7;

using layout::AddImage;
using layout::AddText;
using layout::Child;
using layout::kInk;

// ---- Picture pieces ----

// A square cell of a colour (-1: an empty board cell).
GameObject& SquareCell(GameObject& parent, Vec2 at, float size, int colour) {
    GameObject& o = Child(parent, "Cell", at);
    AddImage(o, colour < 0 ? BackgroundCellSprite() : TileSprite(colour), {size, size});
    return o;
}

// A hex cell (pointy top) of a colour (-1: an empty board cell).
GameObject& HexCell(GameObject& parent, Vec2 at, float size, int colour) {
    GameObject& o = Child(parent, "Cell", at);
    const HexSkin::Design design = colour < 0 ? HexSkin::BackgroundDesign() : HexSkin::CellDesign(colour);
    AddImage(o, design.sprite, {size, size}).color = design.color;
    return o;
}

// Where hex cell (q, r) of a pointy layout sits, cells `size` wide (the sprite's full width).
Vec2 HexAt(Vec2 origin, float size, int q, int r) {
    const float s = size / 2.0f;
    const float root3 = std::sqrt(3.0f);
    return {origin.x + s * root3 * (static_cast<float>(q) + static_cast<float>(r) / 2.0f),
            origin.y - s * 1.5f * static_cast<float>(r)};
}

// A bomb with its counter over a cell; a counter of 3 or less shows the warning ring.
void BombOn(GameObject& cell, float size, int count) {
    GameObject& bomb = Child(cell, "Bomb", {0.0f, 0.0f});
    AddImage(bomb, "Sprites/Bomb/Bomb", {size, size});
    if (count <= 3) AddImage(Child(bomb, "Warning", {0.0f, 0.0f}), "Sprites/Bomb/Warning", {size, size});
    AddText(bomb, "Count", fmt::format("{}", count), size * 0.5f, {0.0f, -size * 0.06f}, {size, size * 0.6f},
            engine::Color::White());
}

// Dots in a row across a cell.
void DotsOn(GameObject& cell, float size, int dots) {
    // Larger than on the board, so they read at the picture's small cell size.
    const float step = size * 0.32f;
    for (int k = 0; k < dots; ++k) {
        const float x = (static_cast<float>(k) - static_cast<float>(dots - 1) / 2.0f) * step;
        AddImage(Child(cell, "Dot", {x, 0.0f}), "Sprites/Cell/Dot", {size * 0.28f, size * 0.28f});
    }
}

// A piece from rows of text ('#' a cell), centred on `at`.
void SquarePiece(GameObject& parent, Vec2 at, float size, std::initializer_list<std::string_view> rows,
                 int colour) {
    const auto h = static_cast<float>(rows.size());
    const auto w = static_cast<float>(rows.begin()->size());
    float y = at.y + (h - 1.0f) * size / 2.0f;
    for (std::string_view row : rows) {
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x] == '#')
                SquareCell(parent, {at.x + (static_cast<float>(x) - (w - 1.0f) / 2.0f) * size, y}, size,
                           colour);
        y -= size;
    }
}

// A hex piece from cube cells (q, r), placed with its first cell at `at`.
void HexPiece(GameObject& parent, Vec2 at, float size, std::initializer_list<std::pair<int, int>> cells,
              int colour) {
    for (const auto& [q, r] : cells) HexCell(parent, HexAt(at, size, q, r), size, colour);
}

// The round rotate button the tray shows under a piece.
void RotateButton(GameObject& parent, Vec2 at, float size) {
    GameObject& o = Child(parent, "Rotate", at);
    AddImage(o, "Sprites/Button/RoundBlue", {size, size});
    AddImage(Child(o, "Icon", {0.0f, 0.0f}), "Sprites/Icon/Rotate", {size * 0.6f, size * 0.6f});
}

// A small "then" arrow.
void Arrow(GameObject& parent, Vec2 at, float size) {
    AddImage(Child(parent, "Arrow", at), "Sprites/Icon/Play", {size, size}).color = kAccent;
}

// The dark card every picture sits on.
GameObject& PictureCard(GameObject* parent, Vec2 size) {
    GameObject& card = *GameObject::Create("Picture", parent);
    AddImage(card, "", size).color = kCard;
    return card;
}

constexpr Vec2 kPictureSize{11.4f, 5.0f};

Ref<GameObject> SquareRotatePicture(GameObject* parent) {
    GameObject& card = PictureCard(parent, kPictureSize);
    constexpr float cell = 1.0f;
    SquarePiece(card, {-3.4f, 0.3f}, cell, {"##", "#."}, kOrange);
    RotateButton(card, {-3.4f, -1.6f}, 1.0f);
    Arrow(card, {0.0f, 0.3f}, 1.0f);
    SquarePiece(card, {3.4f, 0.3f}, cell, {"##", ".#"}, kOrange);
    return card.GetRef();
}

Ref<GameObject> SquareBombPicture(GameObject* parent) {
    GameObject& card = PictureCard(parent, kPictureSize);
    // A strip of board: one row nearly full with a bomb in it, a second bomb close to going off.
    constexpr float cell = 1.0f;
    constexpr int width = 7;
    const char* rows[] = {".##.#..", "###.#B#", "..#b.#."};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = rows[y][x];
            const Vec2 at{(static_cast<float>(x) - (width - 1) / 2.0f) * cell,
                          (1.0f - static_cast<float>(y)) * cell};
            if (c == '.') {
                SquareCell(card, at, cell, -1);
                continue;
            }
            GameObject& tile = SquareCell(card, at, cell, y == 1 ? kBlue : kGreen);
            if (c == 'B') BombOn(tile, cell, 7);
            if (c == 'b') BombOn(tile, cell, 2);
        }
    }
    return card.GetRef();
}

Ref<GameObject> SquareHardPicture(GameObject* parent) {
    GameObject& card = PictureCard(parent, kPictureSize);
    constexpr float cell = 0.8f;
    SquarePiece(card, {-3.6f, 0.0f}, cell, {".#.", "###", ".#."}, kRed);
    SquarePiece(card, {0.0f, 0.0f}, cell, {"#.#", "###"}, kYellow);
    SquarePiece(card, {3.6f, 0.0f}, cell, {"#..", "##.", ".##"}, kBlue);
    return card.GetRef();
}

Ref<GameObject> HexRotatePicture(GameObject* parent) {
    GameObject& card = PictureCard(parent, kPictureSize);
    constexpr float cell = 1.1f;
    // A triangle of three cells pointing down, and the same after one sixth of a turn: pointing up.
    HexPiece(card, {-4.0f, 0.6f}, cell, {{0, 0}, {1, 0}, {0, 1}}, kOrange);
    RotateButton(card, {-3.5f, -1.6f}, 1.0f);
    Arrow(card, {0.0f, 0.2f}, 1.0f);
    HexPiece(card, {3.5f, 0.6f}, cell, {{0, 0}, {0, 1}, {-1, 1}}, kOrange);
    return card.GetRef();
}

Ref<GameObject> HexBombPicture(GameObject* parent) {
    GameObject& card = PictureCard(parent, kPictureSize);
    constexpr float cell = 1.05f;
    const Vec2 origin{-2.75f, 0.8f};
    // Three rows of a hex board, a line running across with a bomb in it.
    const char* rows[] = {".##.#..", "##.#B#", ".#b.#.."};
    for (int r = 0; r < 3; ++r) {
        const std::string_view row = rows[r];
        for (int q = 0; q < static_cast<int>(row.size()); ++q) {
            const char c = row[static_cast<std::size_t>(q)];
            const Vec2 at = HexAt(origin, cell, q - r / 2, r);
            if (c == '.') {
                HexCell(card, at, cell, -1);
                continue;
            }
            GameObject& tile = HexCell(card, at, cell, r == 1 ? kBlue : kTeal);
            if (c == 'B') BombOn(tile, cell * 0.85f, 7);
            if (c == 'b') BombOn(tile, cell * 0.85f, 2);
        }
    }
    return card.GetRef();
}

Ref<GameObject> HexHardPicture(GameObject* parent) {
    GameObject& card = PictureCard(parent, kPictureSize);
    constexpr float cell = 0.9f;
    HexPiece(card, {-4.0f, 0.65f}, cell, {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 2}, {0, 2}}, kRed);
    HexPiece(card, {-0.97f, 0.65f}, cell, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 1}}, kYellow);
    HexPiece(card, {2.8f, 0.65f}, cell, {{0, 0}, {1, 0}, {2, 0}, {-1, 2}, {0, 1}}, kBlue);
    return card.GetRef();
}

// The rules texts by mode number; "@" breaks a line. Classic, daily and time modes have no rules page.
std::vector<std::string> SquareTexts() {
    std::vector<std::string> texts(7);
    texts[static_cast<std::size_t>(GameMode::CanRotate)] =
        "Tap the round button under a block@to turn it a quarter turn clockwise.@"
        "Turn your blocks to make them fit!";
    texts[static_cast<std::size_t>(GameMode::Bomb)] =
        "Bombs appear on the board. Each bomb@counts down by one with every block@you place. "
        "Clear its row or column@to defuse it and score its number;@if it reaches 0, it explodes!";
    texts[static_cast<std::size_t>(GameMode::Hard)] =
        "Bigger, trickier blocks are dealt here,@and a new block arrives after every move.@"
        "Keep space for the awkward ones!";
    return texts;
}

std::vector<std::string> HexTexts() {
    std::vector<std::string> texts(7);
    texts[static_cast<std::size_t>(GameMode::CanRotate)] =
        "Tap the round button under a block@to turn it one sixth of a turn.@"
        "Lines run three ways on this board:@turn your blocks to complete them!";
    texts[static_cast<std::size_t>(GameMode::Bomb)] =
        "Bombs appear on the board. Each bomb@counts down by one with every block@you place. "
        "Clear a line through it,@in any of the three directions,@before it reaches 0!";
    texts[static_cast<std::size_t>(GameMode::Hard)] =
        "Bigger, trickier blocks are dealt here,@and a new block arrives after every move.@"
        "Lines run three ways: use them all!";
    return texts;
}

std::vector<PrefabsManager::Builder> SquarePictures() {
    std::vector<PrefabsManager::Builder> pictures(7);
    pictures[static_cast<std::size_t>(GameMode::CanRotate)] = SquareRotatePicture;
    pictures[static_cast<std::size_t>(GameMode::Bomb)] = SquareBombPicture;
    pictures[static_cast<std::size_t>(GameMode::Hard)] = SquareHardPicture;
    return pictures;
}

std::vector<PrefabsManager::Builder> HexPictures() {
    std::vector<PrefabsManager::Builder> pictures(7);
    pictures[static_cast<std::size_t>(GameMode::CanRotate)] = HexRotatePicture;
    pictures[static_cast<std::size_t>(GameMode::Bomb)] = HexBombPicture;
    pictures[static_cast<std::size_t>(GameMode::Hard)] = HexHardPicture;
    return pictures;
}

// ---- The pop-up frame ----

struct Page {
    GameObject* root;
    GameObject* background;
    GameObject* panel;
    ui::Button* ok;
};

// The root (a camera canvas over the game), its dimmed background that takes the touches, the light
// panel with its heading, and the button that closes it.
Page MakePage(const std::string& name, const std::string& heading) {
    const layout::PopupFrame frame = layout::MakePopupFrame(name, 0, {0.0f, 0.3f});
    GameObject& panel = *frame.panel;
    AddImage(panel, "Sprites/Panel/Light", kPanelSize, true);
    AddText(panel, "Title", "HOW TO PLAY", 0.95f, {0.0f, 7.3f}, {12.0f, 1.2f}, kInk);
    AddText(panel, "Mode", heading, 0.6f, {0.0f, 6.25f}, {12.0f, 0.8f}, kAccent);
    const layout::ButtonLook look = layout::CentredLabelLook("Green", kButtonSize, 0.6f);
    ui::Button& button = layout::AddSlicedButton(panel, "ButtonOk", {0.0f, -6.7f}, look, "GOT IT!").button;
    return {frame.root, frame.background, frame.panel, &button};
}

CanvasTutorial& Finish(Page& page) {
    auto& popup = page.root->AddComponent<CanvasTutorial>();
    popup.cameraCanvas = true;
    popup.showAnchor = popup.hideAnchor = CanvasGame::PopUpAnchor::Left;
    popup.panelBgr = page.background->GetRef();
    popup.panelMain = page.panel->GetRef();
    popup.buttonOk = page.ok->GetRef<ui::Button>();
    return popup;
}

// One section of the double-cross page: a picture at the left, its words at the right.
GameObject& Section(GameObject& panel, const std::string& name, float y, std::string heading,
                    std::string words) {
    GameObject& section = Child(panel, name, {0.0f, y});
    AddText(section, "Heading", std::move(heading), 0.55f, {2.2f, 0.75f}, {8.0f, 0.7f}, kAccent).alignment =
        engine::TextAnchor::MiddleLeft;
    AddText(section, "Words", std::move(words), 0.45f, {2.2f, -0.35f}, {8.0f, 1.6f}, kInk).alignment =
        engine::TextAnchor::MiddleLeft;
    GameObject& card = Child(section, "Picture", {-3.8f, 0.0f});
    AddImage(card, "", {3.5f, 3.3f}).color = kCard;
    return card;
}

}  // namespace

CanvasTutorial& BuildCanvasTutorial() {
    Page page = MakePage("CanvasTutorial", GameController::GetCurrentModeName());
    GameObject& holder = Child(*page.panel, "ImageTutorial", {0.0f, 2.9f});
    ui::Text& message = AddText(*page.panel, "TextMessage", "", 0.5f, {0.0f, -2.2f}, {12.0f, 4.6f}, kInk);
    CanvasTutorial& popup = Finish(page);
    popup.textMessage = message.GetRef<ui::Text>();
    popup.imageTutorial = holder.GetRef();
    popup.listStringTutorial = SquareTexts();
    popup.listStringTutorialHex = HexTexts();
    popup.listImageTutorialSQRPrefab = SquarePictures();
    popup.listImageTutorialHexPrefab = HexPictures();
    page.root->SetActive(true);
    return popup;
}

CanvasTutorial& BuildCanvasTutorialDoubleCross() {
    Page page = MakePage("CanvasTutorialDoubleCross", GameController::GetGameModeName(GameMode::DoubleCross));
    GameObject& panel = *page.panel;
    constexpr float cell = 0.62f;

    // Dots: ten tiles of one colour earn every one of them a dot.
    GameObject& dots =
        Section(panel, "Dots", 3.6f, "DOTS",
                "10 tiles of one colour on the board:\neach of them gets a dot.\n20 tiles: two dots each.");
    for (int i = 0; i < 4; ++i) {
        GameObject& tile = SquareCell(dots, {(static_cast<float>(i) - 1.5f) * cell, 0.35f}, cell, kTeal);
        DotsOn(tile, cell, 1);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& tile = SquareCell(dots, {(static_cast<float>(i) - 1.5f) * cell, -0.35f}, cell, kBlue);
        DotsOn(tile, cell, 2);
    }

    // Lines: a full row clears; every tile counts one point plus its dots.
    GameObject& lines =
        Section(panel, "Lines", 0.0f, "LINES",
                "Fill a row or a column to clear it.\nEach cleared tile scores 1 + its dots,\n"
                "times the bonus for several lines.");
    for (int x = 0; x < 5; ++x) {
        GameObject& tile = SquareCell(lines, {(static_cast<float>(x) - 2.0f) * cell, 0.0f}, cell, kOrange);
        if (x % 2 == 0) DotsOn(tile, cell, 1);
        SquareCell(lines, {(static_cast<float>(x) - 2.0f) * cell, cell}, cell, x == 1 ? kGreen : -1);
        SquareCell(lines, {(static_cast<float>(x) - 2.0f) * cell, -cell}, cell, x == 3 ? kGreen : -1);
    }
    AddImage(Child(lines, "Marker", {0.0f, 0.0f}), "Sprites/Cell/Marker", {5.0f * cell, cell}).color =
        engine::Color{1.0f, 1.0f, 1.0f, 0.45f};

    // The sweep: a row and a column completed by one block clear the whole board.
    GameObject& sweep = Section(
        panel, "Sweep", -3.6f, "DOUBLE CROSS!",
        "Complete a row and a column\nwith one block: the whole board\nclears and every tile scores.");
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            const bool cross = x == 2 || y == 2;
            const bool other = (x + y) % 3 == 0;
            SquareCell(sweep, {(static_cast<float>(x) - 2.0f) * cell, (2.0f - static_cast<float>(y)) * cell},
                       cell, cross ? kYellow : (other ? kTeal : -1));
        }
    }
    CanvasTutorial& popup = Finish(page);
    page.root->SetActive(true);
    return popup;
}

Ref<GameObject> BuildButtonRulesDoubleCross(std::function<void()> onClick) {
    // The top panel fills the top 4.6 units of the view; its pause button sits at the left.
    constexpr Vec2 kAt{-6.3f, 13.7f - 2.3f - 1.0f};
    constexpr float kSize = 1.15f;
    Ref<GameObject> root = layout::CanvasRoot("ButtonRulesDoubleCross", "UI", 5).GetRef();
    GameObject& buttonObject = Child(*root, "Button", kAt);
    AddImage(buttonObject, "Sprites/Button/RoundOrange", {kSize, kSize}, true);
    auto& button = buttonObject.AddComponent<ui::Button>();
    AddText(buttonObject, "Label", "?", kSize * 0.62f, {0.0f, 0.02f}, {kSize, kSize}, engine::Color::White());
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return root;
}

void RegisterRulesPopups() {
    PrefabsManager::Register(kCanvasTutorialPrefab,
                             [](GameObject*) { return BuildCanvasTutorial().gameObject().GetRef(); });
    PrefabsManager::Register(kCanvasTutorialDoubleCrossPrefab, [](GameObject*) {
        return BuildCanvasTutorialDoubleCross().gameObject().GetRef();
    });
}

}  // namespace blockhat
