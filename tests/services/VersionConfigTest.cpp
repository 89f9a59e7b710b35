// The build constants and the configuration values read from the compiled configuration document.
#include "services/VersionConfig.h"

#include <gtest/gtest.h>

#include <cctype>

namespace blockhat {
namespace {

// These values are compared without loading the configuration document first, since they are fixed
// when the program is built. A deliberate change to one of them has to be made here as well.
TEST(VersionConfig, BuildSwitchesHaveTheirBuildValues) {
    EXPECT_EQ(VersionConfig::SCENE_MAIN_MENU_NAME, "MainMenuScene");
    EXPECT_EQ(VersionConfig::SCENE_GAME_1010_NAME, "GameScene");
    EXPECT_EQ(VersionConfig::SCENE_TUTORIAL, "TutorialScene");
    EXPECT_EQ(VersionConfig::FBASE_PREFIX, "Zovu_");
    EXPECT_EQ(VersionConfig::PREFIX, "");
    EXPECT_EQ(VersionConfig::FORMAT_NUMBER, "");
    EXPECT_EQ(VersionConfig::SHARE_SOCIAL_HASHTAG, "rave100");
    EXPECT_TRUE(VersionConfig::DAILY_MODE);
    EXPECT_TRUE(VersionConfig::WOOD_FALL);
    EXPECT_FALSE(VersionConfig::NEW_ROTATE);
    EXPECT_FALSE(VersionConfig::CHANGE_SKIN);
    EXPECT_FALSE(VersionConfig::USING_COLOR_BACKGROUND);
    EXPECT_FALSE(VersionConfig::SAVE_GAME_DATA);
    EXPECT_FALSE(VersionConfig::SHARE_SOCIAL_LOCAL);
    EXPECT_EQ(VersionConfig::DELTA_SIZE, 10);
}

TEST(VersionConfig, CompiledConfigurationFillsTheServiceIdentifiers) {
    VersionConfig::EnsureConfigurationLoaded();
    // The length is asserted before the loop, because a loop over an empty key would check nothing
    // and still pass.
    ASSERT_EQ(VersionConfig::KEY_IRONSOURCE_APP_ID.size(), 8u);
    for (char c : VersionConfig::KEY_IRONSOURCE_APP_ID)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)));
    // These four modes hold a list of ids, while those in the next loop hold a single string,
    // hence the two loops.
    for (const auto* list :
         {&VersionConfig::KEYS_LEADERBOARD_1010_CLASSIC, &VersionConfig::KEYS_LEADERBOARD_1010_BOMB,
          &VersionConfig::KEYS_LEADERBOARD_1010_ROTATE, &VersionConfig::KEYS_LEADERBOARD_1010_HARD}) {
        // An assertion and not an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->front().size(), 18u);
    }
    for (const auto* id :
         {&VersionConfig::KEYS_LEADERBOARD_1010_DOUBLE_CROSS, &VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC,
          &VersionConfig::KEYS_LEADERBOARD_HEX_BOMB, &VersionConfig::KEYS_LEADERBOARD_HEX_ROTATE,
          &VersionConfig::KEYS_LEADERBOARD_HEX_HARD}) {
        EXPECT_EQ(id->size(), 18u) << *id;
    }
    EXPECT_EQ(VersionConfig::KEYS_LEADERBOARD_1010_TIME, "");
    EXPECT_FALSE(VersionConfig::PACKAGE_ID.empty());
    EXPECT_NE(VersionConfig::SUPPORT_EMAIL.find('@'), std::string::npos);
    EXPECT_FALSE(VersionConfig::PUBLISHER_NAME.empty());
    EXPECT_FALSE(VersionConfig::STORE_DETAILS_DEEP_LINK.empty());
    EXPECT_FALSE(VersionConfig::STORE_WEB_ADDRESS.empty());
    EXPECT_FALSE(VersionConfig::STORE_SEARCH_DEEP_LINK.empty());
    // The lost-progress default player id has the form of a sign-in id: 28 letters and digits.
    ASSERT_EQ(VersionConfig::LOST_SCORE_DEFAULT_USER_ID.size(), 28u);
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (char c : VersionConfig::LOST_SCORE_DEFAULT_USER_ID)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
}

// Loading reports trouble through an optional text: empty means success, otherwise it names the
// problem. A refused document must leave the values loaded earlier in place.
TEST(VersionConfig, ABadDocumentIsRefusedAndChangesNothing) {
    VersionConfig::EnsureConfigurationLoaded();
    // A copy, not a reference, so that it would still hold the old value if a refused document did
    // overwrite the key.
    const std::string before = VersionConfig::KEY_IRONSOURCE_APP_ID;
    // The documents fail in three ways: the top level is an array, a required member is missing,
    // and a member is a number where text is needed. The second does bring an adApplicationKey,
    // yet the key in use must stay the same.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {"{\"adApplicationKey\": \"00000000\"}", "\"leaderboards\""},
        {"{\"leaderboards\": {}, \"adApplicationKey\": 5}", "\"adApplicationKey\""},
    };
    for (const auto& c : cases) {
        const auto problem = VersionConfig::LoadConfigurationText(c.text);
        ASSERT_TRUE(problem.has_value()) << c.text;
        // Only a piece of the message is compared, enough to show that it points at the right
        // member.
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_EQ(VersionConfig::KEY_IRONSOURCE_APP_ID, before);
    }
    // A file that cannot be opened is reported in the same way as a bad text, through the returned
    // problem.
    EXPECT_TRUE(VersionConfig::LoadConfigurationFile("/nonexistent/blockhat.json").has_value());
}

}  // namespace
}  // namespace blockhat
