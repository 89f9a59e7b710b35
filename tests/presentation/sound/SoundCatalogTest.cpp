/*
 * Checks the catalogue of synthesised clips and the samples its entries make: unique names,
 * lookup, loudness, quiet ends, and a music loop that joins itself smoothly. The sample checks
 * share one map, filled on first use by calling each entry's make function, so they do not depend
 * on the order in which tests run. The final test builds the whole set again through MakeAll and
 * compares it with that map sample by sample.
 */
#include "presentation/sound/SoundCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "presentation/sound/MusicLoop.h"

namespace blockhat::sound {
namespace {

// Synthesising everything takes a moment in a sanitised build, so the clips are made once.
const std::map<std::string, AudioClip>& AllClips() {
    // A function-local static is initialised on the first call and reused afterwards. The map is
    // keyed by name and emplace keeps the first entry, so a duplicate name would silently hide a
    // clip here.
    static const std::map<std::string, AudioClip> clips = [] {
        std::map<std::string, AudioClip> m;
        for (const auto& c : SoundCatalog::Clips()) m.emplace(c.name, c.make());
        return m;
    }();
    return clips;
}

// The result is a fraction of full scale: a clip whose samples are all 16384 gives 0.5. The
// divisor is at least 1, so an empty clip gives 0 instead of dividing by zero.
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (auto v : clip.samples) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, clip.samples.size()))) / 32768.0;
}

TEST(SoundCatalog, NamesAndPathsAreUnique) {
    std::set<std::string> names, paths;
    for (const auto& c : SoundCatalog::Clips()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_TRUE(paths.insert(c.path).second) << c.path;
        EXPECT_EQ(c.path, "Sounds/" + c.name);
    }
}

TEST(SoundCatalog, HasEveryClipTheGamePlays) {
    // This list is kept by hand. Removing or renaming one of these clips in the catalogue fails
    // here, but a newly added clip is not checked until its name is put in.
    for (const char* name :
         {"dropWood",         "dropDefault",      "returned",         "newBlocks",     "buttonClicked",
          "collapseLevel1_2", "collapseLevel2_2", "collapseLevel3_2", "woodFallen_0",  "combo",
          "bombOpen",         "bombCancel",       "bombExploded",     "outOfMove",     "outOfMove2",
          "clockCountDown",   "iceAppear",        "iceBroken",        "iceClearedAll", "useMagicHat",
          "newMagicHat",      "newBonus",         "decide",           "happyWin",      "change",
          "bestScore",        "giftAppeared",     "bigBonus",         "gameOver",      "birdSings_0",
          "musicBackground"}) {
        EXPECT_NE(SoundCatalog::Find(name), nullptr) << name;
    }
    // Find takes the full path as well as the bare name, and gives null for a name it does not
    // know.
    EXPECT_NE(SoundCatalog::Find("Sounds/gameOver"), nullptr);
    EXPECT_EQ(SoundCatalog::Find("wow"), nullptr);
}

TEST(SoundCatalog, OnlyTheMusicLoops) {
    for (const auto& c : SoundCatalog::Clips()) EXPECT_EQ(c.loop, c.name == "musicBackground") << c.name;
}

TEST(SoundClips, HaveEnergyStayBelowFullScaleAndAreMono44k) {
    for (const auto& [name, clip] : AllClips()) {
        EXPECT_EQ(clip.sampleRate, 44100) << name;
        EXPECT_EQ(clip.channels, 1) << name;
        // A level of 0.02 is about 655 in 16-bit steps, enough to catch a clip that came out
        // silent or nearly so.
        EXPECT_GT(Rms(clip), 0.02) << name;
        int peak = 0;
        for (auto v : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, static_cast<int>(0.8 * 32767)) << name;  // headroom: nothing near clipping
    }
}

TEST(SoundClips, EffectsAreShortAndStartAndEndInSilence) {
    for (const auto& [name, clip] : AllClips()) {
        // The music is left out because it is played round and round, so it has to carry sound
        // through its ends.
        if (name == "musicBackground") continue;
        EXPECT_LE(clip.seconds(), 2.5) << name;
        // At 44100 Hz the lower limit is 2205 samples, well above the 220 that the tail scan below
        // steps back from the end.
        EXPECT_GE(clip.seconds(), 0.05) << name;
        EXPECT_LT(std::abs(clip.samples.front()), 100) << name;
        EXPECT_LT(std::abs(clip.samples.back()), 100) << name;
        // The last 5 ms are close to silence (the sound has died away or been faded out).
        int tail = 0;
        for (std::size_t i = clip.samples.size() - 220; i < clip.samples.size(); ++i) {
            tail = std::max(tail, std::abs(static_cast<int>(clip.samples[i])));
        }
        EXPECT_LT(tail, 2000) << name;
    }
}

TEST(MusicLoop, LastsItsBarsAndJoinsItsStartWithoutAJump) {
    const AudioClip& music = AllClips().at("musicBackground");
    // Four beats to the bar, each lasting 60 / tempo seconds: 8 bars at 120 beats a minute, for
    // example, would be 32 beats of 0.5 s, or 16 s.
    const double expected = kMusicBars * 4 * 60.0 / kMusicBeatsPerMinute;
    EXPECT_NEAR(music.seconds(), expected, 0.01);
    // The step from the last sample to the first must look like any other step inside the loop.
    std::vector<int> steps;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        steps.push_back(std::abs(static_cast<int>(music.samples[i]) - music.samples[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    // After sorting, the index picks the 99th percentile: of 1000 steps it takes number 990.
    // Comparing with the largest step instead would let one sharp attack in the music excuse an
    // audible click at the seam.
    const int typical = steps[steps.size() * 99 / 100];
    const int seam = std::abs(static_cast<int>(music.samples.front()) - music.samples.back());
    EXPECT_LE(seam, typical) << "seam " << seam << " vs 99th percentile step " << typical;
    // Not silent at the seam either: the loop plays through it.
    EXPECT_GT(
        std::abs(static_cast<int>(music.samples.front())) + std::abs(static_cast<int>(music.samples.back())),
        0);
}

TEST(MusicLoop, EnergyIsEvenAcrossTheLoop) {
    // Each second of the loop carries sound; no gap or burst stands out.
    const AudioClip& music = AllClips().at("musicBackground");
    std::vector<double> rms;
    // Steps through whole seconds; a remainder shorter than one second at the end is not measured.
    for (std::size_t at = 0; at + 44100 <= music.samples.size(); at += 44100) {
        double sum = 0;
        for (std::size_t i = at; i < at + 44100; ++i)
            sum += static_cast<double>(music.samples[i]) * music.samples[i];
        rms.push_back(std::sqrt(sum / 44100.0));
    }
    const auto [lo, hi] = std::minmax_element(rms.begin(), rms.end());
    // Both iterators are dereferenced, so the loop must last at least a second. The quietest
    // second must then have more than 30% of the level of the loudest.
    EXPECT_GT(*lo, 0.3 * *hi);
}

}  // namespace
}  // namespace blockhat::sound

namespace blockhat::sound {
namespace {

TEST(SoundCatalog, MakeAllGivesTheSameClipsAsMakingThemOneByOne) {
    const auto all = SoundCatalog::MakeAll(3);
    // An assertion that stops the test, because the loop below uses the same index for both lists.
    // It also means MakeAll must return its clips in catalogue order.
    ASSERT_EQ(all.size(), SoundCatalog::Clips().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].samples, AllClips().at(SoundCatalog::Clips()[i].name).samples)
            << SoundCatalog::Clips()[i].name;
    }
}

}  // namespace
}  // namespace blockhat::sound
