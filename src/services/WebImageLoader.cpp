// Download, checks and cache of the web pictures.
#include "services/WebImageLoader.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/image/PngFile.h"
#include "engine/storage/Files.h"
#include "services/HttpFetch.h"

namespace blockhat {
namespace {

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t StableHash(const std::string& text) {
    // The start value and the multiplier below decide the names of the cache files. Changing
    // either would leave the pictures already cached under names that are no longer looked up.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a platform with signed char would widen bytes above 127 to negative
        // numbers and flip the upper bits of the hash, giving other file names.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

WebImageLoader::WebImageLoader(Options options)
    : options_(std::move(options)), worker_(std::make_unique<WorkerThread>()) {}

std::string WebImageLoader::CacheFileOf(const std::string& url) const {
    if (options_.cacheFolder.empty()) return {};
    // Zero-padding to 16 hexadecimal digits gives names of one length, whatever characters the
    // address holds.
    return fmt::format("{}/{:016x}.png", options_.cacheFolder, StableHash(url));
}

// Shared by cached and downloaded bytes. The signature test comes first because it is far cheaper
// than decoding; the size can be judged only on the decoded picture.
WebImageResult WebImageLoader::Check(const std::vector<std::uint8_t>& bytes, const std::string& url) const {
    if (!engine::HasPngSignature(bytes)) return WebImageError{fmt::format("{} is not a PNG picture", url)};
    auto decoded = engine::DecodePng(bytes);
    if (auto* error = std::get_if<engine::PngError>(&decoded))
        return WebImageError{fmt::format("{}: {}", url, error->message)};
    const engine::Image& image = std::get<engine::Image>(decoded);
    // The limit itself is allowed: with maxSide 2048, a side of 2048 passes and one of 2049 is
    // refused.
    if (image.width() > options_.maxSide || image.height() > options_.maxSide)
        return WebImageError{fmt::format("{} is {}x{}, larger than {} on a side", url, image.width(),
                                         image.height(), options_.maxSide)};
    return std::get<engine::Image>(std::move(decoded));
}

WebImageResult WebImageLoader::LoadNow(const std::string& url) const {
    if (!IsHttpAddress(url)) return WebImageError{fmt::format("'{}' is not a web address", url)};
    const std::string cacheFile = CacheFileOf(url);
    if (!cacheFile.empty()) {
        if (const auto cached = engine::ReadFileBytes(cacheFile)) {
            // A cached copy is held to the current limits too, so one larger than a lowered
            // maxSide is removed and downloaded again.
            auto result = Check(*cached, url);
            if (std::holds_alternative<engine::Image>(result)) return result;
            // A damaged cache file is fetched again rather than kept.
            std::error_code ignored;
            std::filesystem::remove(cacheFile, ignored);
        }
    }
    auto body = HttpGet(url, options_.timeout, options_.maxBytes);
    if (auto* error = std::get_if<HttpFetchError>(&body)) return WebImageError{error->message};
    const std::string& text = std::get<std::string>(body);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto result = Check(bytes, url);
    // Only bytes that passed the checks are stored, exactly as received. A failed write costs a
    // new download next time, but the caller still gets the picture.
    if (std::holds_alternative<engine::Image>(result) && !cacheFile.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(options_.cacheFolder, ignored);
        if (!engine::WriteFileAtomically(cacheFile, bytes))
            engine::Log::Warning(fmt::format("could not cache the picture of {}", url));
    }
    return result;
}

void WebImageLoader::Load(const std::string& url, std::function<void(WebImageResult)> done) {
    worker_->Run([this, url, done = std::move(done)]() mutable {
        // The result is held through a shared pointer because std::function needs a copyable
        // callable; copies of the posted task then share one picture.
        auto result = std::make_shared<WebImageResult>(LoadNow(url));
        options_.postToMainThread([result, done = std::move(done)] { done(std::move(*result)); });
    });
}

}  // namespace blockhat
