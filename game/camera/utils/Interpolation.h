// The interpolation curves the camera modes, effects and parameter sets share. t is not clamped.
#pragma once

#include "engine/core/Math.h"

namespace Game::Character::Utils {

class Interpolation {
public:
    static float Lerp(float a, float b, float t) { return Blend(a, b, t); }
    static Engine::Vector2 Lerp(const Engine::Vector2& a, const Engine::Vector2& b, float t) {
        return Blend(a, b, t);
    }
    static Engine::Vector3 Lerp(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return Blend(a, b, t);
    }

    // Smooth step: s = 3t² − 2t³.
    static float LerpS(float a, float b, float t) { return Blend(a, b, SmoothStep(t)); }
    static Engine::Vector2 LerpS(const Engine::Vector2& a, const Engine::Vector2& b, float t) {
        return Blend(a, b, SmoothStep(t));
    }
    static Engine::Vector3 LerpS(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return Blend(a, b, SmoothStep(t));
    }

    // Fast start, soft end: s = t + t² − t³.
    static float LerpS2(float a, float b, float t) { return Blend(a, b, FastStart(t)); }
    static Engine::Vector2 LerpS2(const Engine::Vector2& a, const Engine::Vector2& b, float t) {
        return Blend(a, b, FastStart(t));
    }
    static Engine::Vector3 LerpS2(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return Blend(a, b, FastStart(t));
    }

    // s = 1 − t − t² + t³: b at t = 0 and a at t = 1. Called with 1 − progress it rises softly
    // from a to b.
    static float LerpS3(float a, float b, float t) { return Blend(a, b, Reversed(t)); }
    static Engine::Vector2 LerpS3(const Engine::Vector2& a, const Engine::Vector2& b, float t) {
        return Blend(a, b, Reversed(t));
    }
    static Engine::Vector3 LerpS3(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return Blend(a, b, Reversed(t));
    }

private:
    static float SmoothStep(float t) { return 3.0f * t * t - 2.0f * t * t * t; }
    static float FastStart(float t) { return t + t * t - t * t * t; }
    static float Reversed(float t) { return 1.0f - t - t * t + t * t * t; }
    template <typename V>
    static V Blend(const V& a, const V& b, float s) {
        return (1.0f - s) * a + s * b;
    }
};

}  // namespace Game::Character::Utils
