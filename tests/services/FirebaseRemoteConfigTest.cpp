// The remote-configuration load: defaults, value formats, failures, the cache and fetching over HTTP.
#include "services/FirebaseRemoteConfig.h"

#include "LocalHttpServer.h"
#include "MainThreadPump.h"
#include "TempDir.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/SettingsStore.h"
#include "services/HttpFetch.h"
#include "services/JsonRemoteConfigProvider.h"
#include "services/MainThreadQueue.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace blockhat {
namespace {

using testing_support::LocalHttpServer;
using testing_support::PumpUntil;
using testing_support::TempDir;

// Runs the remote-configuration load from source to static fields. LoadFrom builds a provider over
// a file or address, creates a FirebaseRemoteConfig on it and runs the main-thread queue until the
// load reports itself done; the tests then compare the static fields and the captured log lines.
// Those fields outlive the object that filled them, so the fixture resets them around each test.
// The source documents and the cache share one temporary folder, so a second LoadFrom in a test
// can read what the first one stored. The tests without the fixture check key names, address
// rules, the size limit and the choice of source.
class RemoteConfigLoad : public ::testing::Test {
  protected:
    void SetUp() override { FirebaseRemoteConfig::ResetToDefaults(); }
    void TearDown() override { FirebaseRemoteConfig::ResetToDefaults(); }

    // An ASSERT inside a helper ends only the helper, so after a failed write the calling test
    // still goes on to its own checks.
    void WriteFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomically(dir.File(name), engine::Bytes(text.begin(), text.end())));
    }

    // Creates the remote-config object on a provider reading source, and runs the main thread until
    // the load has read every key.
    void LoadFrom(const std::string& source) {
        // The cache path is the same on each call, which is what lets one test play two launches
        // of the game. Results come back through the queue's poster, so nothing arrives until the
        // queue is run.
        auto provider = JsonRemoteConfigProvider::Create(
            {source, dir.File("remote_config_cache.json"), queue.Poster(), std::chrono::seconds(5)});
        // This object lives only until LoadFrom returns. The tests can still check the outcome
        // because the values are in static fields.
        FirebaseRemoteConfig config(provider);
        // IsLoaded also becomes true after a failed load, so this wait ends in the failure tests
        // too. Success and failure are told apart by the log lines.
        ASSERT_TRUE(PumpUntil(queue, [] { return FirebaseRemoteConfig::IsLoaded(); }));
        // Tasks that are still queued once the flag is set run here, while config and provider
        // exist, so their effects are in place before the test looks.
        queue.RunPending();
    }
    // A second launch of the game: fields back at their compiled defaults, same data folder.
    void Relaunch() { FirebaseRemoteConfig::ResetToDefaults(); }

    // Members are destroyed in reverse order: the log capture first, then the queue, then the
    // folder that the source and cache files live in.
    TempDir dir;
    MainThreadQueue queue;
    // Captures from the start of the test and keeps adding. A test that loads twice must call
    // Clear in between, or a line of the first load could satisfy a check on the second.
    engine::LogCapture log;
};

// Covers the 21 registered values, texts and the boolean included. newGame and moreGamesData are
// left out because they change with the load itself: unset before it, empty text after a load that
// finds nothing. A changed default has to be changed here as well.
void ExpectCompiledDefaultNumbers() {
    EXPECT_EQ(FirebaseRemoteConfig::magicHatMinReward, 1);
    EXPECT_EQ(FirebaseRemoteConfig::magicHatMaxReward, 3);
    EXPECT_EQ(FirebaseRemoteConfig::magicHatMinRewardDaily, 1);
    EXPECT_EQ(FirebaseRemoteConfig::magicHatMaxRewardDaily, 5);
    EXPECT_EQ(FirebaseRemoteConfig::shareSocialReward, 3);
    EXPECT_EQ(FirebaseRemoteConfig::shareSocialRewardWaitTime, 24);
    EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 4);
    EXPECT_EQ(FirebaseRemoteConfig::freeGiftValue, 1);
    EXPECT_EQ(FirebaseRemoteConfig::rankingsInfo,
              "70,250,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1");
    EXPECT_EQ(FirebaseRemoteConfig::ratePercent, 20);
    EXPECT_EQ(FirebaseRemoteConfig::difficultyRotate, 2);
    EXPECT_EQ(FirebaseRemoteConfig::difficulty, 1);
    EXPECT_EQ(FirebaseRemoteConfig::bigBlockRandomWait, 0);
    EXPECT_EQ(FirebaseRemoteConfig::sessionMinDuration, 30);
    EXPECT_EQ(FirebaseRemoteConfig::sessionTimeout, 10);
    EXPECT_EQ(FirebaseRemoteConfig::moreDailyModeMaxVideos, 5);
    EXPECT_EQ(FirebaseRemoteConfig::newbieScore, 300);
    EXPECT_EQ(FirebaseRemoteConfig::lostScoreList, "");
    EXPECT_EQ(FirebaseRemoteConfig::bonusClearAll, 1000);
    EXPECT_EQ(FirebaseRemoteConfig::bonusGiftCheckPoint, 1000);
    EXPECT_TRUE(FirebaseRemoteConfig::difficultyIOS);
}

// The expected keys are written out in full because documents are matched by these exact strings,
// and some differ from their constants: SESSION_TIMEOUT is spelled SessionTimeOut, and
// RATE_PERCENT is RateUsPercent.
TEST(RemoteConfigKeys, FullKeysCarryThePrefix) {
    EXPECT_EQ(FirebaseRemoteConfig::PREFIX, "Zovu_");
    EXPECT_EQ(FirebaseRemoteConfig::FBASE_DIFFICULTY, "Zovu_Difficulty");
    EXPECT_EQ(FirebaseRemoteConfig::FBASE_RANKING_INFO, "Zovu_RankingsInfo");
    EXPECT_EQ(FirebaseRemoteConfig::FBASE_SESSION_TIMEOUT, "Zovu_SessionTimeOut");
    EXPECT_EQ(FirebaseRemoteConfig::FBASE_SHARE_SOCIAL_REWARD, "Zovu_ShareOnSocialReward");
    EXPECT_EQ(FirebaseRemoteConfig::FBASE_RATE_PERCENT, "Zovu_RateUsPercent");
}

// The promotion keys are still read by the load, but without a registered default, so a document
// that lacks them gives empty text.
TEST(RemoteConfigKeys, TheTwoPromotionKeysAreNotRegistered) {
    const auto defaults = FirebaseRemoteConfig::BuildDefaults();
    EXPECT_EQ(defaults.size(), 21u);
    for (const auto& [key, value] : defaults) {
        EXPECT_NE(key, FirebaseRemoteConfig::FBASE_MORE_GAMES_DATA);
        EXPECT_NE(key, FirebaseRemoteConfig::FBASE_NEW_GAME);
    }
    // The order of registration is checked as well as the content. holds_alternative looks at the
    // stored type, so a default registered as the number 1 would fail here.
    EXPECT_EQ(defaults.back().first, FirebaseRemoteConfig::FBASE_DIFFICULTY_IOS);
    EXPECT_TRUE(std::holds_alternative<bool>(defaults.back().second));
}

// The queue is never run in this test, so the load cannot complete. The two promotion fields have
// no value at this point, which differs from the empty text they hold after a load.
TEST_F(RemoteConfigLoad, BeforeTheLoadCompletesEveryFieldHoldsItsDefault) {
    auto provider = JsonRemoteConfigProvider::Create({"", "", queue.Poster(), std::chrono::seconds(1)});
    FirebaseRemoteConfig config(provider);
    EXPECT_FALSE(FirebaseRemoteConfig::IsLoaded());
    ExpectCompiledDefaultNumbers();
    EXPECT_FALSE(FirebaseRemoteConfig::newGame.has_value());
    EXPECT_FALSE(FirebaseRemoteConfig::moreGamesData.has_value());
    EXPECT_EQ(FirebaseRemoteConfig::instance, &config);
}

TEST_F(RemoteConfigLoad, OfflineFirstLaunchKeepsEveryDefault) {
    LoadFrom("");  // no source configured, nothing cached
    EXPECT_TRUE(log.Contains("Load Config Failed."));
    EXPECT_FALSE(log.Contains("Load Config Completed."));
    ExpectCompiledDefaultNumbers();
    // The unregistered texts read as empty: no new game, one empty more-games entry.
    EXPECT_EQ(FirebaseRemoteConfig::newGame, std::optional<std::string>(""));
    // Stops the test before the dereference below. Splitting a text without a comma gives one
    // entry, so an empty text becomes a list with one empty entry, not an empty list.
    ASSERT_TRUE(FirebaseRemoteConfig::moreGamesData.has_value());
    EXPECT_EQ(*FirebaseRemoteConfig::moreGamesData, std::vector<std::string>{""});
    EXPECT_TRUE(log.Contains("rankingsInfo: 70,250,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1"));
    EXPECT_TRUE(log.Contains("data: "));
}

TEST_F(RemoteConfigLoad, FetchedValuesReplaceTheDefaultsAndMissingNewGameIsEmpty) {
    WriteFile("remote.json", R"({"Zovu_Difficulty": 3, "Zovu_FreeGiftTime": 6,
                                 "Zovu_MoreGamesData": "https://img/a.png&com.a,https://img/b.png&com.b",
                                 "Zovu_LostScoreList": "u1:100"})");
    LoadFrom(dir.File("remote.json"));
    EXPECT_TRUE(log.Contains("Load Config Completed."));
    EXPECT_EQ(FirebaseRemoteConfig::difficulty, 3);
    EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 6);
    EXPECT_EQ(FirebaseRemoteConfig::lostScoreList, "u1:100");
    EXPECT_EQ(FirebaseRemoteConfig::newGame, std::optional<std::string>(""));
    // The text is split at commas only; the ampersand between picture address and package stays
    // inside its entry.
    const std::vector<std::string> twoEntries = {"https://img/a.png&com.a", "https://img/b.png&com.b"};
    EXPECT_EQ(FirebaseRemoteConfig::moreGamesData, twoEntries);
    EXPECT_TRUE(log.Contains("data: https://img/b.png&com.b"));
    // Keys the document does not hold keep their registered defaults.
    EXPECT_EQ(FirebaseRemoteConfig::bonusClearAll, 1000);
}

// Keeps the example document in step with the code: an unknown key or a value of the wrong type
// leaves a log line and fails. A default that changes in code and in ExpectCompiledDefaultNumbers,
// but not in an entry of that document, fails here too.
TEST_F(RemoteConfigLoad, TheExampleDocumentNamesEveryKeyAndHoldsTheDefaults) {
    LoadFrom(std::string(BLOCKHAT_TEST_DATA_DIR) + "/../../config/remote_config.example.json");
    EXPECT_TRUE(log.Contains("Load Config Completed."));
    EXPECT_FALSE(log.Contains("ignores unknown key"));
    EXPECT_FALSE(log.Contains("read as"));
    ExpectCompiledDefaultNumbers();
    ASSERT_TRUE(FirebaseRemoteConfig::moreGamesData.has_value());
    EXPECT_EQ(FirebaseRemoteConfig::moreGamesData->size(), 2u);
    EXPECT_EQ(FirebaseRemoteConfig::newGame,
              std::optional<std::string>("https://example.org/images/new-game.png&org.example.newgame"));
}

// The default is 300, so reading 450 proves that the file behind the prefix was opened.
TEST_F(RemoteConfigLoad, FileSourceMayBeWrittenAsFileAddress) {
    WriteFile("remote.json", R"({"Zovu_NewbieScore": 450})");
    LoadFrom("file://" + dir.File("remote.json"));
    EXPECT_EQ(FirebaseRemoteConfig::newbieScore, 450);
}

// The json text is pasted into the document as it stands, so a text value has to bring its own
// quotes.
struct IntegerCase {
    const char* json;
    int expected;
};
// GoogleTest finds this overload through the type's namespace and prints the JSON text of a
// failing case instead of the raw bytes of the struct.
void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << c.json;
}

class RemoteConfigIntegers : public RemoteConfigLoad, public ::testing::WithParamInterface<IntegerCase> {};

// A number is cut to 32 bits first and checked against the key's range afterwards. 4294967297
// becomes 1 and is taken; 2147483648 becomes -2147483648, falls outside the range and leaves the
// default 1000.
TEST_P(RemoteConfigIntegers, KeepTheLow32Bits) {
    WriteFile("remote.json", std::string(R"({"Zovu_BonusClearAll": )") + GetParam().json + "}");
    LoadFrom(dir.File("remote.json"));
    EXPECT_EQ(FirebaseRemoteConfig::bonusClearAll, GetParam().expected) << GetParam().json;
}

// The three outcomes can be told apart: the number itself when taken, 0 when the value is not a
// readable integer, 1000 when it is out of range. Cut to 32 bits, 18446744073709551615 would be -1
// and give 1000, so its 0 shows that it counts as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigIntegers,
    ::testing::Values(IntegerCase{"4294967297",
                                  1},  // 2^32 + 1
                                       // 2^31 and -1 are outside the bonus's range: the default stays
                      IntegerCase{"2147483648", 1000}, IntegerCase{"-1", 1000}, IntegerCase{"4294967296", 0},
                      IntegerCase{"\"250\"", 250},               // decimal text
                      IntegerCase{"\"12abc\"", 0},               // wrong type
                      IntegerCase{"2.5", 0},                     // not an integer
                      IntegerCase{"[1]", 0},                     // a list
                      IntegerCase{"18446744073709551615", 0}));  // beyond 64 bits

struct BoolCase {
    const char* json;
    bool expected;
};
void PrintTo(const BoolCase& c, std::ostream* out) {
    *out << c.json;
}

class RemoteConfigBooleans : public RemoteConfigLoad, public ::testing::WithParamInterface<BoolCase> {};

// The compiled default is true, so each false result proves that the document's value was read and
// did not fall back to the default.
TEST_P(RemoteConfigBooleans, AreTrueOnlyForOne) {
    WriteFile("remote.json", std::string(R"({"Zovu_DifficultyIOS": )") + GetParam().json + "}");
    LoadFrom(dir.File("remote.json"));
    EXPECT_EQ(FirebaseRemoteConfig::difficultyIOS, GetParam().expected) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigBooleans,
    ::testing::Values(BoolCase{"2", false}, BoolCase{"1", true}, BoolCase{"0", false},
                      BoolCase{"4294967297", false},  // compared as 64 bits: 2^32 + 1 is not 1
                      BoolCase{"true", true}, BoolCase{"false", false}, BoolCase{"\"yes\"", false}));

// A wrong type and a number out of range end differently. The text "many" turns the rate
// percentage into 0, while 500, in the next test, keeps the default 20.
TEST_F(RemoteConfigLoad, WrongTypesReadAsEmptyWithALogLineAndUnknownKeysAreIgnored) {
    WriteFile("remote.json", R"({"Zovu_RankingsInfo": 17, "Zovu_RateUsPercent": "many",
                                 "Zovu_SomethingElse": 5, "NotOurs": {"a": 1}, "Zovu_NewGame": "img&com.new"})");
    LoadFrom(dir.File("remote.json"));
    EXPECT_TRUE(log.Contains("Load Config Completed."));
    EXPECT_EQ(FirebaseRemoteConfig::rankingsInfo, "");
    EXPECT_EQ(FirebaseRemoteConfig::ratePercent, 0);
    EXPECT_TRUE(log.Contains("Zovu_RankingsInfo holds integer 17, not a text"));
    EXPECT_TRUE(log.Contains("Zovu_RateUsPercent holds text \"many\", not an integer"));
    EXPECT_EQ(FirebaseRemoteConfig::newGame, std::optional<std::string>("img&com.new"));
    EXPECT_EQ(FirebaseRemoteConfig::difficulty, 1);
    EXPECT_TRUE(log.Contains("Remote config ignores unknown key Zovu_SomethingElse"));
    EXPECT_TRUE(log.Contains("Remote config ignores unknown key NotOurs"));
    // NewGame has no registered default but is still a known key, so the list of known keys is
    // wider than the list of defaults. A known key with a wrong type is not reported as unknown
    // either.
    EXPECT_FALSE(log.Contains("ignores unknown key Zovu_NewGame"));
    EXPECT_FALSE(log.Contains("ignores unknown key Zovu_RankingsInfo"));
}

// Tries the value just below the lower bound, a plain negative and the smallest 32-bit integer.
TEST_F(RemoteConfigLoad, ValuesOutsideTheirRangeKeepTheDefaultWithALogLine) {
    for (const char* checkpoint : {"0", "-5", "-2147483648"}) {
        FirebaseRemoteConfig::ResetToDefaults();
        // Without this, the lines of an earlier round would still be in the capture while this
        // round is checked.
        log.Clear();
        WriteFile("remote.json",
                  std::string(R"({"Zovu_BonusGiftCheckPoint": )") + checkpoint +
                      R"(, "Zovu_RateUsPercent": 500, "Zovu_Difficulty": 3, "Zovu_FreeGiftTime": 0})");
        LoadFrom(dir.File("remote.json"));
        EXPECT_EQ(FirebaseRemoteConfig::bonusGiftCheckPoint, 1000) << checkpoint;
        EXPECT_TRUE(log.Contains(std::string("Zovu_BonusGiftCheckPoint is ") + checkpoint +
                                 ", outside 1 to 1000000000; the default 1000 is used"))
            << checkpoint;
        // The range check works key by key: 500 and 0 fall back to their defaults while the
        // difficulty from the same document is taken.
        EXPECT_EQ(FirebaseRemoteConfig::ratePercent, 20);
        EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 4);
        EXPECT_EQ(FirebaseRemoteConfig::difficulty, 3);  // in range: taken
    }
}

// The text breaks off after a complete Difficulty entry. That field must still be 1, so nothing is
// applied from the readable part of a broken document.
TEST_F(RemoteConfigLoad, InvalidDocumentFailsAndKeepsDefaults) {
    WriteFile("remote.json", R"({"Zovu_Difficulty": 3,)");
    LoadFrom(dir.File("remote.json"));
    EXPECT_TRUE(log.Contains("Load Config Failed."));
    EXPECT_TRUE(log.Contains("not valid JSON"));
    ExpectCompiledDefaultNumbers();
}

// A list is valid JSON, so this reaches the second check, on the kind of document, and gets its
// own message.
TEST_F(RemoteConfigLoad, NonObjectDocumentFails) {
    WriteFile("remote.json", R"([1, 2, 3])");
    LoadFrom(dir.File("remote.json"));
    EXPECT_TRUE(log.Contains("Load Config Failed."));
    EXPECT_TRUE(log.Contains("not a JSON object"));
}

TEST_F(RemoteConfigLoad, AFailedFetchReadsTheValuesAnEarlierLaunchActivated) {
    WriteFile("remote.json", R"({"Zovu_Difficulty": 3, "Zovu_NewGame": "pic&com.cached"})");
    LoadFrom(dir.File("remote.json"));
    ASSERT_EQ(FirebaseRemoteConfig::difficulty, 3);

    // Without the reset, difficulty would still be 3 from the first load, and the check below
    // would pass without the cache being read.
    Relaunch();
    log.Clear();
    LoadFrom(dir.File("missing.json"));
    EXPECT_TRUE(log.Contains("Load Config Failed."));
    EXPECT_EQ(FirebaseRemoteConfig::difficulty, 3);
    EXPECT_EQ(FirebaseRemoteConfig::newGame, std::optional<std::string>("pic&com.cached"));
    // The cached document never named this key, so the compiled default still fills the gap.
    EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 4);
}

TEST_F(RemoteConfigLoad, ACorruptCacheIsIgnored) {
    // The name must match the cache path given in LoadFrom, otherwise the load would find no cache
    // and the message would not appear.
    WriteFile("remote_config_cache.json", "not json at all");
    LoadFrom("");
    EXPECT_TRUE(log.Contains("remote_config_cache.json is not valid JSON; ignored"));
    ExpectCompiledDefaultNumbers();
}

TEST_F(RemoteConfigLoad, FetchesOverHttpFromALocalServer) {
    // 4294967302 is 2^32 + 6, so the low 32 bits leave 6, which is what the reward must read after
    // an HTTP fetch too.
    LocalHttpServer server(200, R"({"Zovu_SessionTimeOut": 15, "Zovu_MagicHatMaxReward": 4294967302})");
    LoadFrom(server.Url("/config.json"));
    ASSERT_TRUE(server.Served());
    EXPECT_EQ(server.RequestLine(), "GET /config.json HTTP/1.1");
    EXPECT_TRUE(log.Contains("Load Config Completed."));
    EXPECT_EQ(FirebaseRemoteConfig::sessionTimeout, 15);
    EXPECT_EQ(FirebaseRemoteConfig::magicHatMaxReward, 6);
}

TEST_F(RemoteConfigLoad, AnHttpErrorStatusIsAFailedFetch) {
    // The body is a good document with 15 in it, so the default 10 below shows that the body of an
    // error answer is not used.
    LocalHttpServer server(500, R"({"Zovu_SessionTimeOut": 15})");
    LoadFrom(server.Url("/config.json"));
    EXPECT_TRUE(log.Contains("Load Config Failed."));
    EXPECT_EQ(FirebaseRemoteConfig::sessionTimeout, 10);
}

TEST_F(RemoteConfigLoad, OnlyRegularFilesOfAtMostOneMegabyteAreRead) {
    // Opening a pipe for reading normally blocks until a writer appears, so a load that simply
    // opened it would hang.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);  // nobody ever writes into it
    // The padding alone is 1048576 bytes, so the text around it takes the file over the limit. The
    // JSON is valid and sets the difficulty to 3; the 1 checked below shows that size alone
    // refused it.
    WriteFile("huge.json", "{\"Zovu_Difficulty\": 3, \"pad\": \"" + std::string(1 << 20, 'p') + "\"}");
    const struct {
        std::string source;
        const char* why;
    } cases[] = {{"/dev/zero", "is not a regular file"},
                 {dir.File("fifo"), "is not a regular file"},
                 {dir.path().string(), "is not a regular file"},
                 {dir.File("huge.json"), "more than the 1048576 bytes"}};
    for (const auto& c : cases) {
        Relaunch();
        log.Clear();
        LoadFrom(c.source);
        EXPECT_TRUE(log.Contains("Load Config Failed.")) << c.source;
        EXPECT_TRUE(log.Contains(c.why)) << c.source;
        EXPECT_EQ(FirebaseRemoteConfig::difficulty, 1) << c.source;
    }
}

TEST(HttpGet, AnAnswerLargerThanTheLimitFails) {
    LocalHttpServer server(200, std::string(4096, 'x'));
    const auto answer = HttpGet(server.Url("/big"), std::chrono::seconds(5), 1024);
    // Stops the test here if the fetch succeeded, because std::get on the wrong alternative
    // throws.
    ASSERT_TRUE(std::holds_alternative<HttpFetchError>(answer));
    EXPECT_NE(std::get<HttpFetchError>(answer).message.find("larger than 1024 bytes"), std::string::npos);
}

// The scheme is compared without regard to case, and an empty address is refused. The last check
// calls HttpGet directly, so the refusal does not depend on the caller asking IsHttpAddress first.
TEST(HttpGet, OnlyHttpAndHttpsAddressesAreFetched) {
    const struct {
        const char* address;
        bool http;
    } cases[] = {{"http://a", true}, {"HTTPS://a", true},         {"file:///etc/passwd", false},
                 {"ftp://a", false}, {"/tmp/config.json", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(IsHttpAddress(c.address), c.http) << c.address;
    EXPECT_TRUE(
        std::holds_alternative<HttpFetchError>(HttpGet("file:///etc/hostname", std::chrono::seconds(1))));
}

TEST_F(RemoteConfigLoad, AServerThatIsDownIsAFailedFetch) {
    // Nothing listens on this port, so the connection is refused and the load fails without
    // waiting for its timeout.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/config.json";
    LoadFrom(url);
    EXPECT_TRUE(log.Contains("Load Config Failed."));
    EXPECT_TRUE(log.Contains("Remote config fetch failed: fetching " + url + " failed"));
    ExpectCompiledDefaultNumbers();
}

TEST_F(RemoteConfigLoad, OnlyHttpAddressesGoToTheNetwork) {
    // Other schemes are read as file paths, never handed to libcurl.
    LoadFrom("ftp://127.0.0.1/config.json");
    // This is the message of the file reader; a network attempt would have said that fetching the
    // address failed.
    EXPECT_TRUE(log.Contains("cannot read ftp://127.0.0.1/config.json"));
}

TEST(RemoteConfigSource, CommandLineWinsOverTheStoredSetting) {
    engine::PlayerPrefs::SetString(JsonRemoteConfigProvider::KEY_SOURCE_SETTING, "/from/setting.json");
    EXPECT_EQ(JsonRemoteConfigProvider::ChooseSource(std::string("/from/command/line.json")),
              "/from/command/line.json");
    EXPECT_EQ(JsonRemoteConfigProvider::ChooseSource(std::nullopt), "/from/setting.json");
    // Removes the setting for the last check and for later tests, since this test writes to
    // whatever store is attached and does not bring its own.
    engine::PlayerPrefs::DeleteKey(JsonRemoteConfigProvider::KEY_SOURCE_SETTING);
    EXPECT_EQ(JsonRemoteConfigProvider::ChooseSource(std::nullopt), "");
}

}  // namespace
}  // namespace blockhat
