// Files in the player's data folder: whole-file reads and atomic writes.
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
// Reads whole files, and replaces, rotates or sets files aside by renaming them. A write goes to a
// neighbouring .tmp file and takes the real name only when it is complete and flushed, so a
// failure before that leaves the old file as it was. The function held here is empty unless a test
// sets it; the write loop asks it before each chunk, and an answer of false imitates a full disk.
std::function<bool(std::size_t)>& Fault() {
    static std::function<bool(std::size_t)> fault;
    return fault;
}
constexpr std::size_t kChunk = 64 * 1024;
}  // namespace

void RotateNumberedFiles(const std::string& path, int keep) {
    std::error_code error;
    const auto numbered = [&](int n) { return path + "." + std::to_string(n); };
    if (keep <= 0) {
        std::filesystem::remove(path, error);
        return;
    }
    std::filesystem::remove(numbered(keep), error);
    // Runs from the highest number down so that no rename lands on a file still to be moved. With
    // keep 3, .3 is deleted, .2 becomes .3, .1 becomes .2, and the file itself becomes .1. Gaps in
    // the numbering only set error, which is ignored.
    for (int n = keep - 1; n >= 1; --n) std::filesystem::rename(numbered(n), numbered(n + 1), error);
    std::filesystem::rename(path, numbered(1), error);
}

void SetAtomicWriteFaultForTests(std::function<bool(std::size_t)> fault) {
    Fault() = std::move(fault);
}

std::optional<Bytes> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<Bytes> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& whyNot) {
    // Non-blocking, so that opening a FIFO nobody writes into returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        whyNot = fmt::format("cannot read {}: {}", path, std::strerror(errno));
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Checks the open descriptor rather than the path, so the file examined is the very one that
    // is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        whyNot = fmt::format("{} is not a regular file", path);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        whyNot =
            fmt::format("{} is {} bytes long, more than the {} bytes allowed", path, info.st_size, maxBytes);
        return std::nullopt;
    }
    // The reported size is only a first guess; the loop reads on until the end of the file or one
    // byte past the limit.
    Bytes bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (true) {
        // One byte beyond the limit tells a file that grew while it was read.
        if (bytes.size() - done == 0) bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        // The buffer cannot grow beyond maxBytes + 1, so a full one here means the file is too
        // long. With a limit of 10, a 10-byte file gets an 11th slot, reads 0 bytes into it and
        // passes.
        if (bytes.size() == done) break;
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            whyNot = fmt::format("cannot read {}: {}", path, std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        whyNot = fmt::format("{} is more than the {} bytes allowed", path, maxBytes);
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes) {
    std::string whyNot;
    if (WriteFileAtomically(path, bytes, whyNot)) return true;
    Log::Error(whyNot);
    return false;
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes, std::string& whyNot) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        whyNot = fmt::format("cannot write {}: {}", temp, std::strerror(errno));
        return false;
    }
    auto fail = [&](const char* what) {
        // The message is built first because close and unlink may overwrite errno.
        whyNot = fmt::format("cannot write {} ({}): {}", path, what, std::strerror(errno));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        if (Fault() && !Fault()(written)) {
            errno = ENOSPC;
            return fail("write");
        }
        const std::size_t chunk = std::min(kChunk, bytes.size() - written);
        const ssize_t n = ::write(fd, bytes.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        // A write may take fewer bytes than offered, so progress follows n, not chunk.
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename; otherwise a power cut could leave the real name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0) return fail("flush");
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        whyNot = fmt::format("cannot write {} (close): {}", path, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The temporary file sits in the same folder, so the rename stays on one file system and swaps
    // the contents in one step.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        whyNot = fmt::format("cannot replace {}: {}", path, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::optional<std::string> KeepDamagedFile(const std::string& path, int keep) {
    namespace fs = std::filesystem;
    const std::string base = path + ".bad-" + UtcStamp();
    std::string target = base;
    std::error_code error;
    // Copies made within the same second get -02, -03 and so on; the padding keeps them in order
    // when sorted as text.
    for (int n = 2; fs::exists(target, error) && n < 100; ++n) target = fmt::format("{}-{:02}", base, n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        Log::Error(fmt::format("cannot move the damaged {} aside: {}", path, std::strerror(errno)));
        return std::nullopt;
    }
    // The names sort by time, so the oldest copies come first.
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".bad-";
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // A -wal companion is not counted as a copy; it is removed together with the file it
        // belongs to.
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal")) kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end());
    // Removes all but the newest keep copies: of 5 with keep 3, the first two go. Adding keep to i
    // avoids an unsigned subtraction that would wrap when there are fewer copies than keep.
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < kept.size(); ++i) {
        fs::remove(kept[i], error);
        fs::remove(kept[i].string() + "-wal", error);
    }
    return target;
}

}  // namespace engine
