// Effects, music, bird song and haptic taps, through the player's switches.
#include "presentation/audio/AudioManager.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/ButtonFeedback.h"
#include "persistence/GameData.h"
#include "services/VersionConfig.h"

namespace blockhat {

// Sends effects, music, bird song and haptic taps to the current audio output, reading the
// player's switches before starting any of them. Start applies the switches and draws the first
// bird-song delay, which Update then counts down while the music flag is set. That flag is static
// and records what was requested here, not what the output reports. A changed switch does not
// touch sound already playing until UpdateSound or UpdateMusic is called.
AudioManager* AudioManager::Instance() {
    if (AudioManager* manager = sharedInstance.get()) return manager;
    if (engine::GameObject* object = engine::GameObject::Find(kObjectName).get()) {
        if (auto* manager = object->GetComponent<AudioManager>()) {
            sharedInstance = manager->GetRef<AudioManager>();
            return manager;
        }
    }
    return nullptr;
}

void AudioManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    sharedInstance = GetRef<AudioManager>();
    drop = VersionConfig::WOOD_FALL ? "Sounds/dropWood" : "Sounds/dropDefault";
    InstallButtonFeedback();
}

void AudioManager::Start() {
    engine::Log::Info(fmt::format("audio: sound {}, music {}, haptics {}", SoundOn() ? "on" : "off",
                                  MusicOn() ? "on" : "off", HapticsOn() ? "on" : "off"));
    UpdateSound();
    UpdateMusic();
    ScheduleNextBirdSong();
}

// The countdown freezes while the music is stopped and goes on from the same value once it starts
// again.
void AudioManager::Update() {
    if (!musicPlaying_) return;
    nextBirdSongIn_ -= engine::Time::deltaTime();
    if (nextBirdSongIn_ > 0.0f) return;
    PlayBirdSings();
    ScheduleNextBirdSong();
}

void AudioManager::OnDestroy() {
    // Awake of a later object may have replaced the reference, so only the registered instance
    // clears it.
    if (sharedInstance.get() == this) sharedInstance = {};
}

bool AudioManager::SoundOn() {
    return !GameData::GetSharedGamedata().isSoundOff;
}

bool AudioManager::MusicOn() {
    return !GameData::GetSharedGamedata().isMusicOff;
}

bool AudioManager::HapticsOn() {
    // The build constant wins: with VIBRATE false the player's switch has no effect.
    return VersionConfig::VIBRATE && !GameData::GetSharedGamedata().isVibrationOff;
}

void AudioManager::InstallButtonFeedback() {
    engine::ui::ClickFeedbackPolicy policy;
    // Functions rather than values, so the switches are read at the time of the call, not at
    // installation.
    policy.soundOn = [] { return SoundOn(); };
    policy.hapticsOn = [] { return HapticsOn(); };
    engine::ui::ButtonClickSound::SetPolicy(std::move(policy));
}

void AudioManager::PlaySound(std::string_view clip, float volume) {
    if (!SoundOn() || clip.empty()) return;
    engine::AudioOutput::Current().PlayEffect(clip, volume);
}

void AudioManager::UpdateSound() {
    if (!SoundOn()) engine::AudioOutput::Current().StopAllEffects();
}

void AudioManager::UpdateMusic() {
    if (MusicOn()) {
        PlayMusic();
        return;
    }
    engine::AudioOutput& out = engine::AudioOutput::Current();
    // Comes before the flag check, so a bird song is cut off even when the music is not marked as
    // playing.
    out.StopAmbient();
    if (musicPlaying_) {
        out.StopMusic();
        musicPlaying_ = false;
        engine::Log::Info("music stopped");
    }
}

void AudioManager::PlayMusic() {
    // The flag test keeps a repeated call from requesting the loop again.
    if (!MusicOn() || musicPlaying_) return;
    engine::AudioOutput::Current().PlayMusic(kMusicClip, kMusicVolume);
    musicPlaying_ = true;
    engine::Log::Info(fmt::format("music started: {}", kMusicClip));
}

void AudioManager::Haptic(engine::HapticStrength strength) {
    if (HapticsOn()) engine::AudioOutput::Current().Haptic(strength);
}

void AudioManager::PlayBirdSings() {
    if (!MusicOn()) return;
    const int r = birds_.Range(1, 100);
    // A draw of 9 or less gives clip 0; from 10 up a second draw picks the clip.
    const int clip = r >= 10 ? birds_.Range(1, kBirdSongClips) : 0;
    engine::AudioOutput::Current().PlayAmbient(fmt::format("{}{}", kBirdSingsPrefix, clip), kBirdVolume);
}

void AudioManager::ScheduleNextBirdSong() {
    // A draw of 0.5 gives 24 + 24 * 0.5 = 36 seconds.
    nextBirdSongIn_ = kBirdSongMinGap + (kBirdSongMaxGap - kBirdSongMinGap) * birds_.Value();
}

// Touches only the state held here and the click policy; the output is not told to stop.
void AudioManager::ResetForTests() {
    musicPlaying_ = false;
    sharedInstance = {};
    engine::ui::ButtonClickSound::SetPolicy({});
}

}  // namespace blockhat
