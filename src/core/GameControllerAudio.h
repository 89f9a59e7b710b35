// The clips and haptic taps the turn loop plays, by resource path, silenced by the player's switches.
#pragma once

#include "engine/Random.h"
#include "engine/render/AudioOutput.h"

#include <string>
#include <string_view>

namespace blockhat {

// Resource paths of the clips the turn loop and its board and tray ask for.
struct GameClips {
    static constexpr std::string_view kDropWood = "Sounds/dropWood";
    static constexpr std::string_view kDropDefault = "Sounds/dropDefault";
    static constexpr std::string_view kReturned = "Sounds/returned";
    static constexpr std::string_view kNewBlocks = "Sounds/newBlocks";
    static constexpr std::string_view kButtonClicked = "Sounds/buttonClicked";
    static constexpr std::string_view kCombo = "Sounds/combo";
    static constexpr std::string_view kBombCancel = "Sounds/bombCancel";
    static constexpr std::string_view kBombExploded = "Sounds/bombExploded";
    static constexpr std::string_view kBombOpen = "Sounds/bombOpen";
    static constexpr std::string_view kOutOfMove = "Sounds/outOfMove";
    static constexpr std::string_view kOutOfMove2 = "Sounds/outOfMove2";
    static constexpr std::string_view kClockCountDown = "Sounds/clockCountDown";
    static constexpr std::string_view kIceBroken = "Sounds/iceBroken";
    static constexpr std::string_view kIceAppear = "Sounds/iceAppear";
    static constexpr std::string_view kIceClearedAll = "Sounds/iceClearedAll";
    static constexpr std::string_view kUseMagicHat = "Sounds/useMagicHat";
    static constexpr std::string_view kBestScore = "Sounds/bestScore";
    static constexpr int kWoodFallenClips = 3;
    static constexpr int kCollapseLevels = 3;

    // "Sounds/woodFallen_<v>".
    [[nodiscard]] static std::string WoodFallen(int variant);
    // "Sounds/collapseLevel<level>_2" for level 1..3 (2, 3, and 4 or more lines).
    [[nodiscard]] static std::string Collapse(int level);
};

// Plays through engine::AudioOutput::Current(); effects are skipped while `soundOff` or the shared
// settings record's sound switch is off, taps while `vibrationOff`, the record's haptics switch is off
// or the build's VIBRATE is off (all read at each call).
class GameControllerAudio {
  public:
    bool soundOff = false;
    bool vibrationOff = false;

    void Play(std::string_view clip, float volume = 1.0f) const;
    void Tap(engine::HapticStrength strength) const;
    // The line sounds of a placement that cleared numCombo lines: nothing for none; with the wood-fall
    // switch one random wood-fall clip, else a collapse clip for 2, 3, or 4 and more lines; the combo
    // clip when more than one line went.
    // Clip variants come from a stream of their own, so that whether sound is on never changes the
    // pieces the game draws.
    void PlayFillLineSoundWithNumLines(int numCombo);
    // One random clip of the wood-fall set.
    void PlayWoodFall(float volume);

  private:
    engine::Rng variants_{20261222u};
};

}  // namespace blockhat
