// The base of the game-over pop-ups: final score and best, the mode's name and the exploded-bomb marker.
#include "screens/CanvasGameOver.h"

#include "screens/GameControllerAccess.h"
#include "services/FirebaseTracker.h"

namespace blockhat {

void CanvasGameOver::Start() {
    instance = GetRef<CanvasGameOver>();
    // An explosion or time-up takes precedence over a win, and a sprite, when the layout has one,
    // replaces the text.
    if (isBombExplode) {
        if (mainImage && !spriteBombExploded.empty()) {
            mainImage->sprite = spriteBombExploded;
        } else if (engine::ui::Text* t = textMessage.get()) {
            t->text = std::string(ChosenGameMode() == GameMode::TimeMode ? kTimeUpText : kBombExplodedText);
        }
    } else if (isWin) {
        if (engine::ui::Text* t = textMessage.get()) t->text = std::string(kWinText);
    }
    // These must be set before CanvasGame::Start, which begins the slide-in with time and
    // easeOutType.
    time = 0.5f;
    easeInType = engine::Ease::Linear;
    easeOutType = engine::Ease::Linear;
    // The two buttons are alternatives: sharing shows only while the video button is switched off.
    if (buttonWatchAd && buttonShareFb)
        buttonShareFb->gameObject().SetActive(!buttonWatchAd->gameObject().activeSelf());
    CanvasGame::Start();
}

void CanvasGameOver::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Call after Start, since the slide ends at the originalPos recorded there.
void CanvasGameOver::ShowPanel() {
    FirebaseTracker::LogScreenView("Game Over");
    if (engine::GameObject* m = panelMessage.get()) m->SetActive(false);
    if (engine::GameObject* p = panelMain.get()) p->SetActive(true);
    ShowPanelMain();
}

}  // namespace blockhat
