// The "MainMenuScene" builder: the menu laid out for a portrait phone, and the menu's pop-ups.
#include "screens/MainMenuSceneBuilder.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "persistence/GameData.h"
#include "presentation/theme/ThemeFollower.h"
#include "presentation/theme/ThemeLook.h"
#include "rewards/DailyModeLayouts.h"
#include "rewards/TextMagicHat.h"
#include "screens/CanvasMainMenu.h"
#include "screens/CanvasMainMenuPopUp.h"
#include "screens/FadeScene.h"
#include "screens/LayoutKit.h"
#include "screens/LeaderboardBuilder.h"
#include "screens/MainMenuButtons.h"
#include "screens/MainMenuSlots.h"
#include "screens/PrefabsManager.h"
#include "screens/SelectModeBuilder.h"
#include "screens/moregames/MoreGames.h"
#include "screens/settings/ButtonToogleDayNight.h"
#include "screens/sharing/ShareButtonsBuilder.h"
#include "screens/sharing/ShareRowPlacement.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
using layout::AddImage;
using layout::AddText;
using layout::Child;
namespace ui = engine::ui;

// Shared by the play buttons' smaller lines, the captions, the subtitle and the notice's second
// line, which keeps them all quieter than the fully white titles.
constexpr engine::Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.75f};
// Equal to the y of kSlotDayNight in MainMenuSlots.h, whose switch sits in this same bar, so the
// two numbers have to move together.
constexpr float kTopBarY = 12.35f;
constexpr float kRoundSize = 1.9f;
constexpr float kIconRowY = -6.0f;

// A wide play button: a coloured plate, an icon on the left, a title and a smaller line under it.
struct PlayButton {
    // Callers add the button's own behaviour to this object.
    GameObject* object;
    // Null when the button was made with an empty line, so check it before use.
    ui::Text* line;
};

PlayButton MakePlayButton(GameObject& parent, std::string name, Vec2 at, Vec2 size, const std::string& colour,
                          const std::string& icon, const std::string& title, const std::string& line,
                          float titleSize) {
    GameObject& o = Child(parent, std::move(name), at);
    AddImage(o, "Sprites/Button/" + colour, size, true).type = ui::Image::Type::Sliced;
    o.AddComponent<ui::Button>();
    // The icon takes 55% of the plate's height, up to 1.5 units. A plate 2.7 high gives 1.485, so
    // the cap only matters on plates higher than about 2.73.
    const float iconSize = std::min(size.y * 0.55f, 1.5f);
    // Coordinates are local to the plate's centre. The icon's left edge lies 0.55 in from the
    // plate's left edge: for a plate 11.6 wide, -5.8 + 0.7425 + 0.55 puts the icon's centre at
    // -4.5075.
    const float iconX = -size.x / 2.0f + iconSize * 0.5f + 0.55f;
    GameObject& glyph = Child(o, "Icon", {iconX, 0.0f});
    AddImage(glyph, "Sprites/Icon/" + icon, {iconSize, iconSize});
    // The middle of the room between the icon's right edge and the plate's right edge, moved 0.1
    // to the left. On the 11.6 x 2.7 plate the icon ends at -3.765, so the text is placed at
    // 0.9175.
    const float textX = (iconX + iconSize / 2.0f + size.x / 2.0f) / 2.0f - 0.1f;
    // The whole room right of the icon less 0.3, so the text box touches neither the icon nor the
    // plate's edge. The 11.6 wide plate leaves 9.265, and a 5.7 x 2.25 one leaves about 3.61.
    const float textWidth = size.x / 2.0f - (iconX + iconSize / 2.0f) - 0.3f;
    // A title on its own sits almost in the middle; with a second line it moves up to make room.
    // At title size 1.05 the line then lands at 0.3 - 0.9975, about -0.7.
    const float titleY = line.empty() ? 0.05f : 0.3f;
    AddText(o, "Label", title, titleSize, {textX, titleY}, {textWidth, titleSize * 1.3f},
            engine::Color::White());
    ui::Text* lineText = nullptr;
    // The line's size follows the title's at 42%, but never drops under the smallest readable size
    // of the layout kit; its box height has a matching lower limit.
    if (!line.empty())
        lineText =
            &AddText(o, "Line", line, std::max(titleSize * 0.42f, layout::kSmallestTextSize),
                     {textX, titleY - titleSize * 0.95f},
                     {textWidth, std::max(titleSize * 0.6f, layout::kSmallestTextSize * 1.3f)}, kSoftWhite);
    // The text pointer stays null for an empty line, and no "Line" object exists then.
    return {&o, lineText};
}

// A round button with an icon, and an optional caption under it.
GameObject& MakeRoundButton(GameObject& parent, std::string name, Vec2 at, float size,
                            const std::string& colour, const std::string& icon,
                            const std::string& caption = "") {
    GameObject& o = Child(parent, std::move(name), at);
    AddImage(o, "Sprites/Button/Round" + colour, {size, size}, true);
    o.AddComponent<ui::Button>();
    GameObject& glyph = Child(o, "Icon", {0.0f, 0.0f});
    // The icon scales with the button: 58% of a 2.05 button is about 1.19.
    AddImage(glyph, "Sprites/Icon/" + icon, {size * 0.58f, size * 0.58f});
    // The caption hangs below the plate, outside the button's own size, so rows need spare room
    // under them. For a 2.05 button its centre is 1.445 below the button's centre.
    if (!caption.empty())
        AddText(o, "Caption", caption, layout::kSmallestTextSize, {0.0f, -size / 2.0f - 0.42f}, {3.0f, 0.6f},
                kSoftWhite);
    return o;
}

// The bar is packed tightly: the hat panel ends at x -2.1, the day/night slot takes 0.55 to 2.45,
// the skin button 2.8 to 4.7 and the settings button 5.05 to 6.95. Widening one of them means
// moving its neighbours.
void AddTopBar(GameObject& root, CanvasMainMenu& menu) {
    GameObject& hats = Child(root, "MagicHats", {-4.4f, kTopBarY});
    AddImage(hats, "Sprites/Panel/Dark", {4.6f, 1.55f}).type = ui::Image::Type::Sliced;
    GameObject& hatIcon = Child(hats, "Icon", {-1.2f, 0.1f});
    AddImage(hatIcon, "Sprites/MagicHat/Hat", {1.45f, 1.45f});
    ui::Text& hatCount =
        AddText(hats, "TextMagicHats", "0", 0.68f, {0.75f, 0.0f}, {2.4f, 0.9f}, engine::Color::White());
    // Left alignment keeps the first digit beside the hat icon while the number grows to the
    // right; the box begins at -0.45, just past the icon's edge at -0.475.
    hatCount.alignment = engine::TextAnchor::MiddleLeft;
    // Counts up with the hats of an award claimed over the menu.
    hatCount.gameObject().AddComponent<TextMagicHat>();
    // The menu writes the number through this handle, so the "0" above is only a placeholder.
    menu.textMagicHats = hatCount.GetRef<ui::Text>();

    GameObject& skins =
        MakeRoundButton(root, "ButtonSettings", {3.75f, kTopBarY}, kRoundSize, "Blue", "Palette");
    skins.AddComponent<ButtonSettings>();
    menu.buttonSettings = skins.GetRef();
    MakeRoundButton(root, "ButtonMoreSettings", {6.0f, kTopBarY}, kRoundSize, "Purple", "Settings")
        .AddComponent<ButtonMoreSettings>();
}

void AddTitle(GameObject& root) {
    GameObject& hat = Child(root, "Hat", {0.0f, 8.55f});
    // The tween's target is an absolute local height: the hat rises 0.3 from 8.55 to 8.85 in 1.2
    // seconds, then goes back, without end. Moving the hat means changing both heights.
    AddImage(hat, "Sprites/MagicHat/Hat", {3.6f, 3.6f});
    (void)engine::DOLocalMoveY(hat.transform(), 8.85f, 1.2f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    AddText(root, "Title", "BLOCKHAT", 1.9f, {0.0f, 5.95f}, {14.6f, 2.1f}, engine::Color::White());
    AddText(root, "Subtitle", "Drop the pieces, fill the lines", 0.45f, {0.0f, 4.75f}, {14.0f, 0.6f},
            kSoftWhite);
}

void AddPlayButtons(GameObject& root, CanvasMainMenu& menu) {
    const PlayButton now = MakePlayButton(root, "ButtonPlayNow", {0.0f, 2.05f}, {11.6f, 2.7f}, "Green",
                                          "Play", "PLAY", "Classic", 1.05f);
    now.object->AddComponent<ButtonPlayNow>();
    // The "Classic" line doubles as the place for the classic best score, so the menu gets a
    // handle to it.
    if (now.line != nullptr) menu.textBestClassic = now.line->GetRef<ui::Text>();
    MakePlayButton(root, "ButtonPlay", {-2.95f, -0.45f}, {5.7f, 2.25f}, "Blue", "Grid", "SQUARE", "5 modes",
                   0.62f)
        .object->AddComponent<ButtonPlay>();
    MakePlayButton(root, "ButtonPlayHex", {2.95f, -0.45f}, {5.7f, 2.25f}, "Pink", "HexCell", "HEX", "4 modes",
                   0.62f)
        .object->AddComponent<ButtonPlayHex>();
    MakePlayButton(root, "ButtonPlayDoubleCross", {-2.95f, -2.95f}, {5.7f, 2.25f}, "Purple", "Plus",
                   "DOUBLE CROSS", "7 x 7 board", 0.5f)
        .object->AddComponent<ButtonPlayDoubleCross>();
}

void AddIconRow(GameObject& root, CanvasMainMenu& menu) {
    // Multiples of -1.5, -0.5, 0.5 and 1.5 centre four buttons on the view, at x -4.5, -1.5, 1.5
    // and 4.5. Another button would need new multiples to keep the row centred.
    constexpr float kStep = 3.0f;
    MakeRoundButton(root, "ButtonLeader", {-1.5f * kStep, kIconRowY}, 2.05f, "Yellow", "Leaderboard", "RANKS")
        .AddComponent<ButtonLeader>();
    MakeRoundButton(root, "ButtonShowTutorial", {-0.5f * kStep, kIconRowY}, 2.05f, "Green", "Help", "HOW TO")
        .AddComponent<ButtonShowTutorial>();
    MakeRoundButton(root, "ButtonRate", {0.5f * kStep, kIconRowY}, 2.05f, "Orange", "Star", "RATE")
        .AddComponent<ButtonRate>();
    MakeRoundButton(root, "ButtonEmail", {1.5f * kStep, kIconRowY}, 2.05f, "Blue", "Mail", "CONTACT")
        .AddComponent<ButtonEmail>();
    // Shown once a rewarded video has loaded.
    GameObject& watch =
        MakeRoundButton(root, "ButtonWatchAds", {0.0f, -11.5f}, 2.3f, "Pink", "Video", "FREE HATS");
    watch.AddComponent<ButtonWatchAds>();
    // The menu's handle is what brings the button back, so it must be set even though the button
    // starts hidden.
    watch.SetActive(false);
    menu.buttonWatchAd = watch.GetRef();
}

// The notice a press on the locked daily challenge shows for a moment.
GameObject& AddDailyLockedNotice(GameObject& root) {
    // The panel spans y 3.9 to 6.9, the area of the title and subtitle, so the notice leaves the
    // play buttons uncovered.
    GameObject& notice = Child(root, "MessageDailyModeLocked", {0.0f, 5.4f});
    AddImage(notice, "Sprites/Panel/Dark", {12.6f, 3.0f}).type = ui::Image::Type::Sliced;
    GameObject& lock = Child(notice, "Icon", {-5.0f, 0.0f});
    AddImage(lock, "Sprites/Icon/Lock", {1.4f, 1.4f});
    AddText(notice, "Title", "Daily challenge locked", 0.6f, {0.75f, 0.5f}, {10.0f, 0.8f},
            engine::Color::White());
    // The 1100 is fixed text and does not follow DailyModeButton::IsUnlocked; a change to the
    // unlocking rule has to be repeated here.
    AddText(notice, "Line", "Score 1100 in one game to unlock it", 0.42f, {0.75f, -0.45f}, {10.0f, 0.6f},
            kSoftWhite);
    notice.SetActive(false);
    return notice;
}

}  // namespace

// The order matters: the canvas is filled while inactive, the slots are made before their builders
// run, and the new-game button is built before the share row that refers to it.
CanvasMainMenu& BuildMainMenuScene() {
    (void)GameData::GetSharedGamedata();
    GameObject& cameraObject = *GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject.AddComponent<engine::Camera>();

    GameObject& background = *GameObject::Create("Background");
    auto& backgroundSprite =
        background.AddComponent<engine::SpriteRenderer>(CurrentThemeLook().backgroundSprite);
    backgroundSprite.size = layout::kViewSize;
    backgroundSprite.sortingLayerName = "Background";
    // The sprite chosen above is the theme's at build time; this call is what ties the background
    // to later theme changes.
    FollowThemeBackground(background);

    // Built inactive so that the screen's creation step sees every field filled in.
    GameObject& root = layout::CanvasRoot("CanvasMainMenu", "UI", 0);
    GameObject& panel = Child(root, "PanelMain", {0.0f, 0.0f});
    // The component sits on the canvas root while nearly all content hangs under the panel, so the
    // touch cover can be the panel's sibling.
    auto& menu = root.AddComponent<CanvasMainMenu>();
    menu.cameraCanvas = true;
    menu.panelMain = panel.GetRef();
    AddTopBar(panel, menu);
    AddTitle(panel);
    AddPlayButtons(panel, menu);
    AddIconRow(panel, menu);

    // Slots: each filled by one call to its owner's builder (see MainMenuSlots.h).
    const MenuSlots slots = MakeMenuSlots(panel);
    FillSlotDailyMode(*slots.dailyMode);
    FillSlotGift(*slots.gift);
    FillSlotGiftVideo(*slots.giftVideo);
    // The menu holds the slot rather than the button inside it, so it does not depend on what the
    // slot's builder makes.
    menu.buttonDailyMode = slots.dailyMode->GetRef();
    GameObject& newGame = BuildButtonShowNewGame(*slots.newGame);
    auto& shareRow = BuildShareButtons(*slots.share, {0.0f, 0.0f}, false).AddComponent<ShareRowPlacement>();
    shareRow.neighbour = newGame.GetRef();
    // Positions are local to the slot, which sits at x -2.2, so local 2.2 is the middle of the
    // view. The placement gets the new-game button as its neighbour because both share this row.
    shareRow.centredX = -kSlotShare.at.x;
    FillSlotDayNight(*slots.dayNight);

    menu.messageDailyModeLocked = AddDailyLockedNotice(panel).GetRef();
    // Takes every touch while a game is starting.
    GameObject& cover = Child(root, "PanelDisable", {0.0f, 0.0f});
    // Fully transparent, so the menu looks unchanged while the cover is active.
    AddImage(cover, "", layout::kViewSize, true).color = engine::Color::Black().WithAlpha(0.0f);
    cover.SetActive(false);
    menu.panelDisable = cover.GetRef();
    // Has to come after the last field of the menu is set, since activation starts the creation
    // step; a field assigned later would be missed there.
    root.SetActive(true);

    FadeScene::Create();
    return menu;
}

engine::Ref<GameObject> BuildCanvasMainMenuPopUp() {
    // Five entries 1.5 high, 1.75 apart, fit in this height: the first reaches 4.1 and the last
    // -4.4, within the panel's 4.8 either way. A sixth entry needs a higher panel.
    constexpr Vec2 size{7.4f, 9.6f};
    layout::PopupFrame f =
        layout::MakePopupFrame(std::string(CanvasMainMenu::kMoreSettingsTemplate), 0, {2.9f, 0.0f});
    // A tap outside the panel closes it; the menu stays in view.
    f.background->GetComponent<ui::Image>()->color = engine::Color::Black().WithAlpha(0.0f);
    AddImage(*f.panel, "Sprites/Panel/Light", size, true).type = ui::Image::Type::Sliced;
    const auto entry = [&](std::string name, const std::string& colour, std::string label,
                           float y) -> GameObject& {
        return layout::AddSlicedButton(*f.panel, std::move(name), {0.0f, y},
                                       layout::CentredLabelLook(colour, {6.2f, 1.5f}, 0.52f),
                                       std::move(label))
            .button.gameObject();
    };
    // This button and the closing one get no behaviour of their own; the pop-up component receives
    // handles to them below. The three between carry the same components as the menu's round
    // buttons.
    GameObject& settings = entry("ButtonOpenSettings", "Purple", "SETTINGS", 3.35f);
    entry("ButtonShowTutorial", "Green", "HOW TO PLAY", 1.6f).AddComponent<ButtonShowTutorial>();
    entry("ButtonRate", "Orange", "RATE US", -0.15f).AddComponent<ButtonRate>();
    entry("ButtonEmail", "Blue", "CONTACT US", -1.9f).AddComponent<ButtonEmail>();
    GameObject& close = entry("ButtonClose", "Grey", "CLOSE", -3.65f);
    auto& popup = f.root->AddComponent<CanvasMainMenuPopUp>();
    popup.cameraCanvas = true;
    popup.panelMain = f.panel->GetRef();
    popup.panelButtonsObj = f.panel->GetRef();
    // Half the panel plus a margin of 1.15, which makes 5.95; it follows the panel's size when
    // that changes.
    popup.panelHalfHeight = size.y / 2.0f + 1.15f;
    popup.buttonOpenSettings = settings.GetComponent<ui::Button>()->GetRef<ui::Button>();
    popup.buttonClose = close.GetComponent<ui::Button>()->GetRef<ui::Button>();
    // The see-through background closes the pop-up too.
    f.background->AddComponent<ui::Button>().onClick.AddListener([ref = popup.GetRef<CanvasMainMenuPopUp>()] {
        // The listener keeps a handle, not a pointer, and looks the pop-up up at the press, so a
        // pop-up already gone is simply skipped.
        if (CanvasMainMenuPopUp* me = ref.get()) me->Close();
    });
    // As with the menu, the pop-up wakes only once its fields and its background listener are in
    // place.
    f.root->SetActive(true);
    return f.root->GetRef();
}

void RegisterMainMenuScene() {
    // Only the builder is recorded here; nothing is built until the scene is asked for, so this
    // must run before the first load of the menu.
    engine::SceneManager::Register(std::string(VersionConfig::SCENE_MAIN_MENU_NAME),
                                   [] { (void)BuildMainMenuScene(); });
    // The same constant names the pop-up's frame and its registration, so a request for the
    // template finds this builder.
    PrefabsManager::Register(std::string(CanvasMainMenu::kMoreSettingsTemplate),
                             [](GameObject*) { return BuildCanvasMainMenuPopUp(); });
    RegisterSelectModeTemplate();
    RegisterLeaderboardTemplate();
}

}  // namespace blockhat
