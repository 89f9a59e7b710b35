// A picture element filled from a web address: see-through until the picture has arrived.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "services/WebImageLoader.h"

namespace blockhat {

class WWWImage : public engine::Clonable<WWWImage> {
  public:
    std::string url;
    // The picture element on this object, found at creation.
    engine::Ref<engine::ui::Image> image;
    // Called once the picture shows.
    std::function<void()> delegateImageLoaded;
    // Called when there will be no picture (bad address, download or picture refused), with the reason.
    std::function<void(const std::string&)> delegateImageFailed;

    // The loader every web picture uses; the launch installs it. Without one no picture ever loads.
    static void SetLoader(std::shared_ptr<WebImageLoader> loader);
    [[nodiscard]] static std::shared_ptr<WebImageLoader> Loader();

    // Makes the picture element fully transparent (white, alpha 0).
    void Awake() override;
    // Starts the load of url; the answer arrives on the main thread.
    void LoadUrl();
    // Shows a picture that arrived (public for tests and the loader's answer).
    void ShowPicture(const engine::Image& picture);
    [[nodiscard]] bool loaded() const { return loaded_; }

  private:
    void Fail(const std::string& reason);
    bool loaded_ = false;
};

}  // namespace blockhat
