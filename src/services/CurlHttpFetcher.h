// The desktop's http(s) fetch: libcurl, loaded from its shared library at the first fetch.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "services/HttpFetch.h"

namespace blockhat {

// The soname of the libcurl the game is built against (Debian's libcurl4).
inline constexpr const char* kCurlLibraryName = "libcurl.so.4";

// Fetches through the libcurl found under a library name. Nothing is loaded until the first Get, so a
// run that fetches nothing never maps curl and its TLS, LDAP and Kerberos libraries. A library that
// cannot be loaded (missing, or without the functions used) is logged once and makes every Get a
// failed fetch. Get may be called from several threads at once.
class CurlHttpFetcher {
  public:
    explicit CurlHttpFetcher(std::string libraryName = kCurlLibraryName);
    ~CurlHttpFetcher();
    CurlHttpFetcher(const CurlHttpFetcher&) = delete;
    CurlHttpFetcher& operator=(const CurlHttpFetcher&) = delete;

    // As HttpGet (HttpFetch.h): only http and https, also for redirects; bodies above maxBytes fail.
    [[nodiscard]] std::variant<std::string, HttpFetchError> Get(const std::string& url,
                                                                std::chrono::seconds timeout,
                                                                std::size_t maxBytes);

    // The game's one fetcher of libcurl.so.4, which HttpGet uses; curl is set up once per process. It
    // lives until the process ends, so a fetch still running at exit finishes safely.
    static CurlHttpFetcher& Shared();

  private:
    struct Library;
    // Loads the library on the first call; afterwards answers what that load gave.
    const Library* Loaded();

    std::string libraryName_;
    std::once_flag loadOnce_;
    std::unique_ptr<Library> library_;
    std::string loadError_;
};

}  // namespace blockhat
