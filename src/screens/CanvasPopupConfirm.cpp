// A yes/no question pop-up: one at a time, optionally pausing play while it is open.
#include "screens/CanvasPopupConfirm.h"

#include "screens/EndOfGamePopupsBuilder.h"
#include "screens/TextLines.h"

namespace blockhat {

namespace {

// Characters that fit across the message box of the layout; longer messages break at spaces.
constexpr std::size_t kMessageLineChars = 40;

// With one of the two answer buttons hidden, the other sits halfway between their places.
void CentreLoneButton(CanvasPopupConfirm& popup) {
    engine::ui::Button* yes = popup.buttonYes.get();
    engine::ui::Button* no = popup.buttonNo.get();
    if (yes == nullptr || no == nullptr) return;
    engine::Transform& yesPlace = yes->gameObject().transform();
    engine::Transform& noPlace = no->gameObject().transform();
    const float middle = (yesPlace.localPosition.y + noPlace.localPosition.y) / 2.0f;
    if (yes->gameObject().activeSelf() && !no->gameObject().activeSelf()) yesPlace.localPosition.y = middle;
    if (no->gameObject().activeSelf() && !yes->gameObject().activeSelf()) noPlace.localPosition.y = middle;
}

}  // namespace

engine::Ref<CanvasPopupConfirm> CanvasPopupConfirm::GetPopupConfirm(const std::string& message,
                                                                    const std::string& yes,
                                                                    const std::string& no, bool pause) {
    if (instance && !instance->answered() && !instance->hiding()) return instance;
    CanvasPopupConfirm& popup = BuildCanvasPopupConfirm(pause, [&](CanvasPopupConfirm& p) {
        if (!message.empty())
            if (engine::ui::Text* t = p.textMessageConfirm.get())
                t->text = WrapWords(message, kMessageLineChars);
        if (engine::ui::Text* t = p.textYes.get()) t->text = yes;
        if (engine::ui::Text* t = p.textNo.get()) t->text = no;
        if (engine::ui::Button* b = p.buttonYes.get()) b->gameObject().SetActive(!yes.empty());
        if (engine::ui::Button* b = p.buttonNo.get()) b->gameObject().SetActive(!no.empty());
        CentreLoneButton(p);
    });
    return popup.GetRef<CanvasPopupConfirm>();
}

void CanvasPopupConfirm::Awake() {
    instance = GetRef<CanvasPopupConfirm>();
    auto self = GetRef<CanvasPopupConfirm>();
    if (engine::ui::Button* b = buttonYes.get())
        b->onClick.AddListener([self] {
            if (CanvasPopupConfirm* me = self.get()) me->ButtonYes();
        });
    if (engine::ui::Button* b = buttonNo.get())
        b->onClick.AddListener([self] {
            if (CanvasPopupConfirm* me = self.get()) me->ButtonNo();
        });
    CanvasGame::Awake();
}

void CanvasPopupConfirm::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CanvasPopupConfirm::DidShowPanelMain() {
    if (!pauseGame) return;
    // A resume handed over before this question was in view stays with it.
    const bool handedOver = needResume;
    PauseGame(false);
    needResume = needResume || handedOver;
}

bool CanvasPopupConfirm::TakeOverResume() {
    CanvasPopupConfirm* question = instance.get();
    if (question == nullptr || !question->pauseGame) return false;
    if (question->answered() || question->hiding()) return false;
    question->needResume = true;
    return true;
}

void CanvasPopupConfirm::DidHidePanelMain() {
    if (pauseGame) ResumeGame();
    CanvasGame::DidHidePanelMain();
}

void CanvasPopupConfirm::ButtonYes() {
    Answer(true);
}

void CanvasPopupConfirm::ButtonNo() {
    Answer(false);
}

void CanvasPopupConfirm::Answer(bool confirmed) {
    // One answer per question: a second press while sliding out does nothing.
    if (answered_) return;
    answered_ = true;
    if (popupSelection) popupSelection(confirmed);
    HidePanelMain();
}

bool CanvasPopupConfirm::OnBackKey() {
    if (answered_) return true;
    const engine::ui::Button* no = buttonNo.get();
    if (no == nullptr || no->gameObject().activeSelf())
        ButtonNo();
    else
        ButtonYes();
    return true;
}

}  // namespace blockhat
