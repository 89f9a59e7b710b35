// A headless SDL set-up for tests: offscreen window, software renderer, an engine and a main camera.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/Screen.h"
#include "engine/sdl/MediaFiles.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextCache.h"

namespace engine::testing_sdl {

class SdlFixture : public ::testing::Test {
  protected:
    // The window is 180 x 320 pixels: 11.68 pixels per world unit through the default camera.
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        std::string error;
        auto started = SdlContext::Start(SdlContextOptions{true, false}, error);
        ASSERT_TRUE(started) << error;
        context.emplace(std::move(*started));
        SdlWindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.software = true;
        options.vsync = false;
        options.hidden = true;
        auto opened = SdlWindow::Open(options, error);
        ASSERT_TRUE(opened) << error;
        window.emplace(std::move(*opened));
        Screen::SetSize(kWidth, kHeight);
        ResourceRegistry::Shared().Clear();
        ResourceRegistry::Shared().SetFontPath("", kDefaultFontPath);
        renderer = std::make_unique<SdlRenderer>(window->renderer(), ResourceRegistry::Shared());
        auto cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = &cameraObject->AddComponent<Camera>();
        camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }

    void TearDown() override {
        renderer.reset();
        ResourceRegistry::Shared().Clear();
        Screen::SetSize(540, 960);
    }

    // Draws the world and reads the frame back.
    Image DrawFrame() {
        last = renderer->Draw(RenderList::Build(camera), *camera);
        auto pixels = ReadRenderedPixels(window->renderer());
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : Image();
    }

    // The pixel where a world point lands (image rows go down from the top).
    Rgba8 At(const Image& image, Vec2 world) const {
        const Vec2 screen = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(static_cast<float>(image.height()) - screen.y);
        return image.Get(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
    }

    std::optional<SdlContext> context;
    Engine engine;
    std::optional<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    Camera* camera = nullptr;
    FrameStats last;
};

}  // namespace engine::testing_sdl
