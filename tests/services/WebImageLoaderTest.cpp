/*
 * Tests the loading of pictures over HTTP against a real local server, run as a Python child
 * process for each test. The fixture writes a known PNG into a temporary folder, starts the server
 * on it and builds loaders whose cache lies in the same folder. Load answers through the fixture's
 * main-thread queue, so a test has to keep running that queue until the result arrives, while
 * LoadNow returns it directly. The tests follow a picture from server to cache, then check what
 * happens when the server is gone, the answer is bad, the address is not a web address or the
 * cached file is damaged.
 */
#include "services/WebImageLoader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "engine/image/PngFile.h"
#include "services/MainThreadQueue.h"

// POSIX leaves it to the program to declare this variable. It is passed on so that the child gets
// the same environment as the test.
extern char** environ;

namespace blockhat {
namespace {

// The picture server of tests/data/http, started for the fixture and stopped with it.
class PictureServer {
  public:
    explicit PictureServer(const std::filesystem::path& folder) {
        const std::string script = std::string(BLOCKHAT_TEST_DATA_DIR) + "/http/picture_server.py";
        const std::string portFile = (folder / "port").string();
        // The strings live in args and argv only points into them, so args must not change or go
        // away before the spawn. The list has to end with a null pointer.
        std::vector<std::string> args = {"python3", script, folder.string(), portFile};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawnp returns an error number instead of setting errno. A pid_ of 0 then means
        // "no child", which skips the wait below and the stop in the destructor.
        if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        // The server writes its port once it listens; python starts in well under a minute even on
        // a loaded machine.
        for (int i = 0; i < 600 && pid_ != 0 && !std::filesystem::exists(portFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // If the file never appeared within 600 x 100 ms, one minute, the read fails and port_
        // stays 0, which SetUp reports.
        std::ifstream in(portFile);
        in >> port_;
    }
    ~PictureServer() {
        // Needed because kill with a process id of 0 would signal the test's own process group.
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Waits until the child has really ended, which also clears its process entry. The test
        // that resets the server relies on it being gone afterwards.
        waitpid(pid_, &status, 0);
    }
    // A copy would hold the same process id and stop the child a second time.
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    pid_t pid_ = 0;
    int port_ = 0;
};

// Width and height differ and one pixel has its own colour and transparency, so swapped axes or a
// lost alpha value would show in the comparison.
engine::Image Picture() {
    engine::Image image(12, 8, engine::Rgba8(200, 40, 90));
    image.Set(3, 4, engine::Rgba8(1, 2, 3, 4));
    return image;
}

class WebImageLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The picture is written to the folder that the server is given on the next line, where it
        // is requested as /good.png.
        ASSERT_TRUE(engine::WritePng(Picture(), dir.File("good.png")));
        server = std::make_unique<PictureServer>(dir.path());
        ASSERT_NE(server->port(), 0) << "the picture server did not start";
    }

    // Good answers get a generous timeout (a loaded machine); the slow answer case a short one.
    WebImageLoader::Options MakeOptions(std::chrono::seconds timeout = std::chrono::seconds(30)) {
        WebImageLoader::Options o;
        o.cacheFolder = dir.File("cache");
        // The worker only places the delivery in the queue. It runs when the test calls
        // RunPending, and so on the test's own thread.
        o.postToMainThread = [this](std::function<void()> action) { queue.Post(std::move(action)); };
        o.timeout = timeout;
        // 1u << 20 is 1,048,576 bytes, the limit that the /huge.png case must exceed.
        o.maxBytes = 1u << 20;
        return o;
    }

    // Loads through the worker thread and waits (bounded) for the main-thread delivery.
    WebImageResult LoadAndWait(WebImageLoader& loader, const std::string& url) {
        std::optional<WebImageResult> got;
        loader.Load(url, [&](WebImageResult r) { got = std::move(r); });
        // 1200 rounds of 50 ms make one minute, longer than the 30-second default timeout, so the
        // loader's own error can arrive before this wait gives up.
        for (int i = 0; i < 1200 && !got; ++i) {
            queue.RunPending();
            if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!got) return WebImageError{"no answer within a minute"};
        return std::move(*got);
    }

    // Members are destroyed in reverse order, so the server is stopped before the folder it serves
    // from goes away.
    testing_support::TempDir dir;
    std::unique_ptr<PictureServer> server;
    MainThreadQueue queue;
};

TEST_F(WebImageLoaderTest, AGoodPictureArrivesOnTheMainThreadAndIsCached) {
    WebImageLoader loader(MakeOptions());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> deliveredOn;
    std::optional<WebImageResult> got;
    // Calls Load directly instead of LoadAndWait, because the thread has to be noted inside the
    // callback.
    loader.Load(server->Url("/good.png"), [&](WebImageResult r) {
        deliveredOn = std::this_thread::get_id();
        got = std::move(r);
    });
    for (int i = 0; i < 1200 && !got; ++i) {
        queue.RunPending();
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(std::holds_alternative<engine::Image>(*got)) << std::get<WebImageError>(*got).message;
    EXPECT_EQ(std::get<engine::Image>(*got), Picture());
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_TRUE(std::filesystem::exists(loader.CacheFileOf(server->Url("/good.png"))));
}

TEST_F(WebImageLoaderTest, TheCachedCopyServesWhenTheServerNoLongerAnswers) {
    const std::string url = server->Url("/good.png");
    {
        WebImageLoader loader(MakeOptions());
        ASSERT_TRUE(std::holds_alternative<engine::Image>(LoadAndWait(loader, url)));
    }
    // Stops the server and waits for its end. The second loader shares only the cache folder with
    // the first, so the picture can come from nowhere but the file.
    server.reset();
    WebImageLoader again(MakeOptions());
    const auto result = LoadAndWait(again, url);
    ASSERT_TRUE(std::holds_alternative<engine::Image>(result));
    EXPECT_EQ(std::get<engine::Image>(result), Picture());
}

TEST_F(WebImageLoaderTest, BadAnswersGiveAReasonAndCacheNothing) {
    struct Case {
        std::string path;
        std::string expected;  // a piece of the reason
    };
    const std::vector<Case> cases = {
        {"/missing.png", "404"},
        {"/slow.png", "imed out"},  // curl says "Operation timed out" / "Timeout"
        {"/huge.png", "larger than"},
        {"/text.png", "not a PNG"},
    };
    // The two-second timeout keeps the slow case short, and the other three cases run under it
    // too.
    WebImageLoader loader(MakeOptions(std::chrono::seconds(2)));
    for (const Case& c : cases) {
        const auto result = LoadAndWait(loader, server->Url(c.path));
        ASSERT_TRUE(std::holds_alternative<WebImageError>(result)) << c.path;
        const std::string& message = std::get<WebImageError>(result).message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.path << ": " << message;
        // A cached bad answer could be served again later, so a failure must leave no file behind.
        EXPECT_FALSE(std::filesystem::exists(loader.CacheFileOf(server->Url(c.path)))) << c.path;
    }
}

TEST_F(WebImageLoaderTest, OnlyWebAddressesAreFetched) {
    WebImageLoader loader(MakeOptions());
    for (const std::string url : {"file:///etc/passwd", "", "ftp://127.0.0.1/x.png"}) {
        // LoadNow does its work on the calling thread and returns the result, so no queue has to
        // be run here.
        const auto result = loader.LoadNow(url);
        ASSERT_TRUE(std::holds_alternative<WebImageError>(result)) << url;
    }
}

TEST_F(WebImageLoaderTest, ADamagedCacheFileIsReplacedByAFreshDownload) {
    WebImageLoader loader(MakeOptions());
    const std::string url = server->Url("/good.png");
    // The folder is made by hand because nothing has been loaded yet and an ofstream does not
    // create missing folders.
    std::filesystem::create_directories(dir.File("cache"));
    // The temporary stream is closed at the end of this statement, so the garbage is on disk
    // before LoadNow looks for a cached copy.
    std::ofstream(loader.CacheFileOf(url)) << "garbage";
    const auto result = loader.LoadNow(url);
    ASSERT_TRUE(std::holds_alternative<engine::Image>(result));
    EXPECT_EQ(std::get<engine::Image>(result), Picture());
    // Reads the cache file itself: a correct result alone would not show that the damaged copy was
    // overwritten.
    const auto recached = engine::ReadPng(loader.CacheFileOf(url));
    ASSERT_TRUE(std::holds_alternative<engine::Image>(recached));
    EXPECT_EQ(std::get<engine::Image>(recached), Picture());
}

}  // namespace
}  // namespace blockhat
