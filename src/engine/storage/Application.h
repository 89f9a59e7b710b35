// Where the player's data lives, and other facts about the running application.
#pragma once

#include <string>

namespace engine {

class Application {
  public:
    // The persistent data folder, without a trailing slash. Defaults to $XDG_DATA_HOME/blockhat
    // (or ~/.local/share/blockhat); --data-dir overrides it. Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Creates the folder (and its parents); answers false if that fails.
    static bool EnsureDataFolder();

    // Asks the front end to end the run once the current frame is over (the game's own "exit").
    static void Quit();
    [[nodiscard]] static bool quitRequested();
    // Forgets a request (tests).
    static void ClearQuitRequest();
};

}  // namespace engine
