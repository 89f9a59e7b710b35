// The first-run tutorial's stored switches: which modes still show their rules pop-up.
#include "presentation/tutorial/TutorialInGame.h"

#include "engine/storage/SettingsStore.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace blockhat {

namespace {

// The same word as the key of the completed first-run tutorial ("ShowTutorial").
constexpr const char* kKeyPrefix = "ShowTutorial";

}  // namespace

std::string TutorialInGame::ShowTutorialKey(GameMode mode, bool isHex) {
    return fmt::format("{}{}{}", kKeyPrefix, static_cast<int>(mode), isHex ? "True" : "False");
}

void TutorialInGame::EnableShowTutorial() {
    constexpr std::array<std::pair<GameMode, bool>, 8> armed = {{
        {GameMode::Classic, false},
        {GameMode::Bomb, false},
        {GameMode::Hard, false},
        {GameMode::DoubleCross, false},
        {GameMode::CanRotate, true},
        {GameMode::Classic, true},
        {GameMode::Bomb, true},
        {GameMode::Hard, true},
    }};
    for (const auto& [mode, isHex] : armed) engine::PlayerPrefs::SetInt(ShowTutorialKey(mode, isHex), 1);
}

}  // namespace blockhat
