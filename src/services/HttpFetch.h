// Fetches a small document over http(s); blocking, for use on a worker thread. The desktop goes through
// libcurl, loaded at the first fetch (CurlHttpFetcher.h); the page refuses (services/web/).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <variant>

namespace blockhat {

struct HttpFetchError {
    std::string message;
};

// The body of a successful (2xx) answer, or why there is none. Only http and https are allowed, also
// for redirects; bodies larger than maxBytes fail rather than fill memory. Where libcurl cannot be
// loaded, every fetch fails with the reason (logged once) and the callers go on without the answer.
[[nodiscard]] std::variant<std::string, HttpFetchError> HttpGet(const std::string& url,
                                                                std::chrono::seconds timeout,
                                                                std::size_t maxBytes = 1 << 20);

// True when text starts with "http://" or "https://" (letters in any case).
[[nodiscard]] bool IsHttpAddress(const std::string& text);

}  // namespace blockhat
