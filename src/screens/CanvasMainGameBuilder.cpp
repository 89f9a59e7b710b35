// Lays out the game screen's top panel (score, best, pause, magic hat, medal bar) for a portrait phone.
#include "screens/CanvasMainGameBuilder.h"

#include <fmt/format.h>

#include <string>

#include "core/GameController.h"
#include "engine/ui/ButtonFeedback.h"
#include "engine/ui/Canvas.h"
#include "presentation/theme/ThemeFollower.h"
#include "presentation/theme/ThemeModeController.h"
#include "screens/LayoutKit.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// The reference view: 15.4 x 27.4 world units centred on the origin, so its top edge is at y = 13.7.
constexpr float kViewTop = 13.7f;
// The panel: the top 4.6 units, centred across the view.
constexpr float kPanelHeight = 4.6f;
constexpr float kPanelWidth = 15.0f;
constexpr float kPanelCentreY = kViewTop - kPanelHeight * 0.5f;
// The medal bar: 8 units wide, along the panel's lower part.
constexpr float kBarWidth = 8.0f;
constexpr float kBarY = -1.25f;
constexpr int kMedals = 7;
// Warm gold of the best score and the high-score marker.
constexpr engine::Color kGold{1.0f, 0.776f, 0.318f, 1.0f};

using layout::AddImage;
using layout::Child;

ui::Text& AddText(GameObject& object, std::string text, float fontSize, Vec2 size,
                  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& label = object.AddComponent<ui::Text>(std::move(text), fontSize);
    label.size = size;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

// A round button with an icon on it.
ui::Button& AddRoundButton(GameObject& object, const std::string& buttonSprite, const std::string& iconSprite,
                           float diameter, float iconSize) {
    AddImage(object, buttonSprite, {diameter, diameter}, true);
    auto& button = object.AddComponent<ui::Button>();
    GameObject& icon = Child(object, "Icon", {0.0f, 0.0f});
    AddImage(icon, iconSprite, {iconSize, iconSize});
    return button;
}

}  // namespace

CanvasMainGame& BuildCanvasMainGame(GameObject* parent) {
    // Built inactive so that the canvas's creation step sees every field filled in.
    GameObject& root = *GameObject::Create("CanvasMainGame", parent);
    root.SetActive(false);
    auto& canvas = root.AddComponent<ui::Canvas>(ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.sortingLayerName = "UI";
    root.AddComponent<ui::SoundButton>();

    GameObject& panel = Child(root, "TopPanel", {0.0f, kPanelCentreY});
    auto& panelImage = AddImage(panel, "Sprites/Panel/Dark", {kPanelWidth, kPanelHeight});
    panelImage.type = ui::Image::Type::Sliced;
    panelImage.color = engine::Color::White().WithAlpha(0.85f);
    // The panel and its running score follow the day or night theme, as the board's panel does.
    FollowThemePanel(panel);

    // Pause at the left, the magic hat with its count at the right.
    GameObject& pause = Child(panel, "ButtonPause", {-6.0f, 0.75f});
    auto& pauseButton = AddRoundButton(pause, "Sprites/Button/RoundBlue", "Sprites/Icon/Pause", 1.6f, 0.95f);

    GameObject& hat = Child(panel, "ButtonMagicHat", {6.0f, 0.75f});
    auto& hatButton = AddRoundButton(hat, "Sprites/Button/RoundPurple", "Sprites/MagicHat/Hat", 1.6f, 1.3f);
    GameObject& badge = Child(hat, "Badge", {0.6f, -0.55f});
    AddImage(badge, "Sprites/Button/RoundOrange", {0.75f, 0.75f});
    GameObject& count = Child(badge, "TextMagicHatQuantity", {0.0f, 0.0f});
    auto& countText = AddText(count, "0", 0.45f, {0.75f, 0.6f});

    // Best score under a crown, the running score large below it.
    GameObject& best = Child(panel, "Best", {0.0f, 1.6f});
    GameObject& crown = Child(best, "Crown", {-0.75f, 0.0f});
    AddImage(crown, "Sprites/Icon/Crown", {0.6f, 0.6f}).color = kGold;
    GameObject& bestLabel = Child(best, "LabelBestScore", {1.05f, 0.0f});
    auto& bestText = AddText(bestLabel, "0", 0.55f, {3.0f, 0.7f}, engine::TextAnchor::MiddleLeft);
    bestText.color = kGold;

    GameObject& score = Child(panel, "LabelScore", {0.0f, 0.4f});
    auto& scoreText = AddText(score, "0", 1.3f, {6.0f, 1.4f});
    FollowThemeInk(score);

    // The medal bar: frame, fill, high-score marker; the current medal at its left end, the highest at
    // its right end, the next one where the current segment ends on a stretched bar (80 percent).
    GameObject& barObject = Child(panel, "ProgressBar", {0.0f, kBarY});
    auto& bar = barObject.AddComponent<ui::ProgressBar>();
    bar.width = kBarWidth;
    GameObject& frame = Child(barObject, "Frame", {0.0f, 0.0f});
    AddImage(frame, "Sprites/Progress/Frame", {kBarWidth + 0.3f, 0.6f}).type = ui::Image::Type::Sliced;
    GameObject& fill = Child(barObject, "Fill", {0.0f, 0.0f});
    auto& fillImage = AddImage(fill, "Sprites/Progress/Fill", {kBarWidth, 0.42f});
    fillImage.type = ui::Image::Type::Filled;
    fillImage.fillAmount = 0.0f;
    GameObject& marker = Child(barObject, "HighScoreMarker", {-kBarWidth * 0.5f, 0.0f});
    AddImage(marker, "Sprites/Shared/White", {0.14f, 0.8f}).color = kGold;
    GameObject& markerCrown = Child(marker, "Crown", {0.0f, 0.62f});
    AddImage(markerCrown, "Sprites/Icon/Crown", {0.42f, 0.42f}).color = kGold;
    bar.fill = fillImage.GetRef<ui::Image>();
    bar.marker = marker.GetRef();
    bar.SetPercent(0.0f);
    bar.SetMarkerVisible(false);

    GameObject& current = Child(panel, "MedalCurrent", {-kBarWidth * 0.5f - 0.9f, kBarY});
    auto& currentImage = AddImage(current, "Sprites/Medal/0", {1.35f, 1.35f});
    GameObject& next = Child(panel, "MedalNext", {-kBarWidth * 0.5f + kBarWidth * 0.8f, kBarY + 0.05f});
    auto& nextImage = AddImage(next, "Sprites/Medal/1", {0.95f, 0.95f});
    next.SetActive(false);
    GameObject& highest = Child(panel, "MedalHighest", {kBarWidth * 0.5f + 0.9f, kBarY});
    auto& highestImage = AddImage(highest, "Sprites/Medal/1_off", {1.35f, 1.35f});

    // The tutorial hand, hidden until a tutorial shows it.
    GameObject& hand = Child(panel, "Hand", {0.0f, -3.5f});
    AddImage(hand, "Sprites/Icon/Hand", {1.2f, 1.2f});
    hand.SetActive(false);

    auto& main = root.AddComponent<CanvasMainGame>();
    main.showAnchor = CanvasGame::PopUpAnchor::Top;
    main.hideAnchor = CanvasGame::PopUpAnchor::Top;
    main.cameraCanvas = true;
    main.panelMain = panel.GetRef();
    main.imgTopPanel = panel.GetRef();
    main.panelPause = pause.GetRef();
    main.buttonPause = pauseButton.GetRef<ui::Button>();
    main.buttonMagicHat = hatButton.GetRef<ui::Button>();
    main.labelScore = scoreText.GetRef<ui::Text>();
    main.labelBestScore = bestText.GetRef<ui::Text>();
    main.txtMagicHatQuantity = countText.GetRef<ui::Text>();
    main.textImg = best.GetRef();
    main.hand = hand.GetRef();
    main.progressBar = bar.GetRef<ui::ProgressBar>();
    main.medalCurrent = currentImage.GetRef<ui::Image>();
    main.medalNext = nextImage.GetRef<ui::Image>();
    main.medalHighest = highestImage.GetRef<ui::Image>();
    for (int i = 0; i < kMedals; ++i) {
        main.listMedalEnable.push_back(fmt::format("Sprites/Medal/{}", i));
        main.listMedalDisable.push_back(fmt::format("Sprites/Medal/{}_off", i));
    }
    // The skin button, where skins may change during a run (never in double cross).
    if (ThemeModeController::changeSkin && GameController::gameMode != GameMode::DoubleCross) {
        GameObject& skin = Child(panel, "ButtonChangeSkin", {-6.55f, -1.15f});
        AddRoundButton(skin, "Sprites/Button/RoundPurple", "Sprites/Icon/Star", 1.1f, 0.65f)
            .onClick.AddListener([] {
                if (GameController* game = GameController::instance.get()) game->ChangeToNextSkin();
            });
    }
    root.SetActive(true);
    return main;
}

}  // namespace blockhat
