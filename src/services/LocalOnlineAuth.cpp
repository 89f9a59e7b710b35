// Our online authentication: an anonymous user id of 28 letters and digits, made once and kept.
#include "services/LocalOnlineAuth.h"

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"

#include <fmt/format.h>

#include <random>

namespace blockhat {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string LocalOnlineAuth::MakeUserId() {
    // The operating system's random source, not the game's seeded generator: ids must differ between players.
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
    std::string id;
    id.reserve(USER_ID_LENGTH);
    for (std::size_t i = 0; i < USER_ID_LENGTH; ++i) id.push_back(Alphabet[pick(source)]);
    return id;
}

bool LocalOnlineAuth::IsValidUserId(std::string_view id) {
    return id.size() == USER_ID_LENGTH && id.find_first_not_of(Alphabet) == std::string_view::npos;
}

void LocalOnlineAuth::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    worker_.Run([done = std::move(done)] { done(DependencyStatus::Available); });
}

void LocalOnlineAuth::SignInAnonymouslyAsync(std::function<void(AuthResult)> done) {
    // The settings are read and written here, on the caller's thread; only the answer goes to the worker.
    std::string id = engine::PlayerPrefs::GetString(KEY_USER_ID, "");
    if (!IsValidUserId(id)) {
        if (!id.empty())
            engine::Log::Warning("Stored anonymous user id is not a valid id; a new one is made");
        id = MakeUserId();
        engine::PlayerPrefs::SetString(KEY_USER_ID, id);
    }
    AuthResult result;
    result.outcome = AuthOutcome::Succeeded;
    result.user = AuthUser{id, ""};
    worker_.Run([done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace blockhat
