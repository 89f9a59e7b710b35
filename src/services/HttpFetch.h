// Fetches a small document over http(s) with libcurl; blocking, for use on a worker thread.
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
// for redirects; bodies larger than maxBytes fail rather than fill memory.
[[nodiscard]] std::variant<std::string, HttpFetchError> HttpGet(const std::string& url,
                                                                std::chrono::seconds timeout,
                                                                std::size_t maxBytes = 1 << 20);

// True when text starts with "http://" or "https://" (letters in any case).
[[nodiscard]] bool IsHttpAddress(const std::string& text);

}  // namespace blockhat
