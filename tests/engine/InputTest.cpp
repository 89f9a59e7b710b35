// The single touch built from queued pointer events, the back key, and picking of the top collider.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Feeds pointer and key events into Input's queue and checks what a game sees of them after each
// tick, then checks which collider Physics picks at a point. Events wait in the queue until Frame
// ticks the engine, and a Down, a Move and an Up queued together take one frame each. A touch thus
// goes from Began through Moved or Stationary to Ended or Canceled, and is gone on the next frame.
// The picking tests place boxes and query them directly, without ticking.
class InputTest : public ::testing::Test {
  protected:
    // One frame; answers the touch of that frame or nothing.
    std::optional<Touch> Frame() {
        engine.Tick(1.0f / 60.0f);
        if (Input::touchCount() == 0) return std::nullopt;
        return Input::GetTouch(0);
    }
    Engine engine;
};

TEST_F(InputTest, PressDragHoldRelease) {
    EXPECT_FALSE(Frame());
    Input::Queue(InputEvent::Down({10.0f, 20.0f}));
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, (Vec2{10.0f, 20.0f}));

    Input::Queue(InputEvent::Move({12.0f, 20.0f}));
    Input::Queue(InputEvent::Move({15.0f, 24.0f}));  // moves of one frame merge
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->position, (Vec2{15.0f, 24.0f}));
    // The delta is measured from the position of the previous frame, (10, 20), and not from the
    // first of the two moves.
    EXPECT_EQ(t->deltaPosition, (Vec2{5.0f, 4.0f}));

    // With no new event the touch stays, at the same place and with a zero delta.
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Stationary);
    EXPECT_EQ(t->deltaPosition, Vec2{});

    Input::Queue(InputEvent::Up({15.0f, 24.0f}));
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    // Ended is shown for a single frame; after that there is no touch.
    EXPECT_FALSE(Frame());
}

TEST_F(InputTest, CancelEndsTheTouch) {
    Input::Queue(InputEvent::Down({1.0f, 1.0f}, PointerSource::Finger));
    // The press needs a frame of its own before the cancel, so that there is a touch to cancel.
    Frame();
    Input::Queue(InputEvent::Cancel(PointerSource::Finger));
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Canceled);
    EXPECT_FALSE(Frame());
}

TEST_F(InputTest, EventsOfOneFrameAreSpreadSoNoPhaseIsLost) {
    Input::Queue(InputEvent::Down({0.0f, 0.0f}));
    Input::Queue(InputEvent::Move({5.0f, 0.0f}));
    Input::Queue(InputEvent::Up({5.0f, 0.0f}));
    std::vector<TouchPhase> phases;
    // Three events take three frames, and the fourth finds no touch and adds nothing.
    for (int i = 0; i < 4; ++i) {
        if (auto t = Frame()) phases.push_back(t->phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(InputTest, QuickTapGivesBeganThenEnded) {
    Input::Queue(InputEvent::Down({3.0f, 3.0f}));
    Input::Queue(InputEvent::Up({3.0f, 3.0f}));
    // Each call to Frame ticks the engine, so these two lines read two successive frames and
    // cannot be swapped.
    EXPECT_EQ(Frame()->phase, TouchPhase::Began);
    EXPECT_EQ(Frame()->phase, TouchPhase::Ended);
    EXPECT_FALSE(Frame());
}

TEST_F(InputTest, MouseAndFingerNeverMakeTwoTouches) {
    Input::Queue(InputEvent::Down({1.0f, 1.0f}, PointerSource::Finger));
    // The finger was down first and owns the touch; the mouse press neither replaces it nor adds a
    // second.
    Input::Queue(InputEvent::Down({50.0f, 50.0f}, PointerSource::Mouse));
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(Input::touchCount(), 1);
    Input::Queue(InputEvent::Move({60.0f, 60.0f}, PointerSource::Mouse));
    Input::Queue(InputEvent::Up({60.0f, 60.0f}, PointerSource::Mouse));
    t = Frame();
    ASSERT_TRUE(t);
    // The mouse has moved and been released, but the finger's touch has not changed in phase or
    // place.
    EXPECT_EQ(t->phase, TouchPhase::Stationary);
    EXPECT_EQ(t->position, (Vec2{1.0f, 1.0f}));
    Input::Queue(InputEvent::Up({2.0f, 2.0f}, PointerSource::Finger));
    EXPECT_EQ(Frame()->phase, TouchPhase::Ended);
}

TEST_F(InputTest, MovesAndReleasesWithoutPressAreIgnored) {
    Input::Queue(InputEvent::Move({5.0f, 5.0f}));
    Input::Queue(InputEvent::Up({5.0f, 5.0f}));
    EXPECT_FALSE(Frame());
    // The pointer position is still taken over, even when no touch comes of the events.
    EXPECT_EQ(Input::mousePosition(), (Vec2{5.0f, 5.0f}));
}

TEST_F(InputTest, EachTouchGetsANewFingerId) {
    Input::Queue(InputEvent::Down({0.0f, 0.0f}));
    const int first = Frame()->fingerId;
    Input::Queue(InputEvent::Up({0.0f, 0.0f}));
    // This frame shows the end of the first touch, so the next press starts a new one.
    Frame();
    Input::Queue(InputEvent::Down({0.0f, 0.0f}));
    EXPECT_NE(Frame()->fingerId, first);
}

TEST_F(InputTest, BackKeyReleasedIsSeenForOneFrame) {
    Input::Queue(InputEvent::KeyDown(Key::Escape));
    Frame();
    // GetKeyDown marks the frame of the press, while GetKey holds from then until the release.
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    Input::Queue(InputEvent::KeyUp(Key::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, ComponentsSeeTheTouchInUpdate) {
    struct Reader : Clonable<Reader> {
        void Update() override {
            if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        }
        std::vector<TouchPhase> phases;
    };
    auto go = GameObject::Create("reader");
    auto& reader = go->AddComponent<Reader>();
    // The first frame starts the component and sees no touch, so it adds no phase.
    Frame();  // Start
    Input::Queue(InputEvent::Down({1.0f, 1.0f}));
    // Queued input is taken in before the components update, so Began is visible in this same
    // frame.
    Frame();
    EXPECT_EQ(reader.phases, (std::vector<TouchPhase>{TouchPhase::Began}));
}

class PickingTest : public ::testing::Test {
  protected:
    // The world keeps the object after the local handle is gone, so the returned collider stays
    // valid for the test.
    BoxCollider2D& Box(const char* name, Vec3 position, Vec2 size = {1.0f, 1.0f}) {
        auto go = GameObject::Create(name);
        go->transform().localPosition = position;
        return go->AddComponent<BoxCollider2D>(size);
    }
    Engine engine;
};

TEST_F(PickingTest, PointInsideOrOutside) {
    // Centred on (2, 2), the box covers x from 1 to 3 and y from 1.5 to 2.5; the second point
    // below is exactly its corner.
    auto& box = Box("a", {2.0f, 2.0f, 0.0f}, {2.0f, 1.0f});
    EXPECT_EQ(Physics::RaycastTopmost({2.9f, 2.4f}), &box);
    EXPECT_EQ(Physics::RaycastTopmost({3.0f, 2.5f}), &box);  // edges count
    EXPECT_EQ(Physics::RaycastTopmost({3.1f, 2.0f}), nullptr);
    EXPECT_EQ(Physics::RaycastTopmost({2.0f, 2.6f}), nullptr);
}

TEST_F(PickingTest, FollowsRotationScaleAndOffset) {
    auto& box = Box("a", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f});
    // The width of 4 now runs along y, from -2 to 2, and x covers just -0.5 to 0.5. The change
    // counts at once, without a tick.
    box.transform().localEulerZ = 90.0f;  // now tall
    EXPECT_EQ(Physics::RaycastTopmost({0.0f, 1.9f}), &box);
    EXPECT_EQ(Physics::RaycastTopmost({1.9f, 0.0f}), nullptr);
    box.transform().localEulerZ = 0.0f;
    box.transform().localScale = {0.5f, 0.5f, 1.0f};
    // At half scale the width is 2 and the offset 1, so the box covers x from 0 to 2.
    box.offset = {2.0f, 0.0f};  // local offset, scaled: centre at world x = 1
    EXPECT_EQ(Physics::RaycastTopmost({1.9f, 0.0f}), &box);
    EXPECT_EQ(Physics::RaycastTopmost({-0.1f, 0.0f}), nullptr);
}

TEST_F(PickingTest, TopmostIsNearestZThenHigherOrderThenLaterInHierarchy) {
    auto& back = Box("back", {0.0f, 0.0f, 1.0f});
    auto& front = Box("front", {0.0f, 0.0f, -1.0f});
    auto& later = Box("later", {0.0f, 0.0f, 1.0f});
    // A smaller z is nearer, so front at -1 beats the two boxes at 1.
    EXPECT_EQ(Physics::RaycastTopmost({0.0f, 0.0f}), &front);
    front.gameObject().SetActive(false);
    // back and later have the same z and the same order, so the later one in the hierarchy wins.
    EXPECT_EQ(Physics::RaycastTopmost({0.0f, 0.0f}), &later);
    // A higher order outweighs the place in the hierarchy, but counts only between equal z.
    back.order = 5;
    EXPECT_EQ(Physics::RaycastTopmost({0.0f, 0.0f}), &back);
    back.SetEnabled(false);
    EXPECT_EQ(Physics::RaycastTopmost({0.0f, 0.0f}), &later);
    // front is inactive and back disabled, which leaves later as the single hit.
    EXPECT_EQ(Physics::RaycastAll({0.0f, 0.0f}).size(), 1u);
}

TEST_F(PickingTest, ScreenPointThroughTheCamera) {
    // The screen size is shared beyond this test, so it is kept here and put back at the end.
    const int oldWidth = Screen::width();
    const int oldHeight = Screen::height();
    Screen::SetSize(900, 1600);
    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().localPosition = {2.0f, 1.0f, -10.0f};
    auto& camera = cameraObject->AddComponent<Camera>();
    // The point is off the centre of the 900 by 1600 screen, so a wrong scale or centre would
    // show.
    const Vec2 screenPoint{300.0f, 500.0f};
    const Vec2 world = camera.ScreenToWorldPoint(screenPoint);
    // The box stands where the camera maps the point, so picking through the same camera has to
    // lead back to it.
    auto& box = Box("piece", Vec3(world), {0.5f, 0.5f});
    EXPECT_EQ(Physics::RaycastTopmost(camera, screenPoint), &box);
    // 100 pixels is far more than a quarter unit at this size.
    EXPECT_EQ(Physics::RaycastTopmost(camera, {400.0f, 500.0f}), nullptr);
    Screen::SetSize(oldWidth, oldHeight);
}

}  // namespace
}  // namespace engine
