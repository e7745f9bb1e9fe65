/*
 * Checks that a voice moves on exactly as frame-by-frame stepping would move it when Mix is told
 * that nobody listens. A plain reference clock adds the step once per output frame and runs beside
 * the mixer over the same number of frames. The listed cases compare the two after each block, the
 * random ones after forty blocks. Positions are compared for equality, not nearness: each addition
 * rounds by the sum so far, so start plus frames times step can differ in the last bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/audio/VoiceMixer.h"

using namespace Engine;

namespace {

// The clock of a voice as the mix moves it: one addition of the step per output frame.
struct Clock {
    double position;
    bool active = true;
    void Run(double step, bool loop, int length, int64_t frames) {
        // A voice that has ended stays put, so frames left in the block don't move it off 0.
        for (int64_t i = 0; i < frames && active; ++i) {
            position += step;
            // The length itself is already outside: a clip of 100 frames has positions from 0 up
            // to but not including 100.
            if (position >= length) {
                if (loop) {
                    // Keeps the overshoot: with length 100, 99 plus a step of 2.9999 wraps to
                    // about 1.9999. fmod is exact, so wrapping adds no rounding of its own.
                    position = std::fmod(position, static_cast<double>(length));
                } else {
                    active = false;
                    position = 0.0;
                }
            }
        }
    }
};

struct ClockCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    int length;
    double start;
    double step;
    bool loop;
    int64_t frames;
};

class UnheardClockTest : public ::testing::TestWithParam<ClockCase> {};

// Nothing listens, so nothing is mixed, yet every voice is where the mix would have put it,
// to the last bit, and ends on the same frame.
TEST_P(UnheardClockTest, AVoiceNobodyHearsMovesOnAsTheMixWouldMoveIt) {
    const ClockCase& c = GetParam();
    VoiceMixer mixer;
    const AudioClipPtr clip = AudioClip::Create("clock", c.length, 1, 44100);
    int voice = 0;
    {
        auto lock = mixer.Lock();
        voice = mixer.Acquire();
        mixer.Start(voice, clip, c.start, c.loop, 0, 1.0f, 1.0f, c.step);
    }
    Clock expected{c.start};
    std::vector<float> block(512 * 2);
    // Blocks of the null device's size and a shorter one, as a frame's sound is cut.
    for (int64_t done = 0; done < c.frames;) {
        // The minimum cuts the last block so that the run ends on c.frames: 1000 frames go as 512,
        // 288 and 200.
        const int64_t n = std::min<int64_t>(done % 3 == 2 ? 288 : 512, c.frames - done);
        mixer.Mix(std::span<float>(block.data(), static_cast<size_t>(n) * 2), false);
        expected.Run(c.step, c.loop, c.length, n);
        done += n;
        auto lock = mixer.Lock();
        ASSERT_EQ(mixer.At(voice).position, expected.position) << "after " << done << " frames";
        ASSERT_EQ(mixer.At(voice).active, expected.active) << "after " << done << " frames";
    }
    auto lock = mixer.Lock();
    // A looping voice, or one stopped short of its end, must not be marked as ended.
    EXPECT_EQ(mixer.At(voice).ended, !expected.active);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, UnheardClockTest, ::testing::Values(
    ClockCase{"a_clip_at_the_output_rate", 48000, 0.0, 1.0, false, 60000},
    ClockCase{"a_clip_of_44100_to_its_end", 100000, 0.0, 44100.0 / 48000.0, false, 120000},
    ClockCase{"a_pitched_engine_looping", 37011, 12.25, 1.37 * 22050.0 / 48000.0, true, 200000},
    ClockCase{"a_short_loop_wrapping_every_block", 100, 3.0, 2.9999, true, 20000},
    ClockCase{"the_fastest_pitch", 1 << 21, 1000.5, 3.0 * 44100.0 / 48000.0, false, 50000},
    // Far into a long clip a step halfway between two spacings rounds by the position.
    ClockCase{"a_step_half_way", 1 << 22, 1048576.0 + 0x1p-32, 0.5 + 0x1p-33, false, 30000},
    ClockCase{"a_step_too_small_to_move_it", 1 << 22, 2097152.0, 0x1p-40, false, 3000},
    ClockCase{"a_slow_step_from_below_one", 5000, 0.001, 0.0123456789, false, 500000},
    ClockCase{"past_its_end_already", 100, 150.0, 0.5, false, 1000}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(UnheardClockRandomTest, RandomStepsAndStartsKeepEveryBit) {
    // The fixed seed gives the same cases on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> pitch(0.01, 3.0);
    std::uniform_int_distribution<int> rate(0, 3), lengthOf(50, 1000000);
    const double rates[] = {8000.0, 22050.0, 44100.0, 48000.0};
    for (int round = 0; round < 60; ++round) {
        const int length = lengthOf(rng);
        // Clip frames per output frame: pitch 2 on a 44100 clip gives 2 * 44100 / 48000 = 1.8375.
        const double step = pitch(rng) * rates[rate(rng)] / 48000.0;
        const double start = std::uniform_real_distribution<double>(0.0, length)(rng);
        const bool loop = round % 2 == 0;
        VoiceMixer mixer;
        int voice = 0;
        {
            auto lock = mixer.Lock();
            voice = mixer.Acquire();
            mixer.Start(voice, AudioClip::Create("clock", length, 1, 44100), start, loop, 0, 1.0f,
                        1.0f, step);
        }
        std::vector<float> block(512 * 2);
        Clock expected{start};
        // 40 blocks of 512 are 20480 frames, enough for short clips to end or to wrap many times.
        for (int b = 0; b < 40; ++b) {
            mixer.Mix(block, false);
            expected.Run(step, loop, length, 512);
        }
        auto lock = mixer.Lock();
        ASSERT_EQ(mixer.At(voice).position, expected.position)
            << "step " << step << " from " << start << " of " << length;
        ASSERT_EQ(mixer.At(voice).active, expected.active);
    }
}

}  // namespace
