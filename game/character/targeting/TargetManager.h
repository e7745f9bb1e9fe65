// The scene's service for aiming and hit-scan shots: it draws the crosshair, finds the living
// entity under it twice a second (the auto-aim target), moves and tints the crosshair toward it
// when auto-aim is on, and casts every shot ray of the player's and the NPCs' guns: from the
// camera through the crosshair for the aim point, then from the muzzle for what is hit.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {
class Camera;
class Image;
class RectTransform;
class Toggle;
}  // namespace Engine

namespace Game::Weapons {
class RangedWeapon;
}

namespace Game::Character::CharacterController {

class HitEntity;
class Player;

enum class TargetType : int { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

// What the last cast hit; the one record every cast refills, read before the next cast.
struct CastResult {
    Engine::Ref<Engine::SceneObject> TargetObject;
    Engine::Vector3 HitPosition{0.0f};
    CharacterController::TargetType TargetType = CharacterController::TargetType::None;
    Engine::Ref<CharacterController::HitEntity> HitEntity;
    Engine::Vector3 HitVector{0.0f};
    float RayLength = 0.0f;
};

class TargetManager : public Engine::Component {
public:
    // [Units: metres] a shot that hits a vehicle goes on this far to reach who sits in it.
    static constexpr float VehiclePierceRange = 4.0f;
    static constexpr std::string_view AutoAimKey = "AutoAim";
    // The layer "Character", looked up when the first one wakes.
    static int chatacterLayerNumber;

    // Layers of the auto-aim probe and of the shot rays.
    Engine::LayerMask AimingLayerMask;
    Engine::LayerMask ShootingLayerMask;
    // Written by the movement driver while a melee blow plays.
    bool HideCrosshair = false;
    Engine::Ref<Engine::Image> CrosshairImage;
    Engine::Color CrosshairColor = Engine::Color::White();
    // Where the crosshair rests on the screen.
    Engine::Ref<Engine::RectTransform> CrosshairStart;
    // [Units: per second] how fast the aim point follows the crosshair's goal.
    float autoAimPositioningSpeed = 1.0f;
    // [Units: seconds] between two probes for the auto-aim target.
    float aimingUpdateRate = 0.5f;
    // The auto-aim setting, stored under "AutoAim".
    bool UseAutoAim = false;
    Engine::Ref<Engine::Toggle> AutoAimToggle;
    // Written by the player each step: follow the target, and tint red on one.
    bool MoveCrosshair = true;
    bool ColorCrosshair = true;
    // The living entity under the crosshair, or none.
    Engine::Ref<Engine::Transform> AutoAimTarget;
    // The camera manager's camera unless set.
    Engine::Ref<Engine::Camera> Camera;
    // [Units: metres] the shot's height on a humanoid (y is used).
    Engine::Vector3 HumanoidWeaponHoldPosition{0.0f, 1.0f, 0.0f};

    // Set when the component wakes; null before.
    static TargetManager* Instance() { return instance.Get(); }

    // [Units: metres] The aim point's offset on the target in its own axes (its shot offset),
    // turned into world axes; zero without a target.
    Engine::Vector3 TargetLocalOffset() const;
    void SetAutoAimOffset(const Engine::Vector3& offset) { autoAimOffset = offset; }
    // The smoothed aim point on the screen the rope shot aims at.
    const Engine::Vector3& RopeAimPosition() const { return ropeAimPosition; }
    // The crosshair's place on the screen now.
    Engine::Vector3 CurrCrosshairPosition() const;
    // The camera ray through the crosshair's rest position.
    Engine::Ray GetCameraScreenPointToRay() const;

    // A shot of the weapon (or the player's gun) as far as it reaches.
    const CastResult& ShootFromCamera(HitEntity* owner, const Engine::Vector3& scatterVector,
                                      Game::Weapons::RangedWeapon* customWeapon = nullptr);
    // The camera decides the aim point, the muzzle (or, for a humanoid, the hold height at the
    // muzzle's side) the origin; scatter bends the shot. Without a gun the shot leaves from the
    // camera itself. A distance of 0 or less reaches the far clip plane.
    const CastResult& ShootFromCamera(HitEntity* owner, const Engine::Vector3& scatterVector,
                                      Engine::Vector3& shotDirVector, float maxShotDistance,
                                      Game::Weapons::RangedWeapon* customWeapon,
                                      bool humanoidShoot);
    // The entity under the ray (none for the owner's own colliders), an enemy unless friendly
    // to the owner; a vehicle's occupant is reached through it.
    const CastResult& CastWithRay(HitEntity* owner, const Engine::Ray& ray, float maxDistance);
    // From the owner's hold height along the direction, or from a point.
    const CastResult& ShootAt(HitEntity* owner, const Engine::Vector3& direction,
                              float maxShootDistance);
    const CastResult& ShootFromAt(HitEntity* owner, const Engine::Vector3& fromPos,
                                  const Engine::Vector3& direction, float maxShootDistance);
    const CastResult& LastCast() const { return castResult; }

    void LoadAutoAim();
    void SaveAutoAim();
    // The settings control flips it; the crosshair returns to its rest.
    void ChangeAutoAim();
    // Looks for the auto-aim target under the crosshair.
    void Probe();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The nearest hit along the ray that is no collider of the entity's own body.
    bool NearestHitPast(const Engine::Ray& ray, float maxDistance, Engine::LayerMask mask,
                        const HitEntity* own, Engine::RaycastHit& hit);
    float FarClip() const;
    Engine::Vector3 RestPosition() const;
    void UpdateCrosshair();

    static Engine::Ref<TargetManager> instance;
    CastResult castResult;
    Engine::Vector3 crosshairImagePosition{0.0f};
    Engine::Vector3 ropeAimPosition{0.0f};
    Engine::Ref<CharacterController::Player> player;
    Engine::Vector3 autoAimOffset{0.0f};
    // [Units: seconds of game time] of the next probe; negative: probes are off.
    float nextProbe = -1.0f;
    // Kept between casts, so the camera's rays allocate nothing once warm.
    std::vector<Engine::RaycastHit> hits;
};

}  // namespace Game::Character::CharacterController
