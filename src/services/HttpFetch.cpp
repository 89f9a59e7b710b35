// Fetches a small document over http(s) with libcurl; blocking, for use on a worker thread.
#include "services/HttpFetch.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

namespace blockhat {

namespace {

struct Body {
    std::string text;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    if (body->text.size() + bytes > body->maxBytes) {
        body->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    body->text.append(data, bytes);
    return bytes;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

std::variant<std::string, HttpFetchError> HttpGet(const std::string& url, std::chrono::seconds timeout,
                                                  std::size_t maxBytes) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (!IsHttpAddress(url)) return HttpFetchError{fmt::format("not an http(s) address: {}", url)};
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) return HttpFetchError{"cannot start libcurl"};

    Body body;
    body.maxBytes = maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(curl);
    if (body.tooLarge)
        return HttpFetchError{fmt::format("answer from {} is larger than {} bytes", url, maxBytes)};
    if (result != CURLE_OK) {
        const char* reason = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        return HttpFetchError{fmt::format("fetching {} failed: {}", url, reason)};
    }
    return std::move(body.text);
}

}  // namespace blockhat
