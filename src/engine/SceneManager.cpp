// The scene registry and the deferred scene load.
#include "engine/SceneManager.h"

#include <map>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

// Holds the scene builders by name and splits a load in two: LoadScene only records the wanted
// name, and ApplyPendingLoad later destroys the old scene's objects and runs the builder. The
// state sits in one function-local static that the methods reach through TheScenes.
struct Scenes {
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::optional<std::string> pending;
};

Scenes& TheScenes() {
    static Scenes scenes;
    return scenes;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    TheScenes().builders.insert_or_assign(std::move(name), std::move(builder));
}

void SceneManager::Unregister(std::string_view name) {
    auto& builders = TheScenes().builders;
    if (const auto it = builders.find(name); it != builders.end()) builders.erase(it);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return TheScenes().builders.find(name) != TheScenes().builders.end();
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it has not been registered", name));
        return false;
    }
    // A second request before the load is applied replaces the first.
    TheScenes().pending = std::string(name);
    return true;
}

const std::string& SceneManager::activeSceneName() {
    return TheScenes().active;
}

std::optional<std::string> SceneManager::pendingSceneName() {
    return TheScenes().pending;
}

void SceneManager::ApplyPendingLoad() {
    Scenes& scenes = TheScenes();
    if (!scenes.pending) return;
    const std::string name = std::move(*scenes.pending);
    // Cleared before the builder runs, so a LoadScene call made by the builder stays pending for
    // the next ApplyPendingLoad instead of being wiped.
    scenes.pending.reset();
    World::Shared().DestroySceneObjects();
    scenes.active = name;
    auto it = scenes.builders.find(name);
    if (it != scenes.builders.end()) {
        // A copy: the builder may register scenes itself.
        const Builder builder = it->second;
        builder();
    }
}

void SceneManager::Reset() {
    TheScenes().active.clear();
    TheScenes().pending.reset();
}

}  // namespace engine
