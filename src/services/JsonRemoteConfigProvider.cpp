// Our remote-configuration provider: a JSON document of key/value pairs from a file or an http(s) address.
#include "services/JsonRemoteConfigProvider.h"

#include "engine/Log.h"
#include "engine/ShownInput.h"
#include "engine/storage/Application.h"
#include "engine/storage/Files.h"
#include "engine/storage/SettingsStore.h"
#include "services/HttpFetch.h"

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include <cassert>
#include <limits>
#include <utility>
#include <variant>

namespace blockhat {

namespace {

// Turns a JSON document of settings into typed values and serves them by key. A fetch reads the
// source on the worker thread, parses it there and posts the result to the main thread, where it
// waits in fetched_. Reads change only once ActivateAsync moves that result into active_ and
// writes it to the cache file, which LoadCache reads back when the provider is created. GetValue
// looks in active_ first and then in defaults_, so a fetch needs a following activation before its
// values show.
RemoteValue FromJson(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // The JSON library counts unsigned numbers as integers too, so they are excluded here and
    // range-checked below. The parser stores -5 as signed but 5 as unsigned.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // Up to 9223372036854775807 the number fits the signed type. One more would turn negative
        // in the cast, so larger numbers are kept as their JSON text instead.
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(unsignedValue);
        }
        return OtherRemoteValue{value.dump()};
    }
    if (value.is_number_float()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    // Arrays, objects and null end up here as JSON text. A null member is therefore a held value
    // ("null"), and GetValue returns it rather than the default.
    return OtherRemoteValue{value.dump()};
}

// The inverse of FromJson, used for the cache file: what is written here must read back as the
// same kind of value.
nlohmann::json ToJson(const RemoteValue& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::json {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<Held, OtherRemoteValue>) {
                // The held text is parsed again so that [1,2] is written as an array. Written as a
                // plain string it would come back from the cache as text.
                return nlohmann::json::parse(held.json, nullptr, false);
            } else {
                return held;
            }
        },
        value);
}

// The document text at source, or why it cannot be had. Runs on the worker thread.
// The largest document read, from a file or over http.
constexpr std::size_t kMaxDocumentBytes = 1 << 20;

// Both kinds of source end in the same two outcomes, the text or an error with a message, so
// FetchAsync need not know which kind it had.
std::variant<std::string, HttpFetchError> ReadSource(const std::string& source,
                                                     std::chrono::seconds timeout) {
    if (source.empty()) return HttpFetchError{"no source configured"};
    if (IsHttpAddress(source)) return HttpGet(source, timeout, kMaxDocumentBytes);
    std::string path = source;
    constexpr std::string_view filePrefix = "file://";
    if (path.starts_with(filePrefix)) path.erase(0, filePrefix.size());
    // Only a regular file, no larger than an http answer may be: a device or a FIFO never blocks the
    // fetch, and a huge file never fills memory.
    std::string whyNot;
    const auto bytes = engine::ReadRegularFile(path, kMaxDocumentBytes, whyNot);
    if (!bytes) return HttpFetchError{engine::ShownInput(whyNot, 300)};
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::string JsonRemoteConfigProvider::ChooseSource(const std::optional<std::string>& commandLineValue) {
    // A value that is given but empty still wins over the stored setting. It then means no source,
    // and a fetch fails with "no source configured".
    if (commandLineValue) return *commandLineValue;
    return engine::PlayerPrefs::GetString(KEY_SOURCE_SETTING, "");
}

std::string JsonRemoteConfigProvider::DefaultCacheFilePath() {
    return engine::Application::persistentDataPath() + "/" + std::string(CACHE_FILE_NAME);
}

// The object must be owned by a shared_ptr from the start, because FetchAsync takes a weak pointer
// to it. The cache is loaded before the pointer is handed out, so the first read already sees the
// values of an earlier launch.
std::shared_ptr<JsonRemoteConfigProvider> JsonRemoteConfigProvider::Create(Options options) {
    assert(options.postToMainThread && "the provider needs a way to reach the main thread");
    std::shared_ptr<JsonRemoteConfigProvider> provider(new JsonRemoteConfigProvider(std::move(options)));
    provider->LoadCache();
    return provider;
}

JsonRemoteConfigProvider::JsonRemoteConfigProvider(Options options) : options_(std::move(options)) {}

std::optional<JsonRemoteConfigProvider::Values> JsonRemoteConfigProvider::ParseDocument(std::string_view text,
                                                                                        std::string* whyNot) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Exceptions are off, so broken text comes back as a discarded value. Valid JSON such as [1]
    // is refused as well, since only an object has keys. An empty object is accepted and gives an
    // empty map.
    if (document.is_discarded() || !document.is_object()) {
        if (whyNot) *whyNot = document.is_discarded() ? "not valid JSON" : "not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document.items()) values.emplace(key, FromJson(value));
    return values;
}

std::string JsonRemoteConfigProvider::WriteDocument(const Values& values) {
    // Starting from an explicit object makes an empty map come out as {}, which ParseDocument
    // accepts. A default JSON value would be written as null and refused.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = ToJson(value);
    return document.dump(2);
}

void JsonRemoteConfigProvider::LoadCache() {
    if (options_.cacheFilePath.empty()) return;
    std::string whyNot;
    // The cache has the same size limit as a fetched document.
    const auto bytes = engine::ReadRegularFile(options_.cacheFilePath, kMaxDocumentBytes, whyNot);
    if (!bytes) {
        // No earlier activation (nothing cached yet), or a cache that is not a sound file.
        if (std::filesystem::exists(options_.cacheFilePath))
            engine::Log::Warning(
                fmt::format("Remote config cache ignored: {}", engine::ShownInput(whyNot, 300)));
        return;
    }
    auto values =
        ParseDocument(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &whyNot);
    if (!values) {
        engine::Log::Warning(
            fmt::format("Remote config cache {} is {}; ignored", options_.cacheFilePath, whyNot));
        return;
    }
    // Reached only with a fully parsed cache. On the earlier returns active_ stays empty and reads
    // fall through to the defaults.
    active_ = std::move(*values);
}

// Merges into the defaults already set: a repeated key is overwritten and other keys stay. The
// values are in place when this returns; only the continuation is posted.
void JsonRemoteConfigProvider::SetDefaultsAsync(Defaults defaults, std::function<void()> done) {
    for (auto& [key, value] : defaults) {
        defaults_[key] =
            std::visit([](auto&& held) -> RemoteValue { return std::move(held); }, std::move(value));
    }
    options_.postToMainThread(std::move(done));
}

void JsonRemoteConfigProvider::FetchAsync(std::chrono::seconds cacheLifetime,
                                          std::function<void(FetchStatus)> done) {
    // A lifetime of zero forces a fetch. With 3600 seconds and a success 100 seconds ago, the call
    // reports success without reading the source. fetchedAt_ is set by successful fetches only, so
    // a failure does not hold back the next attempt. The steady clock keeps changes of the system
    // time out of the comparison.
    const bool recentEnough = fetchedAt_ && cacheLifetime.count() > 0 &&
                              std::chrono::steady_clock::now() - *fetchedAt_ < cacheLifetime;
    if (recentEnough) {
        options_.postToMainThread([done = std::move(done)] { done(FetchStatus::Success); });
        return;
    }
    // Weak, so that a fetch in flight does not keep the provider alive.
    std::weak_ptr<JsonRemoteConfigProvider> self = weak_from_this();
    // The task gets its own copies of the source, timeout and post function, so the worker thread
    // does not touch the object's members, which belong to the main thread.
    worker_.Run([self, source = options_.source, timeout = options_.timeout, post = options_.postToMainThread,
                 done = std::move(done)]() mutable {
        auto text = ReadSource(source, timeout);
        std::optional<Values> values;
        std::string problem;
        if (auto* body = std::get_if<std::string>(&text)) {
            values = ParseDocument(*body, &problem);
            if (!values)
                problem = fmt::format("the document from {} is {}", engine::ShownInput(source), problem);
        } else {
            problem = std::get<HttpFetchError>(text).message;
        }
        post([self, values = std::move(values), problem = std::move(problem),
              done = std::move(done)]() mutable {
            // Locked inside the posted function, so the object is reached on the main thread only.
            // If the provider is gone, done is not called at all.
            auto provider = self.lock();
            if (!provider) return;  // gone before the answer arrived
            // A failure leaves fetched_, fetchedAt_ and active_ as they were, so an earlier result
            // that was not yet activated can still be.
            if (!values) {
                engine::Log::Warning("Remote config fetch failed: " + problem);
                done(FetchStatus::Failure);
                return;
            }
            provider->fetched_ = std::move(values);
            provider->fetchedAt_ = std::chrono::steady_clock::now();
            done(FetchStatus::Success);
        });
    });
}

void JsonRemoteConfigProvider::ActivateAsync(std::function<void(bool)> done) {
    // Nothing new since the last activation: the active values stay and the answer is false.
    if (!fetched_) {
        options_.postToMainThread([done = std::move(done)] { done(false); });
        return;
    }
    // Applied at once, so reads right after this call already see the fetched values. The cache is
    // written here too (a small file, once per launch), so it is complete even if the game quits next.
    active_ = std::move(*fetched_);
    // Moving the map out leaves the optional engaged. Without the reset a second call would
    // activate the moved-from map and answer true.
    fetched_.reset();
    if (!options_.cacheFilePath.empty()) {
        const std::string text = WriteDocument(active_);
        // A failed write is only logged. The values are active for this run and done still
        // receives true.
        if (!engine::WriteFileAtomically(options_.cacheFilePath, engine::Bytes(text.begin(), text.end()))) {
            engine::Log::Warning(
                fmt::format("Remote config cache {} could not be written", options_.cacheFilePath));
        }
    }
    options_.postToMainThread([done = std::move(done)] { done(true); });
}

RemoteValue JsonRemoteConfigProvider::GetValue(std::string_view key) const {
    // Activation replaces the whole map, so a key dropped from the newest document falls back to
    // its default here.
    if (const auto found = active_.find(key); found != active_.end()) return found->second;
    if (const auto found = defaults_.find(key); found != defaults_.end()) return found->second;
    return std::monostate{};
}

// Keys that exist only as defaults are not listed. The map keeps its keys sorted, so the result is
// in key order.
std::vector<std::string> JsonRemoteConfigProvider::ActiveKeys() const {
    std::vector<std::string> keys;
    keys.reserve(active_.size());
    for (const auto& [key, value] : active_) keys.push_back(key);
    return keys;
}

}  // namespace blockhat
