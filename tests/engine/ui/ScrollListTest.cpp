// Scroll lists: dragging moves the content within its limits, a flick glides and stops, the mask clips
// drawing and touches, and a button inside does not click when the touch scrolled.
#include "engine/ui/ScrollList.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiPicking.h"

namespace engine::ui {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScrollListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        Input::Reset();
        auto cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = &cameraObject->AddComponent<Camera>();
        auto canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        window = GameObject::Create("Window", canvas.get()).get();
        window->AddComponent<RectMask>(Vec2(8.0f, 6.0f));
        list = &window->AddComponent<ScrollList>();
        list->viewportSize = Vec2(8.0f, 6.0f);
        list->contentHeight = 20.0f;
        auto content = GameObject::Create("Content", window);
        list->content = content;
        // Ten rows of 2 units from the window's top edge down.
        for (int i = 0; i < 10; ++i) {
            auto row = GameObject::Create("row" + std::to_string(i), content.get());
            row->transform().localPosition = Vec3(0.0f, 2.0f - 2.0f * static_cast<float>(i), 0.0f);
            row->AddComponent<Image>("row").size = Vec2(8.0f, 1.8f);
            rows.push_back(row.get());
        }
        auto& button = rows[1]->AddComponent<Button>();
        button.onClick.AddListener([this] { ++clicks; });
        engine.Tick(kFrame);
    }
    void TearDown() override { Input::Reset(); }

    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint(world); }
    // Presses, moves in steps (one a frame), optionally holds still a frame, and lets go.
    void Drag(Vec2 from, Vec2 to, int steps, bool holdBeforeRelease = false) {
        Input::Queue(InputEvent::Down(Screen(from)));
        engine.Tick(kFrame);
        for (int i = 1; i <= steps; ++i) {
            Input::Queue(InputEvent::Move(
                Screen(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)))));
            engine.Tick(kFrame);
        }
        if (holdBeforeRelease) engine.Tick(kFrame);
        Input::Queue(InputEvent::Up(Screen(to)));
        engine.Tick(kFrame);
    }

    Engine engine;
    Camera* camera = nullptr;
    GameObject* window = nullptr;
    ScrollList* list = nullptr;
    std::vector<GameObject*> rows;
    int clicks = 0;
};

TEST_F(ScrollListTest, DraggingUpScrollsWithinTheLimits) {
    Drag(Vec2(0.0f, -2.0f), Vec2(0.0f, 1.0f), 6, true);
    EXPECT_NEAR(list->scroll(), 3.0f, 0.05f);
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    EXPECT_NEAR(list->scroll(), 3.0f, 0.05f) << "held still before letting go: no glide";
    EXPECT_NEAR(list->content->transform().localPosition.y, list->scroll(), 1e-5f);
    list->SetScroll(100.0f);
    EXPECT_FLOAT_EQ(list->scroll(), 14.0f);
    list->SetNormalizedPosition(-1.0f);
    EXPECT_FLOAT_EQ(list->scroll(), 0.0f);
    // A drag that begins outside the window does nothing.
    Drag(Vec2(0.0f, 8.0f), Vec2(0.0f, 11.0f), 6);
    EXPECT_FLOAT_EQ(list->scroll(), 0.0f);
}

TEST_F(ScrollListTest, AFlickGlidesOnAndComesToRest) {
    Drag(Vec2(0.0f, -2.0f), Vec2(0.0f, 0.0f), 2);  // fast: 1 unit a frame
    const float released = list->scroll();
    EXPECT_GT(list->velocity(), 10.0f);
    for (int i = 0; i < 120; ++i) engine.Tick(kFrame);
    EXPECT_GT(list->scroll(), released + 0.5f);
    EXPECT_EQ(list->velocity(), 0.0f);
    EXPECT_LE(list->scroll(), list->maxScroll());
}

TEST_F(ScrollListTest, TheMaskClipsDrawingAndTouches) {
    const auto listNow = RenderList::Build(camera);
    // Rows 0..4 reach into the 6-unit window (top edge at y = 3); the rest lie wholly below it.
    std::size_t drawn = 0;
    for (const auto& item : listNow.items()) {
        ASSERT_TRUE(item.clip.has_value());
        EXPECT_FLOAT_EQ(item.clip->h, 6.0f);
        ++drawn;
    }
    EXPECT_EQ(drawn, 3u);
    // Row 5 lies at y = -8, below the window: not under the touch even though its image is there.
    EXPECT_EQ(UiPicking::TopmostAt(Vec2(0.0f, -8.0f)), nullptr);
    EXPECT_NE(UiPicking::TopmostAt(Vec2(0.0f, 0.0f)), nullptr);
}

TEST_F(ScrollListTest, AButtonInsideClicksOnATapButNotAfterAScroll) {
    Drag(Vec2(0.0f, 0.0f), Vec2(0.0f, 0.1f), 1);  // row 1 sits at y = 0
    engine.Tick(kFrame);
    EXPECT_EQ(clicks, 1);
    list->SetScroll(0.0f);
    Drag(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), 4);
    engine.Tick(kFrame);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
