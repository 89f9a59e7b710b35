// libFuzzer target: the stream reader and the saved-record decoding must survive any input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/SaveFileFormat.h"
#include "persistence/SaveFileJson.h"
#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)blockhat::nrbf::ReadNrbf(bytes);
    blockhat::nrbf::Result<blockhat::SaveRecord> record = blockhat::SaveRecordFromNrbf(bytes);
    if (record.ok()) {
        // Whatever was accepted writes out, reads back and describes itself identically.
        const auto written = blockhat::SaveRecordToNrbf(record.value());
        blockhat::nrbf::Result<blockhat::SaveRecord> again = blockhat::SaveRecordFromNrbf(written);
        if (!again.ok() ||
            blockhat::SaveRecordToJson(again.value()) != blockhat::SaveRecordToJson(record.value())) {
            __builtin_trap();
        }
    }
    return 0;
}
