// The camera: the visible layout, letterboxing at any screen shape, screen/world conversion.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        auto object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = &object->AddComponent<Camera>();
    }
    void TearDown() override { Screen::SetSize(540, 960); }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, TheViewIsAbout15By27UnitsAtTheDefaults) {
    EXPECT_NEAR(camera->viewHeight(), 27.4f, 1e-4f);
    EXPECT_NEAR(camera->viewWidth(), 15.4125f, 1e-4f);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, TheLayoutKeepsItsShapeOnEveryScreen) {
    const struct {
        int w, h;
        Rect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the reference shape fills the screen
        {1080, 1920, {0, 0, 1080, 1920}},  // so does any multiple of it
        {1080, 960, {270, 0, 540, 960}},   // landscape: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // taller phone: bars above and below
        {900, 900, {196.875f, 0, 506.25f, 900}},
    };
    for (const auto& c : cases) {
        const Rect r = camera->PixelRectFor(c.w, c.h);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.w, c.expected.w, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.h, c.expected.h, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.w / r.h, 9.0f / 16.0f, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    camera->transform().localPosition = Vec3(2.0f, -1.0f, -10.0f);
    Screen::SetSize(1080, 960);  // letterboxed: the layout is 540 px wide from x = 270
    const Vec2 centre = camera->ScreenToWorldPoint(Vec2(540.0f, 480.0f));
    EXPECT_NEAR(centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -1.0f, 1e-4f);
    // The bottom-left corner of the layout is the bottom-left of the view.
    const Vec2 corner = camera->ScreenToWorldPoint(Vec2(270.0f, 0.0f));
    EXPECT_NEAR(corner.x, 2.0f - camera->viewWidth() / 2, 1e-4f);
    EXPECT_NEAR(corner.y, -1.0f - 13.7f, 1e-4f);
    for (const Vec2 p : {Vec2(0.0f, 0.0f), Vec2(3.5f, 7.25f), Vec2(-7.0f, -13.0f)}) {
        const Vec2 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // World y points up, and so does screen y.
    EXPECT_GT(camera->WorldToScreenPoint(Vec2(0.0f, 5.0f)).y, camera->WorldToScreenPoint(Vec2(0.0f, 0.0f)).y);
    EXPECT_NEAR(camera->pixelsPerUnit(), 960.0f / 27.4f, 1e-3f);
}

TEST_F(CameraTest, WithoutATaggedCameraTheFirstActiveCameraIsMain) {
    camera->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
