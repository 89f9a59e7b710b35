// The sound and haptics output game code plays through: effects, a music loop and haptic taps.
#include "engine/render/AudioOutput.h"

#include <atomic>

#include "engine/render/SilentAudioOutput.h"

namespace engine {

namespace {
std::atomic<AudioOutput*> current{nullptr};
}  // namespace

AudioOutput& AudioOutput::Current() {
    static SilentAudioOutput silent;
    AudioOutput* set = current.load();
    return set ? *set : silent;
}

void AudioOutput::SetCurrent(AudioOutput* output) {
    current.store(output);
}

const char* HapticName(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return "light";
        case HapticStrength::Medium:
            return "medium";
        case HapticStrength::Heavy:
            return "heavy";
    }
    return "light";
}

}  // namespace engine
