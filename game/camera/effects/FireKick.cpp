#include "game/camera/effects/FireKick.h"

#include <algorithm>

#include "game/camera/utils/Interpolation.h"

namespace Game::Character::Effects {

using Utils::Interpolation;

void FireKick::OnPlay() {
    diff = 0.0f;
    KickTime = std::clamp(KickTime, 0.0f, std::max(Length, 0.0f));
}

void FireKick::OnUpdate() {
    const float t = timeout;
    const float settle = Length - KickTime;
    // With no time left to settle in, the kick holds its full angle to the end.
    float a = KickAngle;
    if (t < KickTime)
        a = Interpolation::LerpS2(0.0f, KickAngle, t / KickTime);
    else if (settle > 0.0f)
        a = Interpolation::LerpS(KickAngle, 0.0f, (t - KickTime) / settle);
    Engine::Camera* camera = viewCamera.Get();
    if (!camera) return;
    Engine::Transform& view = camera->GetTransform();
    const Engine::Vector3 e = view.EulerAngles();
    view.SetRotation(Engine::Quat::Euler(e.x - diff - a, e.y, e.z));
    diff = -a;
}

}  // namespace Game::Character::Effects
