// The ground marker of the camera demos: a spot of light cast down on a clicked point that
// pulses twice, white for a walk target and red for an enemy. The platform has no projector, so
// the spot is a flat disc sized as a projector's footprint on the ground.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class MeshRenderer;
}

namespace Game::Character {

class RTSProjector : public Engine::Component {
public:
    // [Units: seconds] [Limits: > 0] length of the two pulses.
    float AnimTimeout = 0.5f;
    // [Units: metres] height of the projector above the marked point.
    float Distance = 5.0f;
    // [Units: degrees] [Limits: 0 < FovMin <= FovMax < 180] the spot's widest and narrowest cone.
    float FovMax = 30.0f;
    float FovMin = 10.0f;
    // The disc on the ground; the projector's own object when unset.
    Engine::Ref<Engine::MeshRenderer> Spot;

    static RTSProjector* Instance() { return instance.Get(); }

    void Enable();
    void Disable();
    void Project(const Engine::Vector3& pos, const Engine::Color& color);

    float FieldOfView() const { return fieldOfView; }
    const Engine::Color& Tint() const { return tint; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Apply();

    static Engine::Ref<RTSProjector> instance;
    float fieldOfView = 30.0f;
    float timeout = 0.0f;
    Engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Vector3 point{0.0f};
};

}  // namespace Game::Character
