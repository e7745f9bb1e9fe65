/*
 * Aims the crosshair and resolves hit-scan shots. On each Update a due probe picks the auto-aim
 * target, the smoothed point moves toward the goal and is written to the image, and
 * UpdateCrosshair then sets the goal that the next Update follows. The ShootFromCamera overloads
 * work out an origin and direction, ShootAt and ShootFromAt take theirs from the caller, and all
 * of them end in CastWithRay. That method refills the single castResult and returns a reference to
 * it, so a caller has to read the result before the next cast overwrites it.
 */
#include "game/character/targeting/TargetManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/core/profile/BaseProfile.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Character::CharacterController {

Engine::Ref<TargetManager> TargetManager::instance;
int TargetManager::chatacterLayerNumber = -1;

namespace {
constexpr Engine::Color CrosshairOnTarget{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void TargetManager::Awake() {
    instance = this;
    chatacterLayerNumber = Engine::LayerMask::NameToLayer("Character");
}

// A manager that woke later has already replaced this one, so the registration is dropped only
// while it still points here.
void TargetManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void TargetManager::Start() {
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        player = interactions->Player();
    castResult = CastResult{};
    if (!Camera)
        if (const CameraManager* rig = CameraManager::Instance()) Camera = rig->ViewCamera;
    if (!CrosshairImage) Engine::Debug::LogWarning("Crosshair Image is not set!");
    // Probes start only when both the image and its rest point exist. Otherwise nextProbe keeps
    // its negative start value and auto-aim is turned off, whatever the stored setting says.
    if (CrosshairImage && CrosshairStart) {
        crosshairImagePosition = ropeAimPosition = RestPosition();
        nextProbe = Engine::Time::GetTime();
        LoadAutoAim();
    } else {
        UseAutoAim = false;
    }
}

// ---------------------------------------------------------------------------------------------
// The crosshair and the auto-aim target

Engine::Vector3 TargetManager::TargetLocalOffset() const {
    const Engine::Transform* target = AutoAimTarget.Get();
    if (!target) return Engine::Vector3(0.0f);
    // The stored offset is in the target's axes, so it turns with the target: an offset of (0,
    // 1.5, 0) lifts the point 1.5 along the target's own up axis, even when it leans.
    return target->Right() * autoAimOffset.x + target->Up() * autoAimOffset.y +
           target->Forward() * autoAimOffset.z;
}

Engine::Vector3 TargetManager::RestPosition() const {
    const Engine::RectTransform* rest = CrosshairStart.Get();
    return rest ? rest->Position() : Engine::Vector3(0.0f);
}

Engine::Vector3 TargetManager::CurrCrosshairPosition() const {
    const Engine::Image* image = CrosshairImage.Get();
    return image ? image->GetTransform().Position() : RestPosition();
}

float TargetManager::FarClip() const {
    const Engine::Camera* camera = Camera.Get();
    return camera ? camera->FarClipPlane : 1000.0f;
}

Engine::Ray TargetManager::GetCameraScreenPointToRay() const {
    const Engine::Camera* camera = Camera.Get();
    if (!camera) return {Engine::Vector3(0.0f), Engine::Vec3::Forward};
    // The ray goes through the rest position and not through the moving image. Otherwise a
    // crosshair drawn toward a target would shift the next probe along with it.
    return camera->ScreenPointToRay(RestPosition());
}

// Picks the closest hit by comparing distances, so the order of the results does not matter. With
// a null own nothing is filtered out, and hit is left untouched when the method returns false.
bool TargetManager::NearestHitPast(const Engine::Ray& ray, float maxDistance,
                                   Engine::LayerMask mask, const HitEntity* own,
                                   Engine::RaycastHit& hit) {
    const int count = Engine::Physics::RaycastAll(ray, hits, maxDistance, mask);
    const Engine::RaycastHit* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit& h = hits[static_cast<size_t>(i)];
        // The search goes up the hierarchy, so a collider on a child object still counts as part
        // of the body.
        if (own && h.collider->GetSceneObject().GetComponentInParent<HitEntity>() == own) continue;
        if (!nearest || h.distance < nearest->distance) nearest = &h;
    }
    if (nearest) hit = *nearest;
    return nearest != nullptr;
}

void TargetManager::Probe() {
    // Cleared first, so each early return below leaves no target behind.
    AutoAimTarget.Reset();
    if (!Enabled() || !Camera) return;
    // The camera looks over the hero's shoulder: his own body under the crosshair is no target.
    Engine::RaycastHit hit;
    // The nearest thing in the mask decides: an entity behind a wall on one of these layers is not
    // found, because the wall is the hit that gets examined.
    if (!NearestHitPast(GetCameraScreenPointToRay(), FarClip(), AimingLayerMask, player.Get(), hit))
        return;
    const HitEntity* entity = hit.collider->GetSceneObject().GetComponent<HitEntity>();
    if (!entity || entity->IsDead()) return;
    AutoAimTarget = &entity->GetTransform();
    autoAimOffset = entity->NpcShootVectorOffset;
}

void TargetManager::Update() {
    if (nextProbe >= 0.0f && Engine::Time::GetTime() >= nextProbe) {
        // The next time is counted from the due time, not from now, which keeps the pace steady: a
        // probe due at 10.0 that runs at 10.02 with a rate of 0.5 is due again at 10.5. A rate of
        // 0 or less advances by the frame time instead.
        nextProbe += aimingUpdateRate > 0.0f ? aimingUpdateRate : Engine::Time::DeltaTime();
        Probe();
    }
    // The cap at 1 keeps the step from overshooting the goal: a speed of 60 with a 0.02 s frame
    // would give 1.2. At a speed of 1 the same frame covers 0.02 of the remaining way.
    const float k = std::min(1.0f, autoAimPositioningSpeed * Engine::Time::DeltaTime());
    ropeAimPosition = Engine::Vec3::Lerp(ropeAimPosition, crosshairImagePosition, k);
    Engine::Image* image = CrosshairImage.Get();
    // The smoothed point keeps moving with auto-aim off, since the rope shot reads it too, but
    // then the image is not moved by it.
    if (image && UseAutoAim) image->GetTransform().SetPosition(ropeAimPosition);
    UpdateCrosshair();
}

void TargetManager::UpdateCrosshair() {
    Engine::Image* image = CrosshairImage.Get();
    if (!image) return;
    // While hidden, neither the goal nor the colour is updated, so both keep their last values
    // until the crosshair shows again.
    if (HideCrosshair) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    const Engine::Transform* target = AutoAimTarget.Get();
    const Engine::Camera* camera = Camera.Get();
    if (target && camera) {
        // This sets the goal alone; the image gets there through the smoothing in Update.
        crosshairImagePosition =
            MoveCrosshair ? camera->WorldToScreenPoint(target->Position() + TargetLocalOffset())
                          : RestPosition();
        // The goal is flattened onto the screen plane, so the target's depth does not enter the
        // smoothing.
        crosshairImagePosition.z = 0.0f;
        image->SetColor(ColorCrosshair && UseAutoAim ? CrosshairOnTarget : CrosshairColor);
    } else {
        crosshairImagePosition = RestPosition();
        image->SetColor(CrosshairColor);
    }
}

void TargetManager::LoadAutoAim() {
    UseAutoAim = BaseProfile::ResolveValue(AutoAimKey, true);
    // Set without notifying, so that showing the loaded value does not count as the user switching
    // the toggle.
    if (Engine::Toggle* toggle = AutoAimToggle.Get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
}

void TargetManager::SaveAutoAim() {
    BaseProfile::StoreValue(UseAutoAim, AutoAimKey);
}

void TargetManager::ChangeAutoAim() {
    UseAutoAim = !UseAutoAim;
    if (Engine::Toggle* toggle = AutoAimToggle.Get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
    // With auto-aim off Update no longer places the image, so without this step it would stay
    // wherever the last target had drawn it.
    if (Engine::Image* image = CrosshairImage.Get())
        image->GetTransform().SetPosition(RestPosition());
    SaveAutoAim();
}

// ---------------------------------------------------------------------------------------------
// Shots

const CastResult& TargetManager::ShootFromCamera(HitEntity* owner,
                                                 const Engine::Vector3& scatterVector,
                                                 Game::Weapons::RangedWeapon* customWeapon) {
    // This overload drops the final direction. A null customWeapon passes a distance of 0, which
    // the longer overload replaces with the far clip distance.
    Engine::Vector3 direction(0.0f);
    return ShootFromCamera(owner, scatterVector, direction,
                           customWeapon ? customWeapon->AttackDistance : 0.0f, customWeapon, false);
}

const CastResult& TargetManager::ShootFromCamera(
    HitEntity* owner, const Engine::Vector3& scatterVector, Engine::Vector3& shotDirVector,
    float maxShotDistance, Game::Weapons::RangedWeapon* customWeapon, bool humanoidShoot) {
    const float farClip = FarClip();
    if (maxShotDistance <= 0.0f) maxShotDistance = farClip;
    Game::Weapons::RangedWeapon* weapon = customWeapon;
    // The fallback is the player's current weapon, whoever the owner is. The cast gives null for a
    // weapon that is not ranged, and the shot then leaves from the camera.
    if (!weapon)
        if (const Player* hero = player.Get())
            if (const Game::Weapons::WeaponController* weapons = hero->GetWeaponController())
                weapon = dynamic_cast<Game::Weapons::RangedWeapon*>(weapons->CurrentWeapon());

    const Engine::Camera* camera = Camera.Get();
    const Engine::Ray aim = camera ? camera->ScreenPointToRay(CurrCrosshairPosition())
                                   : Engine::Ray{Engine::Vector3(0.0f), Engine::Vec3::Forward};
    Engine::RaycastHit hit;
    // The aim cast reaches to the far clip plane even for a short-ranged gun, because it only
    // settles where to point; maxShotDistance limits the second cast. If nothing is hit, the far
    // end of the ray serves as the aim point.
    const Engine::Vector3 aimPoint = Engine::Physics::Raycast(aim, hit, farClip, ShootingLayerMask)
                                         ? hit.point
                                         : aim.origin + aim.direction * farClip;

    const Engine::Transform* muzzle = weapon ? weapon->Muzzle.Get() : nullptr;
    Engine::Vector3 origin;
    Engine::Vector3 direction;
    if (!muzzle) {
        // No barrel to leave from: the shot leaves the camera along its aim ray.
        origin = aim.origin;
        direction = aim.direction;
    } else {
        origin = muzzle->Position();
        if (humanoidShoot && owner) {
            const Engine::Transform& body = owner->GetTransform();
            // In the body's own space the sideways offset of the muzzle is kept, the height is
            // replaced and the forward offset removed. With a hold height of 1, a muzzle at (0.3,
            // 1.4, 0.8) gives (0.3, 1.0, 0), or (0.3, 1.5, 0) for a flying player.
            Engine::Vector3 local = body.InverseTransformPoint(origin);
            local.y = HumanoidWeaponHoldPosition.y;
            if (const auto* hero = dynamic_cast<const Player*>(owner); hero && hero->IsFlying())
                local.y += 0.5f;
            local.z = 0.0f;
            origin = body.TransformPoint(local);
        }
        direction = Engine::Vec3::Normalize(aimPoint - origin);
        // A negative dot product means the aim point lies more than 90 degrees off the barrel, as
        // when something stands between camera and muzzle. The shot then follows the camera's
        // forward axis instead of flying backwards.
        if (!weapon->IgnoreMuzzleDirection &&
            Engine::Vec3::Dot(direction, muzzle->Forward()) < 0.0f)
            direction = camera ? camera->GetTransform().Forward() : muzzle->Forward();
    }
    // Scatter is added to a unit vector, so its length sets the angle: 0.1 at right angles to the
    // aim bends the shot by about 5.7 degrees.
    direction = Engine::Vec3::Normalize(direction + scatterVector);
    shotDirVector = direction;
    return CastWithRay(owner, {origin, direction}, maxShotDistance);
}

const CastResult& TargetManager::CastWithRay(HitEntity* owner, const Engine::Ray& ray,
                                             float maxDistance) {
    if (maxDistance <= 0.0f) maxDistance = FarClip();
    // The record is first filled in as a miss that ends at full range, so nothing from the
    // previous cast survives. The direction should have length 1, or HitPosition and RayLength
    // will disagree.
    castResult.TargetObject.Reset();
    castResult.HitEntity.Reset();
    castResult.TargetType = TargetType::None;
    castResult.HitVector = ray.direction;
    castResult.RayLength = maxDistance;
    castResult.HitPosition = ray.origin + ray.direction * maxDistance;

    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ray, hit, maxDistance, ShootingLayerMask)) return castResult;
    Engine::SceneObject& object = hit.collider->GetSceneObject();
    castResult.TargetObject = &object;
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit.point;
    castResult.RayLength = Engine::Vec3::Distance(ray.origin, hit.point);
    HitEntity* entity = object.GetComponent<HitEntity>();
    // A hit on the owner still reports the object and point, but leaves HitEntity empty and the
    // type Default.
    if (entity && entity == owner) return castResult;
    // Dead and friendly entities are reported here too, with the type Default; Enemy is set only
    // after both checks below.
    castResult.HitEntity = entity;
    if (!entity || entity->IsDead()) return castResult;
    const Faction side = owner ? owner->Faction : Faction::NoneFaction;
    if (FactionsManager::Instance().GetRelations(side, entity->Faction) == Relations::Friendly)
        return castResult;
    castResult.TargetType = TargetType::Enemy;
    if (dynamic_cast<Game::Vehicle::VehicleStatus*>(entity)) {
        Engine::RaycastHit inside;
        // A second ray starts at the point of impact and looks at the character layer alone, so
        // the bodywork cannot stop it. If it finds an occupant, the entity and position are
        // replaced, while TargetObject and RayLength still describe the hit on the vehicle.
        if (Engine::Physics::Raycast(hit.point, ray.direction, inside, VehiclePierceRange,
                                     Engine::LayerMask::Of(chatacterLayerNumber)))
            if (HitEntity* occupant = inside.collider->GetSceneObject().GetComponent<HitEntity>()) {
                castResult.HitPosition = inside.point;
                castResult.HitEntity = occupant;
            }
    }
    return castResult;
}

const CastResult& TargetManager::ShootAt(HitEntity* owner, const Engine::Vector3& direction,
                                         float maxShootDistance) {
    // The hold position is added in world axes and does not turn with the owner.
    const Engine::Vector3 from = owner
                                     ? owner->GetTransform().Position() + HumanoidWeaponHoldPosition
                                     : HumanoidWeaponHoldPosition;
    return ShootFromAt(owner, from, direction, maxShootDistance);
}

const CastResult& TargetManager::ShootFromAt(HitEntity* owner, const Engine::Vector3& fromPos,
                                             const Engine::Vector3& direction,
                                             float maxShootDistance) {
    return CastWithRay(owner, {fromPos, direction}, maxShootDistance);
}

}  // namespace Game::Character::CharacterController
