/*
 * Holds what weapons share whatever their kind: an owner, a cooldown clock, usable default numbers
 * and sounds. Start repairs unset values once, while Init looks up the owner again each time the
 * weapon is taken in hand.
 */
#include "game/combat/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/npc/BodyPartDamageReciever.h"

namespace Game::Weapons {

using Game::Character::CharacterController::Player;

namespace {
// [Units: metres] the reach of a gun when no game camera tells its far clip distance.
constexpr float FallbackFarClip = 1000.0f;
}  // namespace

Weapon::HitEntity* Weapon::WeaponOwner() const {
    return weaponOwner.Get();
}

void Weapon::SetWeaponOwner(HitEntity* newOwner) {
    weaponOwner = newOwner;
}

bool Weapon::IsOnCooldown() const {
    // With an attack at 10 and a delay of 0.5, time 10.4 is still on cooldown and 10.5 is not.
    return Engine::Time::GetTime() - lastAttackTime < AttackDelay;
}

void Weapon::Start() {
    if (AttackDistance <= 0.0f) {
        if (Archetype == WeaponArchetype::Melee) {
            AttackDistance = 1.0f;
        } else {
            const CameraManager* rig = CameraManager::Instance();
            const Engine::Camera* camera = rig ? rig->ViewCamera.Get() : nullptr;
            // A gun without a set reach gets the view camera's far clip distance, or the fallback
            // when there is no rig or camera.
            AttackDistance = camera ? camera->FarClipPlane : FallbackFarClip;
        }
    }
    if (Damage <= 0.0f) Damage = 1.0f;
    if (AttackDelay <= 0.0f) AttackDelay = 1.0f;
}

void Weapon::Init() {
    HitEntity* owner = GetComponentInParent<HitEntity>();
    // A body part is not the owner itself: it passes the credit to its RerouteEntity. If that is
    // empty, the search goes on below as if nothing had been found.
    if (auto* part = dynamic_cast<Game::Enemy::BodyPartDamageReciever*>(owner))
        owner = part->RerouteEntity.Get();
    if (!owner) {
        const Engine::Transform* parent = GetTransform().Parent();
        if (parent && parent->GetSceneObject().CompareTag("Player"))
            if (const auto* players =
                    Game::Character::CharacterController::PlayerManager::Instance())
                owner = players->Player.Get();
    }
    // This overwrites an owner set earlier through SetWeaponOwner, even with null.
    weaponOwner = owner;
}

void Weapon::PlaySound(Engine::AudioSource* source, const Engine::AudioClipPtr& clip) const {
    if (source && clip) source->PlayOneShot(clip);
}

void Weapon::PlayHitSound(const Engine::Vector3& hitPosition) const {
    if (!SoundHit) return;
    if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance())
        sounds->Play3DSoundOnPoint(hitPosition, SoundHit);
}

}  // namespace Game::Weapons
