// Lays out the reward pop-ups on the 9:16 screen and registers them as templates: the two hat-award
// layouts, the older message layout and the daily reward with its seven day panels.
#include "rewards/RewardLayouts.h"

#include <fmt/format.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/DailyModeLayouts.h"
#include "rewards/DailyRewardTracker.h"
#include "rewards/TextMagicHat.h"
#include "screens/LayoutKit.h"
#include "screens/PrefabsManager.h"
#include "services/app/HatAwardInputs.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Builds the pop-ups' object trees in code and hands them out through PrefabsManager.
// RegisterRewardLayouts stores builder functions, so the objects are made when a stored function
// runs, not at registration. Each builder makes a canvas root, adds pictures and texts beneath it,
// attaches the pop-up component, fills its references, wires the buttons and activates the root
// last. The award builder reads HatAwardInputs::claimType as it builds, so the request has to set
// it beforehand. Positions are offsets from the parent's centre.
constexpr Vec2 kButtonSize{7.4f, 1.7f};
constexpr engine::Color kGold{1.0f, 0.78f, 0.32f, 1.0f};
// Award pop-ups draw above the daily reward pop-up that may have asked for them.
constexpr int kAwardOrder = 20;
constexpr int kDailyOrder = 10;

using layout::AddImage;
using layout::AddText;
using layout::Child;
using layout::kBackdropSize;
using layout::kInk;

ui::Image& AddTinted(GameObject& o, std::string sprite, Vec2 size, engine::Color tint) {
    // Stretched rather than sliced: the sliced drawing leaves faint seams at these sizes.
    ui::Image& image = AddImage(o, std::move(sprite), size);
    // Replaces the whole colour, alpha included, so a tint with alpha 0.95 also makes the picture
    // slightly see-through.
    image.color = tint;
    return image;
}

// A wide button with a label, and an optional icon at its left.
ui::Button& AddButton(GameObject& parent, std::string name, const std::string& colour, std::string label,
                      Vec2 at, const std::string& icon = "") {
    // With an icon the label moves 0.55 to the right to make room for it; without one it stays
    // centred.
    const float textX = icon.empty() ? 0.0f : 0.55f;
    const layout::ButtonLook look{.plate = fmt::format("Sprites/Button/{}", colour),
                                  .size = kButtonSize,
                                  .fontSize = 0.7f,
                                  .labelAt = {textX, 0.0f},
                                  .labelSize = {kButtonSize.x - 1.6f, kButtonSize.y}};
    const layout::LabelledButton made =
        layout::AddSlicedButton(parent, std::move(name), at, look, std::move(label));
    if (!icon.empty()) {
        // The button's left edge is at -3.7, so the icon's centre lands at -2.55 and its 1.15
        // width spans about -3.1 to -2.0.
        GameObject& iconObject =
            Child(made.button.gameObject(), "Icon", {-kButtonSize.x * 0.5f + 1.15f, 0.0f});
        AddImage(iconObject, icon, {1.15f, 1.15f});
    }
    return made.button;
}

// Stars thrown out by PlayStarBurst (hidden until then).
GameObject& AddStarBurst(GameObject& parent, std::string name, Vec2 at, int count, float size) {
    // The star count is fixed here: PlayStarBurst spreads whatever children it finds over the full
    // circle, so 16 stars fly out 22.5 degrees apart. All of them start at the centre, and the
    // burst sets their position, scale and alpha again on each play.
    GameObject& burst = Child(parent, std::move(name), at);
    for (int i = 0; i < count; ++i) {
        GameObject& star = Child(burst, fmt::format("Star {}", i), {0.0f, 0.0f});
        // Every third star is white and the others gold: of 16, numbers 0, 3, 6, 9, 12 and 15 are
        // white.
        AddImage(star, "Sprites/Effect/Star", {size, size}).color =
            i % 3 == 0 ? engine::Color::White() : kGold;
    }
    burst.SetActive(false);
    return burst;
}

// Both pop-ups pass the same "Popup" value, so the order number alone decides which lies on top.
GameObject& MakeCanvasRoot(const std::string& name, int order) {
    return layout::CanvasRoot(name, "Popup", order);
}

// The layout is looked at first, so the claim type matters only for the Normal layout. FreeGift
// leaves the switch and shares the final return with any value the switch does not list.
std::string AwardTitle(AwardLayout layout, ClaimType type) {
    if (layout == AwardLayout::Daily) return "DAILY REWARD";
    if (layout == AwardLayout::Older) return "MAGIC HATS!";
    switch (type) {
        case ClaimType::Reach1000:
            return "CHECKPOINT GIFT!";
        case ClaimType::DailyMode:
            return "DAILY CHALLENGE PRIZE";
        case ClaimType::Share:
            return "THANKS FOR SHARING!";
        case ClaimType::VideoGift:
            return "VIDEO GIFT";
        case ClaimType::DailyGift:
            return "DAILY REWARD";
        case ClaimType::FreeGift:
            break;
    }
    return "FREE GIFT";
}

}  // namespace

// One function serves all three layouts. Older gets a message line and a single OK button; Normal
// and Daily get a double claim button and no message. The parts a layout lacks stay null in local
// pointers, and their fields in the pop-up are left unset, so code using those fields has to allow
// for that.
CanvasAddMagicHat& BuildCanvasAddMagicHat(AwardLayout layout) {
    GameObject& root = MakeCanvasRoot(
        layout == AwardLayout::Daily ? "CanvasAddMagicHatDaily" : "CanvasAddMagicHat", kAwardOrder);
    // The dark backdrop also takes every touch meant for what lies below.
    GameObject& backdrop = Child(root, "BackgroundBlack", {0.0f, 0.0f});
    // Starts fully transparent; the pop-up receives this object as spBackgroundBlack.
    AddImage(backdrop, "", kBackdropSize, true).color = engine::Color::Black().WithAlpha(0.0f);

    GameObject& panel = Child(root, "PanelMain", {0.0f, 0.0f});
    // The title on a ribbon.
    // The ribbon sits where the daily reward pop-up has its own, covering it.
    GameObject& ribbon = Child(panel, "Ribbon", {0.0f, 8.9f});
    // At 13.0 by 3.25 this is larger than the daily pop-up's 12.4 by 3.1 ribbon. That one sits at
    // 8.6 inside a panel raised by 0.3, which gives the same height of 8.9, so moving either
    // ribbon or panel breaks the cover.
    AddImage(ribbon, layout == AwardLayout::Daily ? "Sprites/Banner/Pink" : "Sprites/Banner/Gold",
             {13.0f, 3.25f});
    AddText(ribbon, "Title", AwardTitle(layout, HatAwardInputs::claimType), 0.85f, {0.0f, 0.15f},
            {11.5f, 1.2f}, engine::Color::White());
    // Stays null except in the Older layout, which is what the check further down relies on.
    ui::Text* message = nullptr;
    if (layout == AwardLayout::Older)
        message =
            &AddText(panel, "TextMessage", "", 0.75f, {0.0f, 5.2f}, {14.0f, 1.1f}, engine::Color::White());

    // The glow behind the box and the box itself: a body with a lid that lifts off.
    GameObject& halo = Child(panel, "ChestHalo", {0.0f, 1.6f});
    AddImage(halo, "Sprites/Effect/Halo", {12.0f, 12.0f}).color = kGold.WithAlpha(0.75f);
    layout::AllowOverlap(halo, "a soft see-through glow around the gift; the texts read through it");
    GameObject& light = Child(panel, "ChestLight", {0.0f, 1.2f});
    AddImage(light, "Sprites/Effect/Light", {8.0f, 8.0f}).color = engine::Color::White().WithAlpha(0.85f);
    layout::AllowOverlap(light, "the turning rays behind the gift, see-through");
    // Body and lid are separate children with the same size and position, so together they look
    // like one closed box, and the lid can move without the body.
    GameObject& box = Child(panel, "GiftBox", {0.0f, -1.2f});
    AddImage(Child(box, "BoxBody", {0.0f, 0.0f}), "Sprites/Gift/BoxBody", {6.4f, 6.4f});
    GameObject& lid = Child(box, "BoxLid", {0.0f, 0.0f});
    AddImage(lid, "Sprites/Gift/BoxLid", {6.4f, 6.4f});
    layout::AllowOverlap(lid, "the lid flies off the box and out of the panel, past the message");

    // The awarded hat with its count.
    GameObject& hatGift = Child(panel, "HatGift", {0.0f, 2.6f});
    AddImage(Child(hatGift, "Hat", {0.0f, 0.0f}), "Sprites/MagicHat/Hat", {4.0f, 4.0f});
    // The text is a starting value; the pop-up gets this object as textNumHat to write the real
    // count.
    ui::Text& number = AddText(hatGift, "Text", "x1", 1.2f, {2.45f, -1.45f}, {3.0f, 1.4f}, kGold);
    layout::AllowOverlap(number.gameObject(), "the count is a badge on the hat picture");

    GameObject& stars = AddStarBurst(panel, "Particle", {0.0f, 1.8f}, 16, 0.8f);

    // The claim buttons.
    ui::Button* x2 = nullptr;
    // The two buttons stand 2.1 apart and are 1.7 high, which leaves a gap of 0.4 between them. In
    // the Older layout the upper place stays empty.
    if (layout != AwardLayout::Older)
        x2 = &AddButton(panel, "ButtonClaimX2", "Orange", "CLAIM X2", {0.0f, -6.0f}, "Sprites/Icon/Video");
    ui::Button& ok =
        AddButton(panel, "ButtonOK", "Green", layout == AwardLayout::Older ? "OK" : "CLAIM", {0.0f, -8.1f});

    // The player's own count, at the top of the screen.
    GameObject& countPanel = Child(root, "PanelMagicHat", {0.0f, 11.9f});
    AddTinted(countPanel, "Sprites/Panel/Dark", {5.2f, 1.8f}, engine::Color::White().WithAlpha(0.95f));
    AddImage(Child(countPanel, "Hat", {-1.4f, 0.05f}), "Sprites/MagicHat/Hat", {1.5f, 1.5f});
    ui::Text& count =
        AddText(countPanel, "TextMagicHat", "0", 0.9f, {0.7f, 0.0f}, {2.8f, 1.2f}, engine::Color::White());
    // Added to the text's own object on purpose: no text is assigned here, so TextMagicHat::Awake
    // looks for the ui::Text beside it. Its first update then replaces the "0" with the stored hat
    // count.
    auto& counter = count.gameObject().AddComponent<TextMagicHat>();

    // The small gift that flies in from where the award came from.
    GameObject& giftAnim = Child(root, "GiftAnim", {0.0f, 0.0f});
    AddImage(giftAnim, "Sprites/Gift/Box", {3.4f, 3.4f});

    auto& popup = root.AddComponent<CanvasAddMagicHat>();
    popup.cameraCanvas = true;
    popup.customFade = true;  // it animates its own parts instead of sliding or fading the scene
    // None on both sides goes with customFade: no edge of the screen is named for the panel to
    // come from or leave to.
    popup.showAnchor = popup.hideAnchor = CanvasGame::PopUpAnchor::None;
    popup.panelMain = panel.GetRef();
    popup.spBackgroundBlack = backdrop.GetRef();
    popup.panelMagicHat = countPanel.GetRef();
    popup.targetTextMagicHat = counter.GetRef<TextMagicHat>();
    if (message != nullptr) popup.textMessage = message->GetRef<ui::Text>();
    popup.hatGift = hatGift.GetRef();
    popup.textNumHat = number.GetRef<ui::Text>();
    if (x2 != nullptr) popup.buttonClaimX2 = x2->GetRef<ui::Button>();
    popup.buttonOK = ok.GetRef<ui::Button>();
    if (layout != AwardLayout::Older) {
        // AddButton returns only the button, so the label is found by searching its children. The
        // result is used without a null check, which relies on AddSlicedButton having put a
        // ui::Text under each button. The same condition that created x2 guards its use here.
        popup.textClaimOK = ok.gameObject().GetComponentInChildren<ui::Text>(true)->GetRef<ui::Text>();
        popup.textClaimX2 = x2->gameObject().GetComponentInChildren<ui::Text>(true)->GetRef<ui::Text>();
    }
    popup.giftBox = box.GetRef();
    popup.giftBoxLid = lid.GetRef();
    popup.imageChestHalo = halo.GetRef();
    popup.imageChestLight = light.GetRef();
    popup.particle = stars.GetRef();
    popup.giftAnim = giftAnim.GetRef();
    popup.titleRibbon = ribbon.GetRef();
    // The listeners hold a Ref instead of a plain pointer, so a click that arrives after the
    // pop-up is destroyed finds nothing and does nothing.
    const engine::Ref<CanvasAddMagicHat> self = popup.GetRef<CanvasAddMagicHat>();
    ok.onClick.AddListener([self] {
        if (CanvasAddMagicHat* p = self.get()) p->ButtonOK();
    });
    if (x2 != nullptr) {
        x2->onClick.AddListener([self] {
            if (CanvasAddMagicHat* p = self.get()) p->ButtonClaimX2();
        });
    }
    // Comes after all fields and listeners are set, so code that runs on activation finds the
    // pop-up complete.
    root.SetActive(true);
    return popup;
}

namespace {

// A day's tile: the looks of a day to come, today, today's gift being opened, and a claimed day.
DailyBonusNormal& AddDayPanel(GameObject& parent, int day, Vec2 at, Vec2 size) {
    GameObject& o = Child(parent, fmt::format("Day {}", day + 1), at);
    // Only the day 7 tile passes: 12.6 is more than 3.6 * 1.5 = 5.4, while 4.0 is less than 4.5 *
    // 1.5 = 6.75. A wide tile has its gift on the left and its texts on the right; the others
    // stack them from top to bottom.
    const bool wide = size.x > size.y * 1.5f;
    const std::string tile = wide ? "Sprites/Panel/LightTileWide" : "Sprites/Panel/LightTile";
    // Taken from the shorter side so the gift fits either shape: 4.0 * 0.5 = 2.0 for a small tile
    // and 3.6 * 0.7 = 2.52 for the wide one. The halo, box and check sizes are multiples of it.
    const float giftSize = std::min(size.x, size.y) * (wide ? 0.7f : 0.5f);
    const Vec2 giftAt{wide ? -2.6f : 0.0f, wide ? 0.0f : 0.1f};

    GameObject& next = Child(o, "PanelNextDay", {0.0f, 0.0f});
    AddTinted(next, tile, size, {0.78f, 0.87f, 1.0f, 1.0f});
    AddImage(Child(next, "Gift", giftAt), "Sprites/Gift/Icon", {giftSize, giftSize});

    GameObject& today = Child(o, "PanelToday", {0.0f, 0.0f});
    AddTinted(today, tile, size, {1.0f, 0.8f, 0.4f, 1.0f});
    AddImage(Child(today, "Halo", giftAt), "Sprites/Effect/Halo", {giftSize * 1.9f, giftSize * 1.9f}).color =
        engine::Color::White().WithAlpha(0.8f);
    AddText(today, "Label", "TODAY", 0.5f, {wide ? 2.6f : 0.0f, size.y * 0.5f - 0.65f}, {size.x, 0.6f}, kInk);

    GameObject& wait = Child(o, "PanelTodayWait", {0.0f, 0.0f});
    AddTinted(wait, tile, size, {1.0f, 0.8f, 0.4f, 1.0f});
    AddImage(Child(wait, "ImageHalo", giftAt), "Sprites/Effect/Halo", {giftSize * 1.9f, giftSize * 1.9f})
        .color = engine::Color::White().WithAlpha(0.8f);
    AddImage(Child(wait, "ImageGift", giftAt), "Sprites/Gift/Box", {giftSize * 1.15f, giftSize * 1.15f});
    wait.SetActive(false);

    GameObject& claimed = Child(o, "PanelClaimed", {0.0f, 0.0f});
    AddTinted(claimed, tile, size, {0.62f, 0.9f, 0.72f, 1.0f});
    AddImage(Child(claimed, "Check", giftAt), "Sprites/Icon/Check", {giftSize * 0.9f, giftSize * 0.9f});

    // Today's big gift box, part of the today look.
    GameObject& box = Child(today, "GiftBox", giftAt);
    AddImage(box, "Sprites/Gift/Box", {giftSize * 1.15f, giftSize * 1.15f});

    ui::Text& dayText = AddText(o, "TextDay", fmt::format("Day {}", day + 1), 0.5f,
                                {wide ? 2.6f : 0.0f, size.y * 0.5f - 0.65f}, {size.x, 0.6f}, kInk);
    // The hats of the day at the bottom: a small hat and its number.
    const Vec2 hatsAt{wide ? 2.2f : -0.45f, wide ? -0.45f : -size.y * 0.5f + 0.75f};
    AddImage(Child(o, "Hat", hatsAt), "Sprites/MagicHat/Hat", {0.8f, 0.8f});
    ui::Text& hats = AddText(o, "TextNumHat", "x1", 0.55f, {hatsAt.x + 0.95f, hatsAt.y}, {1.4f, 0.7f}, kInk);

    auto& panel = o.AddComponent<DailyBonusNormal>();
    panel.panelNextDay = next.GetRef();
    panel.panelToday = today.GetRef();
    panel.panelTodayWait = wait.GetRef();
    panel.panelClaimed = claimed.GetRef();
    panel.giftBox = box.GetRef();
    panel.textDay = dayText.GetRef<ui::Text>();
    panel.textNumHat = hats.GetRef<ui::Text>();
    return panel;
}

}  // namespace

// Builds the frame and seven tiles without reading the player's progress: every tile gets the same
// "x1" and the same set of looks. The pop-up component and the tiles are left to fill in the real
// state.
CanvasDailyReward& BuildCanvasDailyReward() {
    constexpr Vec2 kPanelSize{14.4f, 17.6f};
    GameObject& root = MakeCanvasRoot("CanvasDailyReward", kDailyOrder);
    GameObject& background = Child(root, "PanelBgr", {0.0f, 0.0f});
    AddImage(background, "", kBackdropSize, true).color = engine::Color::Black().WithAlpha(0.0f);
    GameObject& panel = Child(root, "PanelMain", {0.0f, 0.3f});
    AddImage(panel, "Sprites/Panel/LightTall", kPanelSize, true);

    // Placed from the panel's height, so the ribbon stays on the top edge if the height changes;
    // the award pop-up's ribbon has a fixed position and would not follow.
    GameObject& ribbon = Child(panel, "Ribbon", {0.0f, kPanelSize.y * 0.5f - 0.2f});
    AddImage(ribbon, "Sprites/Banner/Pink", {12.4f, 3.1f});
    AddText(ribbon, "Title", "DAILY REWARD", 0.85f, {0.0f, 0.15f}, {11.0f, 1.2f}, engine::Color::White());
    AddText(panel, "Subtitle", "Come back every day for more Magic Hats!", 0.48f, {0.0f, 6.3f}, {13.4f, 0.7f},
            kInk);

    // Days 1 to 6 in two rows of three, day 7 across the bottom.
    GameObject& days = Child(panel, "Days", {0.0f, 0.0f});
    // The position in this list is the day number from 0, so tiles must be added in day order,
    // with day 7 last at index 6.
    std::vector<engine::Ref<DailyBonusNormal>> panels;
    constexpr Vec2 kTile{4.0f, 4.5f};
    for (int day = 0; day < 6; ++day) {
        // Columns fall at -4.3, 0 and 4.3, and tiles 4.0 wide leave gaps of 0.3. The rows are 4.8
        // apart with tiles 4.5 high, which gives the same gap.
        const float x = (static_cast<float>(day % 3) - 1.0f) * 4.3f;
        const float y = day < 3 ? 3.3f : -1.5f;
        panels.push_back(AddDayPanel(days, day, {x, y}, kTile).GetRef<DailyBonusNormal>());
    }
    // Its width of 12.6 equals the three columns above, 2 * 4.3 + 4.0, so the edges line up.
    panels.push_back(AddDayPanel(days, 6, {0.0f, -5.9f}, {12.6f, 3.6f}).GetRef<DailyBonusNormal>());

    GameObject& closeObject =
        Child(panel, "ButtonClose", {kPanelSize.x * 0.5f - 1.5f, kPanelSize.y * 0.5f - 1.5f});
    AddImage(closeObject, "Sprites/Button/RoundPink", {1.5f, 1.5f}, true);
    AddImage(Child(closeObject, "Icon", {0.0f, 0.0f}), "Sprites/Icon/Close", {0.85f, 0.85f});
    auto& close = closeObject.AddComponent<ui::Button>();

    auto& popup = root.AddComponent<CanvasDailyReward>();
    popup.cameraCanvas = true;
    popup.showAnchor = popup.hideAnchor = CanvasGame::PopUpAnchor::Top;
    popup.panelBgr = background.GetRef();
    popup.panelMain = panel.GetRef();
    // The local list is moved from here and must not be used afterwards.
    popup.listOfDailyBonusPanel = std::move(panels);
    popup.buttonClose = close.GetRef<ui::Button>();
    const engine::Ref<CanvasDailyReward> self = popup.GetRef<CanvasDailyReward>();
    close.onClick.AddListener([self] {
        if (CanvasDailyReward* p = self.get()) p->ButtonClose();
    });
    root.SetActive(true);
    return popup;
}

void RegisterRewardLayouts() {
    // Makes one builder per layout. The inner function copies the layout because it runs long
    // after this call has returned. The parent argument is ignored, as the builder makes its own
    // canvas root.
    const auto award = [](AwardLayout layout) {
        return
            [layout](GameObject* /*parent*/) { return BuildCanvasAddMagicHat(layout).gameObject().GetRef(); };
    };
    PrefabsManager::Register(HatAwardInputs::kNormalLayout, award(AwardLayout::Normal));
    PrefabsManager::Register(HatAwardInputs::kDailyLayout, award(AwardLayout::Daily));
    PrefabsManager::Register(HatAwardInputs::kOlderLayout, award(AwardLayout::Older));
    PrefabsManager::Register(std::string(DailyRewardTracker::kPopupTemplate), [](GameObject* /*parent*/) {
        return BuildCanvasDailyReward().gameObject().GetRef();
    });
    // The daily mode's layouts are registered from here too, so one call covers both groups.
    RegisterDailyModeLayouts();
}

}  // namespace blockhat
