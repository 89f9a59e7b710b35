// Playback through our mixer on the dummy audio driver: overlapping effects, the music loop, missing
// clips, the clips kept, and no device at all.
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/sdl/SdlContext.h"

namespace engine {
namespace {

// A sine of amplitude 8000 that moves 0.05 radians a sample, whatever the rate. The tests depend
// on its length and not its pitch: 2 seconds at 22050 are 44100 samples. The channel count keeps
// its default, which the byte counts below take to be one.
SoundClip Tone(float seconds, int rate = 22050) {
    SoundClip clip;
    clip.sampleRate = rate;
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    for (std::size_t i = 0; i < frames; ++i) {
        clip.samples.push_back(static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05)));
    }
    return clip;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // The second option asks for audio; the test without a device passes false there.
        auto started = SdlContext::Start(SdlContextOptions{true, true}, error);
        ASSERT_TRUE(started) << error;
        // The context moves into the fixture because SDL has to stay up for the whole test, not
        // just for SetUp.
        context.emplace(std::move(*started));
        // A skip in SetUp leaves the function here and keeps the test body from running. TearDown
        // still runs, and its resets do nothing to members that were never filled.
        if (!context->audioOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
        registry.RegisterClip("Sound/tick", Tone(2.0f));
        registry.RegisterClip("Music/loop", Tone(0.5f, 44100));
    }
    void TearDown() override {
        // The audio goes first, as it plays through the SDL that the context keeps running.
        audio.reset();
        context.reset();
    }
    std::optional<SdlContext> context;
    ResourceRegistry registry;
    // Made by each test and not in SetUp, so that a test can register more clips or start
    // capturing the log beforehand.
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, ManyEffectsOverlapAndTheOldestGivesWayWhenAllChannelsAreBusy) {
    audio = std::make_unique<SdlAudio>(registry);
    // The tick lasts 2 seconds, far longer than this loop, so all five are still sounding when
    // they are counted.
    for (int i = 0; i < 5; ++i) audio->PlayEffect("Sound/tick", 0.5f);
    EXPECT_EQ(audio->playingEffects(), 5);
    // With the first five this makes 45 requests, so the check below needs kEffectChannels to be
    // no more than 45.
    for (int i = 0; i < 40; ++i) audio->PlayEffect("Sound/tick");
    EXPECT_EQ(audio->playingEffects(), SdlAudio::kEffectChannels);
    EXPECT_EQ(audio->clipCount(), 1u);  // converted once
    audio->StopAllEffects();
    EXPECT_EQ(audio->playingEffects(), 0);
}

TEST_F(SdlAudioTest, TheMusicLoopsOnItsOwnChannelUntilStopped) {
    audio = std::make_unique<SdlAudio>(registry);
    audio->PlayMusic("Music/loop", 0.6f);
    // PlayMusic may return before the clip is made. Without this wait the next check would depend
    // on how fast the clip gets ready.
    audio->FinishPreparing();
    EXPECT_TRUE(audio->musicPlaying());
    // The effects have to be enough to fill their channels, or none would have to give way and the
    // music would not be put to the test.
    for (int i = 0; i < 40; ++i) audio->PlayEffect("Sound/tick");
    EXPECT_TRUE(audio->musicPlaying()) << "effects never take the music's channel";
    audio->StopMusic();
    EXPECT_FALSE(audio->musicPlaying());
}

TEST_F(SdlAudioTest, TheMusicIsMadeAwayFromTheFrameLoopAndStartsOnceItIsReady) {
    // A maker that finishes only when the test lets it: PlayMusic must return before it does.
    std::promise<void> release;
    // Shared, because the lambda that captures it can then be copied; a plain future can only be
    // moved.
    std::shared_future<void> released = release.get_future().share();
    // This form registers a function that makes the clip, in place of a finished clip.
    registry.RegisterClip("Music/slow", [released] {
        released.wait();
        return Tone(0.5f, 44100);
    });
    audio = std::make_unique<SdlAudio>(registry);
    audio->PlayMusic("Music/slow", 0.6f);
    // One turn of the frame loop. Neither this call nor PlayMusic may wait for the maker: it is
    // released further down on this same thread, so a wait would never end.
    audio->Update();
    EXPECT_FALSE(audio->musicPlaying()) << "nothing to play before the clip is made";
    audio->PlayEffect("Sound/tick");
    EXPECT_EQ(audio->playingEffects(), 1) << "effects play while the music is being made";
    // This has to come before FinishPreparing, which waits for the maker; the other way round the
    // test would hang.
    release.set_value();
    audio->FinishPreparing();
    EXPECT_TRUE(audio->musicPlaying());
}

TEST_F(SdlAudioTest, MusicStoppedWhileItIsBeingMadeNeverStarts) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    registry.RegisterClip("Music/slow", [released] {
        released.wait();
        return Tone(0.5f, 44100);
    });
    audio = std::make_unique<SdlAudio>(registry);
    audio->PlayMusic("Music/slow");
    // The stop must also withdraw the start that is still pending, since there is no sounding
    // music to halt yet. Otherwise the clip would begin to play as soon as it was ready.
    audio->StopMusic();
    release.set_value();
    // The clip is finished and kept although its start was withdrawn, which is why the PlayMusic
    // below needs no second wait.
    audio->FinishPreparing();
    EXPECT_FALSE(audio->musicPlaying());
    audio->PlayMusic("Music/slow");  // made by now: starts at once
    EXPECT_TRUE(audio->musicPlaying());
}

TEST_F(SdlAudioTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    // Capturing begins before the audio exists, so no report can be missed.
    LogCapture log;
    audio = std::make_unique<SdlAudio>(registry);
    audio->PlayEffect("Sound/none");
    audio->PlayEffect("Sound/none");
    EXPECT_EQ(audio->playingEffects(), 0);
    int reports = 0;
    for (const auto& line : log.Lines())
        reports += line.find("no sound clip at 'Sound/none'") != std::string::npos;
    // Two requests, one line: the miss has to be remembered, or an effect asked for again and
    // again would fill the log.
    EXPECT_EQ(reports, 1);
}

TEST_F(SdlAudioTest, AClipAtTheMixersRateIsKeptOnceAsMadeAndAnotherRateIsConvertedOnce) {
    registry.RegisterClip("Sound/mono44k", Tone(0.5f, 44100));
    audio = std::make_unique<SdlAudio>(registry);
    audio->PlayEffect("Sound/mono44k");
    audio->PlayEffect("Sound/mono44k");
    // Half a second at 44100 is 22050 samples of two bytes, 44100 bytes. A stereo copy would take
    // twice that.
    const std::size_t made = Tone(0.5f, 44100).samples.size() * sizeof(std::int16_t);
    EXPECT_EQ(audio->clipBytes(), made) << "mono 16-bit as made: no copy in another format";
    // The 22.05 kHz tick becomes twice as many samples at 44.1 kHz, still mono.
    audio->PlayEffect("Sound/tick");
    audio->PlayEffect("Sound/tick");
    const std::size_t tick = Tone(2.0f).samples.size() * sizeof(std::int16_t);
    // The tick has 44100 samples, 88200 bytes, and should come to about 176400 once converted. The
    // 64 bytes of tolerance are 32 samples, room for a converter that rounds the length at the
    // ends.
    EXPECT_NEAR(static_cast<double>(audio->clipBytes() - made), 2.0 * static_cast<double>(tick), 64.0);
    EXPECT_EQ(audio->clipCount(), 2u);
}

TEST_F(SdlAudioTest, AnEffectThatHasPlayedOutFreesItsChannel) {
    registry.RegisterClip("Sound/blip", Tone(0.05f, 44100));
    audio = std::make_unique<SdlAudio>(registry);
    audio->PlayEffect("Sound/blip");
    EXPECT_EQ(audio->playingEffects(), 1);
    // The dummy device consumes sound in real time: the 50 ms clip ends soon (the deadline is generous
    // for a loaded machine; this checks that it ends, not how fast).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing here drives the audio forward, so the test can do no more than look again every 10
    // ms. The steady clock keeps the deadline clear of changes to the system time.
    while (audio->playingEffects() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(audio->playingEffects(), 0);
}

TEST_F(SdlAudioTest, HapticsWithoutARumbleDeviceAreLogged) {
    LogCapture log;
    audio = std::make_unique<SdlAudio>(registry);
    audio->Haptic(HapticStrength::Heavy);
    // A request without a device is no error: it leaves a line that names the strength.
    EXPECT_TRUE(log.Contains("haptic heavy (no rumble device)"));
}

// SDL started without its audio: no device opens, nothing plays and no clip is made or kept.
TEST(SdlAudioWithoutADevice, PlaysNothingAndKeepsNoClips) {
    std::string error;
    auto context = SdlContext::Start(SdlContextOptions{true, false}, error);
    ASSERT_TRUE(context) << error;
    ResourceRegistry registry;
    registry.RegisterClip("Sound/tick", Tone(0.5f));
    registry.RegisterClip("Music/loop", Tone(0.5f, 44100));
    // In place before the SdlAudio is built, because the warning checked below has been logged by
    // the time its constructor returns.
    LogCapture log;
    SdlAudio audio(registry);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_TRUE(log.Contains("sounds will not play"));
    for (int i = 0; i < 100; ++i) audio.PlayEffect("Sound/tick");
    audio.PlayMusic("Music/loop");
    // With no clip in the making this must come straight back.
    audio.FinishPreparing();
    EXPECT_EQ(audio.playingEffects(), 0);
    EXPECT_FALSE(audio.musicPlaying());
    // Zero after 101 requests for clips that do exist: they are turned away before any conversion
    // is done.
    EXPECT_EQ(audio.clipCount(), 0u);
}

TEST(AudioOutput, WithoutAFrontEndTheSilentOutputRecordsWhatWouldPlay) {
    // The cast to a reference throws if some other output is current, which fails the test at
    // once. The current output is shared, so calls left by earlier code are cleared before
    // recording.
    auto& silent = dynamic_cast<SilentAudioOutput&>(AudioOutput::Current());
    silent.ClearCalls();
    AudioOutput::Current().PlayEffect("Sound/drop", 0.8f);
    AudioOutput::Current().PlayMusic("Music/loop");
    AudioOutput::Current().Haptic(HapticStrength::Light);
    // Volumes are written with two decimals, and PlayMusic without a volume counts as 1.00.
    EXPECT_EQ(silent.calls(),
              (std::vector<std::string>{"effect Sound/drop 0.80", "music Music/loop 1.00", "haptic light"}));
}

// A headless run of hours plays many thousands of sounds: only the latest are remembered, all counted.
TEST(AudioOutput, TheSilentOutputRemembersABoundedNumberOfCalls) {
    SilentAudioOutput silent;
    // Well past the limit and not a multiple of it, so the checks on both ends would notice calls
    // kept in the wrong order. With a limit of 100 the total would be 307 and the calls kept would
    // be numbers 207 to 306.
    const std::size_t total = SilentAudioOutput::kKeptCalls * 3 + 7;
    for (std::size_t n = 0; n < total; ++n) silent.PlayEffect("Sound/drop" + std::to_string(n));
    const auto calls = silent.calls();
    ASSERT_EQ(calls.size(), SilentAudioOutput::kKeptCalls);
    EXPECT_EQ(calls.back(), "effect Sound/drop" + std::to_string(total - 1) + " 1.00");
    EXPECT_EQ(calls.front(),
              "effect Sound/drop" + std::to_string(total - SilentAudioOutput::kKeptCalls) + " 1.00");
    // The count goes on past the limit, so it includes the calls whose text was dropped.
    // ClearCalls sets it back to zero along with the list.
    EXPECT_EQ(silent.callCount(), total);
    silent.ClearCalls();
    EXPECT_TRUE(silent.calls().empty());
    EXPECT_EQ(silent.callCount(), 0u);
}

}  // namespace
}  // namespace engine
