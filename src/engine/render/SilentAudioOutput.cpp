// An audio output without a device: it logs what would play and remembers the latest calls.
#include "engine/render/SilentAudioOutput.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {
// Turns each playback call into a short text line in place of sound. The overrides format their
// arguments and hand the line to Record, which logs it, adds it to a bounded queue and raises a
// counter. One mutex covers queue and counter, so they change together.
void SilentAudioOutput::Record(std::string line) {
    Log::Debug("audio (silent): {}", line);
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
    // Each call adds one line, so dropping one keeps the limit: the 513th call pushes out the
    // first, while callCount_ still reaches 513.
    if (calls_.size() > kKeptCalls) calls_.pop_front();
    ++callCount_;
}

void SilentAudioOutput::PlayEffect(std::string_view clipPath, float volume) {
    Record(fmt::format("effect {} {:.2f}", clipPath, volume));
}
void SilentAudioOutput::PlayMusic(std::string_view clipPath, float volume) {
    Record(fmt::format("music {} {:.2f}", clipPath, volume));
}
void SilentAudioOutput::StopMusic() {
    Record("stop music");
}
void SilentAudioOutput::SetMusicVolume(float volume) {
    Record(fmt::format("music volume {:.2f}", volume));
}
void SilentAudioOutput::StopAllEffects() {
    Record("stop effects");
}
void SilentAudioOutput::PlayAmbient(std::string_view clipPath, float volume) {
    Record(fmt::format("ambient {} {:.2f}", clipPath, volume));
}
void SilentAudioOutput::StopAmbient() {
    Record("stop ambient");
}
void SilentAudioOutput::Haptic(HapticStrength strength) {
    Record(fmt::format("haptic {}", HapticName(strength)));
}

std::vector<std::string> SilentAudioOutput::calls() const {
    const std::lock_guard lock(mutex_);
    // Copied under the lock, so the caller can read the lines while other threads go on recording.
    return {calls_.begin(), calls_.end()};
}

std::uint64_t SilentAudioOutput::callCount() const {
    const std::lock_guard lock(mutex_);
    return callCount_;
}

void SilentAudioOutput::ClearCalls() {
    const std::lock_guard lock(mutex_);
    calls_.clear();
    callCount_ = 0;
}

}  // namespace engine
