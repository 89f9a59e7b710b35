// The keyboard focus on menus and pop-ups: the ring's keys, the choice of the active screen, the press.
#include "screens/FocusNavigator.h"

#include <fmt/format.h>
#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/ButtonFeedback.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasMainGame.h"
#include "screens/FocusRing.h"

namespace blockhat {
namespace {

using engine::Input;
using engine::Key;
using engine::ui::FocusMove;

// What every navigator shares: whether the ring is on show, and the frame a key was last used in.
struct SharedFocus {
    bool ringShown = false;
    std::int64_t keyFrame = -1;
};

SharedFocus& Shared() {
    static SharedFocus shared;
    return shared;
}

// The world rectangle a graphic covers (its turned, scaled rectangle's bounds).
engine::Rect WorldBounds(const engine::ui::Graphic& graphic) {
    const engine::Rect local = graphic.localRect();
    const engine::Mat3 toWorld = graphic.transform().localToWorld();
    const engine::Vec2 corners[4] = {
        {local.x, local.y}, {local.xMax(), local.y}, {local.xMax(), local.yMax()}, {local.x, local.yMax()}};
    engine::Vec2 lo = toWorld.TransformPoint(corners[0]);
    engine::Vec2 hi = lo;
    for (const engine::Vec2& corner : corners) {
        const engine::Vec2 p = toWorld.TransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The button's picture together with the visible pictures drawn on it (a badge at its corner), leaving
// out its texts, whose boxes are wider than their letters, and anything of a button inside it.
engine::Rect Outline(const engine::ui::Button& button, const engine::ui::Graphic& picture) {
    engine::Rect all = WorldBounds(picture);
    for (const engine::ui::Image* image : button.gameObject().GetComponentsInChildren<engine::ui::Image>()) {
        if (image == &picture || image->drawColor().a <= 0.01f) continue;
        if (image->gameObject().GetComponentInParent<engine::ui::Button>() != &button) continue;
        const engine::Rect r = WorldBounds(*image);
        const float x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
        all = {x0, y0, std::max(all.xMax(), r.xMax()) - x0, std::max(all.yMax(), r.yMax()) - y0};
    }
    return all;
}

// How far the screen's main panel is from its resting place (while it slides in), so that buttons can be
// judged by where they will be once it is shown.
engine::Vec2 SlideOffset(const CanvasGame& screen) {
    const engine::GameObject* panel = screen.panelMain.get();
    if (panel == nullptr || !screen.started()) return {};
    const engine::Vec3 d = panel->transform().position() - screen.originalPos;
    return {d.x, d.y};
}

// Whether a button's centre lies in the camera's view once its panel has come to rest: buttons parked
// beside the view (the other board kind's rows, a panel waiting to slide in) cannot be reached.
bool InView(const engine::Rect& rect, engine::Vec2 slide) {
    const engine::Camera* camera = engine::Camera::main();
    return camera == nullptr || camera->worldRect().Contains(rect.center() - slide);
}

// Back to front as drawn: overlay canvases above camera canvases, then layer, then order; among equals
// the screen opened later is above.
using DrawRank = std::tuple<int, int, int, std::size_t>;

DrawRank RankOf(const CanvasGame& screen, std::size_t opened) {
    const auto* canvas = screen.gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (canvas == nullptr) return {0, -1, 0, opened};
    if (!canvas->IsCameraCanvas()) return {1, 0, canvas->sortingOrder, opened};
    return {0, engine::SortingLayers::RankOf(canvas->sortingLayerName), canvas->sortingOrder, opened};
}

std::optional<FocusMove> MoveOfThisFrame() {
    static constexpr std::pair<Key, FocusMove> kMoves[] = {
        {Key::Tab, FocusMove::Next},  {Key::BackTab, FocusMove::Previous},
        {Key::Left, FocusMove::Left}, {Key::Right, FocusMove::Right},
        {Key::Up, FocusMove::Up},     {Key::Down, FocusMove::Down}};
    for (const auto& [key, move] : kMoves)
        if (Input::GetKeyDown(key)) return move;
    return std::nullopt;
}

// Whether the screen takes every touch meant for the screens below it: a picture of its own that touches
// land on covers the middle of the view (the dimmed background of a pop-up, even while still clear). Keys
// then go no further down either, even before its own buttons have appeared.
bool CatchesTouchesBelow(const CanvasGame& screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    const engine::Vec2 middle = camera->worldRect().center();
    for (const engine::ui::Graphic* graphic :
         screen.gameObject().GetComponentsInChildren<engine::ui::Graphic>()) {
        if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        if (graphic->gameObject().GetComponentInParent<CanvasGame>() != &screen) continue;
        if (graphic->ContainsWorldPoint(middle)) return true;
    }
    return false;
}

bool TouchWentDown() {
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

std::optional<std::size_t> IndexOf(const std::vector<FocusNavigator::Focusable>& buttons,
                                   const engine::ui::Button* button) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].button == button) return i;
    return std::nullopt;
}

std::vector<engine::Rect> RectsOf(const std::vector<FocusNavigator::Focusable>& buttons) {
    std::vector<engine::Rect> rects;
    rects.reserve(buttons.size());
    for (const FocusNavigator::Focusable& b : buttons) rects.push_back(b.rect);
    return rects;
}

engine::ui::Button* FirstInReadingOrder(const std::vector<FocusNavigator::Focusable>& buttons) {
    if (buttons.empty()) return nullptr;
    const std::vector<engine::Rect> rects = RectsOf(buttons);
    return buttons[engine::ui::ReadingOrder(rects).front()].button;
}

}  // namespace

void PressLikeATap(engine::ui::Button& button) {
    if (auto* click = button.gameObject().GetComponent<engine::ui::ButtonClickSound>())
        click->OnPointerDown();
    button.SimulateClick();
}

bool FocusNavigator::OwnsKeys() {
    return Shared().keyFrame == engine::Time::frameCount() || ActiveScreen() != nullptr;
}

CanvasGame* FocusNavigator::ActiveScreen() {
    const std::vector<engine::Ref<CanvasGame>> open = CanvasGame::OpenScreens();
    std::vector<std::pair<DrawRank, CanvasGame*>> ranked;
    ranked.reserve(open.size());
    for (std::size_t i = 0; i < open.size(); ++i) ranked.emplace_back(RankOf(*open[i], i), open[i].get());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [rank, screen] : ranked) {
        // The game screen keeps the keys for play, even over the screens below it.
        if (dynamic_cast<CanvasMainGame*>(screen) != nullptr) return nullptr;
        if (screen->hiding()) continue;
        if (!FocusableButtons(*screen).empty() || CatchesTouchesBelow(*screen)) return screen;
    }
    return nullptr;
}

bool FocusNavigator::RingShown() {
    return Shared().ringShown;
}

void FocusNavigator::ResetShared() {
    Shared() = SharedFocus{};
}

std::vector<FocusNavigator::Focusable> FocusNavigator::FocusableButtons(const CanvasGame& screen) {
    std::vector<Focusable> out;
    const engine::Vec2 slide = SlideOffset(screen);
    for (engine::ui::Button* button : screen.gameObject().GetComponentsInChildren<engine::ui::Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable() || button->greyLook()) continue;
        if (button->gameObject().GetComponentInParent<CanvasGame>() != &screen) continue;
        const engine::ui::Graphic* graphic = button->targetGraphic();
        if (graphic == nullptr || !graphic->isActiveAndEnabled() || graphic->drawColor().a <= 0.01f) continue;
        const engine::Rect rect = WorldBounds(*graphic);
        if (rect.w <= 0.0f || rect.h <= 0.0f || !InView(rect, slide)) continue;
        out.push_back({button, rect, Outline(*button, *graphic)});
    }
    return out;
}

void FocusNavigator::Awake() {
    // A copied screen starts without the original's focus.
    focused_ = {};
    wokeFrame_ = engine::Time::frameCount();
}

CanvasGame* FocusNavigator::Screen() const {
    return gameObject().GetComponent<CanvasGame>();
}

void FocusNavigator::Update() {
    SharedFocus& shared = Shared();
    if (TouchWentDown()) shared.ringShown = false;
    // With the ring hidden and no focus key this frame there is nothing to show, move or press: the
    // search for the active screen (every open screen's buttons) waits for a key.
    const bool focusKey =
        Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) || MoveOfThisFrame().has_value();
    if (!shared.ringShown && !focusKey) return;
    CanvasGame* active = ActiveScreen();
    if (active == nullptr) {
        shared.ringShown = false;
        return;
    }
    const std::int64_t frame = engine::Time::frameCount();
    // A screen opened by this frame's key waits for the next press; a press acts once.
    if (active != Screen() || wokeFrame_ == frame || shared.keyFrame == frame) return;
    if (HandleKeys(*active)) shared.keyFrame = frame;
}

bool FocusNavigator::HandleKeys(CanvasGame& screen) {
    const bool press = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space);
    const std::optional<FocusMove> move = MoveOfThisFrame();
    if (!press && !move) return false;
    const std::vector<Focusable> buttons = FocusableButtons(screen);
    if (buttons.empty()) return false;
    const std::optional<std::size_t> at = IndexOf(buttons, focused_.get());
    SharedFocus& shared = Shared();
    const std::string& screenName = screen.gameObject().name();
    if (!shared.ringShown || !at) {
        // The first key only shows where the focus is.
        shared.ringShown = true;
        engine::ui::Button* first = at ? focused_.get() : FirstInReadingOrder(buttons);
        focused_ = first->GetRef<engine::ui::Button>();
        engine::Log::Info(fmt::format("focus ring: {} on {}", screenName, first->gameObject().name()));
        return true;
    }
    engine::ui::Button& current = *focused_;
    if (press) {
        engine::Log::Info(fmt::format("focus ring: {} presses {}", screenName, current.gameObject().name()));
        PressLikeATap(current);
        return true;
    }
    const std::vector<engine::Rect> rects = RectsOf(buttons);
    if (const std::optional<std::size_t> next = engine::ui::NextFocus(rects, *at, *move)) {
        focused_ = buttons[*next].button->GetRef<engine::ui::Button>();
        engine::Log::Info(fmt::format("focus ring: {} on {}", screenName, focused_->gameObject().name()));
    }
    return true;
}

void FocusNavigator::LateUpdate() {
    PlaceRing(Screen());
}

void FocusNavigator::PlaceRing(CanvasGame* screen) {
    if (screen == nullptr || !RingShown() || ActiveScreen() != screen) {
        FocusRing::HideOn(gameObject());
        return;
    }
    const std::vector<Focusable> buttons = FocusableButtons(*screen);
    std::optional<std::size_t> at = IndexOf(buttons, focused_.get());
    // A screen that opened while the ring was on show, or whose focused button went away, starts again
    // at its first button.
    if (!at) {
        engine::ui::Button* first = FirstInReadingOrder(buttons);
        if (first == nullptr) {
            FocusRing::HideOn(gameObject());
            return;
        }
        focused_ = first->GetRef<engine::ui::Button>();
        at = IndexOf(buttons, first);
        engine::Log::Info(
            fmt::format("focus ring: {} on {}", screen->gameObject().name(), first->gameObject().name()));
    }
    FocusRing::Of(gameObject()).Surround(buttons[*at].outline);
}

}  // namespace blockhat
