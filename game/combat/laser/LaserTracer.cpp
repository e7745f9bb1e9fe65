/*
 * Draws a beam in answer to the weapon's after-attack event. Each event rebuilds the line from the
 * weapon's last hit position and direction and stamps lastLaserTime, and Update blanks the line
 * once LifeTime has passed since that stamp. A renderer is taken from the pool at the first shot,
 * kept between shots and given back in OnDisable. The eyes variant runs the same path for two
 * muzzles, with one renderer each and the one shared timer.
 */
#include "game/combat/laser/LaserTracer.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/laser/FireEyes.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Weapons {

using Engine::Vector3;
namespace Vec3 = Engine::Vec3;

void LaserTracer::Awake() {
    currentRangedWeapon = GetComponent<RangedWeapon>();
    points.reserve(32);
    if (RangedWeapon* weapon = currentRangedWeapon.Get())
        weapon->AfterAttackEvent.AddUnique(
            Weapon::AttackEvent::CallbackType::Of(this, &LaserTracer::AttackEvent));
}

void LaserTracer::OnDestroy() {
    if (RangedWeapon* weapon = currentRangedWeapon.Get())
        weapon->AfterAttackEvent.Remove(
            Weapon::AttackEvent::CallbackType::Of(this, &LaserTracer::AttackEvent));
}

void LaserTracer::AttackEvent(Weapon*) {
    ShootLaser();
    lastLaserTime = Engine::Time::GetTime();
}

void LaserTracer::ShootLaser() {
    // The subscription lasts from Awake to OnDestroy, so shots are still reported while the
    // component is disabled. Without this check such a shot would take a renderer again after
    // OnDisable had given it back.
    if (!IsActiveAndEnabled()) return;
    const RangedWeapon* weapon = currentRangedWeapon.Get();
    if (const Engine::Transform* muzzle = weapon ? weapon->Muzzle.Get() : nullptr)
        LineFromMuzzle(*muzzle, currentLaser);
}

void LaserTracer::LineFromMuzzle(const Engine::Transform& currMuzzle,
                                 Engine::Ref<Engine::LineRenderer>& laser) {
    const RangedWeapon* weapon = currentRangedWeapon.Get();
    if (!weapon) return;
    const Vector3 dir = Vec3::Normalize(weapon->LastHitDirectionVector);
    if (!laser) {
        Engine::SceneObject* prefab = LaserPrefab.Get();
        Engine::SceneObject* taken =
            prefab ? PoolManager::Instance().GetFromPool(*prefab) : nullptr;
        laser = taken ? taken->GetComponent<Engine::LineRenderer>() : nullptr;
        if (!laser) return;
    }
    const Vector3 start = currMuzzle.Position();
    // A LastHitPosition of exactly zero stands for a shot that hit nothing.
    const float length = weapon->LastHitPosition == Vec3::Zero
                             ? MissLength
                             : Vec3::Distance(start, weapon->LastHitPosition);
    points.clear();
    points.push_back(start);
    const Vector3 right = currMuzzle.Right();
    const Vector3 up = currMuzzle.Up();
    // Inner points lie strictly before the end. A length of 12 with segments of 5 gives points at
    // 0, 5, 10 and 12; a length of 10 gives 0, 5 and 10, with no doubled end. A SegmentLength of
    // zero would make the quotient infinite and the loop endless, so it leaves a plain straight
    // line.
    if (SegmentLength > 0.0f)
        for (int c = 1; static_cast<float>(c) < length / SegmentLength; ++c)
            points.push_back(start + dir * (static_cast<float>(c) * SegmentLength) +
                             right * Engine::Random::Range(-LaserScatter, LaserScatter) +
                             up * Engine::Random::Range(-LaserScatter, LaserScatter));
    // The end gets no scatter, so only the middle of the beam is jagged.
    points.push_back(start + dir * length);
    laser->SetPositions(points);
}

void LaserTracer::Hide(Engine::LineRenderer* laser) {
    // The renderer stays taken with no points in it; the next shot only has to fill it again.
    if (laser) laser->SetPositionCount(0);
}

void LaserTracer::Release(Engine::Ref<Engine::LineRenderer>& laser) {
    Engine::LineRenderer* l = laser.Get();
    if (!l) return;
    Hide(l);
    PoolManager::Instance().ReturnToPool(l);
    // Clearing the reference makes the next shot take a renderer afresh instead of drawing into
    // one that is back in the pool.
    laser = nullptr;
}

void LaserTracer::Update() {
    Engine::LineRenderer* laser = currentLaser.Get();
    if (laser && Engine::Time::GetTime() - lastLaserTime > LifeTime) Hide(laser);
}

void LaserTracer::OnDisable() {
    Release(currentLaser);
}

void FireEyesTracer::ShootLaser() {
    if (!IsActiveAndEnabled()) return;
    const auto* eyes = dynamic_cast<const FireEyes*>(currentRangedWeapon.Get());
    if (!eyes) return;
    if (const Engine::Transform* muzzle = eyes->Muzzle.Get()) LineFromMuzzle(*muzzle, currentLaser);
    if (const Engine::Transform* second = eyes->SecondMuzzle.Get())
        LineFromMuzzle(*second, secondLaser);
}

// The first beam goes out and back as any laser's, with or without a second eye.
void FireEyesTracer::Update() {
    LaserTracer::Update();
    if (secondLaser && Engine::Time::GetTime() - lastLaserTime > LifeTime) Hide(secondLaser.Get());
}

void FireEyesTracer::OnDisable() {
    LaserTracer::OnDisable();
    Release(secondLaser);
}

}  // namespace Game::Weapons
