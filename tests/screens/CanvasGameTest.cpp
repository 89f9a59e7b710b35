// Tests of the pop-up frame: slides by anchor, the background fade, the fade path, removal after hiding.
#include "screens/CanvasGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/FadeScene.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

using engine::GameObject;
using Anchor = CanvasGame::PopUpAnchor;

// Size of the visible world in units: 27.4 high and, at 9:16, 15.4125 wide. Slides from an edge
// are measured against these.
constexpr float kViewHeight = 27.4f;
constexpr float kViewWidth = 27.4f * 9.0f / 16.0f;

// How often the frame's virtual steps ran; kept outside the pop-up so it can be read after it is gone.
struct StepCounts {
    int shown = 0;
    int hidden = 0;
    int giftHidden = 0;
    int giftShown = 0;
};

// Replaces the frame's virtual steps with counters. A test copies the shared pointer first and can
// so read the counts after the pop-up is destroyed.
class CountingPopup : public engine::Clonable<CountingPopup, CanvasGame> {
  public:
    std::shared_ptr<StepCounts> counts = std::make_shared<StepCounts>();
    void DidShowPanelMain() override { ++counts->shown; }
    void DidHidePanelMain() override {
        ++counts->hidden;
        // The base step must still run here, or the frame's own work after hiding would be cut off
        // by the count.
        CanvasGame::DidHidePanelMain();
    }
    // Neither gift method calls the base, so the tests need no gift bar in the scene.
    void HideGiftProgress() override { ++counts->giftHidden; }
    void ShowGiftProgress() override { ++counts->giftShown; }
};

// Settings for MakePopup; a test changes only the ones it is about. `cameraCanvas` is on here
// although the frame's own default is off.
struct PopupOptions {
    Anchor show = Anchor::Top;
    Anchor hide = Anchor::Top;
    bool cameraCanvas = true;
    bool background = true;
    bool customFade = false;
};

class CanvasGameTest : public ::testing::Test {
  protected:
    // The switch is global and one test turns it off, so it is set on both sides of every test.
    void SetUp() override { VersionConfig::FADE_IN_OUT = true; }
    void TearDown() override { VersionConfig::FADE_IN_OUT = true; }

    // A pop-up with a 6-unit-high main panel resting at (1, 2), built inactive and then shown.
    CountingPopup& MakePopup(const PopupOptions& o) {
        GameObject& root = *GameObject::Create("Popup");
        // Kept inactive while it is put together. On an active object the pop-up would wake as
        // soon as it was added, before its anchors and panels were set.
        root.SetActive(false);
        root.AddComponent<engine::ui::Canvas>();
        GameObject* bgr = nullptr;
        if (o.background) {
            bgr = GameObject::Create("Bgr", &root).get();
            // Slightly larger than the view of 15.4125 by 27.4, so it covers the whole screen.
            bgr->AddComponent<engine::ui::Image>().size = {16.0f, 28.0f};
        }
        GameObject& panel = *GameObject::Create("Main", &root);
        // Different non-zero values for x and y, so a slide along the wrong axis or back to the
        // origin would be noticed.
        panel.transform().localPosition = {1.0f, 2.0f, 0.0f};
        panel.AddComponent<engine::ui::Image>().size = {10.0f, 6.0f};
        auto& popup = root.AddComponent<CountingPopup>();
        popup.showAnchor = o.show;
        popup.hideAnchor = o.hide;
        popup.cameraCanvas = o.cameraCanvas;
        popup.customFade = o.customFade;
        // Left empty without a background, which is the case where removal has to wait for the
        // panel instead.
        if (bgr) popup.panelBgr = bgr->GetRef();
        popup.panelMain = panel.GetRef();
        // Waking happens inside this call, so effects such as hiding the gift progress are already
        // visible when MakePopup returns, before any frame has run.
        root.SetActive(true);
        return popup;
    }

    static engine::Vec3 PanelPos(CanvasGame& popup) { return popup.panelMain->transform().position(); }
    static float BackgroundAlpha(CanvasGame& popup) {
        return popup.panelBgr->GetComponent<engine::ui::Image>()->color.a;
    }

    // Runs frames of 1/64 s (exact in binary, so the clock has no rounding drift) until at least
    // `seconds` have passed; answers the frames run.
    int RunFor(float seconds) {
        // Rounds up to whole frames: 0.2 s is 12.8 frames, so 13 run and 0.203125 s pass. Tests
        // that compare against a curve must use the returned count, not the seconds they asked
        // for.
        const int frames = static_cast<int>(std::ceil(seconds / kFrame));
        engine_.Run(frames, kFrame);
        return frames;
    }
    static constexpr float kFrame = 1.0f / 64.0f;

    engine::Engine engine_;
};

TEST_F(CanvasGameTest, HasTheFramesDefaults) {
    const CanvasGame frame;
    EXPECT_EQ(frame.showAnchor, Anchor::Top);
    EXPECT_EQ(frame.hideAnchor, Anchor::Top);
    EXPECT_FALSE(frame.cameraCanvas);
    EXPECT_FLOAT_EQ(frame.time, 0.3f);
    EXPECT_FALSE(frame.customFade);
    EXPECT_EQ(frame.easeInType, engine::Ease::InBack);
    EXPECT_EQ(frame.easeOutType, engine::Ease::OutBack);
    EXPECT_FALSE(frame.needResume);
    EXPECT_FALSE(frame.needShowHideGiftProgress);
}

// Follows one pop-up through its whole life: start step, slide in, shown, slide out with the fade,
// removal. The times rest on the default slide of 0.3 s.
TEST_F(CanvasGameTest, BothAnchorsTopSlideDownInAndUpOutThenTheBackgroundFadeDestroysThePopup) {
    CountingPopup& popup = MakePopup({});
    const auto counts = popup.counts;
    auto ref = popup.GetRef<CountingPopup>();
    EXPECT_EQ(counts->giftHidden, 1);
    // The start step places the panel a whole view above its resting place.
    engine_.Tick(0.0f);
    EXPECT_FLOAT_EQ(popup.originalPos.y, 2.0f);
    // 2 + 27.4 = 29.4, just far enough up for the panel to be out of sight.
    const float top = 2.0f + kViewHeight;
    EXPECT_NEAR(PanelPos(popup).y, top, 1e-3f);
    EXPECT_NEAR(PanelPos(popup).x, 1.0f, 1e-5f);
    // Down with the "out back" curve.
    const int frames = RunFor(0.2f);
    // Share of the slide that has passed: 13 frames of 1/64 s over 0.3 s is about 0.677.
    const float t = static_cast<float>(frames) * kFrame / 0.3f;
    EXPECT_NEAR(PanelPos(popup).y, top + (2.0f - top) * engine::Evaluate(engine::Ease::OutBack, t), 1e-3f);
    EXPECT_EQ(counts->shown, 0);
    // Seven more frames make 20 in all, or 0.3125 s, just past the end of the slide.
    RunFor(0.1f);
    EXPECT_NEAR(PanelPos(popup).y, 2.0f, 1e-4f);
    EXPECT_NEAR(BackgroundAlpha(popup), 0.9f, 1e-4f);
    EXPECT_EQ(counts->shown, 1);

    // Up with the "in back" curve, while the background fades out.
    popup.HidePanelMain();
    const int hideFrames = RunFor(0.2f);
    const float u = static_cast<float>(hideFrames) * kFrame / 0.3f;
    EXPECT_NEAR(PanelPos(popup).y, 2.0f + kViewHeight * engine::Evaluate(engine::Ease::InBack, u), 1e-3f);
    // The pop-up must outlive the slide out, since both the panel and the background are still
    // moving or fading here.
    ASSERT_TRUE(ref);
    EXPECT_GT(BackgroundAlpha(popup), 0.0f);
    EXPECT_EQ(counts->hidden, 0);
    RunFor(0.1f);
    // Gone at the end of the frame in which the background finished fading out, after the gift progress
    // was shown again.
    EXPECT_FALSE(ref);
    EXPECT_EQ(counts->hidden, 1);
    EXPECT_EQ(counts->giftShown, 1);
}

// The hide has to replace the running slide. If both went on, the slide in would later report the
// panel as shown and pull it back to its resting place.
TEST_F(CanvasGameTest, AHideDuringTheSlideInTakesOverAndStillRemovesThePopup) {
    CountingPopup& popup = MakePopup({});
    const auto counts = popup.counts;
    auto ref = popup.GetRef<CountingPopup>();
    RunFor(0.1f);
    // The way out starts from this height, not from the resting place, so it is read before the
    // hide is requested.
    const float midway = PanelPos(popup).y;
    popup.HidePanelMain();
    // Exactly 16 frames, 0.25 s, which puts `u` at about 0.833. The four frames of the later
    // RunFor bring the total to 0.3125 s and so past the end.
    const int frames = RunFor(0.25f);
    // Heading back up from where the slide-in was, with the "in back" curve.
    const float u = static_cast<float>(frames) * kFrame / 0.3f;
    const float top = 2.0f + kViewHeight;
    EXPECT_NEAR(PanelPos(popup).y, midway + (top - midway) * engine::Evaluate(engine::Ease::InBack, u),
                1e-3f);
    RunFor(0.06f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(counts->shown, 0);
    EXPECT_EQ(counts->hidden, 1);
}

// The start step comes after the hide here. It must not place the panel at 29.4 and begin a slide
// in, so the panel is still at 2 after it.
TEST_F(CanvasGameTest, APopupHiddenBeforeItsFirstFrameNeverSlidesIn) {
    CountingPopup& popup = MakePopup({});
    const auto counts = popup.counts;
    auto ref = popup.GetRef<CountingPopup>();
    popup.HidePanelMain();
    // A frame of zero length runs the start step without moving any animation on.
    engine_.Tick(0.0f);
    EXPECT_NEAR(PanelPos(popup).y, 2.0f, 1e-4f);
    RunFor(0.31f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(counts->shown, 0);
}

// Checks the off-screen positions directly. On a camera canvas the distance is a whole view along
// the anchor's axis, and None gives the resting place itself.
TEST_F(CanvasGameTest, AnchorPositionsOfCameraAndScreenCanvases) {
    CountingPopup& camera = MakePopup({});
    engine_.Tick(0.0f);
    const engine::Vec3 o = camera.originalPos;
    EXPECT_EQ(camera.GetAnchorPos(Anchor::Top), o + engine::Vec3(0.0f, kViewHeight, 0.0f));
    EXPECT_EQ(camera.GetAnchorPos(Anchor::Bottom), o - engine::Vec3(0.0f, kViewHeight, 0.0f));
    EXPECT_EQ(camera.GetAnchorPos(Anchor::Left), o - engine::Vec3(kViewWidth, 0.0f, 0.0f));
    EXPECT_EQ(camera.GetAnchorPos(Anchor::Right), o + engine::Vec3(kViewWidth, 0.0f, 0.0f));
    EXPECT_EQ(camera.GetAnchorPos(Anchor::None), o);

    PopupOptions screenOptions;
    screenOptions.cameraCanvas = false;
    CountingPopup& screen = MakePopup(screenOptions);
    engine_.Tick(0.0f);
    const engine::Vec3 s = screen.originalPos;
    // Half the screen plus the panel's own height of 6 units.
    EXPECT_EQ(screen.GetAnchorPos(Anchor::Top), s + engine::Vec3(0.0f, kViewHeight * 0.5f + 6.0f, 0.0f));
    // 13.7 + 6 = 19.7 units, less than the 27.4 of a camera canvas.
    EXPECT_EQ(screen.GetAnchorPos(Anchor::Bottom), s - engine::Vec3(0.0f, kViewHeight * 0.5f + 6.0f, 0.0f));
    // Sideways the distance stays the full view width of 15.4125; the panel's size plays no part
    // in it.
    EXPECT_EQ(screen.GetAnchorPos(Anchor::Left), s - engine::Vec3(kViewWidth, 0.0f, 0.0f));
}

// An anchor and the place where the panel must stand right after the start step.
struct SlideCase {
    Anchor anchor;
    float startX;
    float startY;
};

TEST_F(CanvasGameTest, EachEdgeSlidesAlongItsOwnAxis) {
    const SlideCase cases[] = {
        {Anchor::Bottom, 1.0f, 2.0f - kViewHeight},
        {Anchor::Left, 1.0f - kViewWidth, 2.0f},
        {Anchor::Right, 1.0f + kViewWidth, 2.0f},
    };
    // Earlier pop-ups stay in the scene, shown, while the next one is tested. The start places
    // differ: Left begins at x = 1 - 15.4125 = -14.4125, Bottom at y = 2 - 27.4 = -25.4.
    for (const SlideCase& c : cases) {
        // Adds the anchor's number to a failure message, as the checks are the same for all cases.
        SCOPED_TRACE(static_cast<int>(c.anchor));
        PopupOptions o;
        o.show = c.anchor;
        o.hide = c.anchor;
        CountingPopup& popup = MakePopup(o);
        engine_.Tick(0.0f);
        EXPECT_NEAR(PanelPos(popup).x, c.startX, 1e-3f);
        EXPECT_NEAR(PanelPos(popup).y, c.startY, 1e-3f);
        RunFor(0.3f);
        EXPECT_NEAR(PanelPos(popup).x, 1.0f, 1e-4f);
        EXPECT_NEAR(PanelPos(popup).y, 2.0f, 1e-4f);
    }
}

// With the 0.3 s default, dimming takes 3 s and clearing 0.3 + 0.4 = 0.7 s. The panel's own slide
// is not what decides when the pop-up goes.
TEST_F(CanvasGameTest, ACustomFadeDimsTenTimesSlowerAndClearsInTimePlusFourTenths) {
    PopupOptions o;
    o.customFade = true;
    CountingPopup& popup = MakePopup(o);
    auto ref = popup.GetRef<CountingPopup>();
    RunFor(0.3f);
    EXPECT_LT(BackgroundAlpha(popup), 0.5f);
    // 20 + 173 frames make about 3.016 s, just past the end of the slow dimming.
    RunFor(2.7f);
    EXPECT_NEAR(BackgroundAlpha(popup), 0.9f, 1e-4f);
    popup.HidePanelMain();
    // 39 frames, 0.609 s, are still short of the 0.7 s; the seven that follow bring it to 0.719 s.
    RunFor(0.6f);
    EXPECT_TRUE(ref);
    RunFor(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(CanvasGameTest, AnAnchorNoneFadesThroughTheSceneFadeInsteadOfSliding) {
    FadeScene& fade = FadeScene::Create();
    // Lets that fade finish first, so the darkening measured below belongs to the pop-up alone.
    RunFor(0.2f);  // the scene's own fade-in
    PopupOptions o;
    // The hide anchor stays at Top, yet the hide further down goes through the fade as well: None
    // on the show side is enough to choose this path for both ways.
    o.show = Anchor::None;
    CountingPopup& popup = MakePopup(o);
    const auto counts = popup.counts;
    auto ref = popup.GetRef<CountingPopup>();
    ASSERT_TRUE(popup.UsesFadePath());
    // The panel waits, hidden, while the screen darkens.
    EXPECT_FALSE(popup.panelMain->activeSelf());
    EXPECT_FLOAT_EQ(BackgroundAlpha(popup), 1.0f);  // the background is not faded on this path
    RunFor(0.1f);
    EXPECT_FALSE(popup.panelMain->activeSelf());
    EXPECT_GT(fade.fadeImage->color.a, 0.5f);
    // 11 frames, about 0.172 s since the pop-up woke. The panel is switched on between this point
    // and the check at 0.109 s, while the dark screen covers the change.
    RunFor(0.06f);
    EXPECT_TRUE(popup.panelMain->activeSelf());
    EXPECT_EQ(counts->shown, 1);
    // It does not slide.
    EXPECT_NEAR(PanelPos(popup).y, 2.0f, 1e-5f);
    RunFor(0.2f);
    EXPECT_FALSE(fade.fadeImage->gameObject().activeSelf());

    popup.HidePanelMain();
    // On the way out the panel also stays until the screen is dark, so the player does not see it
    // vanish.
    RunFor(0.1f);
    EXPECT_TRUE(popup.panelMain->activeSelf());
    RunFor(0.06f);
    EXPECT_EQ(counts->hidden, 1);
    EXPECT_EQ(counts->giftShown, 1);
    EXPECT_FALSE(ref);
}

// With the switch off, None falls back to the slide path, where its anchor position equals the
// resting place. The panel therefore stays put, yet removal still waits for the 0.3 s background
// fade.
TEST_F(CanvasGameTest, WithoutTheFadeSwitchAnAnchorNonePopupAppearsInPlaceAtOnce) {
    VersionConfig::FADE_IN_OUT = false;
    PopupOptions o;
    o.show = Anchor::None;
    o.hide = Anchor::None;
    CountingPopup& popup = MakePopup(o);
    auto ref = popup.GetRef<CountingPopup>();
    EXPECT_FALSE(popup.UsesFadePath());
    engine_.Tick(0.01f);
    EXPECT_TRUE(popup.panelMain->activeSelf());
    EXPECT_EQ(popup.counts->shown, 1);
    EXPECT_NEAR(PanelPos(popup).y, 2.0f, 1e-5f);
    popup.HidePanelMain();
    // 18 frames, 0.281 s, end just before the fade does; two more reach 0.3125 s and the pop-up is
    // gone.
    RunFor(0.28f);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(PanelPos(popup).y, 2.0f, 1e-5f);
    RunFor(0.03f);
    EXPECT_FALSE(ref);
}

// With no fade to wait for, the end of the panel's slide triggers the removal. A repeated hide
// must neither restart that slide nor run the hidden step twice.
TEST_F(CanvasGameTest, APopupWithoutBackgroundGoesOnceItsPanelIsOut) {
    PopupOptions o;
    o.background = false;
    CountingPopup& popup = MakePopup(o);
    const auto counts = popup.counts;
    auto ref = popup.GetRef<CountingPopup>();
    RunFor(0.3f);
    popup.HidePanelMain();
    popup.HidePanelMain();  // a second request changes nothing
    RunFor(0.2f);
    EXPECT_TRUE(ref);
    RunFor(0.11f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(counts->hidden, 1);
}

}  // namespace
}  // namespace blockhat
