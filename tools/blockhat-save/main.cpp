// blockhat-save: prints a settings or progress file as canonical JSON, and writes one from JSON.
#include <fmt/format.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/storage/Files.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveFileJson.h"

namespace {

// Converts saved files in both directions: dump reads a file into a SaveRecord and prints it as
// JSON, while write parses JSON from standard input into the same record type and stores it in
// NRBF form. Both report failures on standard error and return 1, and main returns 2 for a wrong
// command line.
constexpr const char* kUsage =
    "usage: blockhat-save dump FILE        print FILE (a settings or progress file) as JSON\n"
    "       blockhat-save write FILE < JSON  write FILE from the JSON that dump prints\n";

int Dump(const std::string& path) {
    blockhat::nrbf::Result<blockhat::SaveRecord> record = blockhat::ReadSaveRecordFile(path);
    if (!record) {
        fmt::print(stderr, "blockhat-save: {} is not a readable saved file: {}\n", path, record.error());
        return 1;
    }
    const std::string text = blockhat::SaveRecordToJson(record.value());
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a full disk or closed pipe may only surface at the flush; its result
    // decides the exit code.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Write(const std::string& path) {
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
        fmt::print(stderr, "blockhat-save: cannot read standard input\n");
        return 1;
    }
    // The whole input is parsed before the target is touched, so bad JSON leaves an existing file
    // as it was.
    blockhat::nrbf::Result<blockhat::SaveRecord> record = blockhat::SaveRecordFromJson(input);
    if (!record) {
        fmt::print(stderr, "blockhat-save: bad input, {} was not written: {}\n", path, record.error());
        return 1;
    }
    if (!engine::WriteFileAtomically(path, blockhat::SaveRecordToNrbf(record.value()))) {
        fmt::print(stderr, "blockhat-save: cannot write {}\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly a command and a file are expected, which makes argv[1] and argv[2] valid below.
    if (argc != 3) {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }
    const std::string_view command = argv[1];
    if (command == "dump") return Dump(argv[2]);
    if (command == "write") return Write(argv[2]);
    fmt::print(stderr, "blockhat-save: unknown command \"{}\"\n{}", command, kUsage);
    return 2;
}
