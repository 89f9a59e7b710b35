// Scenes are C++ builder functions registered by name; loading one replaces every object not kept on load.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SceneManager {
  public:
    using Builder = std::function<void()>;

    // Registers (or replaces) the builder of a scene.
    static void Register(std::string name, Builder builder);
    [[nodiscard]] static bool IsRegistered(std::string_view name);
    // Forgets a scene's builder (tests that register scenes remove them again).
    static void Unregister(std::string_view name);

    // Asks for the scene; at the end of the frame every object not kept with DontDestroyOnLoad is
    // destroyed and the builder runs. An unknown name is logged and changes nothing (answers false).
    static bool LoadScene(std::string_view name);
    // The scene whose builder ran last (empty before the first load).
    [[nodiscard]] static const std::string& activeSceneName();
    [[nodiscard]] static std::optional<std::string> pendingSceneName();

    // Called by the frame loop after destruction: applies a pending load, if any.
    static void ApplyPendingLoad();
    // Forgets the active and pending scene (registrations stay).
    static void Reset();
};

}  // namespace engine
