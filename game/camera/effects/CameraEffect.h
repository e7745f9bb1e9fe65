// Base of the camera effects: a short motion laid on the camera after the active mode placed it
// and the mode blend pulled it. Each effect has a length, may loop, and fades in and out; the
// kinds move or turn the camera in OnUpdate by the fade weight.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace Game::Character::Effects {

class CameraEffect : public Engine::Component {
public:
    enum class FadeState : int { FadeIn = 0, Full = 1, FadeOut = 2 };

    bool Loop = false;
    // [Units: seconds] [Limits: 0 <= value]
    float Length = 1.0f;
    // [Units: seconds] Clamped into [0, Length] on each play.
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;

    bool Playing() const { return playing; }

    // Idle, on the rig's camera.
    virtual void Init();
    // Restarts from 0, also while playing.
    void Play();
    void Stop();
    // Leaves the effect manager's list.
    void Delete();
    // One frame while playing: the time and the fades, the end or the restart of a loop, then
    // OnUpdate (also in the frame that ended or restarted it).
    void PostUpdate();

    // An effect placed in the scene with no camera yet joins the manager when it starts.
    void Start() override;

    float Timeout() const { return timeout; }
    FadeState CurrentFadeState() const { return fadeState; }

protected:
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}

    // The peak p weighted by the fade: rising from 0 in FadeIn, p in Full, falling to 0 in
    // FadeOut.
    float FadeWeight(float p) const;
    // The weight of a spring offset x: rising with x in FadeIn, 1 in Full, falling in FadeOut.
    float SpringFactor(float x) const;

    // [Units: seconds] Since play.
    float timeout = 0.0f;
    float timeoutNormalized = 0.0f;
    float fadeInNormalized = 0.0f;
    float fadeOutNormalized = 0.0f;
    FadeState fadeState = FadeState::Full;
    Engine::Ref<Engine::Camera> viewCamera;

private:
    bool playing = false;
};

}  // namespace Game::Character::Effects
