#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

VoiceMixer::VoiceMixer() {
    voices.resize(InitialVoices);
    freeList.reserve(InitialVoices);
    for (int i = InitialVoices - 1; i >= 0; --i) freeList.push_back(i);
}

int VoiceMixer::Acquire() {
    if (freeList.empty()) {
        // Growing is rare (more sounds at once than ever before) and happens under the lock.
        size_t old = voices.size();
        voices.resize(old * 2);
        for (size_t i = voices.size(); i-- > old;) freeList.push_back(static_cast<int>(i));
    }
    int index = freeList.back();
    freeList.pop_back();
    voices[static_cast<size_t>(index)] = Voice{};
    voices[static_cast<size_t>(index)].inUse = true;
    return index;
}

void VoiceMixer::Release(int index) {
    Voice& v = At(index);
    if (!v.inUse) return;
    v = Voice{};
    freeList.push_back(index);
}

int VoiceMixer::ActiveCount() const {
    int n = 0;
    for (const Voice& v : voices) n += v.inUse && v.active ? 1 : 0;
    return n;
}

void VoiceMixer::Start(int index, AudioClipPtr clip, double position, bool loop, int64_t startFrame,
                       float left, float right, double step) {
    Voice& v = At(index);
    v.clip = std::move(clip);
    v.position = position;
    v.loop = loop;
    v.startFrame = startFrame;
    v.gainLeft = v.targetLeft = left;
    v.gainRight = v.targetRight = right;
    v.step = step;
    v.active = v.clip != nullptr;
    v.paused = false;
    v.ended = false;
    if (makesClipsAhead && v.clip) v.clip->LoadAudioData();
}

void VoiceMixer::SetTarget(int index, float left, float right, double step, bool loop) {
    Voice& v = At(index);
    v.targetLeft = left;
    v.targetRight = right;
    v.step = step;
    v.loop = loop;
}

void VoiceMixer::SetTap(std::function<void(std::span<const float>)> t) {
    auto lock = Lock();
    tap = std::move(t);
}

void VoiceMixer::Mix(std::span<float> out, bool realTime) {
    std::fill(out.begin(), out.end(), 0.0f);
    auto lock = Lock();
    const int64_t blockStart = mixedFrames;
    for (Voice& v : voices) {
        if (!v.inUse || !v.active || v.paused || !v.clip) continue;
        const float* data = nullptr;
        if (realTime) {
            data = v.clip->ReadySamples();
            if (!data) continue;
        } else if (tap) {
            data = v.clip->Data().data();
        }
        MixVoice(v, out, blockStart, data);
    }
    mixedFrames += static_cast<int64_t>(out.size() / 2);
    if (tap) tap(out);
}

namespace {

// One output frame of a voice's clock: false when a voice that does not loop reaches its end.
bool StepOnce(Voice& v, double& pos, int length) {
    pos += v.step;
    if (!(pos >= length)) return true;
    if (v.loop) {
        pos = std::fmod(pos, static_cast<double>(length));
        return true;
    }
    v.active = false;
    v.ended = true;
    pos = 0.0;
    return false;
}

}  // namespace

void VoiceMixer::Advance(Voice& v, int frames, int length) {
    // Unheard, a voice's clock moves on exactly as the mix would move it, one rounded addition
    // a frame, but many at once: while the position stays within one power of two, each
    // addition adds the same amount, the step rounded to the spacing of doubles there. Only
    // a step lying halfway between two such spacings rounds by the position's last bit; those
    // go frame by frame.
    double pos = v.position;
    const double step = v.step;
    while (frames > 0) {
        if (pos >= std::numeric_limits<double>::min() && step > 0.0 && std::isfinite(pos + step)) {
            int e = 0;
            std::frexp(pos, &e);  // pos in [2^(e-1), 2^e)
            const double top = std::min(std::ldexp(1.0, e), static_cast<double>(length));
            const double next = pos + step;
            if (next < top) {
                // The exact error of the addition: a tie is half the spacing.
                const double back = next - pos;
                const double error = (pos - (next - back)) + (step - back);
                const double spacing = std::ldexp(1.0, e - 53);
                if (std::fabs(error) != 0.5 * spacing) {
                    // Both pos and next lie on the spacing's grid below top: exact.
                    const double added = next - pos;
                    if (added == 0.0) break;  // too small a step to move it at all
                    // Whole additions that stay below top, the last one checked exactly.
                    auto n = static_cast<int64_t>((top - pos) / added);
                    n = std::min<int64_t>(n, frames);
                    while (n > 0 && pos + static_cast<double>(n) * added >= top) --n;
                    if (n > 0) {
                        pos += static_cast<double>(n) * added;
                        frames -= static_cast<int>(n);
                        continue;
                    }
                }
            }
        }
        --frames;
        if (!StepOnce(v, pos, length)) break;
    }
    v.position = pos;
}

void VoiceMixer::MixVoice(Voice& v, std::span<float> out, int64_t blockStart, const float* data) {
    const int frames = static_cast<int>(out.size() / 2);
    int first = 0;
    if (v.startFrame > blockStart) {
        if (v.startFrame - blockStart >= frames) return;
        first = static_cast<int>(v.startFrame - blockStart);
    }
    const AudioClip& clip = *v.clip;
    const int length = clip.Samples();
    const int channels = clip.Channels();
    if (!data) {
        Advance(v, frames - first, length);
        v.gainLeft = v.targetLeft;
        v.gainRight = v.targetRight;
        return;
    }

    // Gains move linearly to their targets over this block, so changes do not click.
    const int span = frames - first;
    const float dl = (v.targetLeft - v.gainLeft) / static_cast<float>(span);
    const float dr = (v.targetRight - v.gainRight) / static_cast<float>(span);
    float gl = v.gainLeft, gr = v.gainRight;
    double pos = v.position;

    for (int i = first; i < frames; ++i) {
        gl += dl;
        gr += dr;
        if (data) {
            const int i0 = static_cast<int>(pos);
            const float frac = static_cast<float>(pos - i0);
            int i1 = i0 + 1;
            if (i1 >= length) i1 = v.loop ? 0 : length - 1;
            float left, right;
            if (channels == 1) {
                const float s0 = data[i0], s1 = data[i1];
                left = right = s0 + (s1 - s0) * frac;
            } else {
                const float* a = data + static_cast<ptrdiff_t>(i0) * 2;
                const float* b = data + static_cast<ptrdiff_t>(i1) * 2;
                left = a[0] + (b[0] - a[0]) * frac;
                right = a[1] + (b[1] - a[1]) * frac;
            }
            out[static_cast<size_t>(i) * 2] += left * gl;
            out[static_cast<size_t>(i) * 2 + 1] += right * gr;
        }

        pos += v.step;
        if (pos >= length) {
            if (v.loop) {
                pos = std::fmod(pos, static_cast<double>(length));
            } else {
                v.active = false;
                v.ended = true;
                pos = 0.0;
                break;
            }
        }
    }
    v.position = pos;
    v.gainLeft = v.targetLeft;
    v.gainRight = v.targetRight;
}

}  // namespace Engine
