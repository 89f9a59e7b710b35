/*
 * Passes addresses to one process-wide opener and builds the store and share texts. The opener is
 * kept behind a mutex and may be replaced at any time; until one is set, opening fails with a
 * warning. Both text builders load the version configuration before reading its values.
 */
#include "services/OutsideAddress.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/Log.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

std::mutex openerMutex;
OutsideAddress::Opener& CurrentOpener() {
    static OutsideAddress::Opener opener;
    return opener;
}

}  // namespace

void OutsideAddress::SetOpener(Opener opener) {
    const std::lock_guard lock(openerMutex);
    CurrentOpener() = std::move(opener);
}

bool OutsideAddress::Open(const std::string& address) {
    Opener opener;
    {
        // Copied under the lock but called after it, so an opener may itself call SetOpener
        // without deadlock.
        const std::lock_guard lock(openerMutex);
        opener = CurrentOpener();
    }
    if (!opener) {
        engine::Log::Warning(fmt::format("no address service: not opening {}", address));
        return false;
    }
    return opener(address);
}

std::string OutsideAddress::StoreDetailsAddress(const std::string& packageId) {
    VersionConfig::EnsureConfigurationLoaded();
    return fmt::format("{}?id={}", VersionConfig::STORE_DETAILS_DEEP_LINK, packageId);
}

std::string OutsideAddress::ShareText() {
    VersionConfig::EnsureConfigurationLoaded();
    return fmt::format("{}/store/apps/details?id={}&hashtags={}", VersionConfig::STORE_WEB_ADDRESS,
                       VersionConfig::PACKAGE_ID, VersionConfig::SHARE_SOCIAL_HASHTAG);
}

}  // namespace blockhat
