// The game's window and its renderer: portrait, resizable, high-DPI aware, accelerated when possible.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct SdlWindowOptions {
    std::string title = "Blockhat";
    int width = 540;  // window size in screen points
    int height = 960;
    bool software = false;  // insist on the software renderer
    bool vsync = true;
    bool hidden = false;  // create the window without showing it (tests)
    // Shrink a window larger than the display's usable area to fit it (a shown window on a real screen;
    // headless runs and hidden windows keep exactly the size asked for, which their pictures have).
    bool fitToScreen = true;
};

class SdlWindow {
  public:
    // Nothing (with the reason in error) when neither an accelerated nor a software renderer could be made.
    [[nodiscard]] static std::optional<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);

    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_.get(); }

    // The drawable size in pixels (larger than the window size on high-DPI screens).
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    // The window size in screen points, which mouse and finger events are measured in.
    [[nodiscard]] int pointWidth() const;
    [[nodiscard]] int pointHeight() const;

    [[nodiscard]] bool accelerated() const { return accelerated_; }
    [[nodiscard]] const std::string& rendererName() const { return rendererName_; }

  private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };
    SdlWindow() = default;

    // Members go in reverse order, so the renderer (declared last) is destroyed before its window.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    bool accelerated_ = false;
    std::string rendererName_;

  public:
    SdlWindow(SdlWindow&&) noexcept = default;
    SdlWindow& operator=(SdlWindow&&) = delete;
};

}  // namespace engine
