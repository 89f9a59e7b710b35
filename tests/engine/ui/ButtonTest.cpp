// Buttons and toggles driven by queued touches: clicks, presses that leave, covering elements, looks.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPicking.h"

namespace engine::ui {
namespace {

// Runs buttons and toggles inside a real engine and checks what queued touches do to them. A touch
// is given as a world point, turned into a screen point by the camera, queued in Input and handled
// by the next engine tick; clicks come back through listeners that add the button's name to one
// shared list. The tests tick once after building their elements and before the first touch.
constexpr float kFrame = 1.0f / 60.0f;

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Screen size and the input queue are shared by all tests in the process, so both are set
        // here before anything converts or queues a point.
        Screen::SetSize(540, 960);
        Input::Reset();
        auto cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = &cameraObject->AddComponent<Camera>();
        canvas = GameObject::Create("Canvas").get();
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { Input::Reset(); }

    // A 2 x 1 button centred at a world point, counting its clicks.
    Button& MakeButton(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        // Without a parent the button goes straight under the fixture's canvas.
        auto object = GameObject::Create(name, parent ? parent : canvas);
        object->transform().localPosition = Vec3(at);
        auto& image = object->AddComponent<Image>("button/normal");
        image.size = Vec2(2.0f, 1.0f);
        auto& button = object->AddComponent<Button>();
        // The name is captured by value because the listener runs long after this call's reference
        // may have ended.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // Screen::SetSize in SetUp still finds the class despite this method's name, since lookup
    // before :: skips functions.
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint(world); }
    void Frame() { engine.Tick(kFrame); }
    void Tap(Vec2 world) {
        // Press and release are handled in separate frames, and the third frame gives a click one
        // more tick to arrive before the caller looks at the list.
        Input::Queue(InputEvent::Down(Screen(world)));
        Frame();
        Input::Queue(InputEvent::Up(Screen(world)));
        Frame();
        Frame();
    }

    Engine engine;
    // Neither pointer owns its object: SetUp's own handles are gone once it returns, so these rely
    // on the objects being kept alive elsewhere.
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, ATapOnTheButtonClicksOnce) {
    MakeButton("play", Vec2(0.0f, 0.0f));
    Frame();
    // The button spans -1 to 1 across and -0.5 to 0.5 up, so this point is inside, close to a
    // corner.
    Tap(Vec2(0.9f, 0.4f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
    Tap(Vec2(1.1f, 0.0f));  // just outside its 2 x 1 rectangle
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, APressThatEndsElsewhereDoesNotClickAndShowsNormalWhileAway) {
    auto& button = MakeButton("play", Vec2(0.0f, 0.0f));
    Frame();
    Input::Queue(InputEvent::Down(Screen(Vec2(0.0f, 0.0f))));
    Frame();
    EXPECT_EQ(button.state(), Button::State::Pressed);
    auto* image = button.gameObject().GetComponent<Image>();
    EXPECT_EQ(image->tint, button.colors.pressedColor);
    Input::Queue(InputEvent::Move(Screen(Vec2(4.0f, 4.0f))));
    Frame();
    // The finger is still down here; leaving the rectangle is enough to drop the pressed look,
    // before any release.
    EXPECT_EQ(button.state(), Button::State::Normal);
    EXPECT_EQ(image->tint, button.colors.normalColor);
    Input::Queue(InputEvent::Up(Screen(Vec2(4.0f, 4.0f))));
    Frame();
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, ATouchThatBeganElsewhereNeverClicks) {
    MakeButton("play", Vec2(0.0f, 0.0f));
    Frame();
    // Only the press lies off the button; the move and the release are both on it, so the click
    // must depend on where the touch began.
    Input::Queue(InputEvent::Down(Screen(Vec2(5.0f, 5.0f))));
    Frame();
    Input::Queue(InputEvent::Move(Screen(Vec2(0.0f, 0.0f))));
    Frame();
    Input::Queue(InputEvent::Up(Screen(Vec2(0.0f, 0.0f))));
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, ACancelledTouchNeverClicks) {
    MakeButton("play", Vec2(0.0f, 0.0f));
    Frame();
    Input::Queue(InputEvent::Down(Screen(Vec2(0.0f, 0.0f))));
    Frame();
    // The touch is still over the button, so the cancel is all that sets this apart from a tap.
    Input::Queue(InputEvent::Cancel());
    Frame();
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, AnElementDrawnAboveTakesTheTouch) {
    MakeButton("below", Vec2(0.0f, 0.0f));
    // A pop-up canvas above with a full-screen dimmed backdrop.
    auto popup = GameObject::Create("Popup");
    popup->AddComponent<Canvas>().sortingOrder = 5;
    auto& backdrop = GameObject::Create("Backdrop", popup.get())->AddComponent<Image>();
    // Large enough to cover both tap points: the tap at the centre stops here, while "ok" is
    // created after the backdrop and gets its own tap.
    backdrop.size = Vec2(20.0f, 30.0f);
    backdrop.color = Color(0, 0, 0, 0.0f);  // even fully transparent, it blocks
    MakeButton("ok", Vec2(0.0f, -3.0f), popup.get());
    Frame();
    Tap(Vec2(0.0f, 0.0f));
    Tap(Vec2(0.0f, -3.0f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
    // With this off the backdrop no longer counts for touches, so the same tap now reaches the
    // lower canvas.
    backdrop.raycastTarget = false;
    Tap(Vec2(0.0f, 0.0f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "below"}));
    EXPECT_TRUE(UiPicking::IsOverUi(Screen(Vec2(0.0f, -3.0f))));
    // The backdrop reaches 10 units across and 15 up, so it still covers (6, 6), but a graphic
    // that takes no touches is not counted as UI.
    EXPECT_FALSE(UiPicking::IsOverUi(Screen(Vec2(6.0f, 6.0f))));
}

TEST_F(ButtonTest, ANestedButtonTakesItsOwnClicksOnly) {
    auto& outer = MakeButton("outer", Vec2(0.0f, 0.0f));
    // The outer button now spans -3 to 3 both ways and the inner one keeps its 2 x 1. The centre
    // lies in both yet clicks only the inner; (2.5, 2.5) lies in the outer alone.
    outer.gameObject().GetComponent<Image>()->size = Vec2(6.0f, 6.0f);
    MakeButton("inner", Vec2(0.0f, 0.0f), &outer.gameObject());
    Frame();
    Tap(Vec2(0.0f, 0.0f));
    Tap(Vec2(2.5f, 2.5f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresTouchesAndShowsDisabled) {
    auto& button = MakeButton("restart", Vec2(0.0f, 0.0f));
    button.transition = Button::Transition::SpriteSwap;
    button.spriteState.disabledSprite = "button/disabled";
    button.spriteState.pressedSprite = "button/pressed";
    Frame();
    auto* image = button.gameObject().GetComponent<Image>();
    Input::Queue(InputEvent::Down(Screen(Vec2(0.0f, 0.0f))));
    Frame();
    EXPECT_EQ(image->overrideSprite, "button/pressed");
    Input::Queue(InputEvent::Up(Screen(Vec2(0.0f, 0.0f))));
    Frame();
    EXPECT_EQ(image->overrideSprite, "");
    // Swapping works through overrideSprite and leaves the image's own sprite as it was.
    EXPECT_EQ(image->sprite, "button/normal");
    button.SetInteractable(false);
    EXPECT_EQ(button.state(), Button::State::Disabled);
    // The disabled look is applied within SetInteractable itself, with no tick in between.
    EXPECT_EQ(image->overrideSprite, "button/disabled");
    Tap(Vec2(0.0f, 0.0f));
    button.SimulateClick();
    // The one entry is from the press and release made before disabling; the later tap and
    // SimulateClick add nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"restart"}));
}

TEST_F(ButtonTest, TheGreyLookDisablesAndDesaturatesEveryImageInside) {
    auto& button = MakeButton("mode", Vec2(0.0f, 0.0f));
    auto& icon = GameObject::Create("icon", &button.gameObject())->AddComponent<Image>("icon");
    Frame();
    button.SetGreyLook();
    EXPECT_TRUE(button.greyLook());
    EXPECT_FALSE(button.interactable());
    // The grey look overwrites the transition, which is why SetNormalLook has to be told which one
    // to put back.
    EXPECT_EQ(button.transition, Button::Transition::None);
    EXPECT_TRUE(icon.grey);
    EXPECT_TRUE(button.gameObject().GetComponent<Image>()->grey);
    Tap(Vec2(0.0f, 0.0f));
    EXPECT_TRUE(clicks.empty());
    button.SetNormalLook(Button::Transition::ColorTint);
    EXPECT_FALSE(icon.grey);
    // SetNormalLook also makes the button interactable again, so this tap counts.
    Tap(Vec2(0.0f, 0.0f));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, ATogglesFlipsOnEachClickAndShowsItsCheckmark) {
    auto object = GameObject::Create("sound", canvas);
    object->AddComponent<Image>().size = Vec2(2.0f, 2.0f);
    auto& toggle = object->AddComponent<Toggle>();
    auto check = GameObject::Create("check", object.get());
    toggle.graphic = check;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Frame();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check->activeSelf());
    Tap(Vec2(0.0f, 0.0f));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check->activeSelf());
    Tap(Vec2(0.0f, 0.0f));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    toggle.SetIsOn(true);  // no change, no event
    // This changes the value and hides the checkmark like a click would, but the listener is not
    // called.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(check->activeSelf());
}

TEST_F(ButtonTest, PickingInOneFrameSeesWhatCameAndWentSinceTheLastPick) {
    Button& below = MakeButton("below", Vec2(0.0f, 0.0f));
    Frame();
    const Graphic* belowImage = below.targetGraphic();
    // TopmostAt takes a world point, unlike IsOverUi, which is given a screen point.
    EXPECT_EQ(UiPicking::TopmostAt(Vec2(0.0f, 0.0f)), belowImage);
    // In the same frame, without a tick: a cover drawn above it is found, and is gone once hidden.
    auto cover = GameObject::Create("cover", canvas);
    auto& coverImage = cover->AddComponent<Image>("button/normal");
    coverImage.size = Vec2(4.0f, 4.0f);
    // The cover shares the canvas but was created later, so it lies above the button.
    EXPECT_EQ(UiPicking::TopmostAt(Vec2(0.0f, 0.0f)), &coverImage);
    cover->SetActive(false);
    EXPECT_EQ(UiPicking::TopmostAt(Vec2(0.0f, 0.0f)), belowImage);
}

}  // namespace
}  // namespace engine::ui
