// The mode selection: a square and a hex panel of mode rows, tabs and arrows between them.
#include "screens/CanvasSelectMode2In1.h"

#include "engine/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"

namespace blockhat {
namespace {

// Keeps two panels side by side, square to the left and hex to the right, and slides one to the
// centre while the other leaves. Start places the panels for the current isHex and pushes the
// front panel's rows aside; once the pop-up is in view, the rows slide in one after another. A tab
// or arrow then flips isHex, settles the rows and moves both panels, with a time stamp blocking
// further switches until the move is over.
void SetLocalX(const engine::Ref<engine::GameObject>& object, float x) {
    if (engine::GameObject* o = object.get()) o->transform().localPosition.x = x;
}

// Shows an arrow faded in from transparent after a delay.
void FadeInArrow(const engine::Ref<engine::ui::Button>& arrow, float delay) {
    engine::ui::Button* b = arrow.get();
    if (b == nullptr) return;
    b->gameObject().SetActive(true);
    for (engine::ui::Graphic* g : b->gameObject().GetComponentsInChildren<engine::ui::Graphic>()) {
        // The present alpha becomes the fade's target, so the arrow must not be in the middle of
        // an earlier fade here; HideArrow sees to that.
        const float alpha = g->color.a;
        g->color.a = 0.0f;
        (void)engine::DOFade(*g, alpha, 0.5f).SetDelay(delay);
    }
}

void HideArrow(const engine::Ref<engine::ui::Button>& arrow) {
    engine::ui::Button* b = arrow.get();
    if (b == nullptr) return;
    // Kills the fades by completing them, which leaves each graphic at its full alpha. A fade to 1
    // stopped at 0.3 would otherwise make 0.3 the target of the next FadeInArrow.
    for (engine::ui::Graphic* g : b->gameObject().GetComponentsInChildren<engine::ui::Graphic>())
        (void)engine::DOKill(*g, true);
    b->gameObject().SetActive(false);
}

}  // namespace

void CanvasSelectMode2In1::Awake() {
    instance = GetRef<CanvasSelectMode2In1>();
    // Square rows come first, then hex rows, joined before the base's Awake runs so that it finds
    // the full list.
    modeButtons = squareButtons;
    modeButtons.insert(modeButtons.end(), hexButtons.begin(), hexButtons.end());
    auto self = GetRef<CanvasSelectMode2In1>();
    const auto bind = [&self](const engine::Ref<engine::ui::Button>& button, bool hex) {
        if (engine::ui::Button* b = button.get())
            b->onClick.AddListener([self, hex] {
                if (CanvasSelectMode2In1* me = self.get()) hex ? me->SelectHex() : me->SelectSquare();
            });
    };
    bind(buttonNext, true);
    bind(buttonTabHex, true);
    bind(buttonBack, false);
    bind(buttonTabSquare, false);
    CanvasNewGame::Awake();
}

void CanvasSelectMode2In1::Start() {
    ShowTabs();
    // The panel out of view waits on its own side: square at -15.4 when hex is in front, hex at
    // +15.4 when square is.
    SetLocalX(isHex ? panelSquare : panelHex, isHex ? -kPanelOffset : kPanelOffset);
    SetLocalX(isHex ? panelHex : panelSquare, 0.0f);
    HideArrow(buttonNext);
    HideArrow(buttonBack);
    if (isHex)
        FadeInArrow(buttonBack, 1.0f);
    else
        FadeInArrow(buttonNext, 0.5f);
    LoadData();
    buttons = isHex ? hexButtons : squareButtons;
    // Only the front panel's rows start 15.4 to the right, for SlideRowsIn to bring back to 0; the
    // other panel's rows stay in place.
    for (const engine::Ref<ButtonSelectMode>& row : buttons)
        if (ButtonSelectMode* r = row.get()) r->gameObject().transform().localPosition.x += kPanelOffset;
    CanvasNewGame::Start();
}

void CanvasSelectMode2In1::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CanvasSelectMode2In1::DidShowPanelMain() {
    CanvasNewGame::DidShowPanelMain();
    SlideRowsIn();
}

void CanvasSelectMode2In1::SlideRowsIn() {
    // Row 0 starts after 0.175 seconds, row 1 after 0.2975 and row 2 after 0.42, each taking
    // 0.245.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ButtonSelectMode* r = buttons[i].get();
        if (r == nullptr) continue;
        (void)engine::DOLocalMoveX(r->gameObject().transform(), 0.0f, kRowSlideSeconds)
            .SetDelay(kRowFirstDelay + kRowStepDelay * static_cast<float>(i))
            .SetEase(engine::Ease::OutQuad);
    }
}

// Called before a panel switch. The slides are killed without completing and x is set by hand, so
// even a row whose slide has not been started yet ends in place.
void CanvasSelectMode2In1::FinishRowSlides() {
    for (const engine::Ref<ButtonSelectMode>& row : buttons) {
        ButtonSelectMode* r = row.get();
        if (r == nullptr) continue;
        (void)engine::DOKill(r->gameObject().transform(), false);
        r->gameObject().transform().localPosition.x = 0.0f;
    }
}

void CanvasSelectMode2In1::ShowTabs() {
    if (engine::GameObject* o = imageSquareFocused.get()) o->SetActive(!isHex);
    if (engine::GameObject* o = imageHexFocused.get()) o->SetActive(isHex);
    if (engine::ui::Text* t = textBoardSize.get())
        t->text = isHex ? "61 cells, lines along three axes" : "10 x 10 board, rows and columns";
}

bool CanvasSelectMode2In1::panelMoving() const {
    // A switch at time 12.0 blocks others until 12.4. The leaving panel needs just 0.2 seconds, so
    // both have arrived by then.
    return engine::Time::time() < panelMovingUntil_;
}

void CanvasSelectMode2In1::SelectSquare() {
    if (panelMoving() || !isHex || started() || hiding()) return;
    // Flipped before ShowTabs, which reads it to choose the highlighted tab and the board text.
    isHex = false;
    ShowTabs();
    FinishRowSlides();
    panelMovingUntil_ = engine::Time::time() + kPanelMoveSeconds;
    if (engine::GameObject* p = panelSquare.get())
        (void)engine::DOLocalMoveX(p->transform(), 0.0f, kPanelMoveSeconds).SetEase(engine::Ease::OutBack);
    if (engine::GameObject* p = panelHex.get())
        (void)engine::DOLocalMoveX(p->transform(), kPanelOffset, 0.2f);
    HideArrow(buttonBack);
    FadeInArrow(buttonNext, 0.5f);
}

void CanvasSelectMode2In1::SelectHex() {
    if (panelMoving() || isHex || started() || hiding()) return;
    isHex = true;
    ShowTabs();
    FinishRowSlides();
    panelMovingUntil_ = engine::Time::time() + kPanelMoveSeconds;
    if (engine::GameObject* p = panelHex.get())
        (void)engine::DOLocalMoveX(p->transform(), 0.0f, kPanelMoveSeconds).SetEase(engine::Ease::OutBack);
    if (engine::GameObject* p = panelSquare.get())
        (void)engine::DOLocalMoveX(p->transform(), -kPanelOffset, 0.2f);
    HideArrow(buttonNext);
    FadeInArrow(buttonBack, 0.5f);
}

// Fills the hidden panel too, so switching panels needs no reload; each row keeps its own gameMode
// and is told its board kind.
void CanvasSelectMode2In1::LoadData() {
    for (const engine::Ref<ButtonSelectMode>& row : squareButtons)
        if (ButtonSelectMode* r = row.get()) r->LoadData(r->gameMode, false);
    for (const engine::Ref<ButtonSelectMode>& row : hexButtons)
        if (ButtonSelectMode* r = row.get()) r->LoadData(r->gameMode, true);
}

}  // namespace blockhat
