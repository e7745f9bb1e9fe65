// The base of every weapon: what kind it is, what it fires, how hard, how far and how often it
// hits, its sounds, and the two events through which it tells its holder of an attack and of a
// hit. A weapon never applies damage itself: the holder turns the hit event into a hit.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "game/character/damage/DamageType.h"
#include "game/combat/WeaponTypes.h"
#include "game/economy/WeaponNameList.h"

namespace Engine {
class AudioSource;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class Weapon : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    // Once per attack (per trigger pull, not per pellet).
    using AttackEvent = Engine::Event<Weapon*>;
    // Once per hit on an entity: weapon, owner, victim, hit point, unit direction of the shot or
    // blow, and the share of the victim's defence the hit ignores.
    using DamageEvent =
        Engine::Event<Weapon*, HitEntity*, HitEntity*, Engine::Vector3, Engine::Vector3, float>;

    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Ranged;
    WeaponTypes Type = WeaponTypes::None;
    // None for melee weapons.
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    // [Units: metres] reach of a shot ray; not positive: set when the weapon starts.
    float AttackDistance = 0.0f;
    // [Units: metres per metre of look distance] where the holder aims off its look point:
    // sideways (right) and up.
    Engine::Vector2 AimOffset{0.0f};
    // [Limits: > 0, else 1 when the weapon starts]
    float Damage = 1.0f;
    Game::Character::CharacterController::DamageType WeaponDamageType =
        Game::Character::CharacterController::DamageType::Bullet;
    // [Limits: 0..1] the share of the victim's defence every ranged hit ignores.
    float DefenceIgnorence = 0.0f;
    // [Units: seconds] [Limits: > 0, else 1 when the weapon starts] between two attacks.
    float AttackDelay = 1.0f;
    // [Units: seconds of game time] of the last attack; kept while the weapon is put away.
    float lastAttackTime = -1000.0f;
    Engine::AudioClipPtr SoundAttack;
    Engine::AudioClipPtr SoundHit;
    // The weapon's picture on the HUD.
    Engine::SpritePtr image;
    // An editor flag; nothing depends on it.
    bool Unique = false;
    // The visible parts of the model.
    std::vector<Engine::Ref<Engine::SceneObject>> WeaponObjects;
    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

    // The entity credited with the weapon's hits; may be none.
    HitEntity* WeaponOwner() const;
    void SetWeaponOwner(HitEntity* newOwner);

    // Until AttackDelay has passed since the last attack (at exactly it, no longer).
    bool IsOnCooldown() const;

    void PlaySound(Engine::AudioSource* source, const Engine::AudioClipPtr& clip) const;
    void PlayAttackSound(Engine::AudioSource* source) const { PlaySound(source, SoundAttack); }
    void PlayHitSound(const Engine::Vector3& hitPosition) const;

    // Floors of reach, damage and delay; subclasses run it first.
    void Start() override;
    // The holder makes the weapon current: the owner is resolved.
    virtual void Init();
    // The holder puts it away.
    virtual void DeInit() {}
    virtual void Attack(HitEntity* owner) = 0;
    virtual void Attack(HitEntity* owner, const Engine::Vector3& direction) = 0;
    virtual void Attack(HitEntity* owner, HitEntity* victim) = 0;

private:
    Engine::Ref<HitEntity> weaponOwner;
};

}  // namespace Game::Weapons
