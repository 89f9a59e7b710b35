// Files in the player's data folder: whole-file reads and atomic writes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Reads a whole file; nothing when it is missing or unreadable.
std::optional<Bytes> ReadFileBytes(const std::string& path);

// Reads a whole regular file of at most maxBytes without ever blocking: a device (/dev/zero), a
// FIFO, a folder or a larger file is refused with the reason in whyNot.
std::optional<Bytes> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& whyNot);

// Writes by creating "<path>.tmp", flushing it to disk and renaming it over path, so a crash or a
// full disk mid-write leaves the previous file intact. Answers false (and logs why) on failure,
// in which case path is unchanged and the temporary file is removed.
bool WriteFileAtomically(const std::string& path, const Bytes& bytes);
// The same, but the reason of a failure goes to whyNot instead of the log (for callers that say it once).
bool WriteFileAtomically(const std::string& path, const Bytes& bytes, std::string& whyNot);

// Keeps a damaged file for a later look: renames path to "<path>.bad-<UTC time>" (with a counter when
// that name is taken) and removes the oldest such copies beyond `keep`. Answers the new name, or
// nothing (and logs why) when it could not be renamed.
std::optional<std::string> KeepDamagedFile(const std::string& path, int keep);

// Makes room for a fresh file at path: "<path>.<n>" becomes "<path>.<n+1>" (the one at `keep` is
// removed) and path becomes "<path>.1"; with keep 0, path is removed. Missing files are skipped.
void RotateNumberedFiles(const std::string& path, int keep);

// Test seam: when set, called before each chunk is written with the number of bytes written so
// far; answering false makes the write fail there, as a full disk or a crash would.
void SetAtomicWriteFaultForTests(std::function<bool(std::size_t)> fault);

}  // namespace engine
