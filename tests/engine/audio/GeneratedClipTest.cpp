// Clips made by a recipe: nothing is made until someone needs the samples; a headless run that
// nobody listens to never makes them, one that listens gets them at once, and a sound device
// gets them from the background thread without waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// A mono clip of a quarter second whose samples all read 0.5, counting the recipe's runs.
AudioClipPtr HalfLevelClip(std::atomic<int>& runs, std::shared_future<void> gate = {}) {
    // The recipe copies the gate but only refers to runs, so the counter must outlive each run of
    // the recipe, one on the background thread included.
    return AudioClip::CreateGenerated("half", 12000, 1, 48000, [&runs, gate](std::span<float> out) {
        // A default-made shared_future has no state and must not be waited on, so a clip without a
        // gate goes straight on.
        if (gate.valid()) gate.wait();
        ++runs;
        for (float& s : out) s = 0.5f;
    });
}

class GeneratedClipTest : public Testing::WorldTest {
protected:
    AudioSystem& audio = world.AddSystem<AudioSystem>(true);
    std::atomic<int> runs{0};

    void SetUp() override { SceneObject::Create("Listener")->AddComponent<AudioListener>(); }
    AudioSource* Source(AudioClipPtr clip) {
        auto* s = SceneObject::Create("Source")->AddComponent<AudioSource>();
        // Sound begins only with a test's own Play call.
        s->PlayOnAwake = false;
        s->SetClip(std::move(clip));
        return s;
    }
};

TEST_F(GeneratedClipTest, AnUnheardHeadlessRunMakesNothingAndKeepsTheClipsTime) {
    AudioClipPtr clip = HalfLevelClip(runs);
    EXPECT_EQ(clip->Name(), "half");
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    AudioSource* s = Source(clip);
    s->Play();
    Frames(6);  // a tenth of a second
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.1f, 0.002f);
    // Eighteen frames in all make 0.3 s, past the clip's 0.25 s.
    Frames(12);
    EXPECT_FALSE(s->IsPlaying()) << "ends when its length has passed, made or not";
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
}

TEST_F(GeneratedClipTest, AListenedMixHasTheSamplesFromTheFirstBlock) {
    std::vector<float> mixed;
    audio.SetOutputTap([&](std::span<const float> block) {
        // The block is only a view, so its samples are copied out here.
        mixed.insert(mixed.end(), block.begin(), block.end());
    });
    Source(HalfLevelClip(runs))->Play();
    Frames(1);
    ASSERT_FALSE(mixed.empty());
    // The very first sample is already at level: no silent block went out while the recipe ran.
    EXPECT_NEAR(mixed[0], 0.5f, 1e-6f);
    EXPECT_NEAR(mixed.back(), 0.5f, 1e-6f);
    EXPECT_EQ(runs.load(), 1);
}

TEST_F(GeneratedClipTest, ReadersOnTwoThreadsGetTheSamplesOfOneRun) {
    std::promise<void> open;
    // share() is needed because the recipe holds the gate by copy, and a plain future can't be
    // copied.
    AudioClipPtr clip = HalfLevelClip(runs, open.get_future().share());
    clip->LoadAudioData();  // the background thread takes it and waits at the gate
    std::thread reader([&] { EXPECT_FLOAT_EQ(clip->Data().at(100), 0.5f); });
    // Gives the reader time to ask while the gate is shut. A reader that comes later finds the
    // samples made, so the checks don't hang on this pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    open.set_value();
    std::vector<float> part(4);
    // Frames 11996 to 11999 are the clip's last four, so this read needs the run to have reached
    // its end.
    EXPECT_TRUE(clip->GetData(part, 11996));
    // The reader uses the local clip by reference and must end before the test does.
    reader.join();
    EXPECT_EQ(part, std::vector<float>(4, 0.5f));
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
}

TEST_F(GeneratedClipTest, ARecipeThatFailsGivesSilenceAndAMessage) {
    AudioClipPtr clip = AudioClip::CreateGenerated(
        "broken", 480, 1, 48000, [](std::span<float>) { throw std::runtime_error("no notes"); });
    // The exception stays inside the clip: the caller still gets all 480 samples, each zero.
    EXPECT_EQ(clip->Data(), std::vector<float>(480, 0.0f));
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Failed);
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't make audio clip \"broken\": no notes"), 1);
    // A missing recipe is refused when the clip is created, not when it is first read.
    EXPECT_EQ(AudioClip::CreateGenerated("empty", 480, 1, 48000, nullptr), nullptr);
}

TEST(GeneratedClipMixTest, ADeviceHoldsTheVoiceInSilenceUntilTheSamplesAreMade) {
    std::atomic<int> runs{0};
    std::promise<void> open;
    AudioClipPtr clip = HalfLevelClip(runs, open.get_future().share());
    VoiceMixer mixer;
    // In this mode Mix must not run or await the recipe: with the gate shut it would never return.
    mixer.SetMakesClipsAhead(true);
    std::vector<float> block(256 * 2);
    int voice = 0;
    {
        auto lock = mixer.Lock();
        voice = mixer.Acquire();
        mixer.Start(voice, clip, 0.0, false, 0, 1.0f, 1.0f, 1.0);
    }
    mixer.Mix(block, true);
    EXPECT_EQ(block, std::vector<float>(block.size(), 0.0f));
    EXPECT_EQ(mixer.At(voice).position, 0.0) << "the voice waits where it starts";
    open.set_value();
    // Polls for at most 200 times 5 ms, about a second, so a clip that is never made fails the
    // test instead of hanging it.
    for (int i = 0; i < 200 && !clip->ReadySamples(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_NE(clip->ReadySamples(), nullptr) << "made in the background once started";
    mixer.Mix(block, true);
    EXPECT_NEAR(block[0], 0.5f, 1e-6f);
    // The step is 1.0, so 256 output frames move the voice from 0 to 256; the silent block before
    // added nothing.
    EXPECT_EQ(mixer.At(voice).position, 256.0);
}

}  // namespace
