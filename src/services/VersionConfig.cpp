// Reads the configuration values of VersionConfig from the configuration document.
#include "services/VersionConfig.h"

#include "engine/Log.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <mutex>

namespace blockhat {

namespace {

// Reads a text member; answers a message when it is missing or not a text.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* name, std::string& out) {
    const auto found = object.find(name);
    // An absent name, a null and a number all end here with the same message, but an empty text
    // counts as present and passes. Both callers hand over a value already known to be an object.
    if (found == object.end() || !found->is_string()) {
        return fmt::format("configuration value \"{}\" is missing or not a text", name);
    }
    // Written only on success, so after a message the target keeps what it held.
    out = found->get<std::string>();
    return std::nullopt;
}

// Spent by the first call of EnsureConfigurationLoaded even when that load fails, since the
// failure is logged and not thrown. Later calls then do nothing.
std::once_flag compiledConfigurationOnce;

}  // namespace

std::optional<std::string> VersionConfig::LoadConfigurationText(std::string_view jsonText) {
    // With exceptions off, a syntax error yields a discarded value instead of a throw, and the
    // next check turns it into a message.
    const nlohmann::json document = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) {
        return std::string("configuration is not a JSON object");
    }
    // Checked before any member is read, because the second loop below dereferences this iterator.
    const auto boards = document.find("leaderboards");
    if (boards == document.end() || !boards->is_object()) {
        return std::string("configuration value \"leaderboards\" is missing or not an object");
    }

    // Parse everything into locals first, so a bad document changes nothing.
    std::string appKey, packageId, productName, email, publisher, details, web, search;
    std::string lostScoreUserId;
    std::string squareClassic, squareBomb, squareRotate, squareHard, squareDoubleCross, squareTime;
    std::string hexClassic, hexBomb, hexRotate, hexHard;
    // Each row ties a JSON name to the local that receives it. A new value needs a local, a row
    // here and an assignment at the end; without the assignment it would be read and then lost.
    const std::pair<const char*, std::string*> topLevel[] = {
        {"adApplicationKey", &appKey}, {"packageId", &packageId},        {"productName", &productName},
        {"supportEmail", &email},      {"publisherName", &publisher},    {"storeDetailsDeepLink", &details},
        {"storeWebAddress", &web},     {"storeSearchDeepLink", &search},
        {"lostScoreDefaultUserId", &lostScoreUserId},
    };
    for (const auto& [name, target] : topLevel) {
        // The first bad member ends the load, so the message names one problem even when several
        // members are wrong.
        if (auto problem = TextMember(document, name, *target)) return problem;
    }
    const std::pair<const char*, std::string*> leaderboards[] = {
        {"square_classic", &squareClassic},
        {"square_bomb", &squareBomb},
        {"square_rotate", &squareRotate},
        {"square_hard", &squareHard},
        {"square_double_cross", &squareDoubleCross},
        {"square_time", &squareTime},
        {"hex_classic", &hexClassic},
        {"hex_bomb", &hexBomb},
        {"hex_rotate", &hexRotate},
        {"hex_hard", &hexHard},
    };
    for (const auto& [name, target] : leaderboards) {
        if (auto problem = TextMember(*boards, name, *target)) return problem;
    }

    KEY_IRONSOURCE_APP_ID = appKey;
    PACKAGE_ID = packageId;
    PRODUCT_NAME = productName;
    SUPPORT_EMAIL = email;
    PUBLISHER_NAME = publisher;
    STORE_DETAILS_DEEP_LINK = details;
    STORE_WEB_ADDRESS = web;
    STORE_SEARCH_DEEP_LINK = search;
    LOST_SCORE_DEFAULT_USER_ID = lostScoreUserId;
    // Assigning a one-entry list replaces the old one, so loading a second document does not make
    // the list grow.
    KEYS_LEADERBOARD_1010_CLASSIC = {squareClassic};
    KEYS_LEADERBOARD_1010_BOMB = {squareBomb};
    KEYS_LEADERBOARD_1010_ROTATE = {squareRotate};
    KEYS_LEADERBOARD_1010_HARD = {squareHard};
    KEYS_LEADERBOARD_1010_DOUBLE_CROSS = squareDoubleCross;
    KEYS_LEADERBOARD_1010_TIME = squareTime;
    KEYS_LEADERBOARD_HEX_CLASSIC = hexClassic;
    KEYS_LEADERBOARD_HEX_BOMB = hexBomb;
    KEYS_LEADERBOARD_HEX_ROTATE = hexRotate;
    KEYS_LEADERBOARD_HEX_HARD = hexHard;
    return std::nullopt;
}

std::optional<std::string> VersionConfig::LoadConfigurationFile(const std::string& path) {
    const auto bytes = engine::ReadFileBytes(path);
    if (!bytes) return fmt::format("cannot read configuration file {}", path);
    const std::string text(bytes->begin(), bytes->end());
    // The path goes in front of the inner message, so a log line tells which file was at fault as
    // well as which value.
    if (auto problem = LoadConfigurationText(text)) return fmt::format("{}: {}", path, *problem);
    return std::nullopt;
}

void VersionConfig::EnsureConfigurationLoaded() {
    // Threads that arrive during the first load wait for it to end. That first call overwrites
    // every value, so a file meant to replace the compiled values has to be loaded after it.
    std::call_once(compiledConfigurationOnce, [] {
        if (auto problem = LoadConfigurationText(CompiledConfigurationText())) {
            engine::Log::Error(fmt::format("compiled configuration: {}", *problem));
        }
    });
}

}  // namespace blockhat
