// libFuzzer target: the settings record's 256-byte block (the cloud copy) must survive any bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "persistence/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    const blockhat::GameData record{std::span<const std::uint8_t>(data, size)};
    // Whatever was read writes out as a full block and reads back as the same record, save for the
    // fields the block does not carry.
    const auto block = record.ToBytes();
    if (block.size() != blockhat::GameData::kBlockSize) __builtin_trap();
    blockhat::GameData again{std::span<const std::uint8_t>(block)};
    again.isAdmobEnableTemp = record.isAdmobEnableTemp;
    if (!(again == record)) __builtin_trap();
    return 0;
}
