/*
 * Scales a collected set of particle systems to a radius that is either read from a sphere
 * collider or grown by a fixed rate. Start settles the starting radius and collects the systems;
 * FixedUpdate then refreshes the radius and applies it while the effect is active. Starting the
 * effect again returns to that first radius.
 */
#include "game/combat/areas/AreaVFX.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/flow/GameManager.h"

namespace Game::Weapons {

namespace {
float AxisScale(float multiplier, float radius) {
    // For a radius of 3, a multiplier of 2 gives scale 6, while 0 gives 1 and so leaves that axis
    // independent of the radius.
    return multiplier == 0.0f ? 1.0f : multiplier * radius;
}
}  // namespace

void AreaVFX::Collect() {
    // Clearing first keeps a repeated call from listing systems twice. The list is a snapshot:
    // children added later are not scaled or played until it is rebuilt.
    particleSystems.clear();
    particleSystems.reserve(10);
    for (const auto& ref : ParticleObjects)
        if (Engine::SceneObject* o = ref.Get())
            for (Engine::ParticleSystem* ps :
                 o->GetComponentsInChildren<Engine::ParticleSystem>(true))
                particleSystems.push_back(ps);
}

void AreaVFX::Start() {
    if (const Engine::SphereCollider* sample = SampleCollider.Get())
        defaultRadius = sample->Radius();
    else
        defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    currRadius = defaultRadius;
    Collect();
    if (DebugLog_AreaVFX && Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("AreaVFX " + GetSceneObject().Name() + " started");
    // This must follow Collect, since only collected systems are scaled.
    SetAreaRadius(currRadius);
    effectIsActive = true;
    started = true;
}

void AreaVFX::StartEffect() {
    StartTiming();
    ActivateFX();
}

void AreaVFX::StopEffect() {
    StopTiming();
    DeactivateFX();
}

void AreaVFX::ActivateFX() {
    // Growth that has left the limits cannot resume by itself, so a replay needs this reset.
    currRadius = defaultRadius;
    SetAreaRadius(currRadius);
    for (Engine::ParticleSystem* ps : particleSystems) ps->Play();
}

void AreaVFX::DeactivateFX() {
    for (Engine::ParticleSystem* ps : particleSystems)
        ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
}

void AreaVFX::StopAndClearParticleSystems() {
    for (Engine::ParticleSystem* ps : particleSystems)
        ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void AreaVFX::SetAreaRadius(float radius) {
    const Engine::Vector3 scale{AxisScale(ScaleMultiplier.x, radius),
                                AxisScale(ScaleMultiplier.y, radius),
                                AxisScale(ScaleMultiplier.z, radius)};
    for (Engine::ParticleSystem* ps : particleSystems) ps->GetTransform().SetLocalScale(scale);
}

void AreaVFX::FixedUpdate() {
    if (!effectIsActive) return;
    CheckAutoStop();
    // The auto-stop check may have ended the effect, so the flag is read again before scaling.
    if (!effectIsActive) return;
    if (const Engine::SphereCollider* sample = SampleCollider.Get()) {
        // The collider wins over GrowPerSecond and is not held to the radius limits.
        currRadius = sample->Radius();
    } else if (GrowPerSecond != 0.0f && currRadius >= MinRadius && currRadius <= MaxRadius) {
        // The limits are tested before the step, so the last one may pass them: from 1.99 with a
        // maximum of 2, a step of 0.03 gives 2.02, and growth then stops.
        currRadius += GrowPerSecond * Engine::Time::FixedDeltaTime();
    }
    SetAreaRadius(currRadius);
}

}  // namespace Game::Weapons
