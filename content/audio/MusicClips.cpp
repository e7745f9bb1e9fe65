/*
 * Computes the game's music and ambient loops sample by sample. The public functions hand out
 * clips kept in function-local statics; behind a clip stands a recipe that adds notes, drums and
 * noise to a Track at beat positions. Recorded gives the clip its length in frames up front and
 * stores the recipe, which later fills a fresh Track and lets Finish level it into the output
 * buffer. Recipes share no state, and their noise starts from fixed seeds or from beat positions,
 * so the order in which clips are played changes nothing in them.
 */
#include "content/audio/MusicClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Content::Audio {

namespace {
constexpr int Rate = 22050;
constexpr float Tau = 2.0f * Engine::Mathf::PI;

// Equal temperament around note 69 at 440 Hz, twelve steps to a doubling: 57 gives 440 * 2^-1 =
// 220 Hz and 33 gives 55 Hz.
float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

enum class Wave { Sine, Square, Saw, Triangle, Pluck, ElectricPiano, Bell };

// Repeatable noise: every run makes the same songs.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state(seed) {}
    // The state steps with unsigned wrap-around, and its top 24 bits become a number in [0, 1),
    // then in [-1, 1). A float holds 24 bits exactly, so the result never rounds up to 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    uint32_t state;
};

// A loop being written: notes and hits are added at beat positions, and what runs past the end
// wraps round to the start, so the clip loops without a seam.
class Track {
public:
    // Length is static so that Recorded can announce the clip's size before a track exists, from
    // the same formula that sizes the buffer here. 8 beats at 60 bpm are 8 s, or 176400 frames.
    Track(float bpm, float beats) : beat(60.0f / bpm), samples(Length(bpm, beats), 0.0f) {}

    // Sample frames of a loop of that many beats.
    static size_t Length(float bpm, float beats) { return Frames(beats * 60.0f / bpm); }

    float Beat() const { return beat; }

    // at and length count beats, while attack and release are seconds, so a release keeps its
    // duration at any tempo. The release comes on top of the length: 2 beats at 150 bpm with a
    // release of 0.1 sound for 0.8 + 0.1 = 0.9 s.
    void Note(float at, float length, int note, float amp, Wave wave, float attack = 0.01f,
              float release = 0.08f) {
        const float f = Midi(note);
        const float seconds = length * beat + release;
        // The starting phase comes from the note and its position, so a rerun gives the same wave,
        // while the notes of a chord generally start at different points of their cycles instead
        // of peaking together.
        Noise jitter(static_cast<uint32_t>(note * 7919 + static_cast<int>(at * 64.0f)));
        const float phase = 0.5f * (jitter.Next() + 1.0f);
        Write(at, seconds, [&](float t) {
            const float held = length * beat;
            float env = t < attack ? t / attack : 1.0f;
            // Multiplied in rather than assigned, so that a note shorter than its attack fades
            // from the level it had reached.
            if (t > held) env *= std::max(0.0f, 1.0f - (t - held) / release);
            return amp * env * Shape(wave, f, t, phase);
        });
    }
    // A chord of notes of the same length.
    void Chord(float at, float length, const std::vector<int>& notes, float amp, Wave wave,
               float attack = 0.02f, float release = 0.3f) {
        for (int n : notes) Note(at, length, n, amp, wave, attack, release);
    }
    void Kick(float at, float amp) {
        // The pitch factor drops quickly from 155 Hz towards 45 Hz: after 0.1 s it is 45 + 110 *
        // e^-3, about 50 Hz. That fall makes the thump.
        Write(at, 0.3f, [&](float t) {
            const float f = 45.0f + 110.0f * std::exp(-t * 30.0f);
            return amp * std::exp(-t * 9.0f) * std::sin(Tau * f * t);
        });
    }
    // A larger decay dies sooner: after 0.25 s the default 14 leaves about 3% of the hit, while 6
    // leaves about 22%. The seed follows the beat, so hits at different beats differ but repeat
    // from run to run.
    void Snare(float at, float amp, float decay = 14.0f) {
        Noise noise(static_cast<uint32_t>(at * 1000.0f) + 17u);
        Write(at, 0.25f, [&](float t) {
            return amp * std::exp(-t * decay) *
                   (0.8f * noise.Next() + 0.3f * std::sin(Tau * 190.0f * t));
        });
    }
    void Hat(float at, float amp) {
        Noise noise(static_cast<uint32_t>(at * 997.0f) + 5u);
        float last = 0.0f;
        Write(at, 0.06f, [&](float t) {
            // The sound carries state from one sample to the next, so it relies on Write calling
            // it once per sample in time order. The difference of two values in [-1, 1) can come
            // near 2, so a hat may peak above amp.
            const float n = noise.Next();
            const float high = n - last;  // the difference keeps the hiss and drops the body
            last = n;
            return amp * std::exp(-t * 60.0f) * high;
        });
    }
    // A bed of noise under the whole loop, smoothed by the factor and shaped over time.
    template <typename Shape>
    void Bed(float amp, float smoothing, uint32_t seed, Shape shape) {
        Noise noise(seed);
        float low = 0.0f;
        for (size_t i = 0; i < samples.size(); ++i) {
            // A one-pole low-pass: low moves by the smoothing fraction towards the new noise
            // value. A small factor such as 0.015 leaves a dull rumble, while 0.3 lets hiss
            // through but also comes out louder, which the amp has to balance.
            low += smoothing * (noise.Next() - low);
            // The shape gets seconds from the start of the loop. It should complete whole cycles
            // within the loop, or the level jumps where the end meets the start.
            samples[i] += amp * low * shape(static_cast<float>(i) / Rate);
        }
    }
    // Any sound written at a time in seconds.
    template <typename Sound>
    void At(float seconds, float length, Sound sound) {
        // Write takes beats and multiplies by beat again, so dividing here puts the sound at the
        // given second at any tempo.
        Write(seconds / beat, length, sound);
    }

    // Levels the loop and writes it out.
    void Finish(std::span<float> out) {
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        // The loudest sample is brought to 0.8, so that recipes may add up layers without watching
        // their sum. An all-silent track keeps a gain of 1 instead of dividing by zero.
        const float gain = peak > 0.0f ? 0.8f / peak : 1.0f;
        const size_t n = std::min(out.size(), samples.size());
        // tanh rounds off the loud parts softly. The peak becomes tanh(0.8 * 1.1) * 0.85, about
        // 0.60, for a loop that isn't silent, whatever its recipe's amplitudes were; those only
        // set the balance within a loop.
        for (size_t i = 0; i < n; ++i) out[i] = std::tanh(samples[i] * gain * 1.1f) * 0.85f;
    }

private:
    // Drops the fraction of a frame. The seconds must not be negative, since the result is
    // unsigned.
    static size_t Frames(float seconds) { return static_cast<size_t>(seconds * Rate); }

    // p counts cycles and frac is the place within the current one. At 220 Hz, t = 0.01 and phase
    // 0.5, p is 2.7 and frac 0.7, so Square gives -0.6 and Saw 0.7 * 0.4 = 0.28. Square and Saw
    // are scaled down because their overtones make them sound louder than a sine of the same
    // height.
    static float Shape(Wave wave, float f, float t, float phase) {
        const float p = f * t + phase;
        const float frac = p - std::floor(p);
        switch (wave) {
            case Wave::Sine:
                return std::sin(Tau * p);
            case Wave::Square:
                return frac < 0.5f ? 0.6f : -0.6f;
            case Wave::Saw:
                return 0.7f * (2.0f * frac - 1.0f);
            case Wave::Triangle:
                return 4.0f * std::fabs(frac - 0.5f) - 1.0f;
            // Pluck, ElectricPiano and Bell fade by themselves from the note's start, on top of
            // the envelope in Note, so a long length doesn't sustain them.
            case Wave::Pluck:
                return (2.0f * frac - 1.0f) * std::exp(-t * 6.0f);
            case Wave::ElectricPiano:
                return (std::sin(Tau * p) + 0.3f * std::sin(2.0f * Tau * p)) *
                       (1.0f + 0.25f * std::sin(Tau * 5.0f * t)) * std::exp(-t * 1.8f);
            case Wave::Bell:
                // Frequency modulation: a second sine at 3.5 times the pitch bends the phase. The
                // ratio isn't whole, so the overtones fall off the harmonic series and ring like
                // metal.
                return (std::sin(Tau * p + 1.8f * std::sin(Tau * 3.5f * p))) * std::exp(-t * 2.5f);
        }
        // Reached only by a value outside the enumerators, which stays silent.
        return 0.0f;
    }

    // Adds to what is already there, so layers mix. The sound gets the time since its own start
    // and is called in rising order, once per sample. The index is taken modulo the loop's size,
    // so a tail crossing the end lands on the first beats; this needs a track with at least one
    // frame.
    template <typename Sound>
    void Write(float atBeats, float seconds, Sound&& sound) {
        const size_t start = Frames(atBeats * beat);
        const size_t count = Frames(seconds);
        for (size_t i = 0; i < count; ++i)
            samples[(start + i) % samples.size()] += sound(static_cast<float>(i) / Rate);
    }

    // Seconds per beat: 0.4 at 150 bpm.
    float beat;
    std::vector<float> samples;
};

// A loop made when it is first played: its length is known at once, and the recipe writes it
// on a track of that many beats.
template <typename Write>
Engine::AudioClipPtr Recorded(std::string name, float bpm, float beats, Write write) {
    // The recipe runs after this call has returned, so tempo, beats and recipe are captured by
    // value. The capturing lambda isn't mutable, so a recipe has to be callable as const and keep
    // its changing state, such as a Noise, in its own locals.
    return Engine::AudioClip::CreateGenerated(std::move(name),
                                              static_cast<int>(Track::Length(bpm, beats)), 1, Rate,
                                              [bpm, beats, write](std::span<float> out) {
                                                  Track t(bpm, beats);
                                                  write(t);
                                                  t.Finish(out);
                                              });
}

// Four-beat bars of chords: root notes as MIDI numbers, minor or major triads.
struct Bar {
    int root;
    bool minor;
};
// The octave is an offset in semitones, not a count of octaves: {57, minor} gives 57, 60, 64, and
// with -12 it gives 45, 48, 52.
std::vector<int> Triad(const Bar& b, int octave = 0) {
    return {b.root + octave, b.root + octave + (b.minor ? 3 : 4), b.root + octave + 7};
}
float Beats(std::initializer_list<Bar> bars) {
    return 4.0f * static_cast<float>(bars.size());
}

// Rock: a driving eighth-note bass, power chords and a straight beat.
Engine::AudioClipPtr Rock(const std::string& name, std::initializer_list<Bar> bars, float bpm) {
    // The bars are copied into a vector because the array behind an initializer_list ends with the
    // caller's expression, long before the recipe runs. The other styles do the same.
    return Recorded(name, bpm, Beats(bars), [list = std::vector<Bar>(bars)](Track& t) {
        float at = 0.0f;
        for (const Bar& b : list) {
            for (int i = 0; i < 8; ++i)
                t.Note(at + i * 0.5f, 0.4f, b.root - 24, 0.5f, Wave::Square);
            // Root and fifth without a third, so the bar's minor flag plays no part in this style:
            // a root of 64 gives 52 and 59. The chord is struck again on the third beat.
            t.Note(at, 1.8f, b.root - 12, 0.22f, Wave::Saw, 0.005f, 0.1f);
            t.Note(at, 1.8f, b.root - 5, 0.2f, Wave::Saw, 0.005f, 0.1f);
            t.Note(at + 2.0f, 1.8f, b.root - 12, 0.22f, Wave::Saw, 0.005f, 0.1f);
            t.Note(at + 2.0f, 1.8f, b.root - 5, 0.2f, Wave::Saw, 0.005f, 0.1f);
            // Kick on the first and third beats, snare on the second and fourth, and hats on the
            // half beats, a little louder between the beats.
            for (int i = 0; i < 4; ++i) {
                if (i % 2 == 0)
                    t.Kick(at + i, 0.9f);
                else
                    t.Snare(at + i, 0.45f);
                t.Hat(at + i + 0.5f, 0.25f);
                t.Hat(at + i, 0.2f);
            }
            at += 4.0f;
        }
    });
}

// Jazz: a walking sine bass, electric piano chords on the off-beats and brushes, swung.
Engine::AudioClipPtr Jazz(const std::string& name, std::initializer_list<Bar> bars, float bpm) {
    return Recorded(name, bpm, Beats(bars), [list = std::vector<Bar>(bars)](Track& t) {
        float at = 0.0f;
        const int walk[4] = {0, 4, 7, 9};
        for (const Bar& b : list) {
            for (int i = 0; i < 4; ++i)
                t.Note(at + i, 0.9f, b.root - 24 + walk[i], 0.45f, Wave::Sine);
            // The chords leave the root to the bass. For {62, minor} the first is 65, 69, 72
            // (third, fifth, seventh) and the second 65, 72, 76 (third, seventh, ninth). Starting
            // at 0.66 instead of 0.5 gives the swing.
            t.Chord(at + 0.66f, 1.2f, {b.root + (b.minor ? 3 : 4), b.root + 7, b.root + 10}, 0.14f,
                    Wave::ElectricPiano, 0.01f, 0.6f);
            // The 0.6 s release runs past the bar's end; in the last bar it wraps into the loop's
            // first beat.
            t.Chord(at + 2.66f, 1.0f, {b.root + (b.minor ? 3 : 4), b.root + 10, b.root + 14}, 0.12f,
                    Wave::ElectricPiano, 0.01f, 0.6f);
            for (int i = 0; i < 4; ++i) {
                // Low amplitude and slow decay turn the snare into a brush stroke.
                t.Snare(at + i, 0.08f, 6.0f);
                t.Hat(at + i + 0.66f, 0.12f);
            }
            at += 4.0f;
        }
    });
}

// Synth-pop: a sixteenth-note arpeggio whose tone opens up, a pad and four on the floor.
Engine::AudioClipPtr Pulse(const std::string& name, std::initializer_list<Bar> bars, float bpm) {
    return Recorded(name, bpm, Beats(bars), [list = std::vector<Bar>(bars)](Track& t) {
        float at = 0.0f;
        for (const Bar& b : list) {
            const int steps[4] = {0, b.minor ? 3 : 4, 7, 12};
            // Each beat climbs root, third, fifth and octave: 57, 60, 64, 69 for {57, minor}. The
            // first of the four is a square wave, which marks the beat.
            for (int i = 0; i < 16; ++i) {
                const Wave w = i % 4 == 0 ? Wave::Square : Wave::Triangle;
                t.Note(at + i * 0.25f, 0.2f, b.root + steps[i % 4], 0.22f, w, 0.003f, 0.04f);
            }
            t.Chord(at, 3.8f, Triad(b, -12), 0.09f, Wave::Saw, 0.4f, 0.4f);
            t.Note(at, 3.8f, b.root - 24, 0.35f, Wave::Sine, 0.01f, 0.2f);
            for (int i = 0; i < 4; ++i) {
                t.Kick(at + i, 0.8f);
                t.Hat(at + i + 0.5f, 0.3f);
            }
            t.Snare(at + 1.0f, 0.3f);
            t.Snare(at + 3.0f, 0.3f);
            at += 4.0f;
        }
    });
}

// The menu's slow themes: pad chords under a bell melody.
Engine::AudioClipPtr Theme(const std::string& name, std::initializer_list<Bar> bars,
                           std::initializer_list<int> melody, float bpm) {
    return Recorded(name, bpm, Beats(bars),
                    [list = std::vector<Bar>(bars), tune = std::vector<int>(melody)](Track& t) {
                        float at = 0.0f;
                        for (const Bar& b : list) {
                            // The slow 0.8 s attack and release make neighbouring chords
                            // cross-fade, and the last one fades out over the first.
                            t.Chord(at, 3.9f, Triad(b), 0.12f, Wave::Triangle, 0.8f, 0.8f);
                            t.Note(at, 3.9f, b.root - 12, 0.3f, Wave::Sine, 0.05f, 0.5f);
                            at += 4.0f;
                        }
                        // The melody takes one beat per entry, and 0 is a rest that still moves
                        // time on. A tune needs four entries per bar, 16 for four bars: a longer
                        // one would wrap onto the opening, and a shorter one leaves the end bare.
                        float m = 0.0f;
                        for (int note : tune) {
                            if (note > 0) t.Note(m, 1.0f, note, 0.22f, Wave::Bell, 0.005f, 0.6f);
                            m += 1.0f;
                        }
                    });
}

Engine::AudioClipPtr Countdown() {
    // A tense ostinato over a ticking clock.
    return Recorded("Against the Clock", 150.0f, 16.0f, [](Track& t) {
        // Eight half-beat notes last 4 beats, so the line plays four times in the 16 beats and
        // ends on a whole repeat.
        const int line[8] = {57, 60, 64, 60, 57, 60, 65, 60};
        for (int i = 0; i < 32; ++i) t.Note(i * 0.5f, 0.35f, line[i % 8], 0.2f, Wave::Pluck);
        for (int i = 0; i < 16; ++i) {
            t.Note(static_cast<float>(i), 0.9f, 33, 0.4f, Wave::Square, 0.01f, 0.05f);
            t.Hat(static_cast<float>(i), 0.35f);
            if (i % 4 == 0) t.Kick(static_cast<float>(i), 0.7f);
        }
    });
}

// The loops here use 60 bpm, which makes a beat one second, so the track's length and the times
// given to At are both in seconds.
Engine::AudioClipPtr Ambient(std::string_view name) {
    if (name == "City Traffic") {
        return Recorded(std::string(name), 60.0f, 8.0f, [](Track& t) {
            // A rumble of engines, swelling as cars pass, and a far horn.
            t.Bed(0.8f, 0.02f, 11u,
                  [](float s) { return 0.6f + 0.4f * std::sin(Tau * s / 8.0f * 3.0f); });
            t.Bed(0.15f, 0.3f, 12u, [](float) { return 1.0f; });
            // The last factor holds at 1 until 0.1 s before the end and then falls to 0, so the
            // horn doesn't stop with a click.
            t.At(5.2f, 0.5f, [](float s) {
                return 0.15f * std::sin(Tau * 392.0f * s) * std::min(1.0f, (0.5f - s) * 10.0f);
            });
        });
    }
    if (name == "Park Birds") {
        return Recorded(std::string(name), 60.0f, 6.0f, [](Track& t) {
            t.Bed(0.2f, 0.05f, 21u, [](float) { return 1.0f; });
            Noise when(23u);
            for (int i = 0; i < 9; ++i) {
                // The jitter stays within 0.15 s, so the first chirp starts no earlier than 0.15 s
                // and the time never turns negative. Time is drawn before pitch from the same
                // noise; swapping the two lines changes the song.
                const float at = 0.3f + 0.65f * i + 0.15f * when.Next();
                const float base = 2600.0f + 600.0f * when.Next();
                t.At(at, 0.18f, [base](float s) {
                    const float f = base + 1800.0f * s / 0.18f;
                    // Half a sine over the chirp's 0.18 s: silent at both ends, loudest in the
                    // middle.
                    return 0.35f * std::sin(Tau * f * s) * std::sin(Engine::Mathf::PI * s / 0.18f);
                });
            }
        });
    }
    if (name == "Harbour Waves") {
        return Recorded(std::string(name), 60.0f, 8.0f, [](Track& t) {
            t.Bed(1.0f, 0.015f, 31u, [](float s) {
                // A 4 s swell fits twice into the 8 s loop. Squaring it makes the crests short and
                // the lulls long, with the level moving between 0.2 and 1.2.
                const float swell = 0.5f + 0.5f * std::sin(Tau * s / 4.0f);
                return 0.2f + swell * swell;
            });
            t.At(3.0f, 1.5f, [](float s) {
                return 0.12f * std::sin(Tau * 110.0f * s) * std::exp(-s * 2.0f);  // a moored hull
            });
        });
    }
    return nullptr;
}
}  // namespace

// The clips are set up on the first call and the reference stays valid until the program ends, so
// callers share the same clips.
const std::vector<Engine::AudioClipPtr>& MenuMusic() {
    static const std::vector<Engine::AudioClipPtr> clips = {
        Theme("Skyline Theme", {{57, true}, {53, false}, {48, false}, {55, false}},
              {76, 0, 72, 74, 76, 0, 79, 77, 76, 0, 72, 0, 74, 72, 71, 0}, 84.0f),
        Theme("Rooftop Nights", {{50, true}, {46, false}, {53, false}, {52, true}},
              {69, 72, 0, 74, 72, 0, 69, 0, 70, 69, 67, 0, 64, 0, 65, 0}, 76.0f),
    };
    return clips;
}

Engine::AudioClipPtr TimeQuestMusic() {
    static const Engine::AudioClipPtr clip = Countdown();
    return clip;
}

const std::vector<StationMusic>& RadioStations() {
    static const std::vector<StationMusic> stations = {
        {"Overcity Rock",
         {0.90f, 0.25f, 0.18f, 1.0f},
         {Rock("Highway Riot", {{64, true}, {60, false}, {62, false}, {59, false}}, 140.0f),
          Rock("Concrete Heart", {{57, true}, {57, true}, {53, false}, {55, false}}, 128.0f)}},
        {"Harbour Jazz",
         {0.25f, 0.55f, 0.95f, 1.0f},
         {Jazz("Blue Pier", {{62, true}, {67, false}, {60, false}, {60, false}}, 104.0f),
          Jazz("Late Ferry", {{65, false}, {62, true}, {67, true}, {60, false}}, 92.0f)}},
        {"Neon Pulse",
         {0.85f, 0.30f, 0.90f, 1.0f},
         {Pulse("Night Runner", {{57, true}, {53, false}, {60, false}, {55, false}}, 124.0f),
          Pulse("Glass Towers", {{62, true}, {58, false}, {65, false}, {60, false}}, 118.0f)}},
    };
    return stations;
}

// The first call sets up all three clips, whichever name is asked for; later calls return the same
// pointers. A new loop needs a branch in Ambient, a static here and a comparison below.
Engine::AudioClipPtr AmbientLoop(std::string_view name) {
    static const Engine::AudioClipPtr traffic = Ambient("City Traffic");
    static const Engine::AudioClipPtr birds = Ambient("Park Birds");
    static const Engine::AudioClipPtr waves = Ambient("Harbour Waves");
    if (name == "City Traffic") return traffic;
    if (name == "Park Birds") return birds;
    if (name == "Harbour Waves") return waves;
    return nullptr;
}

}  // namespace Content::Audio
