// Build-time constants and switches of the game, and the identifiers of outside services read from
// configuration.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

class VersionConfig {
  public:
    // Scene names.
    static constexpr std::string_view SCENE_MAIN_MENU_NAME = "MainMenuScene";
    static constexpr std::string_view SCENE_GAME_1010_NAME = "GameScene";
    static constexpr std::string_view SCENE_TUTORIAL = "TutorialScene";

    // Number format of score texts: empty means plain digits.
    static constexpr std::string_view FORMAT_NUMBER = "";
    // Prefix of analytics event names (empty in this build).
    static constexpr std::string_view PREFIX = "";
    // Prefix of remote-configuration keys.
    static constexpr std::string_view FBASE_PREFIX = "Zovu_";
    // Hashtag appended to shared links.
    static constexpr std::string_view SHARE_SOCIAL_HASHTAG = "rave100";

    // Feature switches, fixed per build.
    static constexpr bool DAILY_MODE = true;
    static constexpr bool WOOD_FALL = true;
    static constexpr bool NEW_ROTATE = false;
    static constexpr bool CHANGE_SKIN = false;
    static constexpr bool USING_COLOR_BACKGROUND = false;
    static constexpr bool SAVE_GAME_DATA = false;
    static constexpr bool SHARE_SOCIAL_LOCAL = false;

    // Switched on when the application services object is created; they start at their build value.
    static inline bool FADE_IN_OUT = true;
    static inline bool VIBRATE = true;

    // Width and height of the square board; set to 7 for the double-cross mode before the game scene loads.
    static inline int DELTA_SIZE = 10;

    // Identifiers of outside services and other values kept in the configuration file
    // (config/blockhat.json, compiled in; LoadConfigurationFile can replace it at run time).
    // Ad mediation application key: 8 hexadecimal characters.
    static inline std::string KEY_IRONSOURCE_APP_ID;
    // Games-service leaderboard identifiers (18 characters each); the square lists hold one entry.
    static inline std::vector<std::string> KEYS_LEADERBOARD_1010_CLASSIC;
    static inline std::vector<std::string> KEYS_LEADERBOARD_1010_BOMB;
    static inline std::vector<std::string> KEYS_LEADERBOARD_1010_ROTATE;
    static inline std::vector<std::string> KEYS_LEADERBOARD_1010_HARD;
    static inline std::string KEYS_LEADERBOARD_1010_DOUBLE_CROSS;
    static inline std::string KEYS_LEADERBOARD_HEX_CLASSIC;
    static inline std::string KEYS_LEADERBOARD_HEX_BOMB;
    static inline std::string KEYS_LEADERBOARD_HEX_ROTATE;
    static inline std::string KEYS_LEADERBOARD_HEX_HARD;
    // The time mode has no leaderboard.
    static inline std::string KEYS_LEADERBOARD_1010_TIME;

    // The app's own store package identifier and product name.
    static inline std::string PACKAGE_ID;
    static inline std::string PRODUCT_NAME;
    // Support e-mail address and the publisher's name on the store.
    static inline std::string SUPPORT_EMAIL;
    static inline std::string PUBLISHER_NAME;
    // Store address forms: the details deep link ("...details" + "?id=" + package), the store's web site
    // (host part, to which "/store/apps/details?id=" + package is appended) and the search deep link.
    static inline std::string STORE_DETAILS_DEEP_LINK;
    static inline std::string STORE_WEB_ADDRESS;
    static inline std::string STORE_SEARCH_DEEP_LINK;
    // The player id the lost-progress list is matched against until the anonymous sign-in has answered
    // (28 letters and digits, the form of a sign-in id).
    static inline std::string LOST_SCORE_DEFAULT_USER_ID;

    // Fills the configuration values from the configuration document compiled into the game.
    // Called once at start-up (and by anything that reads the values first; repeated calls are cheap).
    static void EnsureConfigurationLoaded();
    // Replaces the configuration values from a JSON document of the same form. Answers a message saying
    // what is wrong when the text is not such a document; the values are then unchanged.
    [[nodiscard]] static std::optional<std::string> LoadConfigurationText(std::string_view jsonText);
    // Same, from a file.
    [[nodiscard]] static std::optional<std::string> LoadConfigurationFile(const std::string& path);
    // The compiled-in configuration document.
    static std::string_view CompiledConfigurationText();
};

}  // namespace blockhat
