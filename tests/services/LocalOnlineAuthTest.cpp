// Anonymous sign-in: a 28-character id of letters and digits, made once and kept.
#include "services/LocalOnlineAuth.h"

#include "TempDir.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace blockhat {
namespace {

// Waits (bounded) for a continuation that runs on the service's worker thread.
template <typename Value>
class Answer {
  public:
    // The function handed out keeps a pointer to this object, so the Answer has to stay alive
    // until the service has called it.
    std::function<void(Value)> Receiver() {
        return [this](Value value) {
            std::lock_guard lock(mutex_);
            value_ = std::move(value);
            // The thread id is stored under the same lock as the value, so once Wait() has seen a
            // value, thread() gives the thread that delivered it.
            thread_ = std::this_thread::get_id();
            ready_.notify_all();
        };
    }
    std::optional<Value> Wait() {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so an answer that came before Wait() is not
        // missed. After 20 seconds without one, an empty optional is returned.
        ready_.wait_for(lock, std::chrono::seconds(20), [this] { return value_.has_value(); });
        return value_;
    }
    std::thread::id thread() {
        std::lock_guard lock(mutex_);
        return thread_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::optional<Value> value_;
    std::thread::id thread_;
};

// Turns the asynchronous sign-in into a plain call. It uses EXPECT because ASSERT cannot be used
// in a function that returns a value, so a missing answer or user ends as an empty string.
std::string SignIn(LocalOnlineAuth& auth) {
    Answer<AuthResult> answer;
    auth.SignInAnonymouslyAsync(answer.Receiver());
    const auto result = answer.Wait();
    EXPECT_TRUE(result.has_value());
    if (!result) return {};
    EXPECT_EQ(result->outcome, AuthOutcome::Succeeded);
    EXPECT_NE(answer.thread(), std::this_thread::get_id());  // answered on the service's thread
    return result->user ? result->user->userId : std::string();
}

TEST(LocalOnlineAuth, TheIdIsMadeOnceAndKeptAcrossLaunches) {
    testing_support::TempDir dir;
    // Attach hands back the store attached until now. It is kept so that the last line can put it
    // back for the tests that follow.
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(dir.File("settings.db")));
    std::string first;
    {
        LocalOnlineAuth auth;
        first = SignIn(auth);
        EXPECT_TRUE(LocalOnlineAuth::IsValidUserId(first)) << first;
        EXPECT_EQ(SignIn(auth), first);
    }
    // A second store on the same file plays the part of a relaunch, so the new service can match
    // the first id only through what was saved.
    engine::PlayerPrefs::Attach(engine::SettingsStore::Open(dir.File("settings.db")));
    LocalOnlineAuth relaunched;
    EXPECT_EQ(SignIn(relaunched), first);
    engine::PlayerPrefs::Attach(std::move(previous));
}

TEST(LocalOnlineAuth, AnInvalidStoredIdIsReplaced) {
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    // Five characters instead of 28, so the stored id fails IsValidUserId and a new one must be
    // made and saved under the same key.
    engine::PlayerPrefs::SetString(LocalOnlineAuth::KEY_USER_ID, "short");
    LocalOnlineAuth auth;
    const std::string id = SignIn(auth);
    EXPECT_TRUE(LocalOnlineAuth::IsValidUserId(id));
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalOnlineAuth::KEY_USER_ID), id);
    engine::PlayerPrefs::Attach(std::move(previous));
}

TEST(LocalOnlineAuth, IdsAreTwentyEightLettersAndDigitsAndDiffer) {
    const std::string a = LocalOnlineAuth::MakeUserId();
    const std::string b = LocalOnlineAuth::MakeUserId();
    EXPECT_EQ(a.size(), 28u);
    EXPECT_TRUE(LocalOnlineAuth::IsValidUserId(a));
    EXPECT_NE(a, b);
    // The refused ids are empty, too short, 28 characters with a '!' at the end (26 + 1 + 1), and
    // 29 proper characters (26 + 3), so length and character set are each tested alone.
    for (const char* id : {"", "abc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0!", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012"}) {
        EXPECT_FALSE(LocalOnlineAuth::IsValidUserId(id)) << id;
    }
}

TEST(LocalOnlineAuth, TheDependencyCheckReportsAvailable) {
    LocalOnlineAuth auth;
    Answer<DependencyStatus> answer;
    auth.CheckAndFixDependenciesAsync(answer.Receiver());
    EXPECT_EQ(answer.Wait(), DependencyStatus::Available);
}

}  // namespace
}  // namespace blockhat
