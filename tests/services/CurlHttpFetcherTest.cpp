// The desktop fetch through libcurl opened at the first fetch, and a clean failure without it.
#include "services/CurlHttpFetcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "engine/Log.h"

namespace blockhat {
namespace {

using testing_support::LocalHttpServer;

int CountLines(const engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.find(text) != std::string::npos;
    return count;
}

TEST(CurlHttpFetcher, FetchesThroughTheLibraryItLoads) {
    CurlHttpFetcher fetcher(kCurlLibraryName);
    LocalHttpServer server(200, R"({"Zovu_Difficulty": 2})");
    const auto answer = fetcher.Get(server.Url("/config.json"), std::chrono::seconds(5), 1024);
    ASSERT_TRUE(std::holds_alternative<std::string>(answer)) << std::get<HttpFetchError>(answer).message;
    EXPECT_EQ(std::get<std::string>(answer), R"({"Zovu_Difficulty": 2})");
    EXPECT_EQ(server.RequestLine(), "GET /config.json HTTP/1.1");
}

TEST(CurlHttpFetcher, TheLoadedLibraryKeepsItsLimits) {
    CurlHttpFetcher fetcher(kCurlLibraryName);
    {
        LocalHttpServer server(200, std::string(4096, 'x'));
        const auto answer = fetcher.Get(server.Url("/big"), std::chrono::seconds(5), 1024);
        ASSERT_TRUE(std::holds_alternative<HttpFetchError>(answer));
        EXPECT_NE(std::get<HttpFetchError>(answer).message.find("larger than 1024 bytes"), std::string::npos);
    }
    {
        LocalHttpServer server(404, "gone");
        const auto answer = fetcher.Get(server.Url("/missing"), std::chrono::seconds(5), 1024);
        ASSERT_TRUE(std::holds_alternative<HttpFetchError>(answer));
        EXPECT_NE(std::get<HttpFetchError>(answer).message.find("404"), std::string::npos)
            << std::get<HttpFetchError>(answer).message;
    }
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "/etc/hostname"}) {
        const auto answer = fetcher.Get(address, std::chrono::seconds(1), 1024);
        ASSERT_TRUE(std::holds_alternative<HttpFetchError>(answer)) << address;
        EXPECT_NE(std::get<HttpFetchError>(answer).message.find("not an http(s) address"), std::string::npos);
    }
}

TEST(CurlHttpFetcher, AnUnusableLibraryFailsEveryFetchAndSaysSoOnce) {
    const struct {
        const char* library;
        const char* reason;
    } cases[] = {
        {"libblockhat-no-such-curl.so.4", "cannot open shared object file"},
        // A real library, but not curl: the first function looked up is missing.
        {"libz.so.1", "undefined symbol: curl_global_init"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        CurlHttpFetcher fetcher(c.library);
        // An address that is not http(s) is refused before the library is even looked for.
        EXPECT_TRUE(std::holds_alternative<HttpFetchError>(
            fetcher.Get("/etc/hostname", std::chrono::seconds(1), 64)));
        EXPECT_EQ(CountLines(log, c.library), 0) << c.library;
        for (int attempt = 0; attempt < 2; ++attempt) {
            LocalHttpServer server(200, "{}", 200);
            const auto answer = fetcher.Get(server.Url("/config.json"), std::chrono::seconds(1), 1024);
            ASSERT_TRUE(std::holds_alternative<HttpFetchError>(answer)) << c.library;
            const std::string& message = std::get<HttpFetchError>(answer).message;
            EXPECT_NE(message.find("fetching " + server.Url("/config.json") + " failed"), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.library), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_FALSE(server.Served()) << "nothing reaches the network without the library";
        }
        EXPECT_EQ(CountLines(log, "the network library " + std::string(c.library) + " cannot be used"), 1)
            << c.library;
    }
}

}  // namespace
}  // namespace blockhat
