// The size of the drawing surface in pixels, as the front end last reported it.
#include "engine/render/Screen.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<int> screenWidth{540};
std::atomic<int> screenHeight{960};
}  // namespace

int Screen::width() {
    return screenWidth.load();
}
int Screen::height() {
    return screenHeight.load();
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    screenWidth.store(std::max(1, widthPixels));
    screenHeight.store(std::max(1, heightPixels));
}

}  // namespace engine
