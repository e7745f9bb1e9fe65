/*
 * Makes the game's short sound effects from sines, square waves and filtered noise. SynthClip
 * looks a name up in its cache and on a miss asks Build, which pairs the name with a formula over
 * time in seconds. Most formulas go through Make, which adds the end fade and the limit, or
 * through Burst, which puts low-passed noise under them first; looping sounds fill their buffer
 * directly. The samples are computed by the callback stored in the clip, not when the name is
 * looked up.
 */
#include "content/audio/SynthClips.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace Content::Audio {

namespace {
constexpr int Rate = 48000;
constexpr float Tau = 2.0f * Engine::Mathf::PI;

// Repeatable noise: every run makes the same clips.
class Noise {
public:
    float Next() {
        // Unsigned wrap-around is part of the sequence. The top 24 bits map to [-1, 1).
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    uint32_t state = 0x1234567u;
};

// A straight rise to 1, then an exponential fall in which decay is the time to reach about 37%:
// with 0.001 and 0.008 the level is 1 at 1 ms and 0.37 at 9 ms. An attack of 0 starts at full
// level without dividing. t must not be negative, as the rise would then run below zero.
float Envelope(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A clip of the given length filled sample by sample when it is first played; the wave gets
// the time in seconds.
template <typename Wave>
Engine::AudioClipPtr Make(std::string_view name, float seconds, Wave wave) {
    // Drops the fraction of a frame, so t stays below seconds and the fade never goes negative.
    const int frames = static_cast<int>(seconds * Rate);
    return Engine::AudioClip::CreateGenerated(
        std::string(name), frames, 1, Rate, [seconds, wave](std::span<float> samples) mutable {
            // The wave is called once per sample in rising time, which the noise in Burst depends
            // on; the lambda is mutable so that a wave may keep such state.
            for (size_t i = 0; i < samples.size(); ++i) {
                const float t = static_cast<float>(i) / Rate;
                // A few milliseconds of fade at the end keep the cut silent.
                const float tail = std::min(1.0f, (seconds - t) / 0.004f);
                // Formulas may add up to more than 1, so the sum is cut to the valid range here.
                samples[i] = Engine::Mathf::Clamp(wave(t) * tail, -1.0f, 1.0f);
            }
        });
}

// A low-passed noise burst: the body of crashes and explosions.
template <typename Shape>
Engine::AudioClipPtr Burst(std::string_view name, float seconds, float smoothing, Shape shape) {
    // Noise and filter state are copied into the lambda, so clips don't disturb one another. They
    // begin with the same noise; smoothing and shape make the difference.
    Noise noise;
    float low = 0.0f;
    return Make(name, seconds, [=](float t) mutable {
        // Moves part of the way to the new noise value. 0.08 leaves a dull, quiet rumble and 0.6 a
        // bright crack, so shapes with low smoothing use larger factors.
        low += smoothing * (noise.Next() - low);
        // The shape multiplies the noise. A sine inside a shape therefore makes the noise throb
        // and isn't heard as a clear tone.
        return low * shape(t);
    });
}

// f is multiplied by the whole time, not added up step by step. With a changing f the heard pitch
// moves twice as fast: Transform's 180 + 520t sounds like 180 + 1040t, so at 0.5 s f is 440 but
// the ear gets 700 Hz.
float Sine(float f, float t) {
    return std::sin(Tau * f * t);
}

// An unknown name falls through to null, which readers of data files use to refuse it. A new clip
// needs a branch here and an entry in Names.
Engine::AudioClipPtr Build(std::string_view name) {
    if (name == "Click")
        return Make(name, 0.05f,
                    [](float t) { return 0.5f * Sine(1750.0f, t) * Envelope(t, 0.001f, 0.008f); });
    if (name == "Accept")
        // Two rising notes, a fifth apart.
        return Make(name, 0.42f, [](float t) {
            const float first = Sine(659.3f, t) * Envelope(t, 0.005f, 0.09f);
            // The second note is held at 0 until it starts. Without the test, Envelope would get
            // -0.12 at the beginning and return -24.
            const float second =
                t < 0.12f ? 0.0f : Sine(987.8f, t) * Envelope(t - 0.12f, 0.005f, 0.14f);
            return 0.35f * (first + second);
        });
    if (name == "Explosion")
        return Burst(name, 1.4f, 0.08f, [](float t) {
            return 1.6f * Envelope(t, 0.004f, 0.35f) +
                   0.4f * Sine(48.0f, t) * Envelope(t, 0.0f, 0.3f);
        });
    if (name == "Thud")
        return Make(name, 0.3f, [](float t) {
            return 0.8f * Sine(95.0f - 40.0f * t, t) * Envelope(t, 0.002f, 0.06f);
        });
    if (name == "Crash")
        return Burst(name, 0.6f, 0.35f, [](float t) { return 0.9f * Envelope(t, 0.002f, 0.12f); });
    if (name == "Horn")
        return Make(name, 0.55f, [](float t) {
            // The sign of a sine makes a square wave. Two of them, at 0.2 and 0.15, add up to
            // steps of 0.35 and 0.05 either way.
            const float square =
                (Sine(392.0f, t) > 0.0f ? 0.2f : -0.2f) + (Sine(494.0f, t) > 0.0f ? 0.15f : -0.15f);
            return square * Envelope(t, 0.02f, 1.5f);
        });
    // The shape is half a sine across the clip: 0 at the start, 1.2 at 0.225 s and 0 at the end.
    // The divisor has to match the clip's length; Swing works the same way with 0.3.
    if (name == "Whoosh")
        return Burst(name, 0.45f, 0.12f,
                     [](float t) { return 1.2f * std::sin(Tau * 0.5f * t / 0.45f); });
    if (name == "Clank")
        return Make(name, 0.5f, [](float t) {
            const float ring = Sine(312.0f, t) + 0.6f * Sine(737.0f, t) + 0.4f * Sine(1271.0f, t);
            return 0.3f * ring * Envelope(t, 0.001f, 0.09f);
        });
    if (name == "Transform")
        return Make(name, 0.9f, [](float t) {
            const float f = 180.0f + 520.0f * t;
            return 0.3f * (Sine(f, t) + 0.5f * Sine(2.0f * f, t)) * Envelope(t, 0.05f, 0.5f);
        });
    if (name == "Achievement")
        return Make(name, 0.7f, [](float t) {
            const float notes[] = {523.3f, 659.3f, 784.0f};
            float sum = 0.0f;
            for (int i = 0; i < 3; ++i) {
                const float start = 0.1f * static_cast<float>(i);
                // Notes enter 0.1 s apart and ring on over each other. The test keeps negative
                // time out of Envelope.
                if (t >= start) sum += Sine(notes[i], t) * Envelope(t - start, 0.004f, 0.18f);
            }
            return 0.3f * sum;
        });
    if (name == "Collect")
        return Make(name, 0.3f,
                    [](float t) { return 0.4f * Sine(1318.5f, t) * Envelope(t, 0.002f, 0.07f); });
    if (name == "Fail")
        return Make(name, 0.5f, [](float t) {
            const float f = 220.0f - 90.0f * t;
            return 0.25f * (Sine(f, t) > 0.0f ? 1.0f : -1.0f) * Envelope(t, 0.01f, 0.2f);
        });
    if (name == "QuestFailed")
        return Make(name, 1.0f, [](float t) {
            const float f = t < 0.35f ? 392.0f : 311.1f;
            // The envelope restarts at 0.35 s, so the lower note begins from silence with its own
            // attack.
            return 0.3f * Sine(f, t) * Envelope(t < 0.35f ? t : t - 0.35f, 0.01f, 0.25f);
        });
    if (name == "Gunshot")
        return Burst(name, 0.35f, 0.45f, [](float t) {
            return 1.4f * Envelope(t, 0.001f, 0.05f) +
                   0.3f * Sine(120.0f, t) * Envelope(t, 0.0f, 0.04f);
        });
    if (name == "ShotgunBlast")
        return Burst(name, 0.6f, 0.25f, [](float t) {
            return 1.6f * Envelope(t, 0.001f, 0.11f) +
                   0.4f * Sine(70.0f, t) * Envelope(t, 0.0f, 0.1f);
        });
    if (name == "LaserZap")
        return Make(name, 0.25f, [](float t) {
            const float f = 1900.0f - 5200.0f * t;
            return 0.35f * (Sine(f, t) > 0.0f ? 1.0f : -1.0f) * Envelope(t, 0.002f, 0.06f);
        });
    if (name == "BulletHit")
        return Burst(name, 0.12f, 0.6f, [](float t) { return 0.7f * Envelope(t, 0.0005f, 0.02f); });
    if (name == "Reload")
        return Make(name, 0.4f, [](float t) {
            // Two clicks of one pitch, at 0 and 0.2 s, made by restarting the envelope.
            const float click =
                t < 0.2f ? Envelope(t, 0.0005f, 0.01f) : Envelope(t - 0.2f, 0.0005f, 0.012f);
            return 0.5f * Sine(2400.0f, t) * click;
        });
    if (name == "Punch")
        return Burst(name, 0.15f, 0.2f, [](float t) { return 0.8f * Envelope(t, 0.002f, 0.03f); });
    // The engine's loops, one per gear band: whole cycles in one second, so the loop is seamless.
    if (name == "EngineLow" || name == "EngineMid" || name == "EngineHigh") {
        const float f = name == "EngineLow" ? 55.0f : name == "EngineMid" ? 70.0f : 85.0f;
        // Make isn't used because its end fade would be heard as a dip once per second.
        // Frequencies must stay whole numbers of Hz, the 4 Hz throb included. The sum peaks below
        // 0.22 * 1.87 = 0.41, so it needs no limit.
        return Engine::AudioClip::CreateGenerated(
            std::string(name), Rate, 1, Rate, [f](std::span<float> samples) {
                for (size_t i = 0; i < samples.size(); ++i) {
                    const float t = static_cast<float>(i) / Rate;
                    const float firing = Sine(f, t) + 0.5f * Sine(2.0f * f, t) +
                                         0.25f * Sine(3.0f * f, t) + 0.12f * Sine(5.0f * f, t);
                    samples[i] = 0.22f * firing * (0.8f + 0.2f * Sine(4.0f, t));
                }
            });
    }
    if (name == "GearShift")
        return Burst(name, 0.12f, 0.3f, [](float t) { return 0.5f * Envelope(t, 0.002f, 0.03f); });
    // Also a loop without a fade: in half a second 2200 Hz makes 1100 cycles and 3300 Hz makes
    // 1650, so the end meets the start.
    if (name == "BrakeSqueal")
        return Engine::AudioClip::CreateGenerated(
            std::string(name), Rate / 2, 1, Rate, [](std::span<float> samples) {
                for (size_t i = 0; i < samples.size(); ++i) {
                    const float t = static_cast<float>(i) / Rate;
                    samples[i] = 0.12f * (Sine(2200.0f, t) + 0.4f * Sine(3300.0f, t));
                }
            });
    if (name == "Swing")
        return Burst(name, 0.3f, 0.08f,
                     [](float t) { return 0.9f * std::sin(Tau * 0.5f * t / 0.3f); });
    if (name == "Greeting")
        // A voice's "hel-lo": two voiced syllables, the second lower.
        return Make(name, 0.5f, [](float t) {
            // Pitch and envelope switch together at 0.2 s, which makes the second syllable start
            // afresh.
            const bool second = t >= 0.2f;
            const float f = (second ? 185.0f : 230.0f) * (1.0f + 0.02f * Sine(6.0f, t));
            const float voiced = Sine(f, t) + 0.5f * Sine(2.0f * f, t) + 0.3f * Sine(3.0f * f, t);
            return 0.22f * voiced * Envelope(second ? t - 0.2f : t, 0.02f, 0.12f);
        });
    if (name == "Shout")
        // A rough, falling yell.
        return Make(name, 0.45f, [](float t) {
            const float f = 210.0f - 80.0f * t;
            const float buzz = Sine(f, t) > 0.0f ? 1.0f : -1.0f;
            return 0.2f * (buzz + 0.6f * Sine(2.0f * f, t)) * Envelope(t, 0.02f, 0.2f);
        });
    if (name == "Scream")
        return Make(name, 0.6f, [](float t) {
            const float f = (950.0f - 400.0f * t) * (1.0f + 0.04f * Sine(9.0f, t));
            return 0.25f * (Sine(f, t) + 0.3f * Sine(2.0f * f, t)) * Envelope(t, 0.03f, 0.3f);
        });
    return nullptr;
}

// Kept by hand in step with the names Build knows; nothing here compares the two.
constexpr std::string_view Names[] = {
    "Click",       "Accept",     "Explosion",    "Thud",        "Crash",     "Horn",
    "Whoosh",      "Clank",      "Transform",    "Achievement", "Collect",   "Fail",
    "QuestFailed", "Gunshot",    "ShotgunBlast", "LaserZap",    "BulletHit", "Reload",
    "Punch",       "Swing",      "Greeting",     "Shout",       "Scream",    "EngineLow",
    "EngineMid",   "EngineHigh", "GearShift",    "BrakeSqueal"};
}  // namespace

// Repeated calls return the same clip. std::less<> lets the map be searched with a string_view,
// without building a string for a hit. The map has no lock, so calls must not overlap between
// threads.
Engine::AudioClipPtr SynthClip(std::string_view name) {
    static std::map<std::string, Engine::AudioClipPtr, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    Engine::AudioClipPtr clip = Build(name);
    // A null isn't stored, so unknown names can't fill the map.
    if (clip) made.emplace(std::string(name), clip);
    return clip;
}

// The views point to string literals, so they outlive the returned vector.
std::vector<std::string_view> SynthClipNames() {
    return {std::begin(Names), std::end(Names)};
}

}  // namespace Content::Audio
