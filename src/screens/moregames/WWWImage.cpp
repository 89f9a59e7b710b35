/*
 * Loads a web picture through one loader shared by the whole program and puts it on the Image of
 * the same object, which Awake makes transparent. A load reports back through ShowPicture or Fail,
 * which call the matching delegate. Without a loader, Fail runs inside LoadUrl itself, so callers
 * set url and the delegates first.
 */
#include "screens/moregames/WWWImage.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"

namespace blockhat {
namespace {

// Guards the loader slot. Loader() returns a shared_ptr copy, so LoadUrl's loader stays alive
// through its call even if SetLoader replaces it meanwhile.
std::mutex loaderMutex;
std::shared_ptr<WebImageLoader>& LoaderSlot() {
    static std::shared_ptr<WebImageLoader> loader;
    return loader;
}

}  // namespace

void WWWImage::SetLoader(std::shared_ptr<WebImageLoader> loader) {
    const std::lock_guard lock(loaderMutex);
    LoaderSlot() = std::move(loader);
}

std::shared_ptr<WebImageLoader> WWWImage::Loader() {
    const std::lock_guard lock(loaderMutex);
    return LoaderSlot();
}

void WWWImage::Awake() {
    if (auto* found = gameObject().GetComponent<engine::ui::Image>()) {
        image = found->GetRef<engine::ui::Image>();
        found->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    }
}

void WWWImage::LoadUrl() {
    const auto loader = Loader();
    if (!loader) {
        Fail("no web picture loader in this build");
        return;
    }
    loader->Load(url, [self = GetRef<WWWImage>()](WebImageResult result) {
        WWWImage* me = self.get();
        if (me == nullptr) return;  // the panel went away while the picture was on its way
        if (const auto* error = std::get_if<WebImageError>(&result))
            me->Fail(error->message);
        else
            me->ShowPicture(std::get<engine::Image>(result));
    });
}

void WWWImage::ShowPicture(const engine::Image& picture) {
    engine::ui::Image* shown = image.get();
    // Without a picture element neither delegate is called and loaded() stays false.
    if (shown == nullptr) return;
    // One sprite per address, so two panels showing the same game share it.
    const std::string sprite = "Web/" + url;
    // Registered before the element is given the name, so the name already refers to a picture
    // when it is drawn.
    engine::ResourceRegistry::Shared().RegisterSprite(sprite, picture);
    shown->sprite = sprite;
    shown->color = engine::Color::White();
    loaded_ = true;
    if (delegateImageLoaded) delegateImageLoaded();
}

void WWWImage::Fail(const std::string& reason) {
    engine::Log::Warning(fmt::format("web picture not shown: {}", reason));
    if (delegateImageFailed) delegateImageFailed(reason);
}

}  // namespace blockhat
