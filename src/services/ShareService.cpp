/*
 * Holds the process-wide share service and carries out shares on the desktop. A desktop share
 * first writes its text to a file, then builds the network's web page address and passes it to the
 * opener given at construction. Only the opener's answer decides the result. The shared slot is
 * guarded by a mutex, while the shares themselves take no lock.
 */
#include "services/ShareService.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "services/UrlOpener.h"

namespace blockhat {
namespace {

std::mutex sharedMutex;
// Built on first use, so it exists however early it is asked for; callers hold sharedMutex.
std::shared_ptr<ShareService>& SharedSlot() {
    static std::shared_ptr<ShareService> service;
    return service;
}

}  // namespace

std::string_view SocialNetworkName(SocialNetwork network) {
    return network == SocialNetwork::Twitter ? "Twitter" : "Facebook";
}

void ShareService::SetShared(std::shared_ptr<ShareService> service) {
    const std::lock_guard lock(sharedMutex);
    SharedSlot() = std::move(service);
}

// Returns an owning copy, so a caller's service outlives a later SetShared; it is null until one
// is installed.
std::shared_ptr<ShareService> ShareService::Shared() {
    const std::lock_guard lock(sharedMutex);
    return SharedSlot();
}

DesktopShareService::DesktopShareService(std::string dataFolder, OpenAddress openAddress)
    : dataFolder_(std::move(dataFolder)), openAddress_(std::move(openAddress)) {}

bool DesktopShareService::CanShareTo(SocialNetwork) const {
    // Both networks have a web share page, which stands in for their apps here.
    return static_cast<bool>(openAddress_);
}

std::string DesktopShareService::WebShareAddress(SocialNetwork network, std::string_view text) {
    return network == SocialNetwork::Twitter ? UrlOpener::TwitterSharePage(text)
                                             : UrlOpener::FacebookSharePage(text);
}

bool DesktopShareService::Share(const ShareRequest& request) {
    std::string saved = request.text + "\n";
    if (!request.picturePath.empty()) saved += request.picturePath + "\n";
    const std::string file = dataFolder_ + "/" + std::string(SHARE_TEXT_FILE);
    // A failed save is only logged, and the page is still tried.
    if (!engine::WriteFileAtomically(file, engine::Bytes(saved.begin(), saved.end())))
        engine::Log::Warning(fmt::format("could not save the share text to {}", file));
    const std::string address = WebShareAddress(request.network, request.text);
    // The empty test comes first because calling an empty std::function throws.
    if (!openAddress_ || !openAddress_(address)) {
        engine::Log::Warning(
            fmt::format("the {} share page was not opened", SocialNetworkName(request.network)));
        return false;
    }
    engine::Log::Info(fmt::format("shared to {}: {}", SocialNetworkName(request.network), address));
    return true;
}

}  // namespace blockhat
