// The main menu's behaviour: the board kind switch, one card per mode of that kind with its best score,
// and a game of the chosen mode started from a card.
#include "screens/MainMenuScreen.h"

#include <fmt/format.h>

#include <optional>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "rewards/DailyRewardTracker.h"
#include "rewards/LostScoreManager.h"
#include "screens/GameStart.h"
#include "services/FirebaseTracker.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

constexpr engine::Color kSelectedTab = engine::Color::White();
// White at 45% opacity, so the tab of the other board kind looks faded but keeps its own colours.
constexpr engine::Color kOtherTab{1.0f, 1.0f, 1.0f, 0.45f};

// The best score of a board kind and mode, as the settings record keeps it.
int BestOf(bool hex, GameMode mode) {
    const GameData& data = GameData::GetSharedGamedata();
    // A plain numeric cast: both GameMode enums must give a mode the same number, or one mode's
    // score would appear on another's card. SavedScoreOf relies on the same match.
    const auto stored = static_cast<persistence::GameMode>(mode);
    return hex ? data.GetBestScoreHex(stored) : data.GetBestScore1010(stored);
}

// The score of the saved game in progress of a board kind and mode, if there is one.
std::optional<int> SavedScoreOf(bool hex, GameMode mode) {
    const ProgressData& progress = ProgressData::GetSharedProgressData();
    const auto stored = static_cast<persistence::GameMode>(mode);
    if (hex) {
        // A hex request without a record falls through to the empty result; it does not try the
        // square record, because the else belongs to the outer test.
        if (const auto record = progress.GetGameProgressHex(stored)) return record->pointsScored;
    } else if (const auto record = progress.GetGameProgress1010(stored)) {
        return record->pointsScored;
    }
    // Empty means no saved game, which differs from a saved game with 0 points.
    return std::nullopt;
}

void SetTabLook(const engine::Ref<engine::ui::Button>& button, bool selected) {
    engine::ui::Button* b = button.get();
    // A screen built without this tab is allowed; its look is just skipped.
    if (b == nullptr) return;
    if (auto* graphic = b->gameObject().GetComponent<engine::ui::Image>())
        graphic->color = selected ? kSelectedTab : kOtherTab;
    // The other tab shrinks to 92% in width and height, while depth stays at 1.
    b->gameObject().transform().localScale =
        selected ? engine::Vec3{1.0f, 1.0f, 1.0f} : engine::Vec3{0.92f, 0.92f, 1.0f};
}

// The button-press name of a card: "home_play" + board word + mode suffix; double cross has its own.
std::string PressName(bool hex, GameMode mode) {
    // Decided before the board word is used, so the name is the same whatever the board kind.
    if (mode == GameMode::DoubleCross) return "home_play_double_cross";
    const char* suffix = "_classic";
    switch (mode) {
        case GameMode::CanRotate:
            suffix = "_rotate";
            break;
        case GameMode::Hard:
            suffix = "_hard";
            break;
        case GameMode::Bomb:
            suffix = "_bomb";
            break;
        case GameMode::TimeMode:
            suffix = "_time";
            break;
        // Classic, and a mode not listed above, keep the "_classic" suffix.
        default:
            break;
    }
    // Rotation on the hex board gives "home_playhex_rotate", and classic on the square board
    // "home_playsquare_classic".
    return fmt::format("home_play{}{}", hex ? "hex" : "square", suffix);
}

}  // namespace

// The lists are created on the first call and live until the program ends, so callers may keep the
// reference. Double cross and time mode exist on the square board only.
const std::vector<GameMode>& MainMenuScreen::ModesOf(bool hex) {
    static const std::vector<GameMode> square = {GameMode::Classic,     GameMode::CanRotate,
                                                 GameMode::Bomb,        GameMode::Hard,
                                                 GameMode::DoubleCross, GameMode::TimeMode};
    static const std::vector<GameMode> hexModes = {GameMode::Classic, GameMode::CanRotate, GameMode::Bomb,
                                                   GameMode::Hard};
    return hex ? hexModes : square;
}

// The tabs and both card lists must be filled before this runs: a card added later gets no
// listener. Each listener holds a handle and does nothing once the screen is gone.
void MainMenuScreen::Awake() {
    instance = GetRef<MainMenuScreen>();
    auto self = GetRef<MainMenuScreen>();
    if (engine::ui::Button* b = buttonSquare.get())
        b->onClick.AddListener([self] {
            if (MainMenuScreen* me = self.get()) me->SelectSquare();
        });
    if (engine::ui::Button* b = buttonHex.get())
        b->onClick.AddListener([self] {
            if (MainMenuScreen* me = self.get()) me->SelectHex();
        });
    for (const std::vector<Card>* cards : {&squareCards, &hexCards}) {
        for (const Card& card : *cards) {
            // The listener copies the mode instead of referring to the card, so it does not depend
            // on the card list staying in place. The board kind is read at the press, from isHex.
            const GameMode mode = card.mode;
            if (engine::ui::Button* b = card.button.get())
                b->onClick.AddListener([self, mode] {
                    if (MainMenuScreen* me = self.get()) me->PlayMode(mode);
                });
        }
    }
}

void MainMenuScreen::Start() {
    // Must come before the pulse below, because shownCards() chooses its list by isHex.
    ShowBoardKind(showHexFirst);
    LoadData();
    if (highlightModes) {
        // The flag is static and outlives the screen; clearing it keeps the pulse from repeating
        // the next time the menu opens.
        highlightModes = false;
        for (const Card& card : shownCards()) {
            if (engine::ui::Button* b = card.button.get())
                (void)engine::DOPunchScale(b->gameObject().transform(), {0.08f, 0.08f, 0.0f}, 0.5f, 6);
        }
    }
    FirebaseTracker::LogScreenView("Home");
    // Hats this player lost are given back before the counters are read again, and a new day's login
    // gift opens over the menu.
    if (LostScoreManager::RestoreLostMagicHats()) LoadData();
    if (GlobalServices* services = GlobalServices::shareInstance.get())
        if (DailyRewardTracker* tracker = services->dailyRewardTracker.get())
            (void)tracker->CheckDailyReward();
}

void MainMenuScreen::OnDestroy() {
    // Another menu may have registered itself before this one is destroyed; the test leaves that
    // newer entry alone.
    if (instance.get() == this) instance.reset();
}

void MainMenuScreen::SelectSquare() {
    // A press on the tab already shown is ignored, so it is not logged either.
    if (starting_ || !isHex) return;
    ShowBoardKind(false);
    FirebaseTracker::LogPressButton("home_play_1010");
}

void MainMenuScreen::SelectHex() {
    if (starting_ || isHex) return;
    ShowBoardKind(true);
    FirebaseTracker::LogPressButton("home_play_hex");
}

void MainMenuScreen::ShowBoardKind(bool hex) {
    isHex = hex;
    // The choice is also stored in the static field, so the next menu opens on the board kind last
    // shown.
    showHexFirst = hex;
    if (engine::GameObject* p = panelSquare.get()) p->SetActive(!hex);
    if (engine::GameObject* p = panelHex.get()) p->SetActive(hex);
    SetTabLook(buttonSquare, !hex);
    SetTabLook(buttonHex, hex);
}

void MainMenuScreen::LoadData() {
    // Both kinds are filled, the hidden one too, so switching tabs needs no reload.
    for (const bool hex : {false, true}) {
        for (const Card& card : hex ? hexCards : squareCards) {
            if (engine::ui::Text* t = card.textBest.get())
                t->text = fmt::format("{}", BestOf(hex, card.mode));
            engine::ui::Text* saved = card.textSaved.get();
            if (saved == nullptr) continue;
            const std::optional<int> score = SavedScoreOf(hex, card.mode);
            // Visibility follows the record, not the score: a saved game with 0 points still shows
            // "Resume at 0".
            saved->gameObject().SetActive(score.has_value());
            if (score) saved->text = fmt::format("Resume at {}", *score);
        }
    }
    if (engine::ui::Text* t = textMagicHats.get())
        t->text = fmt::format("{}", GameData::GetSharedGamedata().numMagicHat);
}

void MainMenuScreen::PlayMode(GameMode mode) {
    if (starting_) return;
    // Checked before the lock is set: a mode without a card on this board, such as time mode on
    // hex, must not leave the menu refusing presses.
    if (FindCard(isHex, mode) == nullptr) return;
    // Nothing in this class sets it back to false, so the lock lasts as long as this screen
    // object. It also stops the board tabs.
    starting_ = true;
    FirebaseTracker::LogPressButton(PressName(isHex, mode));
    StartGameScene(isHex, mode);
}

// The pointer refers into the card list, so it is good only until that list changes.
const MainMenuScreen::Card* MainMenuScreen::FindCard(bool hex, GameMode mode) const {
    for (const Card& card : hex ? hexCards : squareCards)
        if (card.mode == mode) return &card;
    return nullptr;
}

}  // namespace blockhat
