// Pictures from the web (the more-games panels): downloaded on a worker thread, checked, cached in the
// data folder, and handed to the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/image/Image.h"
#include "services/MainThreadPost.h"
#include "services/WorkerThread.h"

namespace blockhat {

// Why a picture did not arrive, in words for the log.
struct WebImageError {
    std::string message;
};

using WebImageResult = std::variant<engine::Image, WebImageError>;

class WebImageLoader {
  public:
    struct Options {
        // Folder of the cached pictures (created when first needed); empty: no cache.
        std::string cacheFolder;
        // Where the answer is delivered; the game passes the main-thread dispatcher.
        MainThreadPost postToMainThread;
        std::chrono::seconds timeout{10};
        // A panel picture is small: a larger answer is refused before it fills memory.
        std::size_t maxBytes = 2u << 20;
        // Sides above this are refused (an icon or a banner, never a poster).
        int maxSide = 2048;
    };

    explicit WebImageLoader(Options options);

    // Starts loading url (http or https only): the cached copy when there is a good one, else a download.
    // done runs later on the main thread, exactly once, with the picture or the reason there is none.
    void Load(const std::string& url, std::function<void(WebImageResult)> done);

    // The cache file of an address (a stable hash of it, so the same address finds the same file).
    [[nodiscard]] std::string CacheFileOf(const std::string& url) const;

    // The whole load, run where it is called: cache, download, checks, cache write. Load runs it on the
    // worker thread.
    [[nodiscard]] WebImageResult LoadNow(const std::string& url) const;

  private:
    [[nodiscard]] WebImageResult Check(const std::vector<std::uint8_t>& bytes, const std::string& url) const;

    Options options_;
    // Declared last: destroyed first, so a running download finishes before the options go away.
    std::unique_ptr<WorkerThread> worker_;
};

}  // namespace blockhat
