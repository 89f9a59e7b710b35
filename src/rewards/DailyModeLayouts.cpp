// Lays out the daily mode's screens, the ranking pop-ups and the menu's daily and gift buttons.
#include "rewards/DailyModeLayouts.h"

#include <fmt/format.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "rewards/ButtonGift.h"
#include "rewards/ButtonGiftVideo.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "rewards/CanvasWatchAdsMoreDaily.h"
#include "rewards/DailyModeButton.h"
#include "rewards/DailyModeGiftAnim.h"
#include "rewards/DailyModeScreens.h"
#include "rewards/RankingLadder.h"
#include "rewards/RankingScreens.h"
#include "rewards/TextMagicHat.h"
#include "screens/LayoutKit.h"
#include "screens/MainMenuSlots.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
using layout::AddImage;
using layout::AddText;
using layout::Child;
using layout::kInk;

constexpr Vec2 kPanelSize{13.6f, 13.0f};
constexpr Vec2 kButtonSize{7.4f, 1.7f};
constexpr engine::Color kGold{1.0f, 0.78f, 0.32f, 1.0f};
// Above the game's own pop-ups; the award pop-up (20) still draws above them.
constexpr int kDailyOrder = 12;

ui::Button& AddButton(GameObject& parent, std::string name, const std::string& colour, std::string label,
                      Vec2 at, const std::string& icon = "") {
    const float textX = icon.empty() ? 0.0f : 0.55f;
    const layout::ButtonLook look{.plate = fmt::format("Sprites/Button/{}", colour),
                                  .size = kButtonSize,
                                  .fontSize = 0.66f,
                                  .labelAt = {textX, 0.0f},
                                  .labelSize = {kButtonSize.x - 1.6f, kButtonSize.y}};
    const layout::LabelledButton made =
        layout::AddSlicedButton(parent, std::move(name), at, look, std::move(label));
    if (!icon.empty())
        AddImage(Child(made.button.gameObject(), "Icon", {-kButtonSize.x * 0.5f + 1.15f, 0.0f}), icon,
                 {1.1f, 1.1f});
    return made.button;
}

// On the 13.6 by 13 panel the centre lands at (5.7, 5.4). The round picture is 1.5 wide, so it
// ends at 6.45, which leaves 0.35 to the panel's edge at 6.8.
ui::Button& AddCloseButton(GameObject& panel, Vec2 panelSize) {
    // Inside the panel's corner, clear of its rim.
    GameObject& o = Child(panel, "ButtonClose", {panelSize.x * 0.5f - 1.1f, panelSize.y * 0.5f - 1.1f});
    AddImage(o, "Sprites/Button/RoundPink", {1.5f, 1.5f}, true);
    AddImage(Child(o, "Icon", {0.0f, 0.0f}), "Sprites/Icon/Close", {0.85f, 0.85f});
    return o.AddComponent<ui::Button>();
}

// A light panel with a ribbon title: the frame's main panel, filled in by each screen.
struct Screen {
    layout::PopupFrame frame;
    // Refers to the object that frame.panel points to, so a copied Screen still names the same
    // panel. Being a reference, it must be bound on creation and cannot be pointed elsewhere.
    GameObject& panel;
};

// Builds the frame, the panel picture and the ribbon, but no pop-up component: that is Finish's
// part, since its type differs by screen.
Screen MakeScreen(const std::string& name, const std::string& title, Vec2 size, const std::string& banner,
                  int order = kDailyOrder) {
    layout::PopupFrame f = layout::MakePopupFrame(name, order, {0.0f, 0.0f});
    AddImage(*f.panel, "Sprites/Panel/Light", size, true).type = ui::Image::Type::Sliced;
    // Centred on the panel's top edge, so half of the ribbon hangs into the panel. At a height of
    // 13 it covers 5.05 to 7.95, and the screen's own content has to stay below 5.05.
    GameObject& ribbon = Child(*f.panel, "Ribbon", {0.0f, size.y * 0.5f});
    AddImage(ribbon, fmt::format("Sprites/Banner/{}", banner), {11.6f, 2.9f});
    AddText(ribbon, "Title", title, 0.8f, {0.0f, 0.15f}, {10.4f, 1.1f}, engine::Color::White());
    // The second part refers to the panel object itself, not to the local f, so it stays valid
    // after the return.
    return {f, *f.panel};
}

template <class Popup>
Popup& Finish(Screen& s, CanvasGame::PopUpAnchor anchor = CanvasGame::PopUpAnchor::Top) {
    // The component goes on the frame's root, not on the panel, and gets both the background and
    // the panel to work with. A builder calls this once, then fills in the references that its own
    // type adds.
    auto& popup = s.frame.root->AddComponent<Popup>();
    popup.cameraCanvas = true;
    // Showing and hiding share one anchor, so the panel leaves by the side it came from. All
    // builders here use the default, the top.
    popup.showAnchor = popup.hideAnchor = anchor;
    popup.panelBgr = s.frame.background->GetRef();
    popup.panelMain = s.panel.GetRef();
    return popup;
}

// Each builder's last step. By now all the pop-up's references are set, so whatever it does on
// becoming active finds its widgets. The Ref returned is to the root object, which is what a
// template's builder hands back.
engine::Ref<GameObject> Activate(CanvasGame& popup) {
    popup.gameObject().SetActive(true);
    return popup.gameObject().GetRef();
}

// A gift box with its wobble, as a pressable picture.
ui::Button& AddGift(GameObject& parent, int index, Vec2 at) {
    // The name counts from 1 while the index counts from 0: index 0 is "Gift 1". Child places the
    // object before the animation is added, which matters because DailyModeGiftAnim takes the
    // position it finds in Start as its resting place.
    GameObject& o = Child(parent, fmt::format("Gift {}", index + 1), at);
    AddImage(Child(o, "Halo", {0.0f, 0.0f}), "Sprites/Effect/Halo", {3.8f, 3.8f}).color =
        kGold.WithAlpha(0.6f);
    AddImage(o, "Sprites/Gift/Box", {3.0f, 3.0f}, true);
    // The gifts start 0, 0.35 and 0.7 seconds in. One round of the animation takes 0.1 + 0.2 + 0.1
    // + 0.2 + 0.2 + 0.25 = 1.05 seconds, so three gifts are a third of a round apart and keep
    // moving in turn.
    o.AddComponent<DailyModeGiftAnim>().delay = 0.35f * static_cast<float>(index);
    return o.AddComponent<ui::Button>();
}

// ---------------------------------------------------------------------------------------------------
// The daily screens

engine::Ref<GameObject> BuildIntro(GameObject* /*parent*/) {
    // Like the other builders it makes its own root through MakeScreen and has no use for the
    // parent, which is there because the registered builders share one signature.
    Screen s = MakeScreen("CanvasDailyModeIntro", "DAILY CHALLENGE", kPanelSize, "Gold");
    AddText(s.panel, "Line1", "Clear all the ice", 0.7f, {0.0f, 3.9f}, {12.0f, 0.9f}, kInk);
    AddText(s.panel, "Line2", "before the clock runs out!", 0.7f, {0.0f, 3.0f}, {12.0f, 0.9f}, kInk);
    AddImage(Child(s.panel, "Ice", {-2.2f, 0.6f}), "Sprites/Cell/Ice", {2.2f, 2.2f});
    AddImage(Child(s.panel, "Gift", {2.2f, 0.6f}), "Sprites/Gift/Box", {2.6f, 2.6f});
    // The number of hats is put into the text while the screen is being built; a remote value that
    // changes afterwards does not alter a screen already open.
    AddText(s.panel, "Prize",
            fmt::format("Win up to {} Magic Hats, once a day.", FirebaseRemoteConfig::magicHatMaxRewardDaily),
            0.5f, {0.0f, -1.5f}, {12.0f, 0.7f}, kInk);
    ui::Button& ok = AddButton(s.panel, "ButtonOK", "Green", "PLAY", {0.0f, -4.0f});
    ui::Button& close = AddCloseButton(s.panel, kPanelSize);
    auto& popup = Finish<CanvasGameOverDailyModeIntro>(s);
    popup.buttonOK = ok.GetRef<ui::Button>();
    popup.buttonClose = close.GetRef<ui::Button>();
    return Activate(popup);
}

engine::Ref<GameObject> BuildMoreDaily(GameObject* /*parent*/) {
    // Order 12 + 2 = 14 puts this pop-up above the other daily screens and still below the award
    // pop-up at 20.
    Screen s = MakeScreen("CanvasWatchAdsMoreDaily", "ONE MORE GAME?", kPanelSize, "Pink", kDailyOrder + 2);
    AddText(s.panel, "Message", "Watch videos to play the daily challenge again.", 0.5f, {0.0f, 4.0f},
            {12.4f, 0.7f}, kInk);
    GameObject& gift = Child(s.panel, "ImageGift", {0.0f, 1.3f});
    // Both labels are right-aligned to the same edge: -1.65 + 2.4 and -1.75 + 2.5 both give 0.75.
    // To move or widen one label, change its centre and width together or the edges part.
    AddImage(gift, "Sprites/Gift/Box", {3.2f, 3.2f});
    // The two lines read as a small form: labels end at one edge, their values follow it.
    // What the number counts: the videos this extra play costs (watched so far "/" the cost, once begun).
    AddText(s.panel, "ProgressLabel", "Videos to watch:", 0.5f, {-1.65f, -1.1f}, {4.8f, 0.8f}, kInk)
        .alignment = engine::TextAnchor::MiddleRight;
    // The icon covers 0.85 to 1.75, between the label's end at 0.75 and the number's start at 3.25
    // - 1.3 = 1.95.
    AddImage(Child(s.panel, "VideoIcon", {1.3f, -1.1f}), "Sprites/Icon/Video", {0.9f, 0.9f}).color = kInk;
    ui::Text& progress = AddText(s.panel, "TextProgress", "1", 0.7f, {3.25f, -1.1f}, {2.6f, 1.0f}, kInk);
    progress.alignment = engine::TextAnchor::MiddleLeft;
    AddText(s.panel, "CountdownLabel", "Next free game in", 0.45f, {-1.75f, -2.3f}, {5.0f, 0.7f}, kInk)
        .alignment = engine::TextAnchor::MiddleRight;
    // The zeros are only the starting text. The pop-up gets a reference to this widget below so
    // that it can write the real time.
    ui::Text& countdown =
        AddText(s.panel, "TextCountdown", "00:00:00", 0.5f, {2.45f, -2.3f}, {3.0f, 0.7f}, kInk);
    countdown.alignment = engine::TextAnchor::MiddleLeft;
    ui::Button& watch =
        AddButton(s.panel, "ButtonWatch", "Orange", "WATCH", {0.0f, -4.2f}, "Sprites/Icon/Video");
    ui::Button& close = AddCloseButton(s.panel, kPanelSize);
    auto& popup = Finish<CanvasWatchAdsMoreDaily>(s);
    // The only builder here that sets pauseGame; the other pop-ups keep the default of their
    // class.
    popup.pauseGame = false;
    popup.imageGift = gift.GetRef();
    popup.textProgress = progress.GetRef<ui::Text>();
    popup.textCountdown = countdown.GetRef<ui::Text>();
    // The watch button is handed over under the name buttonTurnOffAds, so that is the member to
    // look for when following its press.
    popup.buttonTurnOffAds = watch.GetRef<ui::Button>();
    popup.buttonClose = close.GetRef<ui::Button>();
    return Activate(popup);
}

engine::Ref<GameObject> BuildDailyGameOver(GameObject* /*parent*/) {
    Screen s = MakeScreen("CanvasGameOverDailyMode", "DAILY CHALLENGE", kPanelSize, "Pink");
    // Kept as a reference and passed to the pop-up, unlike the line about the ice further down,
    // whose text stays as written here.
    ui::Text& message =
        AddText(s.panel, "TextMessage", "NO MORE MOVES!", 1.0f, {0.0f, 3.4f}, {12.0f, 1.3f}, kInk);
    AddImage(Child(s.panel, "Ice", {0.0f, 0.4f}), "Sprites/Cell/Ice", {2.8f, 2.8f});
    AddText(s.panel, "Line", "Some ice was left on the board.", 0.5f, {0.0f, -1.8f}, {12.0f, 0.7f}, kInk);
    ui::Button& ok = AddButton(s.panel, "ButtonOK", "Green", "HOME", {0.0f, -4.0f}, "Sprites/Icon/Home");
    ui::Button& close = AddCloseButton(s.panel, kPanelSize);
    auto& popup = Finish<CanvasGameOverDailyMode>(s);
    popup.textMessage = message.GetRef<ui::Text>();
    popup.buttonOK = ok.GetRef<ui::Button>();
    popup.buttonClose = close.GetRef<ui::Button>();
    return Activate(popup);
}

// Holds two states of one screen: the gifts to pick from, and a hidden prize with its claim
// buttons. The widgets of both are made here, and the hidden ones are switched off so the screen
// opens on the gifts. No close button is made.
engine::Ref<GameObject> BuildDailyWon(GameObject* /*parent*/) {
    Screen s = MakeScreen("CanvasGameOverWonDailyMode", "CHALLENGE COMPLETE!", kPanelSize, "Gold");
    AddText(s.panel, "TextMessage", "Pick a gift!", 0.8f, {0.0f, 4.0f}, {12.0f, 1.0f}, kInk);
    std::vector<engine::Ref<ui::Button>> gifts;
    // The centres are at -4.1, 0 and 4.1. The boxes are 3.0 wide, which leaves gaps of 1.1, and
    // the halos of 3.8 still clear each other by 0.3. A fourth gift would need new spacing as well
    // as a new loop limit.
    for (int i = 0; i < 3; ++i)
        gifts.push_back(
            AddGift(s.panel, i, {(static_cast<float>(i) - 1.0f) * 4.1f, 0.6f}).GetRef<ui::Button>());
    // The hats the player has now, said as such: a bare "x 5" under the gifts read as the prize.
    GameObject& owned = Child(s.panel, "Owned", {1.6f, -3.6f});
    AddText(owned, "LabelOwned", "You have", 0.5f, {-3.8f, 0.0f}, {3.6f, 0.8f}, kInk).alignment =
        engine::TextAnchor::MiddleRight;
    AddImage(Child(owned, "Hat", {-1.0f, 0.0f}), "Sprites/MagicHat/Hat", {1.5f, 1.5f});
    ui::Text& current = AddText(owned, "TextNumHatCurrent", " x 0", 0.7f, {0.9f, 0.0f}, {2.8f, 1.0f}, kInk);
    current.alignment = engine::TextAnchor::MiddleLeft;
    auto& counter = current.gameObject().AddComponent<TextMagicHat>();
    // The same prefix as in the starting text " x 0". Change the two together, or the line will
    // change its form when the counter first writes.
    counter.prefix = " x ";

    // The prize revealed on this screen when the award pop-up cannot open (ButtonClickReward): the hat
    // with its count, and the claim buttons; hidden until then.
    GameObject& hatGift = Child(s.panel, "HatGift", {0.0f, 0.6f});
    AddImage(Child(hatGift, "Hat", {0.0f, 0.0f}), "Sprites/MagicHat/Hat", {3.0f, 3.0f});
    ui::Text& number = AddText(hatGift, "Text", "x1", 0.9f, {1.5f, -1.0f}, {2.2f, 1.1f}, kGold);
    // The count's centre is 1.5 right and 1.0 down from the middle of a picture that reaches 1.5
    // each way, so it lies over the hat's lower right edge. The overlap is declared with its
    // reason so that it counts as intended.
    layout::AllowOverlap(number.gameObject(), "the count is a badge on the hat picture");
    hatGift.SetActive(false);
    // Takes s by reference, which is fine because the lambda is used only inside this function.
    // Each button is 5.9 wide, so centres at -3.2 and 3.2 leave a gap of 0.5, and the lower edge
    // at -5.3 - 0.75 = -6.05 stays within the panel.
    const auto claimButton = [&s](const char* name, const char* colour, const char* label,
                                  float x) -> ui::Button& {
        const layout::ButtonLook look = layout::CentredLabelLook(colour, {5.9f, 1.5f}, 0.55f);
        ui::Button& b = layout::AddSlicedButton(s.panel, name, {x, -5.3f}, look, label).button;
        b.gameObject().SetActive(false);
        return b;
    };
    ui::Button& claimX2 = claimButton("ButtonClaimX2", "Orange", "CLAIM X2", -3.2f);
    ui::Button& claimOk = claimButton("ButtonOK", "Green", "CLAIM", 3.2f);

    auto& popup = Finish<CanvasGameOverWonDailyMode>(s);
    // The list keeps the order of creation, so a position in giftButtons is the same number that
    // the matching listener passes to ButtonClickRewardNew.
    popup.giftButtons = gifts;
    popup.textNumHatCurrent = current.GetRef<ui::Text>();
    popup.targetTextMagicHat = counter.GetRef<TextMagicHat>();
    popup.hatGift = hatGift.GetRef();
    popup.textNumHat = number.GetRef<ui::Text>();
    popup.buttonOK = claimOk.GetRef<ui::Button>();
    popup.buttonClaimX2 = claimX2.GetRef<ui::Button>();
    // This builder connects the presses itself, where the others only hand their buttons to the
    // pop-up. The listeners go through a Ref, so a press that finds no pop-up does nothing.
    const engine::Ref<CanvasGameOverWonDailyMode> self = popup.GetRef<CanvasGameOverWonDailyMode>();
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        // Copied into the listener by value, so each gift keeps its own number after the loop has
        // moved on.
        const int index = static_cast<int>(i);
        gifts[i]->onClick.AddListener([self, index] {
            if (CanvasGameOverWonDailyMode* p = self.get()) p->ButtonClickRewardNew(index);
        });
    }
    claimOk.onClick.AddListener([self] {
        if (CanvasGameOverWonDailyMode* p = self.get()) p->ButtonOK();
    });
    claimX2.onClick.AddListener([self] {
        if (CanvasGameOverWonDailyMode* p = self.get()) p->ButtonClaimX2();
    });
    return Activate(popup);
}

// Asks the player back to the daily game and offers a switch against further reminders. The switch
// is only passed on to the pop-up here; nothing is stored while building.
engine::Ref<GameObject> BuildReminder(GameObject* /*parent*/) {
    Screen s = MakeScreen("CanvasDailyModeReminder", "DAILY CHALLENGE", kPanelSize, "Blue");
    AddText(s.panel, "Line", "Today's challenge is waiting!", 0.65f, {0.0f, 3.4f}, {12.0f, 0.9f}, kInk);
    AddImage(Child(s.panel, "Gift", {0.0f, 0.8f}), "Sprites/Gift/Box", {3.0f, 3.0f});
    // The same switch as the continue questions' "Don't ask me again": a grey circle that shows a check
    // mark only while on (a filled dark box read as already ticked).
    GameObject& toggleObject = Child(s.panel, "ToggleDontShow", {-3.4f, -1.7f});
    AddImage(toggleObject, "Sprites/Button/RoundGrey", {0.9f, 0.9f}, true);
    GameObject& check = Child(toggleObject, "Check", {0.0f, 0.0f});
    AddImage(check, "Sprites/Icon/Check", {0.6f, 0.6f});
    auto& toggle = toggleObject.AddComponent<ui::Toggle>();
    // The check mark is assigned before the state is set, so that setting the state already has
    // its picture to hide. The WithoutNotify form sets the start value without calling listeners
    // as if the player had tapped.
    toggle.graphic = check.GetRef();
    toggle.SetIsOnWithoutNotify(false);
    // Left-aligned from 0.8 - 3.5 = -2.7, just right of the circle, whose edge is at -3.4 + 0.45 =
    // -2.95.
    ui::Text& dont =
        AddText(s.panel, "TextDontShow", "Do not remind me again", 0.5f, {0.8f, -1.7f}, {7.0f, 0.7f}, kInk);
    dont.alignment = engine::TextAnchor::MiddleLeft;
    ui::Button& play = AddButton(s.panel, "ButtonPlay", "Green", "PLAY NOW", {0.0f, -4.0f});
    ui::Button& close = AddCloseButton(s.panel, kPanelSize);
    auto& popup = Finish<CanvasDailyModeReminder>(s);
    // Only the reminder picks its own easing; Back curves overshoot a little, which gives its
    // panel a springy move.
    popup.easeInType = engine::Ease::InBack;
    popup.easeOutType = engine::Ease::OutBack;
    popup.toggleDontShow = toggle.GetRef<ui::Toggle>();
    popup.buttonPlay = play.GetRef<ui::Button>();
    popup.buttonClose = close.GetRef<ui::Button>();
    return Activate(popup);
}

// ---------------------------------------------------------------------------------------------------
// The ranking pop-ups

ui::Text& AddRankingTexts(GameObject& panel, engine::Ref<ui::Text>& congrat, engine::Ref<ui::Text>& based) {
    // Writes two of the three texts straight into the caller's Refs and returns the third. The
    // Refs are members of the pop-up, so the ranking builders have to call Finish before this. All
    // three start empty for the pop-up to fill. The positions suit the 13 high panel: the top text
    // ends at 4.3 + 0.5 = 4.8, just under the ribbon.
    congrat = AddText(panel, "TxtCongrat", "", 0.8f, {0.0f, 4.3f}, {12.0f, 1.0f}, kInk).GetRef<ui::Text>();
    based =
        AddText(panel, "TxtBasedOnBest", "", 0.45f, {0.0f, -1.6f}, {12.0f, 0.6f}, kInk).GetRef<ui::Text>();
    return AddText(panel, "TxtDescription", "", 0.7f, {0.0f, -2.5f}, {12.0f, 0.9f}, kInk);
}

engine::Ref<GameObject> BuildShowRanking(GameObject* /*parent*/) {
    Screen s = MakeScreen("CanvasShowRanking", "NEW MEDAL!", kPanelSize, "Gold");
    // Finish comes before the widgets here because AddRankingTexts needs the pop-up's members to
    // write to.
    auto& popup = Finish<CanvasShowRanking>(s);
    popup.txtDescription = AddRankingTexts(s.panel, popup.txtCongrat, popup.txtBastOnBest).GetRef<ui::Text>();
    // Previous, current and next medal stand side by side at -3.8, 0 and 3.8. The sprites named
    // here are starting pictures; the pop-up receives the three images so that it can change them.
    popup.imgPreviousMedal =
        AddImage(Child(s.panel, "Previous", {-3.8f, 1.3f}), "Sprites/Medal/0", {2.0f, 2.0f})
            .GetRef<ui::Image>();
    popup.imgCurrentMedal = AddImage(Child(s.panel, "Current", {0.0f, 1.3f}), "Sprites/Medal/1", {2.0f, 2.0f})
                                .GetRef<ui::Image>();
    popup.imgNextMedal = AddImage(Child(s.panel, "Next", {3.8f, 1.3f}), "Sprites/Medal/2_off", {2.0f, 2.0f})
                             .GetRef<ui::Image>();
    popup.buttonOk = AddButton(s.panel, "ButtonOk", "Green", "OK", {0.0f, -4.5f}).GetRef<ui::Button>();
    return Activate(popup);
}

engine::Ref<GameObject> BuildYourRanking(GameObject* /*parent*/) {
    Screen s = MakeScreen("CanvasYourRanking", "YOUR RANKING", kPanelSize, "Blue");
    auto& popup = Finish<CanvasYourRanking>(s);
    popup.txtDescription = AddRankingTexts(s.panel, popup.txtCongrat, popup.txtBastOnBest).GetRef<ui::Text>();
    // The limit is inclusive, so the row has kRows + 1 medals, one for each number from 0 to
    // kRows, and a medal's number is its position in popup.medals.
    for (int i = 0; i <= RankingLadder::kRows; ++i) {
        // The 3 is the middle index of a row of seven, so the row is centred when kRows is 6:
        // centres from -5.4 to 5.4, and with pictures 1.5 wide an outer edge at 6.15, inside the
        // panel's 6.8. Another row count needs a new middle and perhaps a smaller step.
        const float x = (static_cast<float>(i) - 3.0f) * 1.8f;
        popup.medals.push_back(AddImage(Child(s.panel, fmt::format("Medal {}", i), {x, 1.3f}),
                                        MedalSprite(i, false), {1.5f, 1.5f})
                                   .GetRef<ui::Image>());
    }
    popup.buttonOk = AddButton(s.panel, "ButtonOk", "Green", "OK", {0.0f, -4.5f}).GetRef<ui::Button>();
    return Activate(popup);
}

engine::Ref<GameObject> BuildShowNoti(GameObject* /*parent*/) {
    // Lower than the other panels, so its ribbon sits at y = 4 and reaches down to 2.55.
    // AddRankingTexts is not used for that reason: its top text at 4.3 would land on the ribbon.
    constexpr Vec2 kNotiSize{13.6f, 8.0f};
    Screen s = MakeScreen("CanvasShowNoti", "NEW RANKING!", kNotiSize, "Green");
    auto& popup = Finish<CanvasShowNoti>(s);
    AddImage(Child(s.panel, "Crown", {0.0f, 1.3f}), "Sprites/Icon/Crown", {1.8f, 1.8f}).color = kGold;
    popup.txtDescription =
        AddText(s.panel, "TxtDescription", "", 0.7f, {0.0f, -0.6f}, {12.0f, 0.9f}, kInk).GetRef<ui::Text>();
    // The lower edge is at -2.5 - 0.85 = -3.35, inside this panel's bottom at -4.
    popup.buttonOk =
        AddButton(s.panel, "ButtonOk", "Green", "SEE MY RANKING", {0.0f, -2.5f}).GetRef<ui::Button>();
    return Activate(popup);
}

// ---------------------------------------------------------------------------------------------------
// The menu's buttons

constexpr Vec2 kRoundButton{2.4f, 2.4f};

// Gives back two things: the text as the result and its plate through the pointer. The text is a
// child of the plate, so hiding the plate hides both. The plate's top is at -1.55 + 0.375 =
// -1.175, right at the lower edge of the round button at -1.2.
ui::Text& AddCountdown(GameObject& button, GameObject*& background) {
    GameObject& back = Child(button, "CountdownBgr", {0.0f, -1.55f});
    AddImage(back, "Sprites/Panel/Dark", {2.9f, 0.75f}).type = ui::Image::Type::Sliced;
    background = &back;
    return AddText(back, "TextCountdown", "00:00:00", 0.42f, {0.0f, 0.0f}, {2.8f, 0.6f},
                   engine::Color::White());
}

}  // namespace

void FillSlotDailyMode(GameObject& slot) {
    // A wide button filling the slot: the gift icon at its left, "DAILY" and, while waiting, the
    // countdown to the next free game under it.
    constexpr Vec2 kSize = kSlotDailyMode.size;
    GameObject& o = Child(slot, "DailyModeButton", {0.0f, 0.0f});
    o.SetActive(false);  // filled in before its components wake
    GameObject& halo = Child(o, "Halo", {0.0f, 0.0f});
    // The halo is 1.6 larger than the button in both directions, so 0.8 shows on each side.
    AddImage(halo, "Sprites/Effect/Halo", {kSize.x + 1.6f, kSize.y + 1.6f}).color = kGold.WithAlpha(0.55f);
    ui::Image& plate = AddImage(o, "Sprites/Button/Yellow", kSize, true);
    plate.type = ui::Image::Type::Sliced;
    ui::Image& icon = AddImage(Child(o, "Icon", {-1.85f, 0.05f}), "Sprites/Gift/Icon", {1.45f, 1.45f});
    // Used twice, for the label's first position and for labelYAboveCountdown, so the label does
    // not jump when the countdown is first shown.
    constexpr float kLabelAboveCountdown = 0.3f;
    ui::Text& label = AddText(o, "Label", "DAILY", 0.55f, {0.55f, kLabelAboveCountdown}, {3.2f, 0.8f},
                              engine::Color::White());
    GameObject& back = Child(o, "CountdownBgr", {0.45f, -0.45f});
    AddImage(back, "Sprites/Panel/Dark", {3.0f, 0.7f}).type = ui::Image::Type::Sliced;
    // A child of the button, not of the plate as in AddCountdown; DailyModeButton therefore gets
    // both and switches each one itself.
    ui::Text& countdown =
        AddText(o, "TextCountdown", "00:00:00", 0.42f, {0.45f, -0.45f}, {2.9f, 0.6f}, engine::Color::White());
    GameObject& dot = Child(o, "RedDot", {kSize.x * 0.5f - 0.25f, kSize.y * 0.5f - 0.25f});
    AddImage(dot, "Sprites/Button/RoundPink", {0.6f, 0.6f});
    auto& button = o.AddComponent<ui::Button>();
    auto& daily = o.AddComponent<DailyModeButton>();
    daily.button = button.GetRef<ui::Button>();
    daily.image = plate.GetRef<ui::Image>();
    // Given outright, so DailyModeButton's Start does not need to copy the name from the image.
    daily.spriteNormal = "Sprites/Button/Yellow";
    // Locked and disabled share one picture. The player can tell them apart by the gift icon,
    // which is tinted when locked and half transparent when disabled, and by the countdown, which
    // only the disabled look shows.
    daily.spriteLocked = "Sprites/Button/Grey";
    daily.spriteDisable = "Sprites/Button/Grey";
    daily.halo = halo.GetRef();
    daily.redDot = dot.GetRef();
    daily.giftIconSP = icon.GetRef<ui::Image>();
    daily.label = label.gameObject().GetRef();
    daily.labelYAboveCountdown = kLabelAboveCountdown;
    daily.labelYCentred = 0.0f;
    daily.textDailyCountDownBgr = back.GetRef();
    daily.textDailyCountDown = countdown.GetRef<ui::Text>();
    // Comes after all the references are set, since Awake adds the tap listener to daily.button
    // and would skip it if that were still empty.
    o.SetActive(true);
}

void FillSlotGift(GameObject& slot) {
    GameObject& o = Child(slot, "ButtonGift", {0.0f, 0.0f});
    o.SetActive(false);  // filled in before its components wake
    AddImage(o, "Sprites/Button/RoundPink", kRoundButton, true);
    GameObject& gift = Child(o, "ImageGift", {0.0f, 0.1f});
    AddImage(gift, "Sprites/Gift/Icon", {1.5f, 1.5f});
    GameObject& video = Child(o, "ImageWatchVideo", {0.0f, 0.15f});
    AddImage(video, "Sprites/Icon/Video", {1.2f, 1.2f});
    // The video picture covers nearly the same place as the gift, so one of them starts hidden.
    // The button opens on the gift, and ButtonGift gets both pictures to switch between.
    video.SetActive(false);
    GameObject& dot = Child(o, "ImageHaveGiftNoti", {0.85f, 0.85f});
    AddImage(dot, "Sprites/Button/RoundGreen", {0.6f, 0.6f});
    AddText(o, "Label", "GIFT", layout::kSmallestTextSize, {0.0f, -0.8f}, {2.4f, 0.6f},
            engine::Color::White());
    // Filled in by AddCountdown through its reference parameter, so it must not be used before
    // that call. Hiding this plate takes the countdown text with it.
    GameObject* countdownBack = nullptr;
    ui::Text& countdown = AddCountdown(o, countdownBack);
    countdownBack->SetActive(false);
    auto& button = o.AddComponent<ui::Button>();
    auto& gifts = o.AddComponent<ButtonGift>();
    gifts.button = button.GetRef<ui::Button>();
    gifts.imageGift = gift.GetRef();
    gifts.imageWatchVideo = video.GetRef();
    gifts.imageHaveGiftNoti = dot.GetRef();
    gifts.textCountdown = countdown.GetRef<ui::Text>();
    gifts.textCountdownBgr = countdownBack->GetRef();
    gifts.spriteButtonGiftDisable = "Sprites/Button/RoundGrey";
    o.SetActive(true);
}

// A simpler round button than the gift's: no countdown, no dot and no second picture, so
// ButtonGiftVideo needs only the button and its sideways offset.
void FillSlotGiftVideo(GameObject& slot) {
    GameObject& o = Child(slot, "ButtonGiftVideo", {0.0f, 0.0f});
    o.SetActive(false);  // filled in before its components wake
    AddImage(o, "Sprites/Button/RoundOrange", kRoundButton, true);
    AddImage(Child(o, "Icon", {0.0f, 0.1f}), "Sprites/Icon/Video", {1.3f, 1.3f});
    AddText(o, "Label", "FREE", 0.36f, {0.0f, -0.75f}, {2.4f, 0.5f}, engine::Color::White());
    auto& button = o.AddComponent<ui::Button>();
    auto& video = o.AddComponent<ButtonGiftVideo>();
    video.button = button.GetRef<ui::Button>();
    // The slot is at the right edge: without a video the button waits beyond it.
    video.deltaX = -5.0f;
    o.SetActive(true);
}

// Must run before the menu's daily button starts. The button asks PrefabsManager::Has for the
// reminder once, in Start, and would leave it out for as long as it exists. The extra play is
// likewise offered only while its template is known. The builders are only registered here, not
// run.
void RegisterDailyModeLayouts() {
    // The names come from DailyModeButton's constants, the same ones it opens the screens with, so
    // the two sides cannot drift apart. They are string views and are turned into strings for
    // Register.
    PrefabsManager::Register(std::string(DailyModeButton::kIntroTemplate), BuildIntro);
    PrefabsManager::Register(std::string(DailyModeButton::kMoreDailyTemplate), BuildMoreDaily);
    PrefabsManager::Register(std::string(DailyModeButton::kGameOverTemplate), BuildDailyGameOver);
    PrefabsManager::Register(std::string(DailyModeButton::kWonTemplate), BuildDailyWon);
    PrefabsManager::Register(std::string(DailyModeButton::kReminderTemplate), BuildReminder);
    PrefabsManager::Register(kShowRankingTemplate, BuildShowRanking);
    PrefabsManager::Register(kYourRankingTemplate, BuildYourRanking);
    PrefabsManager::Register(kShowNotiTemplate, BuildShowNoti);
}

}  // namespace blockhat
