// Summing voices: in 32-bit integers, each sample times its voice's gain (8 fractional bits), clipped
// once at the end.
#include "engine/sdl/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Mixes a fixed set of voices into interleaved 16-bit stereo. Play points a voice at a clip, and
// each Mix call clears sum_, lets AddVoice add every sounding voice from where it stopped last
// time, then scales and clips the total into the output. A null clip pointer marks a voice as
// free; Halt sets it, and so does AddVoice when a clip that does not loop runs out.
int GainOf(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * Mixer::kUnityGain));
}

}  // namespace

Mixer::Mixer(int voices) : voices_(static_cast<std::size_t>(std::max(0, voices))) {
    sum_.reserve(4096 * kChannels);  // a device's usual callback, so the callback need not allocate
}

void Mixer::Play(int voice, const SoundClip& clip, float volume, bool loop) {
    assert(clip.sampleRate == kRate && (clip.channels == 1 || clip.channels == 2) &&
           "Mixer::Play: clips are converted to the output's rate and to one or two channels first");
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    v = Voice{&clip, 0, GainOf(volume), loop, ++plays_};
    // A free voice never reaches AddVoice, where a looping clip of zero frames would add nothing
    // on each pass and never finish.
    if (!clip.valid()) v.clip = nullptr;  // nothing to play
}

void Mixer::Halt(int voice) {
    voices_.at(static_cast<std::size_t>(voice)).clip = nullptr;
}

void Mixer::SetVolume(int voice, float volume) {
    // Play sets its own gain, so a volume set on a free voice does not carry over to the next
    // clip.
    voices_.at(static_cast<std::size_t>(voice)).gain = GainOf(volume);
}

bool Mixer::Playing(int voice) const {
    return voices_.at(static_cast<std::size_t>(voice)).clip != nullptr;
}

int Mixer::FreeOrOldest(int first, int count) const {
    int oldest = first;
    for (int voice = first; voice < first + count; ++voice) {
        const Voice& v = voices_.at(static_cast<std::size_t>(voice));
        if (!v.clip) return voice;
        // startedAs grows with each Play, so the smallest is the oldest: with 7, 5 and 9 the
        // second voice is taken.
        if (v.startedAs < voices_[static_cast<std::size_t>(oldest)].startedAs) oldest = voice;
    }
    return oldest;
}

void Mixer::AddVoice(Voice& voice, std::size_t frames) {
    const std::int16_t* samples = voice.clip->samples.data();
    const std::size_t clipFrames =
        voice.clip->samples.size() / static_cast<std::size_t>(voice.clip->channels);
    const bool mono = voice.clip->channels == 1;
    std::int32_t* out = sum_.data();
    std::size_t done = 0;
    while (done < frames) {
        // Each run ends at the buffer's or the clip's end, whichever is nearer. A looping clip of
        // 300 frames fills 1024 as 300, 300, 300 and 124, and the next call resumes at frame 124.
        const std::size_t run = std::min(frames - done, clipFrames - voice.frame);
        if (mono) {
            const std::int16_t* in = samples + voice.frame;
            for (std::size_t i = 0; i < run; ++i) {
                const std::int32_t v = in[i] * voice.gain;
                out[2 * (done + i)] += v;
                out[2 * (done + i) + 1] += v;
            }
        } else {
            const std::int16_t* in = samples + 2 * voice.frame;
            for (std::size_t i = 0; i < 2 * run; ++i) out[2 * done + i] += in[i] * voice.gain;
        }
        done += run;
        voice.frame += run;
        if (voice.frame == clipFrames) {
            voice.frame = 0;  // a loop's last frame is followed by its first
            if (!voice.loop) {
                voice.clip = nullptr;
                return;
            }
        }
    }
}

void Mixer::Mix(std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / kChannels;
    sum_.assign(frames * kChannels, 0);
    for (Voice& voice : voices_) {
        if (voice.clip) AddVoice(voice, frames);
    }
    for (std::size_t i = 0; i < sum_.size(); ++i) {
        // Dividing by the unity gain removes the 8 fractional bits. Two voices at 20000 and full
        // volume sum to 40000 here and clip to 32767.
        out[i] = static_cast<std::int16_t>(
            std::clamp<std::int32_t>(sum_[i] / kUnityGain, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max()));
    }
    // An odd sample left over (never asked by a device) is silence.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(sum_.size()), out.end(), std::int16_t{0});
}

}  // namespace engine
