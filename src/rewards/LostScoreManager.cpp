// Gives back scores and hat counts that named players lost, from the remote list "LostScoreList".
#include "rewards/LostScoreManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"
#include "screens/GameControllerAccess.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/VersionConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <mutex>
#include <optional>

namespace blockhat {

namespace {

using nlohmann::json;

std::mutex& UserIdMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty until set: the configured default is read when the id is first asked for.
std::optional<std::string>& SignedInUserId() {
    static std::optional<std::string> id;
    return id;
}

// The entries of the list, or nothing (logged) when the text is not an object with a "users" array.
std::optional<json> ReadUsers(const std::string& text) {
    json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Warning("LostScoreList is not a JSON object; nothing is restored");
        return std::nullopt;
    }
    const auto users = document.find("users");
    if (users == document.end() || !users->is_array()) {
        engine::Log::Warning("LostScoreList has no \"users\" array; nothing is restored");
        return std::nullopt;
    }
    return std::move(*users);
}

// An integer member that fits 32 bits; nothing when it is absent or of another kind.
std::optional<int> IntMember(const json& entry, const char* name) {
    const auto found = entry.find(name);
    if (found == entry.end()) return std::nullopt;
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    }
    return std::nullopt;
}

// True for an entry object whose "user_id" is this player's.
bool IsEntryOf(const json& entry, const std::string& user) {
    if (!entry.is_object()) return false;
    const auto id = entry.find("user_id");
    return id != entry.end() && id->is_string() && id->get_ref<const std::string&>() == user;
}

void RefreshTaggedHatCounters(int count) {
    for (const engine::Ref<engine::GameObject>& object :
         engine::GameObject::FindGameObjectsWithTag("TextNumHat")) {
        engine::GameObject* o = object.get();
        if (o == nullptr) continue;
        if (auto* text = o->GetComponent<engine::ui::Text>()) text->text = fmt::format("{}", count);
    }
}

}  // namespace

std::string LostScoreManager::userID() {
    const std::lock_guard lock(UserIdMutex());
    if (const std::optional<std::string>& id = SignedInUserId()) return *id;
    VersionConfig::EnsureConfigurationLoaded();
    return VersionConfig::LOST_SCORE_DEFAULT_USER_ID;
}

void LostScoreManager::SetUserID(std::string id) {
    const std::lock_guard lock(UserIdMutex());
    SignedInUserId() = std::move(id);
}

void LostScoreManager::ResetUserID() {
    const std::lock_guard lock(UserIdMutex());
    SignedInUserId().reset();
}

std::string LostScoreManager::GetKeyName(bool isHex, GameMode gameMode) {
    return fmt::format("{}_{}", isHex ? "hex" : "square", static_cast<int>(gameMode));
}

int LostScoreManager::GetSavedScore(const std::string& key) {
    return engine::PlayerPrefs::GetInt(key, 0);
}

bool LostScoreManager::CheckUserLostScore(bool isHex, GameMode gameMode, int& startScore, int& highscore) {
    startScore = 0;
    highscore = 0;
    const std::string& list = FirebaseRemoteConfig::lostScoreList;
    if (list.empty()) return false;
    const std::optional<json> users = ReadUsers(list);
    if (!users) return false;
    const std::string user = userID();
    const int saved = GetSavedScore(GetKeyName(isHex, gameMode));
    for (const json& entry : *users) {
        if (!IsEntryOf(entry, user) || entry.contains("magic_hats")) continue;
        const std::optional<int> mode = IntMember(entry, "game_mode");
        const std::optional<int> hex = IntMember(entry, "is_hex");
        const std::optional<int> start = IntMember(entry, "start_score");
        if (!mode || !hex || !start) {
            engine::Log::Warning(
                fmt::format("LostScoreList: a score entry of {} lacks a field; skipped", user));
            continue;
        }
        if (*mode != static_cast<int>(gameMode) || (*hex > 0) != isHex || *start == saved) continue;
        // The best score to give back comes from this entry alone (an entry of another mode never
        // raises this mode's best).
        const std::optional<int> high = IntMember(entry, "highscore");
        startScore = *start;
        highscore = high.value_or(0);
        return true;
    }
    return false;
}

void LostScoreManager::MarkLostScoreSolved(bool isHex, GameMode gameMode, int startScore) {
    const std::string key = GetKeyName(isHex, gameMode);
    engine::PlayerPrefs::SetInt(key, startScore);
    engine::Log::Debug("MarkLostScoreSolved " + key);
}

bool LostScoreManager::CheckUserLostMagicHats(int& magicHats) {
    magicHats = 0;
    const std::string& list = FirebaseRemoteConfig::lostScoreList;
    if (list.empty()) return false;
    const std::optional<json> users = ReadUsers(list);
    if (!users) return false;
    const std::string user = userID();
    const int saved = GetSavedMagicHats();
    for (const json& entry : *users) {
        if (!IsEntryOf(entry, user) || !entry.contains("magic_hats")) continue;
        const std::optional<int> hats = IntMember(entry, "magic_hats");
        if (!hats) {
            engine::Log::Warning(
                fmt::format("LostScoreList: the hat entry of {} is not a number; skipped", user));
            continue;
        }
        if (*hats == saved) continue;
        magicHats = *hats;
        return true;
    }
    return false;
}

void LostScoreManager::MarkLostMagicHatsSolved(int magicHats) {
    engine::PlayerPrefs::SetInt(KEY_MAGIC_HATS_LOST, magicHats);
    engine::Log::Debug(fmt::format("MarkLostMagicHatsSolved {}", magicHats));
}

int LostScoreManager::GetSavedMagicHats() {
    return engine::PlayerPrefs::GetInt(KEY_MAGIC_HATS_LOST, 0);
}

bool LostScoreManager::RestoreLostMagicHats(GameData& gameData) {
    int hats = 0;
    if (!CheckUserLostMagicHats(hats) || hats <= gameData.numMagicHat) return false;
    gameData.numMagicHat = hats;
    // The record is stored before the entry is marked done: an app killed in between gives the hats
    // back again (the count is set, not added to) rather than losing them.
    gameData.Save();
    RefreshTaggedHatCounters(hats);
    RefreshRunningGameHatCounters();
    MarkLostMagicHatsSolved(hats);
    return true;
}

bool LostScoreManager::RestoreLostMagicHats() {
    return RestoreLostMagicHats(GameData::GetSharedGamedata());
}

}  // namespace blockhat
