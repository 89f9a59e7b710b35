/*
 * Turns entries from the remote settings into buttons that show a promoted game's picture and open
 * its store page. An entry is split into picture address and app id, LoadData passes the address
 * to the button's WWWImage, and that image's delegates later decide whether the panel or button
 * stays on screen. A load can fail before LoadUrl returns, so delegates are assigned before
 * LoadData is called. The sliding panels share one static shown/hidden flag. The builders keep
 * their objects inactive while wiring them, because Awake and Start read the references.
 */
#include "screens/moregames/MoreGames.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/tween/TransformTweens.h"
#include "screens/LayoutKit.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/UrlOpener.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

// Missing global services count as online, so the panels still try to load; only services that
// report no connection hide them.
bool Online() {
    GlobalServices* services = GlobalServices::shareInstance.get();
    return services == nullptr || services->internetReachable();
}

}  // namespace

std::optional<MoreGamesEntry> ParseMoreGamesEntry(const std::optional<std::string>& entry) {
    if (!entry) return std::nullopt;
    const auto amp = entry->find('&');
    if (amp == std::string::npos) return std::nullopt;
    // The first '&' ends the picture address, so that address cannot contain one itself. A second
    // '&' ends the app id and the rest is ignored: "pic&com.a.b&x" has amp 3 and next 11, giving
    // 11 - 3 - 1 = 7 characters, "com.a.b". With no second '&', npos as the length takes
    // everything to the end.
    const auto next = entry->find('&', amp + 1);
    MoreGamesEntry parsed{entry->substr(0, amp),
                          entry->substr(amp + 1, next == std::string::npos ? next : next - amp - 1)};
    // Both halves must hold text: "&com.a.b" and "pic&" are refused here although they contain the
    // separator.
    if (parsed.pictureUrl.empty() || parsed.appID.empty()) return std::nullopt;
    return parsed;
}

std::string GameNameOf(const std::string& appID) {
    // An id without a dot is used whole, and one that ends in a dot gives an empty name.
    const auto dot = appID.rfind('.');
    std::string name = dot == std::string::npos ? appID : appID.substr(dot + 1);
    for (char& c : name) {
        if (c == '_' || c == '-')
            c = ' ';
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // The cut comes last and may fall inside a word: "com.example.block_puzzle_deluxe" becomes
    // "BLOCK PUZZLE DELUXE" and is shown as "BLOCK PUZZLE D".
    if (name.size() > kMaxGameNameLength) name.resize(kMaxGameNameLength);
    return name;
}

// True means only that the entry could be read. The picture may still fail afterwards, which is
// reported through the image's delegateImageFailed and not through this result.
bool ButtonMoreGames::LoadData(const std::optional<std::string>& entry) {
    const auto parsed = ParseMoreGamesEntry(entry);
    if (!parsed) {
        engine::Log::Info(fmt::format("more-games entry '{}' is not \"picture&app id\": button hidden",
                                      entry.value_or("(absent)")));
        gameObject().SetActive(false);
        return false;
    }
    // Kept for OnClick, which builds the store address from it.
    appID = parsed->appID;
    if (engine::ui::Text* name = textName.get()) name->text = GameNameOf(appID);
    if (WWWImage* picture = wwwImage.get()) {
        // LoadUrl takes no argument and reads url, so the address has to be stored first.
        picture->url = parsed->pictureUrl;
        picture->LoadUrl();
    }
    return true;
}

void ButtonMoreGames::OnClick() {
    // The base logs the press if firebaseEventKey is set; doing it first records the press before
    // the store page is opened.
    ButtonFunction::OnClick();
    // The address service marks the return to the app as one the game caused.
    (void)GlobalServices::OpenURL(UrlOpener::StoreDetailsAddress(appID));
}

void MoreGamesContainer::Awake() {
    // The listener holds a handle and not `this`, so a click after the container is gone does
    // nothing. HidePanel is virtual, so a derived panel closes through its own override.
    if (engine::ui::Button* close = buttonClose.get())
        close->onClick.AddListener([self = GetRef<MoreGamesContainer>()] {
            if (MoreGamesContainer* me = self.get()) me->HidePanel();
        });
}

void MoreGamesContainer::Start() {
    LoadList(Online(), FirebaseRemoteConfig::moreGamesData);
}

bool MoreGamesContainer::LoadList(bool online, const std::optional<std::vector<std::string>>& entries) {
    // The list is all or nothing: three buttons with two entries hide the container, while a
    // fourth entry would be ignored. The size check also keeps the index in the loop below within
    // range.
    if (!online || !entries || entries->size() < buttons.size()) {
        HidePanel();
        return false;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ButtonMoreGames* button = buttons[i].get();
        if (button == nullptr) continue;
        if (WWWImage* picture = button->wwwImage.get()) {
            // Set before LoadData because a missing loader makes the picture fail during that very
            // call. One failed picture hides the whole container, whereas an unreadable entry
            // hides just its own button.
            picture->delegateImageFailed = [self = GetRef<MoreGamesContainer>()](const std::string&) {
                if (MoreGamesContainer* me = self.get()) me->HidePanel();
            };
        }
        button->LoadData((*entries)[i]);
    }
    return true;
}

void MoreGamesContainer::HidePanel() {
    gameObject().SetActive(false);
}

void MoreGamesContainerFW::Start() {
    if (engine::ui::Button* tab = buttonShowHide.get()) {
        tab->onClick.AddListener([self = GetRef<MoreGamesContainerFW>()] {
            if (MoreGamesContainerFW* me = self.get()) me->ToggleShow();
        });
    }
    // Jumps to the position for the current isShow without a slide, before any content is loaded.
    Place(false);
    if (!isNewGame) {
        MoreGamesContainer::Start();
        return;
    }
    ButtonMoreGames* first = buttons.empty() ? nullptr : buttons.front().get();
    // The entry is parsed here as well as in LoadData, since LoadData would hide only the button
    // and leave an empty panel with its tab on screen.
    if (!Online() || first == nullptr || !ParseMoreGamesEntry(FirebaseRemoteConfig::newGame)) {
        HidePanel();
        return;
    }
    if (WWWImage* picture = first->wwwImage.get()) {
        picture->delegateImageFailed = [self = GetRef<MoreGamesContainerFW>()](const std::string&) {
            if (MoreGamesContainerFW* me = self.get()) me->HidePanel();
        };
    }
    first->LoadData(FirebaseRemoteConfig::newGame);
}

void MoreGamesContainerFW::HidePanel() {
    gameObject().SetActive(false);
}

void MoreGamesContainerFW::ToggleShow() {
    // The flag is static, so a panel that starts later opens in the state chosen here. Only this
    // panel moves now.
    isShow = !isShow;
    Place(true);
}

void MoreGamesContainerFW::Place(bool animate) {
    engine::GameObject* panel = panelMain.get();
    if (panel == nullptr) return;
    // The shown position depends on the kind of panel, the hidden one is common to both. The icon
    // goes with it: 0 degrees when shown, 180 when hidden.
    const engine::Vec3 target = isShow ? (isNewGame ? posShowNew : posShowMore) : posHide;
    const float iconTurn = isShow ? 0.0f : 180.0f;
    engine::GameObject* icon = iconShowHide.get();
    if (!animate) {
        panel->transform().localPosition = target;
        if (icon != nullptr) icon->transform().localEulerZ = iconTurn;
        return;
    }
    engine::DOLocalMove(panel->transform(), target, 0.2f).SetEase(engine::Ease::OutBack);
    if (icon != nullptr) engine::DOLocalRotate(icon->transform(), iconTurn, 0.25f);
}

void ButtonShowNewGame::Start() {
    // Clicks stay off until the picture has arrived. `button` was found by ButtonFunction::Awake,
    // which runs before Start.
    if (engine::ui::Button* b = button.get()) b->SetInteractable(false);
    if (WWWImage* picture = wwwImage.get()) {
        picture->delegateImageLoaded = [self = GetRef<ButtonShowNewGame>()] {
            ButtonShowNewGame* me = self.get();
            if (me == nullptr) return;
            if (engine::ui::Button* b = me->button.get()) b->SetInteractable(true);
            // The pulse starts from the loaded callback, so a button without a picture never draws
            // attention to itself.
            me->StartCoroutine(me->Pulse());
        };
        picture->delegateImageFailed = [self = GetRef<ButtonShowNewGame>()](const std::string&) {
            if (ButtonShowNewGame* me = self.get()) me->gameObject().SetActive(false);
        };
    }
    if (!Online()) {
        gameObject().SetActive(false);
        return;
    }
    // Comes after the delegates are set, so even an immediate failure hides the button. An absent
    // or unreadable entry hides it inside LoadData.
    LoadData(FirebaseRemoteConfig::newGame);
}

// Runs without an end of its own: two beats, to 1.2 and then to 1.1, each returning to 1.0. Four
// steps of 0.2 s and a 3 s rest make a cycle of 3.8 s. Each wait equals the tween's length, so one
// step is over before the next begins.
engine::Coroutine ButtonShowNewGame::Pulse() {
    engine::Transform& t = transform();
    while (true) {
        for (const float scale : {1.2f, 1.0f, 1.1f, 1.0f}) {
            engine::DOScale(t, scale, 0.2f).SetEase(engine::Ease::Linear);
            co_await engine::Wait(0.2f);
        }
        co_await engine::Wait(3.0f);
    }
}

namespace {

// A promoted game's button: a touchable picture frame with the web picture inside.
ButtonMoreGames& AddGameButton(engine::GameObject& parent, std::string name, engine::Vec2 at,
                               engine::Vec2 size) {
    engine::GameObject& o = layout::Child(parent, std::move(name), at);
    // The frame is 0.3 larger than the picture in both directions, leaving a border of 0.15 on
    // each side.
    layout::AddImage(o, "Sprites/Panel/Light", size + engine::Vec2{0.3f, 0.3f}, true).type =
        engine::ui::Image::Type::Sliced;
    // ButtonFunction::Awake looks for a Button on this object and WWWImage::Awake for an Image on
    // its own, so each is added before the component that needs it.
    o.AddComponent<engine::ui::Button>();
    engine::GameObject& pictureObject = layout::Child(o, "Picture", {0.0f, 0.0f});
    layout::AddImage(pictureObject, "", size);
    auto& picture = pictureObject.AddComponent<WWWImage>();
    auto& button = o.AddComponent<ButtonMoreGames>();
    button.wwwImage = picture.GetRef<WWWImage>();
    return button;
}

}  // namespace

engine::GameObject& BuildMoreGamesPanel(engine::GameObject& parent, engine::Vec2 at, int count) {
    constexpr engine::Vec2 kIcon{2.6f, 2.6f};
    constexpr float kGap = 0.5f;
    constexpr float kNameHeight = 0.55f;
    // One gap follows each picture and one more leads the row: three buttons give 3 * 3.1 + 0.5 =
    // 9.8. The height is 2.6 + 2.0 + 0.55 = 5.15.
    const float width = static_cast<float>(count) * (kIcon.x + kGap) + kGap;
    const float height = kIcon.y + 2.0f + kNameHeight;
    engine::GameObject& root = layout::Child(parent, "MoreGames", at);
    // Inactive until everything is wired: MoreGamesContainer::Awake reads buttonClose and Start
    // reads buttons, and both are filled further down.
    root.SetActive(false);
    // The backdrop reaches higher than the pictures, to leave the title room, and lower, for the names.
    engine::GameObject& backdrop = layout::Child(root, "Backdrop", {0.0f, 0.2f - kNameHeight * 0.5f});
    layout::AddImage(backdrop, "Sprites/Panel/Light", {width, height}).type = engine::ui::Image::Type::Sliced;
    layout::AddText(root, "Title", "MORE GAMES", 0.5f, {0.0f, kIcon.y * 0.5f + 0.45f}, {width - 2.4f, 0.6f},
                    layout::kInk);
    // The close button sits on the backdrop's top right corner.
    const float top = 0.2f - kNameHeight * 0.5f + height * 0.5f;
    engine::GameObject& closeObject = layout::Child(root, "ButtonClose", {width * 0.5f - 0.7f, top - 0.7f});
    layout::AddImage(closeObject, "Sprites/Button/RoundGrey", {0.85f, 0.85f}, true);
    auto& close = closeObject.AddComponent<engine::ui::Button>();
    layout::AddImage(layout::Child(closeObject, "Icon", {0.0f, 0.0f}), "Sprites/Icon/Close", {0.45f, 0.45f});
    auto& container = root.AddComponent<MoreGamesContainer>();
    container.buttonClose = close.GetRef<engine::ui::Button>();
    for (int i = 0; i < count; ++i) {
        // Centres the row on the root: with three buttons x runs -3.1, 0, 3.1.
        const float x = -width * 0.5f + kGap + kIcon.x * 0.5f + static_cast<float>(i) * (kIcon.x + kGap);
        ButtonMoreGames& button = AddGameButton(root, fmt::format("ButtonMoreGames{}", i), {x, -0.3f}, kIcon);
        button.firebaseEventKey = fmt::format("more_games_{}", i);
        // The name is a child of the root and not of its button, so LoadData reaches it through
        // this reference. Its box is 2.9 wide against a button spacing of 3.1, so neighbouring
        // names keep apart.
        button.textName =
            layout::AddText(root, fmt::format("TextName{}", i), "", layout::kSmallestTextSize,
                            {x, -0.3f - kIcon.y * 0.5f - 0.45f}, {kIcon.x + kGap * 0.6f, 0.5f}, layout::kInk)
                .GetRef<engine::ui::Text>();
        container.buttons.push_back(button.GetRef<ButtonMoreGames>());
    }
    // Buttons and references are complete by now, so Awake and Start find what they read.
    root.SetActive(true);
    return root;
}

// The new-game button has no frame and no name text, and no firebaseEventKey is set here, so the
// base click logs nothing unless a caller sets one.
engine::GameObject& BuildButtonShowNewGame(engine::GameObject& slot) {
    constexpr engine::Vec2 kSize{2.4f, 2.4f};
    engine::GameObject& o = layout::Child(slot, "ButtonShowNewGame", {0.0f, 0.0f});
    o.SetActive(false);
    o.AddComponent<engine::ui::Button>();
    engine::GameObject& pictureObject = layout::Child(o, "Picture", {0.0f, 0.0f});
    layout::AddImage(pictureObject, "", kSize, true);
    auto& picture = pictureObject.AddComponent<WWWImage>();
    auto& button = o.AddComponent<ButtonShowNewGame>();
    button.wwwImage = picture.GetRef<WWWImage>();
    // The object is active from here on. Until the picture arrives it is the transparent image and
    // the disabled button that keep it out of sight and out of use.
    o.SetActive(true);
    return o;
}

}  // namespace blockhat
