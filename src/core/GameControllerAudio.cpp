// The clips and haptic taps the turn loop plays.
#include "core/GameControllerAudio.h"

#include "persistence/GameData.h"
#include "services/VersionConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace blockhat {

std::string GameClips::WoodFallen(int variant) {
    return fmt::format("Sounds/woodFallen_{}", variant);
}

std::string GameClips::Collapse(int level) {
    return fmt::format("Sounds/collapseLevel{}_2", level);
}

// The switches are read at every call, so a change in the settings panel applies at once.
void GameControllerAudio::Play(std::string_view clip, float volume) const {
    if (soundOff || GameData::GetSharedGamedata().isSoundOff) return;
    engine::AudioOutput::Current().PlayEffect(clip, volume);
}

void GameControllerAudio::Tap(engine::HapticStrength strength) const {
    if (vibrationOff || !VersionConfig::VIBRATE || GameData::GetSharedGamedata().isVibrationOff) return;
    engine::AudioOutput::Current().Haptic(strength);
}

void GameControllerAudio::PlayWoodFall(float volume) {
    if (soundOff) return;
    Play(GameClips::WoodFallen(variants_.Range(0, GameClips::kWoodFallenClips)), volume);
}

void GameControllerAudio::PlayFillLineSoundWithNumLines(int numCombo) {
    if (soundOff || numCombo <= 0) return;
    if constexpr (VersionConfig::WOOD_FALL) {
        Play(GameClips::WoodFallen(variants_.Range(0, GameClips::kWoodFallenClips)));
    } else {
        if (numCombo >= 2) Play(GameClips::Collapse(std::min(numCombo, 4) - 1));
    }
    if (numCombo > 1) Play(GameClips::kCombo);
}

}  // namespace blockhat
