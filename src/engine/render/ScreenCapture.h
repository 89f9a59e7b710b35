// Requests for a picture of the next drawn frame (the share picture, screenshots), served by the front end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Game code asks; the front end writes the PNG after drawing the next frame and then calls back with
// whether it worked. Without a front end (headless tests) requests wait and can be inspected.
class ScreenCapture {
  public:
    struct Request {
        std::string path;
        std::function<void(bool written)> done;
    };

    static void RequestPng(std::string path, std::function<void(bool written)> done = {});
    // The front end takes the waiting requests (oldest first), leaving none.
    [[nodiscard]] static std::vector<Request> TakeRequests();
    [[nodiscard]] static std::size_t pendingCount();
};

}  // namespace engine
