// Files in the player's data folder: whole-file reads and atomic writes.
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {
namespace {
std::function<bool(std::size_t)>& Fault() {
    static std::function<bool(std::size_t)> fault;
    return fault;
}
constexpr std::size_t kChunk = 64 * 1024;
}  // namespace

void SetAtomicWriteFaultForTests(std::function<bool(std::size_t)> fault) { Fault() = std::move(fault); }

std::optional<Bytes> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(fmt::format("cannot write {}: {}", temp, std::strerror(errno)));
        return false;
    }
    auto fail = [&](const char* what) {
        Log::Error(fmt::format("cannot write {} ({}): {}", path, what, std::strerror(errno)));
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
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("flush");
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        Log::Error(fmt::format("cannot write {} (close): {}", path, std::strerror(errno)));
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error(fmt::format("cannot replace {}: {}", path, std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
