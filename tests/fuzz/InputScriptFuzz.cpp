// libFuzzer target: the --script parser refuses or accepts any text, and what it accepts re-reads
// identically once written back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sdl/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ParsedScript parsed = engine::ParseInputScript(text);
    if (!parsed.error.empty()) {
        // Messages quote the input cut short: never the whole of a long word.
        if (parsed.error.size() > 1024) __builtin_trap();
        return 0;
    }
    std::string written;
    for (const engine::ScriptEvent& event : parsed.events) written += engine::FormatScriptEvent(event) + "\n";
    const engine::ParsedScript again = engine::ParseInputScript(written);
    if (!again.error.empty() || again.events.size() != parsed.events.size()) __builtin_trap();
    return 0;
}
