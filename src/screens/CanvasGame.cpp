// The pop-up frame every screen builds on: a dimmed background and a main panel that slides in from an
// edge (or fades in), pauses play while open, slides out and destroys the pop-up.
#include "screens/CanvasGame.h"

#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "screens/FadeScene.h"
#include "screens/FocusNavigator.h"
#include "screens/GameControllerAccess.h"
#include "screens/GameStart.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

// Alpha of the dimmed background once it has faded in.
constexpr float kBackgroundAlpha = 0.9f;

struct ViewSize {
    float width;
    float height;
};

// The visible area of the main camera (the reference view when there is no camera).
ViewSize MainView() {
    if (const engine::Camera* camera = engine::Camera::main())
        return {camera->viewWidth(), camera->viewHeight()};
    const float height = 2.0f * engine::Camera::kDefaultOrthographicSize;
    return {height * engine::Camera::kReferenceAspect, height};
}

engine::ui::Graphic* BackgroundGraphic(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* object = panel.get();
    return object ? object->GetComponent<engine::ui::Graphic>() : nullptr;
}

// Every screen that has woken, in the order they did; destroyed ones read absent and are dropped.
std::vector<engine::Ref<CanvasGame>>& WokenScreens() {
    static std::vector<engine::Ref<CanvasGame>> screens;
    return screens;
}

}  // namespace

std::vector<engine::Ref<CanvasGame>> CanvasGame::OpenScreens() {
    std::vector<engine::Ref<CanvasGame>>& woken = WokenScreens();
    std::erase_if(woken, [](const engine::Ref<CanvasGame>& screen) { return !screen; });
    std::vector<engine::Ref<CanvasGame>> open;
    for (const engine::Ref<CanvasGame>& screen : woken)
        if (screen->gameObject().activeInHierarchy() && !screen->gameObject().markedForDestroy())
            open.push_back(screen);
    return open;
}

bool CanvasGame::OnBackKey() {
    if (!hiding_) HidePanelMain();
    return true;
}

bool CanvasGame::UsesFadePath() const {
    return VersionConfig::FADE_IN_OUT && !customFade &&
           (showAnchor == PopUpAnchor::None || hideAnchor == PopUpAnchor::None);
}

void CanvasGame::Awake() {
    WokenScreens().push_back(GetRef<CanvasGame>());
    // Every screen's buttons can be reached with the keyboard.
    if (gameObject().GetComponent<FocusNavigator>() == nullptr) gameObject().AddComponent<FocusNavigator>();
    // Every canvas draws through the main camera in this engine; a camera canvas also sorts with the
    // sprites of the scene.
    if (cameraCanvas) {
        if (auto* canvas = gameObject().GetComponent<engine::ui::Canvas>()) {
            canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
        }
    }
    if (UsesFadePath()) {
        FadeInShowPanelMain();
    } else if (panelBgr) {
        FadeIn();
    }
    HideGiftProgress();
}

void CanvasGame::Start() {
    if (engine::GameObject* panel = panelMain.get()) {
        originalPos = panel->transform().position();
        if (cameraCanvas) originalPos.z = 0.0f;
    }
    ShowPanelMain();
}

void CanvasGame::FadeIn() {
    engine::ui::Graphic* background = BackgroundGraphic(panelBgr);
    if (!background) return;
    background->color = engine::Color::Black().WithAlpha(0.0f);
    engine::DOFade(*background, kBackgroundAlpha, customFade ? time * 10.0f : time);
}

void CanvasGame::ShowPanelMain() {
    // On the fade path the panel appears with the scene fade instead (FadeInShowPanelMain); a pop-up
    // already hiding does not come back.
    if (UsesFadePath() || hiding_) return;
    engine::GameObject* panel = panelMain.get();
    if (!panel || showAnchor == PopUpAnchor::None) {
        DidShowPanelMain();
        return;
    }
    const engine::Vec3 from = GetAnchorPos(showAnchor);
    engine::Transform& t = panel->transform();
    engine::Vec3 start = originalPos;
    engine::TweenHandle slide;
    if (showAnchor == PopUpAnchor::Left || showAnchor == PopUpAnchor::Right) {
        start.x = from.x;
        t.SetPosition(start);
        slide = engine::DOMoveX(t, originalPos.x, time);
    } else {
        start.y = from.y;
        t.SetPosition(start);
        slide = engine::DOMoveY(t, originalPos.y, time);
    }
    auto self = GetRef<CanvasGame>();
    slide.SetEase(easeOutType).OnComplete([self] {
        if (CanvasGame* me = self.get()) me->DidShowPanelMain();
    });
}

void CanvasGame::HidePanelMain() {
    if (hiding_) return;
    hiding_ = true;
    // Hidden before its start step ran: its resting place is where it is now.
    if (!started()) {
        if (engine::GameObject* panel = panelMain.get()) originalPos = panel->transform().position();
    }
    if (UsesFadePath()) {
        FadeInHidePanelMain();
        return;
    }
    auto self = GetRef<CanvasGame>();
    auto finish = [self] {
        if (CanvasGame* me = self.get()) me->DidHidePanelMain();
    };
    // The hide takes over from a slide-in or fade-in still running.
    engine::TweenHandle move;
    if (engine::GameObject* panel = panelMain.get()) {
        engine::DOKill(panel->transform());
        if (hideAnchor != PopUpAnchor::None) {
            move = engine::DOMove(panel->transform(), GetAnchorPos(hideAnchor), time).SetEase(easeInType);
        }
    }
    if (engine::ui::Graphic* background = BackgroundGraphic(panelBgr)) {
        engine::DOKill(*background);
        engine::DOFade(*background, 0.0f, time + (customFade ? 0.4f : 0.0f)).OnComplete(finish);
    } else if (move.IsActive()) {
        // Without a background the pop-up goes once its panel is out of view.
        move.OnComplete(finish);
    } else {
        Invoke("DidHidePanelMain", finish, time);
    }
}

void CanvasGame::DidHidePanelMain() {
    if (destroyed_) return;
    destroyed_ = true;
    ShowGiftProgress();
    engine::GameObject::Destroy(gameObject());
    // A pop-up opened over the tutorial leads to the main menu when it closes (unless it is changing the
    // scene itself).
    if (engine::SceneManager::activeSceneName() == VersionConfig::SCENE_TUTORIAL &&
        !engine::SceneManager::pendingSceneName())
        (void)ChangeToMainMenu();
}

void CanvasGame::FadeInShowPanelMain() {
    if (engine::GameObject* panel = panelMain.get()) panel->SetActive(false);
    auto self = GetRef<CanvasGame>();
    FadeScene::FadeOutOrRun([self] {
        CanvasGame* me = self.get();
        if (!me) return;
        if (engine::GameObject* panel = me->panelMain.get()) panel->SetActive(true);
        FadeScene::FadeInOrRun({});
        me->DidShowPanelMain();
    });
}

void CanvasGame::FadeInHidePanelMain() {
    auto self = GetRef<CanvasGame>();
    FadeScene::FadeOutOrRun([self] {
        CanvasGame* me = self.get();
        if (!me) return;
        if (engine::GameObject* panel = me->panelMain.get()) panel->SetActive(false);
        FadeScene::FadeInOrRun({});
        me->DidHidePanelMain();
    });
}

float CanvasGame::MainPanelHeight() const {
    const engine::GameObject* panel = panelMain.get();
    if (!panel) return 0.0f;
    const auto* graphic = panel->GetComponent<engine::ui::Graphic>();
    if (!graphic) return 0.0f;
    return graphic->size.y * panel->transform().lossyScale().y;
}

engine::Vec3 CanvasGame::GetAnchorPos(PopUpAnchor anchor) const {
    const ViewSize view = MainView();
    // A screen canvas lays out in the same world units as a camera canvas here, so the screen's size
    // is the view's; it moves the panel by half the screen plus its own height, clear of the edge.
    const float up = IsCameraCanvas() ? view.height : view.height * 0.5f + MainPanelHeight();
    const float side = view.width;
    switch (anchor) {
        case PopUpAnchor::Top:
            return originalPos + engine::Vec3(0.0f, up, 0.0f);
        case PopUpAnchor::Bottom:
            return originalPos - engine::Vec3(0.0f, up, 0.0f);
        case PopUpAnchor::Left:
            return originalPos - engine::Vec3(side, 0.0f, 0.0f);
        case PopUpAnchor::Right:
            return originalPos + engine::Vec3(side, 0.0f, 0.0f);
        case PopUpAnchor::None:
            break;
    }
    return originalPos;
}

void CanvasGame::PauseGame(bool force) {
    if (!GameControllerExists()) return;
    if (force) {
        needResume = true;
        SetGameState(GameState::Pause);
        return;
    }
    needResume = false;
    if (GetGameState() == GameState::Playing) {
        SetGameState(GameState::Pause);
        needResume = true;
    }
}

void CanvasGame::ResumeGame() {
    if (!GameControllerExists()) return;
    if (needResume) SetGameState(GameState::Playing);
}

}  // namespace blockhat
