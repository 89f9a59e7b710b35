// The "MainMenuScene" builder: title, board kind switch and the mode cards, laid out for a portrait phone.
#include "screens/MainMenuSceneBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "persistence/GameData.h"
#include "rewards/DailyModeLayouts.h"
#include "rewards/TextMagicHat.h"
#include "screens/FadeScene.h"
#include "screens/LayoutKit.h"
#include "screens/MainMenuScreen.h"
#include "screens/modecards/BombModePreviewBuilder.h"
#include "screens/modecards/HardModePreview.h"
#include "screens/modecards/RotateModePreview.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// The reference view: 15.4 x 27.4 world units centred on the origin.
constexpr Vec2 kViewSize{15.4f, 27.4f};
constexpr Vec2 kCardSize{6.9f, 4.5f};
// The previews are drawn for a card about four units wide; they get the room between the card's texts.
constexpr float kPreviewScale = 0.85f;
constexpr float kBombPreviewScale = 0.5f;
constexpr float kCardColumnX = 3.6f;
constexpr float kFirstCardY = 1.9f;
constexpr float kCardRowStep = 4.9f;
constexpr float kTabsY = 5.5f;
constexpr engine::Color kGold{1.0f, 0.776f, 0.318f, 1.0f};
constexpr engine::Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.72f};

// What a card says about its mode: title, the colour of its band, one line about the rules.
struct CardLook {
    const char* title;
    const char* colour;
    const char* line;
};

CardLook LookOf(GameMode mode) {
    switch (mode) {
        case GameMode::CanRotate:
            return {"ROTATE", "Blue", "Tap a piece to turn it"};
        case GameMode::Bomb:
            return {"BOMB", "Orange", "Clear bombs before they blow"};
        case GameMode::Hard:
            return {"HARD", "Pink", "Tougher pieces"};
        case GameMode::DoubleCross:
            return {"DOUBLE CROSS", "Purple", "7 x 7 board, sweep the dots"};
        case GameMode::TimeMode:
            return {"TIME", "Yellow", "Break the ice in 90 seconds"};
        default:
            return {"CLASSIC", "Green", "Fill rows and columns"};
    }
}

using layout::AddImage;
using layout::AddText;
using layout::Child;

// Fills a card's preview for the modes that have an animation; the previews are drawn for a card about
// four units wide, so they are scaled to the room between the card's texts.
void AddModePreview(GameObject& preview, GameMode mode) {
    switch (mode) {
        case GameMode::Bomb:
            (void)BuildBombModePreview(preview);
            break;
        case GameMode::CanRotate:
            BuildRotateModePreview(preview);
            break;
        case GameMode::Hard:
            BuildHardModePreview(preview);
            break;
        default:
            return;
    }
    const float scale = mode == GameMode::Bomb ? kBombPreviewScale : kPreviewScale;
    preview.transform().localScale = {scale, scale, 1.0f};
}

MainMenuScreen::Card MakeCard(GameObject& panel, GameMode mode, Vec2 at) {
    const CardLook look = LookOf(mode);
    GameObject& card = Child(panel, std::string("Card ") + look.title, at);
    auto& back = AddImage(card, "Sprites/Panel/Dark", kCardSize, true);
    back.color = engine::Color::White().WithAlpha(0.92f);
    auto& button = card.AddComponent<ui::Button>();

    GameObject& band = Child(card, "Band", {0.0f, 1.45f});
    AddImage(band, std::string("Sprites/Button/") + look.colour, {kCardSize.x - 0.5f, 1.25f}).type =
        ui::Image::Type::Sliced;
    AddText(band, "Title", look.title, 0.62f, {0.0f, 0.04f}, {kCardSize.x - 0.6f, 0.9f},
            engine::Color::White());
    AddText(card, "Line", look.line, 0.34f, {0.0f, 0.45f}, {kCardSize.x - 0.4f, 0.5f}, kSoftWhite);
    // The mode's small preview animation, where the mode has one.
    GameObject& preview = Child(card, "Preview", {0.0f, -0.45f});
    AddModePreview(preview, mode);

    GameObject& best = Child(card, "Best", {0.2f, -1.45f});
    GameObject& crown = Child(best, "Crown", {-0.75f, 0.0f});
    AddImage(crown, "Sprites/Icon/Crown", {0.55f, 0.55f}).color = kGold;
    ui::Text& bestText = AddText(best, "TextBest", "0", 0.55f, {0.9f, 0.0f}, {2.6f, 0.7f}, kGold);
    bestText.alignment = engine::TextAnchor::MiddleLeft;
    ui::Text& saved =
        AddText(card, "TextSaved", "", 0.32f, {0.0f, -0.75f}, {kCardSize.x - 0.4f, 0.45f}, kSoftWhite);
    saved.gameObject().SetActive(false);

    MainMenuScreen::Card out;
    out.mode = mode;
    out.button = button.GetRef<ui::Button>();
    out.textBest = bestText.GetRef<ui::Text>();
    out.textSaved = saved.GetRef<ui::Text>();
    out.preview = preview.GetRef();
    return out;
}

std::vector<MainMenuScreen::Card> MakeCards(GameObject& panel, bool hex) {
    std::vector<MainMenuScreen::Card> cards;
    const std::vector<GameMode>& modes = MainMenuScreen::ModesOf(hex);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const float x = i % 2 == 0 ? -kCardColumnX : kCardColumnX;
        const float y = kFirstCardY - kCardRowStep * static_cast<float>(i / 2);
        cards.push_back(MakeCard(panel, modes[i], {x, y}));
    }
    return cards;
}

ui::Button& MakeTab(GameObject& parent, std::string name, const std::string& colour, std::string label,
                    float x) {
    const layout::ButtonLook look{.plate = "Sprites/Button/" + colour,
                                  .size = {6.4f, 1.5f},
                                  .fontSize = 0.62f,
                                  .labelAt = {0.0f, 0.05f},
                                  .labelSize = {6.0f, 1.0f}};
    return layout::AddSlicedButton(parent, std::move(name), {x, kTabsY}, look, std::move(label)).button;
}

}  // namespace

MainMenuScreen& BuildMainMenuScene() {
    const GameData& data = GameData::GetSharedGamedata();
    GameObject& cameraObject = *GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject.AddComponent<engine::Camera>();

    GameObject& background = *GameObject::Create("Background");
    auto& backgroundSprite = background.AddComponent<engine::SpriteRenderer>(
        data.isDayMode ? "Sprites/Background/Day" : "Sprites/Background/Night");
    backgroundSprite.size = kViewSize;
    backgroundSprite.sortingLayerName = "Background";

    // Built inactive so that the screen's creation step sees every field filled in.
    GameObject& root = layout::CanvasRoot("CanvasMainMenu", "UI", 0);

    GameObject& hat = Child(root, "Hat", {0.0f, 10.7f});
    AddImage(hat, "Sprites/MagicHat/Hat", {3.4f, 3.4f});
    (void)engine::DOLocalMoveY(hat.transform(), 10.95f, 1.2f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    AddText(root, "Title", "BLOCKHAT", 1.8f, {0.0f, 8.2f}, {14.0f, 2.0f}, engine::Color::White());
    AddText(root, "Subtitle", "Drop the pieces, fill the lines", 0.45f, {0.0f, 7.05f}, {14.0f, 0.6f},
            kSoftWhite);

    ui::Button& square = MakeTab(root, "ButtonSquare", "Blue", "SQUARE", -3.45f);
    ui::Button& hex = MakeTab(root, "ButtonHex", "Pink", "HEX", 3.45f);

    GameObject& panelSquare = Child(root, "PanelSquare", {0.0f, 0.0f});
    GameObject& panelHex = Child(root, "PanelHex", {0.0f, 0.0f});

    // The hats the player owns, at the bottom.
    GameObject& hats = Child(root, "MagicHats", {0.0f, -12.0f});
    GameObject& hatIcon = Child(hats, "Icon", {-0.7f, 0.0f});
    AddImage(hatIcon, "Sprites/MagicHat/Hat", {1.3f, 1.3f});
    ui::Text& hatCount =
        AddText(hats, "TextMagicHats", "0", 0.7f, {1.05f, 0.0f}, {1.8f, 0.9f}, engine::Color::White());
    hatCount.alignment = engine::TextAnchor::MiddleLeft;
    // Counts up with the hats of an award claimed over the menu.
    hatCount.gameObject().AddComponent<TextMagicHat>();

    // The daily-mode and gift buttons live in named slots; their builders fill them.
    FillSlotDailyMode(Child(root, "SlotDailyMode", {-5.3f, -11.6f}));
    FillSlotGift(Child(root, "SlotGift", {5.3f, -11.6f}));
    FillSlotGiftVideo(Child(root, "SlotGiftVideo", {-5.9f, 10.9f}));

    auto& screen = root.AddComponent<MainMenuScreen>();
    screen.panelSquare = panelSquare.GetRef();
    screen.panelHex = panelHex.GetRef();
    screen.buttonSquare = square.GetRef<ui::Button>();
    screen.buttonHex = hex.GetRef<ui::Button>();
    screen.textMagicHats = hatCount.GetRef<ui::Text>();
    screen.squareCards = MakeCards(panelSquare, false);
    screen.hexCards = MakeCards(panelHex, true);
    root.SetActive(true);

    FadeScene::Create();
    return screen;
}

void RegisterMainMenuScene() {
    engine::SceneManager::Register(std::string(VersionConfig::SCENE_MAIN_MENU_NAME),
                                   [] { (void)BuildMainMenuScene(); });
}

}  // namespace blockhat
