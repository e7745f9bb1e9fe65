// Player: set-up, stats, death and resurrection, ragdolls and collisions, and the services other
// parts call. The fixed step is in PlayerStates.cpp.
#include "game/character/player/Player.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/SprintShake.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/body/DontGoThroughThings.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/powers/Telekinesis.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/rope/Rope.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/combat/AmmoManager.h"
#include "game/combat/WeaponController.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/panels/Controls.h"
#include "game/core/flow/GameManager.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/TrafficManager.h"

namespace Game::Character::CharacterController {

// Shared by all players. -1 means not looked up yet; the first Start to run fills it in and later
// ones reuse it. OnCollisionEnter compares against it.
int Player::smallDynamicLayerNumber = -1;

Player::Player() = default;
Player::~Player() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void Player::Start() {
    if (smallDynamicLayerNumber == -1)
        smallDynamicLayerNumber = Engine::LayerMask::NameToLayer("SmallDynamic");
    playerInteractionsManager = PlayerInteractionsManager::Instance();
}

// The base and the listeners of the enable event run before the capsule is set upright, so a
// listener must not count on the upright capsule yet.
void Player::OnEnable() {
    Human::OnEnable();
    PlayerEnableEvent.Invoke();
    // A body switched back on (after a ragdoll, a vehicle) stands upright whatever it lay as.
    if (AnimationController* driver = GetAnimationController()) driver->SetCapsuleToVertical();
}

void Player::OnDisable() {
    PlayerDisableEvent.Invoke();
}

// Loads the stats first, since health, defence and the driver's figures are all read from them,
// then finds the components and outside objects the player works with. References that are already
// set are kept; only empty ones are looked up on this object.
void Player::Initialization(bool setUpHealth) {
    Human::Initialization(setUpHealth);
    stats.Init();
    UpdateStats(true);
    const float health = stats.GetPlayerStat(StatsList::Health);
    Health.Setup(health, health);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    Health.regenStore = 0.0f;
    // By now the stats and health are in place, but the component references below may still be
    // empty for whoever gets the player from the registry at this point.
    Extras::EntityManager::Instance().RegisterPlayer(this);
    velocityFilter = Game::Character::Input::InputFilter(10, 1.0f);

    dontGoThroughThings = GetComponent<::DontGoThroughThings>();
    if (!rigidbody) rigidbody = GetComponent<Engine::Rigidbody>();
    if (!collider) collider = GetComponent<Engine::Collider>();
    if (!agent) agent = GetComponent<Engine::NavMeshAgent>();
    // The agent starts switched off. A missing one is logged and set-up carries on without it.
    if (Engine::NavMeshAgent* walker = agent.Get())
        walker->SetEnabled(false);
    else
        Engine::Debug::LogError("Can't find agent");

    // Without a camera rig or a view camera cam is null, and LookVector then falls back on the
    // body's own forward.
    const CameraManager* rig = CameraManager::Instance();
    const Engine::Camera* camera = rig ? rig->ViewCamera.Get() : nullptr;
    cam = camera ? &camera->GetTransform() : nullptr;
    inputManager = Game::Character::Input::InputManager::Instance();

    if (Game::Weapons::WeaponController* weapons = GetWeaponController()) weapons->Hold();
    UpdateOnFallImpact();
    state = MoveState::Default;
    ListenToTheDriver();
    if (Engine::ParticleEmitter* water = WaterEffect.Get()) water->Emitting = false;
}

// Copies the values derived from the stats to the places that use them, so it has to run again
// after a stat changes. With resetCurrent health is filled; without it only the maximum moves. At
// 60 of 100 and a new maximum of 150, false gives 60 of 150 and true gives 150 of 150.
void Player::UpdateStats(bool resetCurrent) {
    const float health = stats.GetPlayerStat(StatsList::Health);
    if (QuelmGame::Character::Telekinesis* power = TelekinesisScript.Get()) power->UpdateStat();
    Health.Setup(resetCurrent ? health : Health.Current, health);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    Health.regenStore = 0.0f;
    StaminaPerFlySprint = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    Defence.SetValue(DamageType::Bullet, stats.GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, stats.GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, stats.GetPlayerStat(StatsList::ExplosionsDefence));
    // Stamina and the rest of the stats get the same flag, so one call either refills everything
    // or keeps the current amounts.
    stats.UpdateStats(resetCurrent);
    if (AnimationController* driver = GetAnimationController()) driver->UpdatePlayerStats();
}

// The cost goes in as a negative amount. Each jump sets the refill delay back to its full length
// rather than adding to it, so quick jumps do not pile up a longer wait.
void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

// ---------------------------------------------------------------------------------------------
// Services

Engine::Vector3 Player::LookVector() const {
    const Engine::Vector3 forward = GetTransform().Forward();
    const Engine::Transform* camera = cam.Get();
    if (!camera) return forward;
    const Engine::Vector3 look = camera->Forward();
    // The part of the look that lies along the body's forward; negative means the camera faces the
    // hero. With forward (0, 0, 1) and look (0.6, 0, -0.8) it is -0.8, and taking away twice that
    // part gives (0.6, 0, 0.8): the sideways share stays and only the depth flips.
    const float along = Engine::Vec3::Dot(look, forward);
    // Looking back at the hero: the look is mirrored to his front.
    return along < 0.0f ? look - 2.0f * along * forward : look;
}

// Changes the default state and the driver's drag only; the current state is left as it is.
void Player::ResetMoveState() {
    defMoveState = MoveState::Default;
    if (AnimationController* driver = GetAnimationController()) driver->ResetDrag();
}

// The hero's health may be held in up to three places: the body, the driver status that stands for
// him and the status on his ragdoll. The same change goes to each one present, so they do not
// drift apart when one takes over from another.
void Player::AddHealth(float amount) {
    Health.Change(amount);
    if (Game::Enemy::DriverStatus* proxy = InitiatedDriverStatus.Get())
        proxy->Health.Change(amount);
    if (const Engine::SceneObject* ragdoll = GetCurrentRagdoll())
        if (auto* status = ragdoll->GetComponentInChildren<Game::Enemy::RagdollStatus>(true))
            status->Health.Change(amount);
}

// Compares the very object, not the kind of weapon: another weapon of the same type does not
// count. The current weapon is tested by itself, so it counts even if it is not in the list. A
// null weapon is never the player's.
bool Player::CheckIsPlayerWeapon(const Game::Weapons::Weapon* weapon) const {
    const Game::Weapons::WeaponController* weapons = GetWeaponController();
    if (!weapons || !weapon) return false;
    if (weapons->CurrentWeapon() == weapon) return true;
    for (const Engine::Ref<Game::Weapons::Weapon>& held : weapons->Weapons)
        if (held.Get() == weapon) return true;
    return false;
}

void Player::AddAmmoForCurrentWeapon() {
    const Game::Weapons::WeaponController* weapons = GetWeaponController();
    const Game::Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    AmmoManager* ammo = AmmoManager::Instance();
    if (weapon && ammo) ammo->AddAmmo(weapon->AmmoType);
}

void Player::LostCurrentWeapon() {
    if (Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("Need implement this function in weapon controlle");
}

void Player::ShowWeapon() {
    if (Game::Weapons::WeaponController* weapons = GetWeaponController()) weapons->ShowWeapon();
}

// Keeps the heading and drops pitch and roll: angles of (20, 90, 5) become (0, 90, 0).
void Player::ResetRotation() {
    Engine::Transform& t = GetTransform();
    const Engine::Vector3 e = Engine::Quat::EulerAngles(t.Rotation());
    t.SetRotation(Engine::Quat::Euler(0.0f, e.y, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Death and resurrection

void Player::OnDie() {
    // The guard against dying twice sits here and not in OnDieAction, so a direct call to that one
    // must make sure the player is still alive.
    if (!Dead) OnDieAction(false);
}

void Player::OnDieAction(bool notDie) {
    if (notDie) return;
    // Out of the vehicle first, so the ragdoll falls beside it rather than inside.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions && interactions->inVehicle)
        interactions->DieInCar();
    // The body's own death runs first and sets Dead itself, so the registry, the death listeners
    // and the quests hear of it once, and the ragdoll takes the body's place.
    Human::OnDie();
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) deaths->OnPlayerDie();
    if (IsTransformer)
        if (auto* robot = GetComponent<Game::Character::Transformer>()) robot->DeInit();
}

// Lets a ragdoll that already lies there take over the death instead of making a second one. With
// none, the body is replaced by a ragdoll that may not wake up.
void Player::OnDieSpecific() {
    Engine::SceneObject* ragdoll = GetCurrentRagdoll();
    if (!ragdoll) {
        Human::ReplaceOnRagdoll(false, IsSwiming);
        return;
    }
    if (auto* wakeUper = ragdoll->GetComponentInChildren<Game::Enemy::RagdollWakeUper>(true))
        wakeUper->DeInitRagdoll(true, false, false);
}

// Does nothing without a ragdoll. Unlike OnDieSpecific, which passes true for the first flag, this
// passes on whether the player is dead, so it serves a living hero too.
void Player::ResetRagdoll() {
    const Engine::SceneObject* ragdoll = GetCurrentRagdoll();
    if (!ragdoll) return;
    if (auto* wakeUper = ragdoll->GetComponentInChildren<Game::Enemy::RagdollWakeUper>(true))
        wakeUper->DeInitRagdoll(Dead, false, true);
}

// Undoes what death, a ragdoll or a vehicle did to the body. The order counts: old routines are
// stopped and the object is made active before its parts are switched on, and the driver is reset
// only after the animator is running again. Each part is optional, and a missing one is passed
// over.
void Player::Resurrect() {
    HitEntity::Resurrect();
    ClearCurrentRagdoll();
    StopAllRoutines();
    MoveToCar = false;
    Engine::SceneObject& body = GetSceneObject();
    body.SetActive(true);
    GetTransform().SetParent(nullptr, true);
    if (Engine::Collider* shape = collider.Get()) shape->SetEnabled(true);
    if (Engine::Rigidbody* physical = rigidbody.Get()) {
        // Back to dynamic first, then the velocity is cleared, so the body starts its new life at
        // rest.
        physical->SetIsKinematic(false);
        physical->SetVelocity(Engine::Vec3::Zero);
    }
    if (Engine::SceneObject* sensor = CharacterSensor.Get()) sensor->SetActive(true);
    SetEnabled(true);
    Dead = false;
    // The stats are not read again here; a changed stat reaches the body through UpdateStats.
    Health.Setup();
    stats.stamina.Setup();
    CheckReloadOnWakeUp();
    if (Engine::Animator* animator = GetComponent<Engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Rebind();
    }
    if (AnimationController* driver = GetAnimationController()) {
        driver->SetEnabled(true);
        // The rope is let go before the driver is reset, so the reset does not start from a body
        // still hanging on it.
        if (RopeNamespace::Rope* rope = driver->rope.Get()) rope->Disable();
        driver->Reset();
        driver->ClimbEnd();
    }
    if (CameraManager* rig = CameraManager::Instance()) {
        // The camera may still be following the ragdoll's hips, where OnCollisionSpecific pointed
        // it, so it has to be brought back to the body.
        rig->SetCameraTarget(&GetTransform());
        rig->ResetCameraMode();
        if (Game::Character::Modes::CameraMode* start = rig->ActivateModeOnStart.Get())
            start->SetCameraConfigMode("Default");
        if (Game::Character::Modes::CameraMode* current = rig->GetCurrentCameraMode())
            current->Reset();
    }
    if (::MiniMap* map = ::MiniMap::Instance()) map->SetTarget(&body);
    Game::Traffic::TrafficManager::Instance().ResetTransformersSpawnTime();
    // Comes after the driver's own reset and clears the default state too, so a hero who died
    // flying does not come back with flight as his default.
    ResetMoveState();
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    AnimationController* driver = GetAnimationController();
    if (driver)
        if (SurfaceSensor* sensor = driver->SurfaceSensor.Get()) sensor->Reset();
    if (driver) driver->ResetCollisionNormal();
    // The robot comes back whole: shown, in robot form, out of its exit state.
    if (IsTransformer)
        if (auto* robot = GetComponent<Game::Character::Transformer>()) {
            robot->Init(Game::Character::TransformerForm::Robot);
            if (driver) driver->ExitAnimEnd();
        }
}

// ---------------------------------------------------------------------------------------------
// Ragdolls and collisions

void Player::ReplaceOnRagdoll(bool canWakeUp, Engine::SceneObject*& initRagdoll, bool isDrowning) {
    // The sprint shake ends before the ragdoll takes the body's place. The flag is cleared even
    // without an effect manager, so the stop is tried only once for each shake.
    if (sprintShaking) {
        if (auto* effects = Game::Character::Effects::EffectManager::Instance())
            effects->Create<Game::Character::Effects::SprintShake>()->Stop();
        sprintShaking = false;
    }
    // A driver set to keep flying holds on to its default move state through the ragdoll. Without
    // a driver the state is left alone as well.
    if (const AnimationController* driver = GetAnimationController();
        driver && !driver->KeepFlyingAfterRagdoll)
        ResetMoveState();
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

// Filters contacts before Human judges them: touching small dynamic things never counts, and while
// swimming no contact does.
void Player::OnCollisionEnter(const Engine::Collision& col) {
    const int layer = col.collider ? col.collider->GetSceneObject().Layer() : -1;
    if (layer == smallDynamicLayerNumber || IsSwiming) return;
    // A superhero lands on anything; only what moves can still throw him.
    if (DriverLandsAsSuperhero() && layer != bigDynamicLayerNumber) return;
    Human::OnCollisionEnter(col);
}

// The base goes first because the ragdoll whose hips the camera is to follow may come from it.
// While RDCollInvul holds, the base has still run but the camera stays where it was; the same goes
// for a body without ragdoll hips.
void Player::OnCollisionSpecific(const Engine::Collision& col) {
    if (IsTransformer || !DriverChecksCollisions()) return;
    Human::OnCollisionSpecific(col);
    if (RDCollInvul()) return;
    if (Engine::Transform* hips = GetRagdollHips())
        if (CameraManager* rig = CameraManager::Instance()) rig->SetCameraTarget(hips);
}

// The driver decides whether speed matters at the moment; when it does not, the base check is
// skipped altogether.
void Player::VelocityCheck() {
    if (DriverChecksSpeed()) Human::VelocityCheck();
}

}  // namespace Game::Character::CharacterController
