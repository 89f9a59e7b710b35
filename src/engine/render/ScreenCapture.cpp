// Requests for a picture of the next drawn frame (the share picture, screenshots), served by the front end.
#include "engine/render/ScreenCapture.h"

#include <mutex>

namespace engine {
namespace {
// Holds two waiting lists of picture requests, one for the drawn frame and one for cameras, until
// the front end collects them. Asking appends under a shared mutex; taking empties the list in one
// go, so each request is handed out once. Nothing here calls done: that falls to whoever took the
// request.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<ScreenCapture::Request>& Pending() {
    static std::vector<ScreenCapture::Request> pending;
    return pending;
}
std::vector<ScreenCapture::CameraRequest>& PendingCamera() {
    static std::vector<ScreenCapture::CameraRequest> pending;
    return pending;
}
}  // namespace

void ScreenCapture::RequestCameraPng(CameraRequest request) {
    const std::lock_guard lock(Mutex());
    PendingCamera().push_back(std::move(request));
}

std::vector<ScreenCapture::CameraRequest> ScreenCapture::TakeCameraRequests() {
    const std::lock_guard lock(Mutex());
    std::vector<CameraRequest> taken;
    // Swapping under the lock leaves the list empty, so a request made while these are served
    // waits for the next take.
    taken.swap(PendingCamera());
    return taken;
}

void ScreenCapture::RequestPng(std::string path, std::function<void(bool written)> done) {
    const std::lock_guard lock(Mutex());
    Pending().push_back({std::move(path), std::move(done)});
}

std::vector<ScreenCapture::Request> ScreenCapture::TakeRequests() {
    const std::lock_guard lock(Mutex());
    std::vector<Request> taken;
    taken.swap(Pending());
    return taken;
}

std::size_t ScreenCapture::pendingCount() {
    const std::lock_guard lock(Mutex());
    return Pending().size() + PendingCamera().size();
}

}  // namespace engine
