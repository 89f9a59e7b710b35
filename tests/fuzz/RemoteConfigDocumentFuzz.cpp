// libFuzzer target: the remote configuration document, and the game's reading of its values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "services/JsonRemoteConfigProvider.h"
#include "services/RemoteValueFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using blockhat::JsonRemoteConfigProvider;
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = JsonRemoteConfigProvider::ParseDocument(text);
    if (!values) return 0;
    for (const auto& [key, value] : *values) {
        (void)blockhat::DescribeRemoteValue(value);
        if (const auto integer = blockhat::RemoteValueAsInteger(value)) (void)blockhat::LowInt32(*integer);
        if (const auto words = blockhat::RemoteValueAsText(value)) {
            (void)blockhat::ParseRankingsInfo(*words);
            for (const auto& entry : blockhat::SplitKeepingEmpty(*words, ','))
                (void)blockhat::ParseMoreGamesEntry(entry);
        }
    }
    // A document the game writes (its cache file) reads back as the same values.
    const auto again =
        JsonRemoteConfigProvider::ParseDocument(JsonRemoteConfigProvider::WriteDocument(*values));
    if (!again || again->size() != values->size()) __builtin_trap();
    return 0;
}
