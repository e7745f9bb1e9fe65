// The beam of a laser gun: after each shot a jagged line from the muzzle to where the shot
// reached, from a pooled line renderer, gone a moment after the last shot.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine

namespace Game::Weapons {

class RangedWeapon;
class Weapon;

class LaserTracer : public Engine::Component {
public:
    // [Units: metres] a beam with no hit is this long.
    static constexpr float MissLength = 100.0f;

    // The line renderer's template.
    Engine::Ref<Engine::SceneObject> LaserPrefab;
    // [Units: metres] [Limits: > 0] between the beam's jagged points.
    float SegmentLength = 5.0f;
    // [Units: metres] [Limits: >= 0] how far a point strays sideways and up.
    float LaserScatter = 0.2f;
    // [Units: seconds] the beam shows after the last shot.
    float LifeTime = 0.5f;
    bool Local = false;

    Engine::LineRenderer* CurrentLaser() const { return currentLaser.Get(); }

    void AttackEvent(Weapon* weapon);
    virtual void ShootLaser();
    // The beam from the muzzle along the weapon's last shot, into the laser (taken from the
    // pool when there is none yet).
    void LineFromMuzzle(const Engine::Transform& currMuzzle,
                        Engine::Ref<Engine::LineRenderer>& laser);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    static void Hide(Engine::LineRenderer* laser);
    static void Release(Engine::Ref<Engine::LineRenderer>& laser);

    Engine::Ref<RangedWeapon> currentRangedWeapon;
    Engine::Ref<Engine::LineRenderer> currentLaser;
    float lastLaserTime = -1000.0f;

private:
    std::vector<Engine::Vector3> points;
};

// The laser eyes' beams: a second one from the second eye.
class FireEyesTracer : public LaserTracer {
public:
    Engine::LineRenderer* SecondLaser() const { return secondLaser.Get(); }

    void ShootLaser() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::LineRenderer> secondLaser;
};

}  // namespace Game::Weapons
