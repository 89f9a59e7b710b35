// The remote-configuration service as the game sees it: register defaults, fetch, activate, read a key.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace blockhat {

// A value of a kind the game never reads (a list, an object, null), kept as its JSON text.
struct OtherRemoteValue {
    std::string json;
};

// What the service holds for one key: nothing (std::monostate), or the value with its JSON kind.
using RemoteValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, OtherRemoteValue>;

enum class FetchStatus { Success, Failure, Cancelled };

// Every continuation is run on the main thread (the provider posts it there), never inside the call.
class RemoteConfigService {
  public:
    using DefaultValue = std::variant<std::int64_t, bool, std::string>;
    using Defaults = std::vector<std::pair<std::string, DefaultValue>>;

    virtual ~RemoteConfigService() = default;

    // Makes defaults the values of keys that have no activated value.
    virtual void SetDefaultsAsync(Defaults defaults, std::function<void()> done) = 0;
    // Fetches the values from the source; cached fetched values younger than cacheLifetime may be reused.
    virtual void FetchAsync(std::chrono::seconds cacheLifetime, std::function<void(FetchStatus)> done) = 0;
    // Makes the last fetched values the active ones; done tells whether anything changed.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    // The active value of key, else its registered default, else nothing.
    [[nodiscard]] virtual RemoteValue GetValue(std::string_view key) const = 0;
    // Every key that has an active value.
    [[nodiscard]] virtual std::vector<std::string> ActiveKeys() const = 0;
};

}  // namespace blockhat
