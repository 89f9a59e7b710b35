// Which button a player presses on what is open over the game.
#include "app/autoplay/PopupAnswerer.h"

#include "app/autoplay/OpenPopups.h"

#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "persistence/GameData.h"
#include "presentation/tutorial/TutorialInGame.h"
#include "rewards/CanvasAddMagicHat.h"
#include "rewards/CanvasDailyReward.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "rewards/DailyModeScreens.h"
#include "rewards/RankingScreens.h"
#include "screens/ButtonSelectMode.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasMainMenu.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasPopupConfirmContinue.h"
#include "screens/CanvasPopupConfirmWatchAds.h"
#include "screens/CanvasSelectMode2In1.h"
#include "screens/CanvasTutorial.h"
#include "screens/MainMenuButtons.h"
#include "services/VersionConfig.h"

namespace blockhat::autoplay {
namespace {

using engine::GameObject;
using engine::ui::Button;

// Frames a button must keep still before it is pressed (it has finished sliding in).
constexpr int kStillFrames = 4;

const GameObject* Shown(const engine::Ref<Button>& button) {
    const Button* b = button.get();
    if (b == nullptr || !b->gameObject().activeInHierarchy() || !b->interactable()) return nullptr;
    return &b->gameObject();
}

// The panel sits at its resting place (the continue pop-up slides its two panels sideways).
bool InView(const engine::Ref<GameObject>& panel) {
    const GameObject* p = panel.get();
    return p != nullptr && p->activeInHierarchy() && std::abs(p->transform().localPosition.x) < 0.01f;
}

// The rules page, when one is open (it is one of the screens, found without searching the scene).
CanvasTutorial* OpenRulesPage() {
    for (const engine::Ref<CanvasGame>& screen : CanvasGame::OpenScreens())
        if (auto* rules = dynamic_cast<CanvasTutorial*>(screen.get())) return rules;
    return nullptr;
}

// The lead of the first-run tutorial, which lives only in the tutorial's own scene.
const TutorialInGame* TutorialGameLead() {
    if (engine::SceneManager::activeSceneName() != VersionConfig::SCENE_TUTORIAL) return nullptr;
    return engine::GameObject::FindObjectOfType<TutorialInGame>();
}

}  // namespace

bool PopupAnswerer::SomethingOpen() {
    return !OpenPopups().empty() || static_cast<bool>(CanvasMainMenu::instance) ||
           static_cast<bool>(CanvasSelectMode2In1::instance);
}

bool PopupAnswerer::Ready(const GameObject* button) {
    if (button == nullptr) return false;
    const engine::Vec3 at = button->transform().position();
    if (button != watched_ || engine::Vec3::Distance(at, watchedAt_) > 0.001f) {
        watched_ = button;
        watchedAt_ = at;
        stillFrames_ = 0;
        return false;
    }
    return ++stillFrames_ >= kStillFrames;
}

std::optional<PopupAnswer> PopupAnswerer::Answer(const MenuChoice& menu, bool home, double seconds) {
    const auto tap = [this, seconds](const engine::Ref<Button>& button,
                                     std::string what) -> std::optional<PopupAnswer> {
        const GameObject* shown = Shown(button);
        if (!Ready(shown)) return std::nullopt;
        // A pressed button usually takes the pop-up away (or changes the scene) in a moment: it is not
        // pressed again meanwhile.
        if (shown == lastTapped_ && seconds - lastTapSeconds_ < kRepressSeconds) return std::nullopt;
        lastTapped_ = shown;
        lastTapSeconds_ = seconds;
        return PopupAnswer{PopupAnswer::Kind::Tap, shown->transform().position(), std::move(what)};
    };

    // Questions sit on top of whatever asked them.
    if (CanvasPopupConfirm* question = CanvasPopupConfirm::instance.get();
        question != nullptr && !question->answered() && !question->hiding()) {
        unknown_ = nullptr;
        // "Watch videos for one more daily game?": no, as for any video below.
        if (const auto* watch = dynamic_cast<CanvasPopupConfirmWatchAds*>(question))
            return tap(watch->buttonClose, "watch videos: close");
        if (const auto* confirm = dynamic_cast<CanvasPopupConfirmContinue*>(question)) {
            // "Give up?" after our own "no thanks": yes. "Watch a video?": no, a video runs on its own
            // clock and the run would stop being repeatable.
            if (confirm->popupType == CanvasPopupConfirmContinue::PopupUpToggleType::NoThanks)
                return tap(question->buttonYes, "confirm: give up");
            return tap(question->buttonNo, "confirm: no video");
        }
        // A message with one button (a restored score, a daily result): its button. Any other question
        // gets the answer that keeps the game going: no.
        if (Shown(question->buttonNo) == nullptr) return tap(question->buttonYes, "message: ok");
        return tap(question->buttonNo, "question: no");
    }
    if (CanvasAddMagicHat* award = CanvasAddMagicHat::instance.get()) {
        unknown_ = nullptr;
        if (!award->claimButtonsReady()) return std::nullopt;
        return tap(award->buttonOK, "award: claim");
    }
    if (CanvasGameOverDailyMode* lost = CanvasGameOverDailyMode::instance.get();
        lost != nullptr && !lost->hiding()) {
        unknown_ = nullptr;
        return tap(lost->buttonOK, "daily lost: home");
    }
    for (CanvasGame* open : OpenPopups()) {
        auto* won = dynamic_cast<CanvasGameOverWonDailyMode*>(open);
        if (won == nullptr || won->giftButtons.empty() || won->hiding()) continue;
        unknown_ = nullptr;
        // The first gift; after the pick the award pop-up (above) claims and the screen moves on.
        if (won->prizeRequested()) return std::nullopt;
        return tap(won->giftButtons.front(), "daily won: gift");
    }
    if (CanvasDailyReward* daily = CanvasDailyReward::instance.get()) {
        unknown_ = nullptr;
        if (!daily->canClose()) return std::nullopt;
        return tap(daily->buttonClose, "daily reward: close");
    }
    // A new best's ranking notice and the medal ladder it leads to lie over the game-over panel: OK.
    if (CanvasShowNoti* notice = CanvasShowNoti::instance.get()) {
        unknown_ = nullptr;
        if (notice->hiding()) return std::nullopt;
        return tap(notice->buttonOk, "ranking notice: ok");
    }
    if (CanvasYourRanking* ladder = CanvasYourRanking::instance.get()) {
        unknown_ = nullptr;
        if (ladder->hiding()) return std::nullopt;
        return tap(ladder->buttonOk, "ranking ladder: ok");
    }
    if (auto* over = dynamic_cast<CanvasGameOverContinue*>(CanvasGameOver::instance.get());
        over != nullptr && !over->hiding()) {
        unknown_ = nullptr;
        if (over->waitingForVideo() || over->autoUseMagicHat) return std::nullopt;
        if (InView(over->panelGameOver))
            return home ? tap(over->buttonHome, "game over: home")
                        : tap(over->buttonRestart, "game over: restart");
        // The continue panel is covered while a choice is carried out.
        if (const GameObject* blocker = over->panelDisable.get(); blocker && blocker->activeInHierarchy())
            return std::nullopt;
        if (over->canContinue && InView(over->panelContinue)) {
            if (Shown(over->buttonFreeContinue)) return tap(over->buttonFreeContinue, "continue: free");
            if (Shown(over->buttonHat) && GameData::GetSharedGamedata().numMagicHat > kHatsKept)
                return tap(over->buttonHat, "continue: hat");
            return tap(over->buttonNo, "continue: no thanks");
        }
        return std::nullopt;
    }
    if (CanvasPause* pause = CanvasPause::instance.get(); pause != nullptr && !pause->hiding()) {
        unknown_ = nullptr;
        return tap(pause->buttonResume, "pause: resume");
    }
    if (CanvasTutorial* rules = OpenRulesPage(); rules != nullptr && !rules->hiding()) {
        unknown_ = nullptr;
        return tap(rules->buttonOk, "rules: ok");
    }
    if (std::optional<PopupAnswer> answer = UnknownPopup(seconds)) return answer;
    if (unknown_ != nullptr) return std::nullopt;

    // The first-run tutorial (a fresh data folder starts there): skipped, as a player may, for the games.
    if (const auto* tutorial = TutorialGameLead(); tutorial != nullptr && !tutorial->finished())
        if (const GameObject* skip = tutorial->canvasSkip.get())
            if (auto* button = skip->GetComponent<Button>())
                return tap(button->GetRef<Button>(), "tutorial: skip");

    // The mode selection: the board kind's tab, then the mode's row.
    if (CanvasSelectMode2In1* selection = CanvasSelectMode2In1::instance.get();
        selection != nullptr && !selection->hiding()) {
        if (selection->panelMoving() || selection->gameMode != GameMode::None) return std::nullopt;
        if (selection->isHex != menu.hex)
            return tap(menu.hex ? selection->buttonTabHex : selection->buttonTabSquare,
                       "selection: board kind");
        for (const auto& row : menu.hex ? selection->hexButtons : selection->squareButtons) {
            if (row && row->gameMode == menu.mode) return tap(row->button, "menu: mode card");
        }
        return tap(selection->buttonClose, "selection: close");
    }
    // The main menu, once no pop-up covers it: double cross has its own button, every other mode is
    // chosen in the mode selection of its board kind.
    if (CanvasMainMenu* screen = CanvasMainMenu::instance.get(); screen != nullptr && !screen->hiding()) {
        GameObject* button = nullptr;
        if (menu.mode == GameMode::DoubleCross) {
            if (auto* b = GameObject::FindObjectOfType<ButtonPlayDoubleCross>()) button = &b->gameObject();
        } else if (menu.hex) {
            if (auto* b = GameObject::FindObjectOfType<ButtonPlayHex>()) button = &b->gameObject();
        } else if (auto* b = GameObject::FindObjectOfType<ButtonPlay>()) {
            button = &b->gameObject();
        }
        if (button != nullptr) {
            auto* component = button->GetComponent<Button>();
            if (component != nullptr)
                return tap(component->GetRef<Button>(),
                           menu.mode == GameMode::DoubleCross ? "menu: mode card" : "menu: play");
        }
    }
    return std::nullopt;
}

std::optional<PopupAnswer> PopupAnswerer::UnknownPopup(double seconds) {
    std::vector<CanvasGame*> open = OpenPopups();
    // The mode selection has its own rule below.
    std::erase_if(open, [](CanvasGame* c) { return dynamic_cast<CanvasSelectMode2In1*>(c) != nullptr; });
    if (open.empty()) {
        unknown_ = nullptr;
        return std::nullopt;
    }
    // The last one in hierarchy order is drawn on top.
    CanvasGame* top = open.back();
    if (&top->gameObject() != unknown_) {
        unknown_ = &top->gameObject();
        unknownSince_ = seconds;
        backTried_ = false;
        return std::nullopt;
    }
    if (seconds - unknownSince_ < kUnknownPopupPatience) return std::nullopt;
    if (!backTried_) {
        backTried_ = true;
        unknownSince_ = seconds;
        return PopupAnswer{PopupAnswer::Kind::BackKey, {}, "unknown pop-up: back key"};
    }
    for (Button* button : top->gameObject().GetComponentsInChildren<Button>(false)) {
        if (!button->interactable()) continue;
        unknownSince_ = seconds;
        return PopupAnswer{PopupAnswer::Kind::Tap, button->transform().position(),
                           "unknown pop-up: " + button->gameObject().name()};
    }
    return std::nullopt;
}

}  // namespace blockhat::autoplay
