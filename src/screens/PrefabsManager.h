// The template registry: screen and effect templates as builder functions, made by name when needed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace blockhat {

// A template is a function that builds one object tree (a pop-up, an effect) under `parent` (nullptr: the
// scene root) and answers its root. Registrations live for the whole process, like the scene builders of
// engine::SceneManager; a later registration under the same name replaces the earlier one.
class PrefabsManager {
  public:
    using Builder = std::function<engine::Ref<engine::GameObject>(engine::GameObject* parent)>;

    static void Register(std::string name, Builder builder);
    static void Unregister(std::string_view name);
    [[nodiscard]] static bool Has(std::string_view name);
    // Builds the template; absent (and a log line) when no template has that name or its builder made
    // nothing.
    static engine::Ref<engine::GameObject> Instantiate(std::string_view name,
                                                       engine::GameObject* parent = nullptr);
    // Every registered name, sorted.
    [[nodiscard]] static std::vector<std::string> Names();
    // Forgets every template (tests).
    static void Clear();
};

}  // namespace blockhat
