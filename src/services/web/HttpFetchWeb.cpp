// The browser build has no blocking network fetch: a page cannot wait for an answer on its only thread.
// The remote configuration reaches the game as a file instead (the page fetches it before the game
// starts, see docs/WEB.md); other addresses (the more-games pictures) are refused, so their panels hide.
#include <fmt/format.h>

#include "services/HttpFetch.h"

namespace blockhat {

std::variant<std::string, HttpFetchError> HttpGet(const std::string& url, std::chrono::seconds /*timeout*/,
                                                  std::size_t /*maxBytes*/) {
    if (!IsHttpAddress(url)) return HttpFetchError{fmt::format("not an http(s) address: {}", url)};
    return HttpFetchError{"the browser build does not fetch addresses from the game"};
}

}  // namespace blockhat
