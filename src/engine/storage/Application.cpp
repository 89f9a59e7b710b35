// Where the player's data lives.
#include "engine/storage/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {
// Keeps two pieces of state for the whole process, the data folder's path and the quit request, in
// function-local statics. The path is worked out from the environment on first use unless it is
// replaced; asking for it creates nothing on disk, which is left to EnsureDataFolder.
std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/blockhat";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/blockhat";
    return "blockhat-data";
}
bool& QuitFlag() {
    static bool requested = false;
    return requested;
}
std::string& DataPath() {
    static std::string path = DefaultDataPath();
    return path;
}
}  // namespace

const std::string& Application::persistentDataPath() {
    return DataPath();
}

void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPath() = std::move(path);
}

bool Application::EnsureDataFolder() {
    std::error_code error;
    std::filesystem::create_directories(DataPath(), error);
    // The error code is tested because create_directories also returns false when the folder
    // already exists.
    if (error) {
        Log::Error(fmt::format("cannot create data folder {}: {}", DataPath(), error.message()));
        return false;
    }
    return true;
}

void Application::Quit() {
    // Repeated requests log only once, until ClearQuitRequest resets the flag.
    if (!QuitFlag()) Log::Info("the game asked to quit; the run ends after this frame");
    QuitFlag() = true;
}

bool Application::quitRequested() {
    return QuitFlag();
}

void Application::ClearQuitRequest() {
    QuitFlag() = false;
}

}  // namespace engine
