// The pop-up frame every screen builds on: a dimmed background and a main panel that slides in from an
// edge (or fades in), pauses play while open, slides out and destroys the pop-up.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"

namespace blockhat {

// A template builds the pop-up's object inactive, adds this component (or a screen derived from it), fills
// in the fields and then activates the object: the creation step runs on activation and needs them.
// Derived screens override the virtual steps and call the frame's own where they keep its behaviour.
class CanvasGame : public engine::Clonable<CanvasGame> {
  public:
    enum class PopUpAnchor { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

    // Edge the main panel slides in from, and out to.
    PopUpAnchor showAnchor = PopUpAnchor::Top;
    PopUpAnchor hideAnchor = PopUpAnchor::Top;
    // The dimmed background (an object with a ui::Graphic) and the sliding main panel.
    engine::Ref<engine::GameObject> panelBgr;
    engine::Ref<engine::GameObject> panelMain;
    // Drawn with the main camera (a camera canvas) rather than as a screen overlay.
    bool cameraCanvas = false;
    // The main panel's resting world position, recorded at start.
    engine::Vec3 originalPos;
    // Not used by the frame.
    engine::Vec3 hidePos;
    // Slide and fade duration in seconds.
    float time = 0.3f;
    // Slower background fade: ten times `time` in, `time` + 0.4 s out; also turns the fade path off.
    bool customFade = false;
    // Curves of the slide-out and of the slide-in.
    engine::Ease easeInType = engine::Ease::InBack;
    engine::Ease easeOutType = engine::Ease::OutBack;
    // This pop-up paused play and resumes it when asked.
    bool needResume = false;
    // Not used by the frame.
    bool needShowHideGiftProgress = false;

    // Virtual steps, in this order: creation (Awake), start (Start), ShowPanelMain, DidShowPanelMain,
    // HidePanelMain, DidHidePanelMain, ShowGiftProgress, HideGiftProgress.
    // Creation: the background fades in (or, on the fade path, the scene fade runs), then HideGiftProgress.
    void Awake() override;
    // Start: records originalPos and calls ShowPanelMain.
    void Start() override;
    // Slides the main panel in from showAnchor (nothing on the fade path), then DidShowPanelMain.
    virtual void ShowPanelMain();
    virtual void DidShowPanelMain() {}
    // Slides the main panel out to hideAnchor and fades the background out; DidHidePanelMain follows
    // once the background has faded (or the scene fade ran, on the fade path).
    virtual void HidePanelMain();
    // ShowGiftProgress, then the pop-up destroys itself.
    virtual void DidHidePanelMain();
    virtual void ShowGiftProgress() {}
    virtual void HideGiftProgress() {}

    [[nodiscard]] bool IsCameraCanvas() const { return cameraCanvas; }
    // Where the main panel sits hidden behind an edge, relative to originalPos (see the .cpp).
    [[nodiscard]] engine::Vec3 GetAnchorPos(PopUpAnchor anchor) const;
    // True when this pop-up fades through the scene fade instead of sliding: FADE_IN_OUT on, customFade
    // off and either anchor None.
    [[nodiscard]] bool UsesFadePath() const;

    // The pause protocol, only while a game controller exists (otherwise both do nothing):
    // with force, set needResume and pause; without force, pause only running play (needResume tells
    // whether it did). ResumeGame sets play running again when this pop-up paused it.
    void PauseGame(bool force);
    void ResumeGame();

    // Background fade-in of the creation step.
    void FadeIn();
    // Fade-path appearance: scene fade out, show the panel, scene fade in, DidShowPanelMain.
    void FadeInShowPanelMain();
    // Fade-path disappearance: scene fade out, hide the panel, scene fade in, DidHidePanelMain.
    void FadeInHidePanelMain();

    // The back key reached this screen (the newest open one first). Answers whether it was used; the
    // frame hides the pop-up. Screens that must be answered override it to keep themselves open.
    virtual bool OnBackKey();
    // The open screens, oldest first (those destroyed are left out).
    [[nodiscard]] static std::vector<engine::Ref<CanvasGame>> OpenScreens();

    // True once HidePanelMain has begun (a second call does nothing).
    [[nodiscard]] bool hiding() const { return hiding_; }

  private:
    [[nodiscard]] float MainPanelHeight() const;
    bool hiding_ = false;
    bool destroyed_ = false;
};

}  // namespace blockhat
