// Our remote-configuration provider: a JSON document of key/value pairs from a file or an http(s) address.
#pragma once

#include "services/MainThreadPost.h"
#include "services/RemoteConfigService.h"
#include "services/WorkerThread.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace blockhat {

// The document is one JSON object whose members are full keys ("Zovu_Difficulty") and their values:
// integers, booleans (or 0/1), texts. Fetching runs on a worker thread; every continuation is posted to
// the main thread, where all of this object's state lives. The last activated values are kept in a cache
// file, so a launch whose fetch fails still reads what an earlier launch activated.
class JsonRemoteConfigProvider : public RemoteConfigService,
                                 public std::enable_shared_from_this<JsonRemoteConfigProvider> {
  public:
    // Stored setting naming the source when no command-line value is given.
    static constexpr std::string_view KEY_SOURCE_SETTING = "remote_config_source";
    // Cache file name inside the data folder.
    static constexpr std::string_view CACHE_FILE_NAME = "remote_config_cache.json";

    struct Options {
        // A file path (optionally "file://" + path) or an http(s) address; empty means none.
        std::string source;
        // Where the last activated values are kept; empty keeps them in memory only.
        std::string cacheFilePath;
        MainThreadPost postToMainThread;
        std::chrono::seconds timeout{10};
    };

    // The source to use: the command-line value when given, else the stored setting, else none.
    [[nodiscard]] static std::string ChooseSource(const std::optional<std::string>& commandLineValue);
    // The cache file in the persistent data folder.
    [[nodiscard]] static std::string DefaultCacheFilePath();

    // Reads the cache file at once (a missing or unreadable cache is logged and ignored).
    [[nodiscard]] static std::shared_ptr<JsonRemoteConfigProvider> Create(Options options);

    void SetDefaultsAsync(Defaults defaults, std::function<void()> done) override;
    void FetchAsync(std::chrono::seconds cacheLifetime, std::function<void(FetchStatus)> done) override;
    void ActivateAsync(std::function<void(bool)> done) override;
    [[nodiscard]] RemoteValue GetValue(std::string_view key) const override;
    [[nodiscard]] std::vector<std::string> ActiveKeys() const override;

    using Values = std::map<std::string, RemoteValue, std::less<>>;
    // Parses a document; nothing (and a reason) when it is not a JSON object.
    [[nodiscard]] static std::optional<Values> ParseDocument(std::string_view text,
                                                             std::string* whyNot = nullptr);
    [[nodiscard]] static std::string WriteDocument(const Values& values);

  private:
    explicit JsonRemoteConfigProvider(Options options);
    void LoadCache();

    Options options_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;
    std::optional<std::chrono::steady_clock::time_point> fetchedAt_;
    // Declared last: joined first when the provider goes away.
    WorkerThread worker_;
};

}  // namespace blockhat
