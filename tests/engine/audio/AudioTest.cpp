/*
 * Plays clips whose samples are all 1 through the audio system and records the mixed stereo
 * output, so the last pair of samples gives the gain in the left and right ear. The fixture adds
 * the system and a listener, gathers the mixed blocks in one growing buffer and makes sources that
 * stay silent until told to play. Running frames moves both the mixing and the playback clock on,
 * at 60 frames to the second. The clip tests at the end need no world: they build WAV bytes by
 * hand, damage them and check what the loader returns and logs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// A clip whose every sample is 1, so the mixed output reads directly as the applied gain.
AudioClipPtr ConstantClip(float seconds, int frequency = 48000, int channels = 1) {
    // The fraction is cut off: 0.1 s at 48,000 Hz gives 4,800 frames. The length must cover at
    // least one frame, as Create refuses a clip of 0.
    const int frames = static_cast<int>(seconds * static_cast<float>(frequency));
    AudioClipPtr clip = AudioClip::Create("constant", frames, channels, frequency);
    std::vector<float> ones(static_cast<size_t>(frames * channels), 1.0f);
    clip->SetData(ones);
    return clip;
}

class AudioTest : public Testing::WorldTest {
protected:
    AudioSystem& audio = world.AddSystem<AudioSystem>(true);
    SceneObject* listenerObject = SceneObject::Create("Listener");
    std::vector<float> mixed;  // every block since the test began (or was last cleared)

    void SetUp() override {
        listenerObject->AddComponent<AudioListener>();
        // The block is a view, so its samples are copied into the buffer. Blocks are appended in
        // order, which keeps the newest gains at the end.
        audio.SetOutputTap([this](std::span<const float> block) {
            mixed.insert(mixed.end(), block.begin(), block.end());
        });
    }

    AudioSource* MakeSource(const Vector3& position, AudioClipPtr clip) {
        SceneObject* o = SceneObject::Create("Source");
        o->GetTransform().SetPosition(position);
        auto* s = o->AddComponent<AudioSource>();
        // Set before a frame runs, so the sound starts when the test calls Play and the frames
        // counted from there match the playback time.
        s->PlayOnAwake = false;
        s->SetClip(std::move(clip));
        return s;
    }
    // Gains heard at the end of the last mixed block.
    float Left() const { return mixed[mixed.size() - 2]; }
    // Samples alternate left and right, so the last pair is one moment in both ears. Both readers
    // need at least one block in the buffer, so a frame has to run first, also after the buffer is
    // cleared.
    float Right() const { return mixed[mixed.size() - 1]; }
};

struct SpatialCase {
    const char* name;
    AudioRolloffMode mode;
    float minDistance, maxDistance, blend;
    Vector3 position;
    float listenerYaw;
    float left, right;
};

class AudioSpatialTest : public AudioTest, public ::testing::WithParamInterface<SpatialCase> {};

TEST_P(AudioSpatialTest, GainAndPanFollowDistanceAndDirection) {
    const SpatialCase& c = GetParam();
    listenerObject->GetTransform().SetEulerAngles({0.0f, c.listenerYaw, 0.0f});
    AudioSource* s = MakeSource(c.position, ConstantClip(1.0f));
    s->SpatialBlend = c.blend;
    s->RolloffMode = c.mode;
    s->MinDistance = c.minDistance;
    s->MaxDistance = c.maxDistance;
    s->Play();
    Frames(2);
    EXPECT_NEAR(Left(), c.left, 1e-4f);
    EXPECT_NEAR(Right(), c.right, 1e-4f);
}

// Logarithmic gain is minDistance / distance, with the distance held between the two limits: at 40
// with limits 2 and 20 it is 2 / 20 = 0.1. Linear gain is (max - distance) / (max - min), as in
// (11 - 6) / (11 - 1) = 0.5, and 0 past the maximum. A blend of 0.5 at distance 4 gives 0.5 * 1 +
// 0.5 * 0.25 = 0.625. Sources straight ahead have equal ears; one at the side leaves the far ear
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSpatialTest,
    ::testing::Values(
        SpatialCase{"InsideMinDistanceIsFull",
                    AudioRolloffMode::Logarithmic,
                    1,
                    500,
                    1,
                    {0, 0, 0.5f},
                    0,
                    1,
                    1},
        SpatialCase{"LogarithmicHalvesAtTwiceMin",
                    AudioRolloffMode::Logarithmic,
                    1,
                    500,
                    1,
                    {0, 0, 2},
                    0,
                    0.5f,
                    0.5f},
        SpatialCase{"LogarithmicTenthAtTenTimesMin",
                    AudioRolloffMode::Logarithmic,
                    1,
                    500,
                    1,
                    {0, 0, 10},
                    0,
                    0.1f,
                    0.1f},
        SpatialCase{"LogarithmicStopsFallingAtMax",
                    AudioRolloffMode::Logarithmic,
                    2,
                    20,
                    1,
                    {0, 0, 40},
                    0,
                    0.1f,
                    0.1f},
        SpatialCase{
            "LinearHalfwayIsHalf", AudioRolloffMode::Linear, 1, 11, 1, {0, 0, 6}, 0, 0.5f, 0.5f},
        SpatialCase{
            "LinearSilentBeyondMax", AudioRolloffMode::Linear, 1, 11, 1, {0, 0, 20}, 0, 0, 0},
        SpatialCase{
            "TwoDIgnoresDistance", AudioRolloffMode::Logarithmic, 1, 500, 0, {30, 0, 10}, 0, 1, 1},
        SpatialCase{"HalfBlendMixesFullAndFaded",
                    AudioRolloffMode::Logarithmic,
                    1,
                    500,
                    0.5f,
                    {0, 0, 4},
                    0,
                    0.625f,
                    0.625f},
        SpatialCase{"RightOfListenerIsInTheRightEar",
                    AudioRolloffMode::Logarithmic,
                    1,
                    500,
                    1,
                    {2, 0, 0},
                    0,
                    0,
                    0.5f},
        SpatialCase{"TurnedListenerHearsItOnTheLeft",
                    AudioRolloffMode::Logarithmic,
                    1,
                    500,
                    1,
                    {2, 0, 0},
                    180,
                    0.5f,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, MovingSourceIsHeardAtItsNewDistanceNextFrame) {
    AudioSource* s = MakeSource({0, 0, 2}, ConstantClip(1.0f));
    s->SpatialBlend = 1.0f;
    s->Play();
    Frames(1);
    EXPECT_NEAR(Left(), 0.5f, 1e-4f);
    s->GetTransform().SetPosition({0, 0, 8});
    mixed.clear();
    Frames(1);
    // The level ramps over the first block and lands on the new gain, with no jump.
    EXPECT_NEAR(Left(), 0.125f, 1e-4f);
    // From 0.5 to 0.125 over a block of, say, 800 samples, one step is about 0.0005. A gain that
    // jumped would fail the lower bound, and one still held at its old value would fail the upper
    // one.
    EXPECT_GT(mixed[0], 0.49f);
    EXPECT_LT(mixed[0], 0.5f);
}

struct GroupCase {
    const char* name;
    float master, music, sounds;
    bool muteMaster, muteMusic;
    const char* route;  // group the source plays through; empty for none
    float expected;
};

class AudioGroupTest : public AudioTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AudioGroupTest, GroupVolumesMultiplyDownTheTree) {
    const GroupCase& c = GetParam();
    AudioMixer& mixer = audio.Mixer();
    AudioMixerGroup* music = mixer.AddGroup("Music");
    AudioMixerGroup* sounds = mixer.AddGroup("Sounds");
    AudioMixerGroup* ui = mixer.AddGroup("UI", sounds);
    mixer.Root().Volume = c.master;
    mixer.Root().Mute = c.muteMaster;
    music->Volume = c.music;
    music->Mute = c.muteMusic;
    sounds->Volume = c.sounds;
    ASSERT_EQ(mixer.FindGroup("Master/Sounds/UI"), ui);

    // Far from the listener, yet the expected gains hold no distance factor, so a source with its
    // default blend must ignore its place.
    AudioSource* s = MakeSource({50, 0, 50}, ConstantClip(1.0f));
    s->Volume = 0.8f;
    if (*c.route) s->OutputAudioMixerGroup = mixer.FindGroup(c.route);
    s->Play();
    Frames(1);
    // For the grandchild case the path gives 0.5 * 0.4 * 1 = 0.2, and the source makes it 0.8 *
    // 0.2 = 0.16.
    EXPECT_NEAR(Left(), 0.8f * c.expected, 1e-5f);
    EXPECT_NEAR(Right(), 0.8f * c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioGroupTest,
    ::testing::Values(
        GroupCase{"MasterAndMusic", 0.5f, 0.5f, 1, false, false, "Music", 0.25f},
        GroupCase{"SiblingGroupUntouched", 1, 0.2f, 1, false, false, "Sounds", 1},
        GroupCase{"GrandchildTakesEveryLevel", 0.5f, 1, 0.4f, false, false, "UI", 0.2f},
        GroupCase{"NoGroupPlaysThroughMaster", 0.5f, 0.1f, 0.1f, false, false, "", 0.5f},
        GroupCase{"MutedMasterSilencesAll", 1, 1, 1, true, false, "UI", 0},
        GroupCase{"MutedMusicSilencesOnlyMusic", 1, 1, 1, false, true, "Music", 0},
        GroupCase{"MutedMusicLeavesSounds", 1, 1, 1, false, true, "Sounds", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, GroupsAreFoundByNameAndPathAndNamesStayUnique) {
    AudioMixer& mixer = audio.Mixer();
    AudioMixerGroup* music = mixer.AddGroup("Music");
    EXPECT_EQ(mixer.AddGroup("Music"), music);  // same name, same parent: the same group
    // The inner call runs first and does add Sounds. The outer one is then refused because Music
    // already exists elsewhere in the tree: names are unique across the mixer, which is what lets
    // a bare name find one group.
    EXPECT_EQ(mixer.AddGroup("Music", mixer.AddGroup("Sounds")), nullptr);
    EXPECT_TRUE(log.Contains("already has a group named \"Music\""));
    EXPECT_EQ(mixer.FindGroup("Master/Music"), music);
    EXPECT_EQ(mixer.FindGroup("Music"), music);
    EXPECT_EQ(mixer.FindGroup("Master/Nope"), nullptr);
    EXPECT_EQ(music->Path(), "Master/Music");
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 3u);
}

// What a source reports about its playback, on the null device, after some frames.
struct ClockCase {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the way to run frames is
    // passed in as an argument.
    void (*act)(AudioSource&, const std::function<void(int)>& run);
    bool playing;
    float time;
};

class AudioClockTest : public AudioTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AudioClockTest, PlaybackTimeAdvancesWithTheFrames) {
    const ClockCase& c = GetParam();
    // The rate differs from ConstantClip's default of 48,000 Hz, so a time worked out from samples
    // at the wrong rate would miss the expected seconds.
    AudioSource* s = MakeSource({0, 0, 0}, ConstantClip(1.0f, 22050));
    c.act(*s, [this](int n) { Frames(n); });
    EXPECT_EQ(s->IsPlaying(), c.playing);
    // About 0.00027 s, far less than the 0.0167 s of a frame, so being a single frame off fails.
    EXPECT_NEAR(s->GetTime(), c.time, 1.0f / 60.0f * 0.01f + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioClockTest,
    ::testing::Values(ClockCase{"HalfWayThrough",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    run(30);
                                },
                                true, 0.5f},
                      ClockCase{"EndedClipStopsAndRewinds",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    // One frame past the clip's 60, so the end is crossed for
                                    // certain.
                                    run(61);
                                },
                                false, 0.0f},
                      ClockCase{"LoopWrapsAround",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Loop = true;
                                    s.Play();
                                    run(90);
                                },
                                true, 0.5f},
                      ClockCase{"PauseHoldsTheTime",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    run(15);
                                    s.Pause();
                                    // The 30 paused frames add nothing: the time stays at 15 / 60
                                    // = 0.25.
                                    run(30);
                                },
                                false, 0.25f},
                      ClockCase{"UnPauseGoesOn",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    run(15);
                                    s.Pause();
                                    run(30);
                                    s.UnPause();
                                    // 15 frames before the pause and 15 after it count, which
                                    // makes 0.5 s; the 30 between do not.
                                    run(15);
                                },
                                true, 0.5f},
                      ClockCase{"DoublePitchRunsTwiceAsFast",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Pitch = 2.0f;
                                    s.Play();
                                    run(15);
                                },
                                true, 0.5f},
                      ClockCase{"ScheduledSourceWaitsPlaying",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.PlayDelayed(0.5f);
                                    // 24 frames are 0.4 s, still short of the delay. The source
                                    // reports itself as playing though its time stands at 0.
                                    run(24);
                                },
                                true, 0.0f},
                      ClockCase{"ScheduledSourceStartsOnTime",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.PlayDelayed(0.5f);
                                    run(45);
                                },
                                true, 0.25f},
                      ClockCase{"SeekBeforePlayStartsThere",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    // A time set on a stopped source is kept for the next Play:
                                    // 0.75 + 6 / 60 = 0.85.
                                    s.SetTime(0.75f);
                                    s.Play();
                                    run(6);
                                },
                                true, 0.85f},
                      ClockCase{"PlayWhilePlayingStartsOver",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    run(30);
                                    // Goes back to the start: 6 frames later the time is 0.1,
                                    // where going on would give 0.6.
                                    s.Play();
                                    run(6);
                                },
                                true, 0.1f},
                      ClockCase{"StopRewinds",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    run(30);
                                    s.Stop();
                                    run(6);
                                },
                                false, 0.0f},
                      ClockCase{"DisablingStops",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    run(6);
                                    s.SetEnabled(false);
                                },
                                false, 0.0f},
                      ClockCase{"EnablingPlaysOnAwake",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.SetEnabled(false);
                                    s.PlayOnAwake = true;
                                    s.SetEnabled(true);
                                    run(6);
                                },
                                true, 0.1f},
                      ClockCase{"SameClipAgainKeepsPlaying",
                                [](AudioSource& s, const std::function<void(int)>& run) {
                                    s.Play();
                                    run(6);
                                    // Not a restart: 12 frames give 0.2, while starting over here
                                    // would give 0.1.
                                    s.SetClip(s.Clip());
                                    run(6);
                                },
                                true, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, OneShotsOverlapAndGiveTheirVoicesBack) {
    AudioSource* s = MakeSource({0, 0, 0}, nullptr);
    AudioClipPtr shortClip = ConstantClip(0.1f);
    s->Volume = 0.5f;
    s->PlayOneShot(shortClip, 0.5f);
    s->PlayOneShot(shortClip, 1.0f);
    Frames(1);
    // Each one-shot is scaled by its own volume and the source's: 0.5 * 0.5 + 1.0 * 0.5.
    EXPECT_NEAR(Left(), 0.25f + 0.5f, 1e-5f);
    EXPECT_FALSE(s->IsPlaying());  // one-shots are not the source's clip
    EXPECT_EQ(audio.ActiveVoiceCount(), 2);
    Frames(10);
    EXPECT_EQ(audio.ActiveVoiceCount(), 0);
    EXPECT_NEAR(Left(), 0.0f, 1e-6f);
}

TEST_F(AudioTest, SoundAtAPointFadesWithItsDistanceAndEnds) {
    AudioSource::PlayClipAtPoint(ConstantClip(0.2f), {0, 0, 4}, 0.8f);
    Frames(1);
    // At distance 4 the gain is 1 / 4, so the sound is placed in space without a setting for it,
    // unlike a new source.
    EXPECT_NEAR(Left(), 0.8f * 0.25f, 1e-5f);
    Frames(30);
    EXPECT_EQ(audio.ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, StoppingASourceStopsItsOneShots) {
    AudioSource* s = MakeSource({0, 0, 0}, ConstantClip(1.0f));
    s->Play();
    s->PlayOneShot(ConstantClip(1.0f));
    Frames(1);
    EXPECT_EQ(audio.ActiveVoiceCount(), 2);
    s->Stop();
    Frames(1);
    EXPECT_EQ(audio.ActiveVoiceCount(), 0);
    EXPECT_NEAR(Left(), 0.0f, 1e-6f);
}

TEST_F(AudioTest, WithoutAListenerSoundIsSilentButTimeRuns) {
    DestroyImmediate(listenerObject);
    AudioSource* s = MakeSource({0, 0, 0}, ConstantClip(1.0f));
    s->Play();
    Frames(30);
    EXPECT_NEAR(Left(), 0.0f, 1e-6f);
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-3f);
    // One warning for 30 frames, not one for each.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no audio listeners"), 1);
}

TEST_F(AudioTest, TheAudioClockFollowsRealTimeNotTheTimeScale) {
    // Scaled game time stands still from here, so whatever moves the sound on must be real time.
    Time::SetTimeScale(0.0f);
    AudioSource* s = MakeSource({0, 0, 0}, ConstantClip(1.0f));
    s->Play();
    Frames(30);
    EXPECT_NEAR(AudioSettings::DspTime(), 0.5, 1e-9);
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-3f);
    // The scale is static state, so it is put back for the code that runs after this test.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, ManyVoicesAtOnceStillPlay) {
    AudioClipPtr clip = ConstantClip(0.5f);
    // Ten more than InitialVoices, so the mixer has to go beyond its first number of voices rather
    // than drop or reuse some. The position {} is the listener's own, so each plays at full gain.
    for (int i = 0; i < VoiceMixer::InitialVoices + 10; ++i) AudioSource::PlayClipAtPoint(clip, {});
    Frames(1);
    EXPECT_EQ(audio.ActiveVoiceCount(), VoiceMixer::InitialVoices + 10);
    EXPECT_NEAR(Left(), VoiceMixer::InitialVoices + 10.0f, 1e-2f);
}

// A canonical 16-bit PCM WAV file in memory.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian. Shifting from the low byte up writes them so on whatever
    // machine runs the test: 0x0102 becomes 02 01 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out the file's first 8 bytes. With the 44-byte header that is 36 plus
    // the data: 4 samples give 44 in a file of 52.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes per second and, next, bytes per frame: 22,050 Hz in stereo gives 88,200 and 4.
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    // The cast keeps the bits of a negative sample: -32768 becomes 0x8000 and is written as 00 80.
    for (int16_t s : samples) put16(static_cast<uint16_t>(s));
    return out;
}

TEST(AudioClipTest, WavIsReadAsFloatsAtItsOwnRate) {
    auto bytes = Wav({0, 16384, -32768, 32767, 0, -16384}, 2, 22050);
    AudioClipPtr clip = AudioClip::LoadWavFromMemory("beep", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 3);
    // Values are divided by 32768, so the lowest reaches -1 exactly and the highest stays just
    // under 1.
    std::vector<float> expected{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f, 0.0f, -0.5f};
    ASSERT_EQ(clip->Data().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip->Data()[i], expected[i], 1e-4f);
}

// Overwrites four bytes in place, lowest first, and needs at + 4 to lie within the buffer. In the
// header built by Wav the RIFF size is at 4, the format chunk's size at 16 and the data size at
// 40.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(AudioClipTest, BrokenSourcesAreRefusedWithAMessage) {
    LogCapture log;
    struct Broken {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    const Broken broken[] = {
        {"junk", [](auto& b) { std::memcpy(b.data() + 8, "JUNK", 4); }},
        // The header promises 1,000 samples; only 4 follow, as in a file cut short.
        {"truncated",
         [](auto& b) {
             // Both sizes are raised alike, so the header agrees with itself and the missing data
             // is the one thing wrong.
             Put32(b, 4, 36 + 2000);
             Put32(b, 40, 2000);
         }},
        // Half a sample at the end.
        {"odd byte",
         [](auto& b) {
             // Four samples are 8 bytes, so this makes 9, and both sizes are set to match.
             b.push_back(0);
             Put32(b, 4, 36 + 9);
             Put32(b, 40, 9);
         }},
    };
    for (const Broken& c : broken) {
        auto bytes = Wav({1, 2, 3, 4}, 1, 8000);
        c.spoil(bytes);
        EXPECT_EQ(AudioClip::LoadWavFromMemory(c.name, bytes), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(std::string("Can't read sound \"") + c.name + "\"")) << c.name;
    }
    // The same bytes unspoiled do load, so the refusals above come from the damage.
    EXPECT_TRUE(AudioClip::LoadWavFromMemory("whole", Wav({1, 2, 3, 4}, 1, 8000)));
    EXPECT_EQ(AudioClip::LoadWav("no/such/file.wav"), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 0, 1, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 10, 3, 48000), nullptr);
    EXPECT_TRUE(log.Contains("no/such/file.wav"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't create audio clip \"bad\""), 2);
}

// A chunk claiming more bytes than the file holds is refused from the file's size, before
// anything is read or sized from the claim: a data chunk of 3.6 GB in a file of 52 bytes.
TEST(AudioClipTest, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeItIsRead) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("overcity_huge_" + std::to_string(::getpid()));
    struct Remove {
        std::filesystem::path file;
        ~Remove() { std::filesystem::remove(file); }
    } remove{file};
    struct Case {
        const char* name;
        size_t at;  // where the claimed size goes
        // The sizes used here exceed 2^31 - 1, so they would turn negative in a signed 32-bit
        // number.
        uint32_t claim;
        const char* reason;
    };
    const Case cases[] = {
        {"huge data", 40, 3600000000u,
         "its 'data' chunk claims 3600000000 bytes, but only 8 follow"},
        {"huge format", 16, 0xFFFFFFF0u, "its 'fmt ' chunk claims 4294967280 bytes"},
        // SDL reads a file that starts at "WAVE", with no RIFF header, all the same.
        {"huge data without a RIFF header", 40, 0xFFFF0008u,
         "its 'data' chunk claims 4294901768 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = Wav({1, 2, 3, 4}, 1, 8000);
        // The offset counts from the full header, so the size is written before the first 8 bytes
        // are cut away; afterwards it sits at 32.
        Put32(bytes, c.at, c.claim);
        if (std::string(c.name).find("without a RIFF header") != std::string::npos)
            bytes.erase(bytes.begin(), bytes.begin() + 8);
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // out before the loader opens the file. Opening it again replaces the previous case's
        // content.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadWav(file.string()), nullptr);
        EXPECT_EQ(
            log.Count(LogLevel::Error, "Can't read sound \"" + file.string() + "\": " + c.reason),
            1);
        EXPECT_EQ(AudioClip::LoadWavFromMemory(c.name, bytes), nullptr);
        // Once from the file and once from memory. The two messages differ in the name, so just
        // the reason is matched.
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 2);
    }
}

}  // namespace
