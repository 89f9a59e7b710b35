// The music loop must keep sounding as it did when its synthesis was written with a sine call per
// sample and whole-loop effect passes: the same loudness through the loop and the same balance of low,
// middle and high sound in each part of it. The reference figures below were measured on that first
// synthesis; a faster one may differ from it only by what a player cannot hear.
#include "presentation/sound/MusicLoop.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace blockhat::sound {
namespace {

constexpr std::size_t kParts = 16;  // two beats each
constexpr std::array<double, 8> kBandHz = {63, 125, 250, 500, 1000, 2000, 4000, 8000};
constexpr std::size_t kHalfBeats = 64;

// Energy (dB below full scale) of each octave band in each part of the loop, through a band-pass
// filter an octave wide.
using BandTable = std::array<std::array<double, kBandHz.size()>, kParts>;

BandTable BandEnergies(const AudioClip& clip) {
    BandTable table{};
    const std::size_t partLength = clip.samples.size() / kParts;
    for (std::size_t band = 0; band < kBandHz.size(); ++band) {
        const double w = 2.0 * std::numbers::pi * kBandHz[band] / clip.sampleRate;
        const double alpha = std::sin(w) / (2.0 * std::numbers::sqrt2);
        const double a0 = 1.0 + alpha;
        const double b0 = alpha / a0, a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t part = 0; part < kParts; ++part) {
            double energy = 0;
            for (std::size_t i = part * partLength; i < (part + 1) * partLength; ++i) {
                const double x = clip.samples[i] / 32768.0;
                const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                energy += y * y;
            }
            table[part][band] = 10.0 * std::log10(energy / static_cast<double>(partLength) + 1e-12);
        }
    }
    return table;
}

// Loudness (RMS, in 16-bit steps) of each half beat.
std::array<double, kHalfBeats> HalfBeatLoudness(const AudioClip& clip) {
    std::array<double, kHalfBeats> rms{};
    const std::size_t length = clip.samples.size() / kHalfBeats;
    for (std::size_t k = 0; k < kHalfBeats; ++k) {
        double sum = 0;
        for (std::size_t i = k * length; i < (k + 1) * length; ++i)
            sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
        rms[k] = std::sqrt(sum / static_cast<double>(length));
    }
    return rms;
}

template <class Table>
std::string Print(const Table& table) {
    std::ostringstream out;
    out.precision(5);
    for (const auto& row : table) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(row)>>) {
            out << row << ", ";
        } else {
            out << "{";
            for (double v : row) out << v << ", ";
            out << "},\n";
        }
    }
    return out.str();
}

// Measured on the first synthesis.
constexpr BandTable kReferenceBands = {
    {{-35.019, -27.502, -27.167, -25.505, -30.743, -36.745, -43.733, -50.799},
     {-35.074, -27.568, -27.353, -25.813, -29.36, -35.309, -42.392, -49.575},
     {-35.097, -27.586, -27.532, -25.509, -31.077, -37.458, -44.316, -51.283},
     {-32.173, -24.423, -21.232, -25.52, -32.323, -38.822, -45.334, -52.168},
     {-25.418, -20.186, -25.287, -27.397, -33.191, -39.342, -46.109, -53.026},
     {-26.026, -20.782, -25.532, -26.263, -30.398, -36.358, -43.419, -50.479},
     {-26.037, -20.795, -25.686, -27.307, -33.25, -39.955, -46.618, -53.467},
     {-30.493, -22.505, -23.284, -27.946, -35.323, -41.753, -48.035, -54.771},
     {-25.66, -25.339, -26.192, -29.057, -34.506, -41.243, -47.958, -54.797},
     {-24.974, -24.797, -25.996, -28.2, -31.678, -37.445, -44.547, -51.63},
     {-24.972, -24.769, -25.887, -28.935, -34.383, -41.048, -47.779, -54.631},
     {-34.254, -27.253, -26.569, -30.207, -35.993, -42.493, -49.189, -56.003},
     {-26.186, -23.281, -23.872, -26.215, -30.197, -36.279, -43.294, -50.352},
     {-26.481, -23.613, -24.502, -26.515, -31.455, -37.757, -44.618, -51.575},
     {-26.451, -23.52, -23.735, -25.837, -31.221, -37.972, -44.701, -51.595},
     {-28.488, -20.3, -22.328, -27.41, -33.335, -39.49, -46.08, -52.978}}};
constexpr std::array<double, kHalfBeats> kReferenceLoudness = {
    2665.9, 2050.2, 3118.3, 2213.5, 3038.8, 2598,   2011,   2530.9, 3253.6, 2399.2, 2302.8, 1825.4, 4207.5,
    3442.8, 4077.4, 2614.9, 3445.8, 4138.6, 4395.7, 3284.1, 3099.9, 4210.6, 3926.7, 3789.7, 2980.4, 4246.6,
    3928.2, 3219.2, 4421.6, 3728.2, 3036.2, 2064.1, 4187.4, 2388.7, 2683.1, 2234.4, 4740,   2538.7, 2409.7,
    2703.2, 4615.1, 2482.9, 2295.1, 2604.6, 2855.4, 1688.1, 2364.3, 1414.8, 3815.3, 3187.8, 3830,   3484.5,
    3271.3, 3671.9, 3772.3, 2835.5, 3860.2, 3341,   3723.6, 3176,   4972.8, 4586.7, 3365.4, 2418.4};

const AudioClip& Music() {
    static const AudioClip music = MakeMusicLoop();
    return music;
}

TEST(MusicLoopSound, EachPartKeepsItsBalanceOfLowMiddleAndHighSound) {
    const BandTable bands = BandEnergies(Music());
    for (std::size_t part = 0; part < kParts; ++part) {
        for (std::size_t band = 0; band < kBandHz.size(); ++band) {
            // Half a decibel is well under the smallest change of loudness a listener notices.
            EXPECT_NEAR(bands[part][band], kReferenceBands[part][band], 0.5)
                << "part " << part << ", band " << kBandHz[band] << " Hz";
        }
    }
    if (HasFailure()) ADD_FAILURE() << "measured:\n" << Print(bands);
}

TEST(MusicLoopSound, EveryHalfBeatIsAsLoudAsBefore) {
    const auto loudness = HalfBeatLoudness(Music());
    for (std::size_t k = 0; k < kHalfBeats; ++k)
        EXPECT_NEAR(loudness[k], kReferenceLoudness[k], 0.02 * kReferenceLoudness[k]) << "half beat " << k;
    if (HasFailure()) ADD_FAILURE() << "measured:\n" << Print(loudness);
}

}  // namespace
}  // namespace blockhat::sound
