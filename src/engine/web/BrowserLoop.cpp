// The game's frame loop in a browser page: the browser calls one frame per display refresh.
#include "engine/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/web/BrowserCanvas.h"

namespace engine::web {
namespace {

struct Loop {
    std::function<bool()> frame;
    BrowserCanvas canvas;
    std::optional<std::string> drawnScene;
    long frames = 0;
};

void OneFrame(void* state) {
    auto& loop = *static_cast<Loop*>(state);
    loop.canvas.FitToPage();
    const bool running = loop.frame();
    ++loop.frames;
    // Each scene's first drawn frame goes to the console: the browser tests wait for the menu's, and
    // the time since the page was opened is the start-up figure.
    const std::string& scene = SceneManager::activeSceneName();
    if (Camera::main() && loop.drawnScene != scene) {
        loop.drawnScene = scene;
        const std::string line = fmt::format(
            "scene '{}' first drawn at frame {}, {:.0f} ms after "
            "the page was opened",
            scene, loop.frames, emscripten_performance_now());
        Log::Debug(line);
        emscripten_log(EM_LOG_CONSOLE, "%s", line.c_str());
    }
    if (!running) {
        emscripten_log(EM_LOG_CONSOLE, "blockhat: the game has ended");
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void RunInBrowser(SDL_Window* window, std::function<bool()> frame) {
    // Owned by the page from now on: the loop runs until the tab closes.
    auto* loop = new Loop{std::move(frame), BrowserCanvas(window), std::nullopt, 0};
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 0);
}

}  // namespace engine::web
