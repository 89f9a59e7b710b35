// Requests for a picture of the next drawn frame (the share picture, screenshots), served by the front end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Camera;

// Game code asks; the front end writes the PNG after drawing the next frame and then calls back with
// whether it worked. Without a front end (headless tests) requests wait and can be inspected.
class ScreenCapture {
  public:
    struct Request {
        std::string path;
        std::function<void(bool written)> done;
    };

    // A picture seen by a camera of its own (not the main one), drawn off the frame the player sees:
    // the part of the world that camera shows, resampled to width x height pixels.
    struct CameraRequest {
        std::string path;
        Ref<Camera> camera;
        int width = 0;
        int height = 0;
        std::function<void(bool written)> done;
    };

    static void RequestPng(std::string path, std::function<void(bool written)> done = {});
    // Served after the frame's update and before its drawing, so the objects a caller arranged for the
    // picture can be put back in `done` before the player's frame is drawn.
    static void RequestCameraPng(CameraRequest request);
    [[nodiscard]] static std::vector<CameraRequest> TakeCameraRequests();
    // The front end takes the waiting requests (oldest first), leaving none.
    [[nodiscard]] static std::vector<Request> TakeRequests();
    [[nodiscard]] static std::size_t pendingCount();
};

}  // namespace engine
