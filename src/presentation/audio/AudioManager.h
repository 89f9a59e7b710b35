// The game's sound: effects through the player's sound switch, the background music and the bird song
// through the music switch, haptic taps through the haptics switch. One object "AudioManager", kept
// across scene changes.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/render/AudioOutput.h"

namespace blockhat {

class AudioManager : public engine::Clonable<AudioManager> {
  public:
    static constexpr std::string_view kObjectName = "AudioManager";
    static constexpr std::string_view kMusicClip = "Sounds/musicBackground";
    static constexpr std::string_view kBirdSingsPrefix = "Sounds/birdSings_";
    static constexpr int kBirdSongClips = 3;
    static constexpr float kMusicVolume = 0.45f;
    static constexpr float kBirdVolume = 0.5f;
    // Seconds of game time between two bird songs while the music plays.
    static constexpr float kBirdSongMinGap = 24.0f;
    static constexpr float kBirdSongMaxGap = 48.0f;

    static inline engine::Ref<AudioManager> sharedInstance;

    // The drop clip: the wooden one when the wood-fall switch is on.
    std::string drop;

    // The instance (found by the object name on first use); nullptr when there is none.
    [[nodiscard]] static AudioManager* Instance();

    // ---- Engine callbacks ----
    void Awake() override;
    void Start() override;
    // Sings the birds now and then while the music plays (on the engine's clock).
    void Update() override;
    void OnDestroy() override;

    // Plays one effect, unless sound is off or the clip path is empty.
    static void PlaySound(std::string_view clip, float volume = 1.0f);
    // Stops the effects that sound when sound has been turned off.
    static void UpdateSound();
    // Starts the music when music is on and it is not playing; stops it and the bird song when off.
    static void UpdateMusic();
    // Starts the background loop (when music is on).
    static void PlayMusic();
    // A haptic tap, when haptics are on and the build allows them.
    static void Haptic(engine::HapticStrength strength);
    // One bird song on the bird-song source: one of clips 1..last for nine draws in ten, else clip 0.
    void PlayBirdSings();

    // Whether the music is playing now, as far as this manager started and stopped it.
    [[nodiscard]] static bool musicPlaying() { return musicPlaying_; }
    // The switches of the shared settings record.
    [[nodiscard]] static bool SoundOn();
    [[nodiscard]] static bool MusicOn();
    [[nodiscard]] static bool HapticsOn();
    // Tells the buttons' click feedback to follow the switches.
    static void InstallButtonFeedback();
    // Forgets the music state (tests).
    static void ResetForTests();

  private:
    void ScheduleNextBirdSong();
    static inline bool musicPlaying_ = false;
    engine::Rng birds_{20261225u};
    float nextBirdSongIn_ = kBirdSongMinGap;
};

}  // namespace blockhat
