// The template registry: screen and effect templates as builder functions, made by name when needed.
#include "screens/PrefabsManager.h"

#include <fmt/format.h>

#include <map>

#include "engine/Log.h"

namespace blockhat {
namespace {

// Keeps builder functions by name in one process-wide map and runs them on request. A template has
// to be registered before Instantiate can find it. The map is a local static made on first use, so
// registering works even during static initialisation. Its ordering gives Names a sorted result,
// and std::less<> allows lookups by string_view without building a string.
std::map<std::string, PrefabsManager::Builder, std::less<>>& Templates() {
    static std::map<std::string, PrefabsManager::Builder, std::less<>> templates;
    return templates;
}

}  // namespace

void PrefabsManager::Register(std::string name, Builder builder) {
    assert(builder && "PrefabsManager::Register needs a builder");
    Templates()[std::move(name)] = std::move(builder);
}

void PrefabsManager::Unregister(std::string_view name) {
    if (const auto it = Templates().find(name); it != Templates().end()) Templates().erase(it);
}

bool PrefabsManager::Has(std::string_view name) {
    return Templates().find(name) != Templates().end();
}

engine::Ref<engine::GameObject> PrefabsManager::Instantiate(std::string_view name,
                                                            engine::GameObject* parent) {
    const auto it = Templates().find(name);
    if (it == Templates().end()) {
        // An unknown name is logged at debug level, a builder that returns nothing as a warning;
        // the caller gets an empty Ref either way.
        engine::Log::Debug(fmt::format("no template named '{}' is registered", name));
        return {};
    }
    // Copy the builder: it may register or unregister templates while it runs.
    const Builder builder = it->second;
    engine::Ref<engine::GameObject> made = builder(parent);
    if (!made) engine::Log::Warning(fmt::format("the template '{}' built nothing", name));
    return made;
}

std::vector<std::string> PrefabsManager::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Templates()) names.push_back(entry.first);
    return names;
}

void PrefabsManager::Clear() {
    Templates().clear();
}

}  // namespace blockhat
