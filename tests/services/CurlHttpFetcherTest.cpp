// The desktop fetch through libcurl opened at the first fetch, and a clean failure without it.
#include "services/CurlHttpFetcher.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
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

// A port of 127.0.0.1 whose connections are taken by the kernel and never answered, so a fetch from
// it waits for its timeout.
std::string SilentAddress() {
    static const int listener = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        return fd;
    }();
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config.json";
}

// Sets an environment variable for the child processes of one test, then puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CurlHttpFetcherDeathTest, AFetchStillRunningWhenTheGameExitsEndsSafely) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs the test binary again. OpenSSL's state of the fetch that the exit interrupts is
    // left unfreed, which the leak checker would report; the memory errors this test is about are
    // still caught.
    const char* previous = std::getenv("ASAN_OPTIONS");
    const ScopedEnvironment noLeakCheck(
        "ASAN_OPTIONS", (previous ? std::string(previous) + ":" : std::string()) + "detect_leaks=0");
    // A worker thread owned by an object that outlives the game's fetcher (made before it, so torn
    // down after it at exit) is still waiting for an answer when the process exits.
    EXPECT_EXIT(
        {
            static std::jthread fetching;
            const std::string address = SilentAddress();
            fetching = std::jthread([address] { (void)HttpGet(address, std::chrono::seconds(2)); });
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace blockhat
