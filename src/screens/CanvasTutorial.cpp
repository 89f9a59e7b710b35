// The rules pop-up of a mode: one page of text with a small picture, shown once after the tutorial.
#include "screens/CanvasTutorial.h"

#include "core/GameMode.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/GameControllerAccess.h"

#include <algorithm>

namespace blockhat {

namespace {

template <class T>
const T* AtMode(const std::vector<T>& list, GameMode mode) {
    const int index = static_cast<int>(mode);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

std::string CanvasTutorial::WithLineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '@', '\n');
    return text;
}

void CanvasTutorial::Awake() {
    showAnchor = PopUpAnchor::Left;
    hideAnchor = PopUpAnchor::Left;
    const auto self = GetRef<CanvasTutorial>();
    if (engine::ui::Button* b = buttonOk.get())
        b->onClick.AddListener([self] {
            if (CanvasTutorial* me = self.get()) me->ButtonOk();
        });
    CanvasGame::Awake();
}

void CanvasTutorial::Start() {
    const GameMode mode = ChosenGameMode();
    const bool hex = ChosenBoardIsHex();
    // The square double-cross page is the layout's own.
    if (hex || mode != GameMode::DoubleCross) {
        const std::string* text = AtMode(hex ? listStringTutorialHex : listStringTutorial, mode);
        if (engine::ui::Text* t = textMessage.get(); t != nullptr && text != nullptr)
            t->text = WithLineBreaks(*text);
        const PrefabsManager::Builder* picture =
            AtMode(hex ? listImageTutorialHexPrefab : listImageTutorialSQRPrefab, mode);
        if (engine::GameObject* holder = imageTutorial.get();
            holder != nullptr && picture != nullptr && *picture)
            (void)(*picture)(holder);
    }
    CanvasGame::Start();
}

void CanvasTutorial::DidShowPanelMain() {
    // A game that ended meanwhile (a resumed board without a move) stays over: pausing it by force
    // would set it playing again when the page closes.
    if (GetGameState() == GameState::GameOver) return;
    PauseGame(true);
}

void CanvasTutorial::DidHidePanelMain() {
    // A question opened over the page at the same start (a restored score) keeps the game paused
    // until it is answered: the page hands its resume over to it.
    if (!(needResume && CanvasPopupConfirm::TakeOverResume())) ResumeGame();
    CanvasGame::DidHidePanelMain();
}

void CanvasTutorial::ButtonOk() {
    HidePanelMain();
}

}  // namespace blockhat
