// Fetches a small document over http(s) with libcurl; blocking, for use on a worker thread. libcurl is
// opened with dlopen at the first fetch; its header gives the types and constants only.
#include "services/HttpFetch.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include "engine/Log.h"
#include "services/CurlHttpFetcher.h"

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

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

// Looks one function up; false (with dlerror's reason) when the library has no such symbol.
template <typename Function>
bool LookUp(void* handle, const char* name, Function& function, std::string& error) {
    dlerror();
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : fmt::format("no {}", name);
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

}  // namespace

// The opened library and the functions the fetch calls, typed from curl's header.
struct CurlHttpFetcher::Library {
    std::unique_ptr<void, LibraryCloser> handle;
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

CurlHttpFetcher::CurlHttpFetcher(std::string libraryName) : libraryName_(std::move(libraryName)) {}

CurlHttpFetcher::~CurlHttpFetcher() = default;

CurlHttpFetcher& CurlHttpFetcher::Shared() {
    // Never destroyed, on purpose: a worker thread (the remote configuration's, the web pictures')
    // may still be inside a fetch while the process's static objects are torn down at exit.
    static CurlHttpFetcher& fetcher = *new CurlHttpFetcher();
    return fetcher;
}

const CurlHttpFetcher::Library* CurlHttpFetcher::Loaded() {
    std::call_once(loadOnce_, [this] {
        // RTLD_NODELETE: a fetch still running on a worker thread when the process ends keeps its code.
        auto library = std::make_unique<Library>();
        library->handle.reset(dlopen(libraryName_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
        std::string error;
        if (!library->handle) {
            const char* reason = dlerror();
            error = reason != nullptr ? reason : "not found";
        } else {
            void* handle = library->handle.get();
            const bool complete = LookUp(handle, "curl_global_init", library->globalInit, error) &&
                                  LookUp(handle, "curl_easy_init", library->easyInit, error) &&
                                  LookUp(handle, "curl_easy_setopt", library->easySetopt, error) &&
                                  LookUp(handle, "curl_easy_perform", library->easyPerform, error) &&
                                  LookUp(handle, "curl_easy_cleanup", library->easyCleanup, error) &&
                                  LookUp(handle, "curl_easy_strerror", library->easyStrerror, error);
            if (complete) {
                const CURLcode started = library->globalInit(CURL_GLOBAL_DEFAULT);
                if (started != CURLE_OK)
                    error = fmt::format("it could not start: {}", library->easyStrerror(started));
            }
        }
        if (error.empty()) {
            engine::Log::Debug(fmt::format("the network library {} is loaded", libraryName_));
            library_ = std::move(library);
        } else {
            loadError_ = fmt::format("the network library {} cannot be used ({}): nothing is fetched",
                                     libraryName_, error);
            engine::Log::Warning(loadError_);
        }
    });
    return library_.get();
}

std::variant<std::string, HttpFetchError> CurlHttpFetcher::Get(const std::string& url,
                                                               std::chrono::seconds timeout,
                                                               std::size_t maxBytes) {
    if (!IsHttpAddress(url)) return HttpFetchError{fmt::format("not an http(s) address: {}", url)};
    const Library* curl = Loaded();
    if (curl == nullptr) return HttpFetchError{fmt::format("fetching {} failed: {}", url, loadError_)};

    const auto cleanup = [curl](CURL* handle) { curl->easyCleanup(handle); };
    std::unique_ptr<CURL, decltype(cleanup)> handle(curl->easyInit(), cleanup);
    if (!handle) return HttpFetchError{"cannot start libcurl"};

    Body body;
    body.maxBytes = maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* easy = handle.get();
    // Every option is checked: a libcurl that refused one (the protocol limits of an older one, say)
    // must not fetch without it.
    CURLcode refused = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (refused != CURLE_OK) return;
        if (const CURLcode code = curl->easySetopt(easy, option, value); code != CURLE_OK) refused = code;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 3L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count()));
    set(CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    set(CURLOPT_WRITEFUNCTION, &AppendBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&body));
    set(CURLOPT_ERRORBUFFER, static_cast<char*>(errorText));
    if (refused != CURLE_OK)
        return HttpFetchError{fmt::format("fetching {} failed: libcurl refused an option: {}", url,
                                          curl->easyStrerror(refused))};

    const CURLcode result = curl->easyPerform(easy);
    if (body.tooLarge)
        return HttpFetchError{fmt::format("answer from {} is larger than {} bytes", url, maxBytes)};
    if (result != CURLE_OK) {
        const char* reason = errorText[0] != '\0' ? errorText : curl->easyStrerror(result);
        return HttpFetchError{fmt::format("fetching {} failed: {}", url, reason)};
    }
    return std::move(body.text);
}

std::variant<std::string, HttpFetchError> HttpGet(const std::string& url, std::chrono::seconds timeout,
                                                  std::size_t maxBytes) {
    return CurlHttpFetcher::Shared().Get(url, timeout, maxBytes);
}

}  // namespace blockhat
