// Player: the fixed step. Its phases, in order: the body's own step, the height limit, water and
// swimming, the controls, stamina and health, the move relative to the camera, the attack, the
// move state with its camera configurations and control panel, and the hand-over to the driver.
// Then the water, landing and flight-sound reactions the step and the driver call.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/Fall.h"
#include "game/camera/effects/SprintShake.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/character/stats/StatBar.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/combat/explosions/Explosion.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/log/DangerIndicator.h"
#include "game/controls/panels/Controls.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/SoundManager.h"
#include "game/economy/HelpfullAdsManager.h"

namespace Game::Character::CharacterController {

namespace {
using Game::Character::Input::InputType;
namespace Effects = Game::Character::Effects;

constexpr const char* TooHighMessage = "You are too hight. \xD0\xA1ome down!";

// A missing driver and a driver without a sensor both give null, so callers have a single pointer
// to test.
const SurfaceSensor* GroundSensor(const AnimationController* driver) {
    return driver ? driver->SurfaceSensor.Get() : nullptr;
}

// Without a sound manager the sounds play at full volume.
float SoundVolume() {
    const Game::Managers::SoundManager* sounds = Game::Managers::SoundManager::Existing();
    return sounds ? sounds->GetSoundValue() : 1.0f;
}
}  // namespace

float Player::NowSinceLevelLoad() {
    return Engine::Time::TimeSinceLevelLoad();
}

// ---------------------------------------------------------------------------------------------
// The step

void Player::FixedUpdate() {
    Human::FixedUpdate();
    AnimationController* driver = GetAnimationController();
    const float dt = Engine::Time::DeltaTime();

    if (ToHighToFly()) {
        // The damage is scaled by the step's time, so the value counts per second: 25 with a step
        // of 0.02 s takes 0.5 health each step.
        OnHit(DamageType::Instant, nullptr, OverHighDamagePerTic() * dt, Engine::Vec3::Zero,
              Engine::Vec3::Zero, 0.0f);
        if (DangerIndicator* danger = DangerIndicator::Instance()) danger->Activate(TooHighMessage);
    } else if (DangerIndicator* danger = DangerIndicator::Instance()) {
        // Runs in each step within the height limit, so an indicator raised by other code is put
        // out here as well.
        if (danger->IsActive) danger->Deactivate();
    }

    // Swimming is settled first because CheckDrowning reads IsSwiming, and the stamina phase reads
    // it again further down.
    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();
    PlayWaterEffect();
    // A remote body still takes height and water damage and shows the splash. Controls, stamina,
    // health, attack and the hand-over to the driver are left to the local one.
    if (Remote) return;

    if (const CameraManager* rig = CameraManager::Instance()) mode = rig->GetCurrentCameraMode();
    Game::Character::Input::InputManager* controls = inputManager.Get();
    // The manager is cached, and looked for again in each step until one exists. Until then the
    // flags read as false and the move input as zero.
    if (!controls) inputManager = controls = Game::Character::Input::InputManager::Instance();
    const auto flag = [controls](InputType type) {
        return controls && controls->GetInput<bool>(type, false);
    };
    inputs.crouch = flag(InputType::Crouch);
    inputs.moveInput =
        controls ? controls->GetInput<Engine::Vector2>(InputType::Move, Engine::Vector2(0.0f))
                 : Engine::Vector2(0.0f);
    inputs.sprint = flag(InputType::Sprint);
    inputs.reset = flag(InputType::Reset);
    inputs.jump = flag(InputType::Jump);
    inputs.shootRope = flag(InputType::ShootRope);
    inputs.fly = flag(InputType::Fly);

    // Has to come after the controls are read and before the move is computed: it can cancel the
    // sprint or force the forward input.
    ProceedStamina();
    Health.DoFixedUpdate();

    MoveToCarFunction(inputs.moveInput);
    Footsteps();
    const float length = Engine::Vec3::Magnitude(move);
    // Only vectors longer than 1 are shortened, so a diagonal is no faster than a straight run
    // while a slight tilt of the stick stays slow: (1, 0, 1) becomes about (0.71, 0, 0.71), a
    // length of 0.4 stays 0.4.
    if (length > 1.0f) move /= length;
    const bool walk = flag(InputType::Walk);
    // WalkByDefault reverses the walk control: with it the hero moves at half and the control
    // gives full pace, without it the control halves the pace.
    move *= WalkByDefault ? (walk ? 1.0f : 0.5f) : (walk ? 0.5f : 1.0f);

    if (Dead)
        if (CameraManager* rig = CameraManager::Instance())
            rig->SetMode(Game::Character::Modes::Type::Dead, false);
    // Handled after the dead camera is set, so a reset in the same step has the last word on the
    // camera.
    if (inputs.reset) {
        if (CameraManager* rig = CameraManager::Instance()) rig->ResetCameraMode();
        Resurrect();
    }

    const Game::Weapons::WeaponController* weapons = GetWeaponController();
    const bool rangedInHand =
        weapons && dynamic_cast<const Game::Weapons::RangedWeapon*>(weapons->CurrentWeapon());
    const bool onGround = driver && driver->AnimOnGround;
    const bool attack = flag(InputType::Fire) && !Dead && DriverCanShoot();
    // Aiming needs a ranged weapon in hand and either ground underfoot or flight, so a falling
    // hero cannot aim, nor one who is shooting the rope.
    const bool aimRanged = flag(InputType::Aim) && !Dead && !inputs.shootRope &&
                           (onGround || IsFlying()) && rangedInHand;

    if (TargetManager* targets = TargetManager::Instance(); targets && targets->UseAutoAim) {
        targets->MoveCrosshair = !attack && targets->AutoAimTarget;
        targets->ColorCrosshair = targets->MoveCrosshair;
    }

    // This is a reference: the changes made to it below, and those of the driver, land in the same
    // attack state.
    AttackState& attackState = UpdateAttackState(attack);
    if (attackState.CanAttack) Attack();

    const MoveState previous = state;
    SelectMoveState(aimRanged || attackState.Aim, onGround, DriverSuperFlyPossible(),
                    Engine::Time::GetTime());
    ApplyMoveStateEffects(previous, attackState);

    // The flag is derived again from the chosen state, because sprinting outranks aiming: if the
    // attack asked for aim but the hero sprints, it becomes false here.
    attackState.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    Aim(attackState.Aim);
    lookPos = GetTransform().Position() + LookVector() * 100.0f;

    const PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    // Cleared right before the hand-over, so the driver is told of no attack or aim while the hero
    // walks to a car, sits in a vehicle or swims.
    if (MoveToCar || (interactions && interactions->inVehicle) || IsSwiming) {
        attackState.MeleeAttackState = MeleeAttackState::None;
        attackState.RangedAttackState = RangedAttackState::None;
        attackState.Aim = false;
        attackState.CanAttack = false;
    }
    DriveBody(attackState);
}

// Sprint, aim and crouch are tried in that order before the base state. A pending base switch bars
// all three until it settles. Example: fly is pressed in Default, so defMoveState becomes Fly, the
// switch is pending and state stays as it was; when the control is let go, the next step sets
// state to Fly and ends the pending switch.
Player::MoveState Player::SelectMoveState(bool aim, bool onGround, bool superFly, float now) {
    const bool pending = needToSwitchDefMoveState;
    if (inputs.sprint && !inputs.fly && !pending) {
        // Sprinting in the air without flying gives Default, since neither sprint state fits a
        // jump or a fall.
        state = IsFlying() ? MoveState::FlySprint
                : onGround ? MoveState::Sprint
                           : MoveState::Default;
    } else if (aim && !pending) {
        state = IsFlying() ? MoveState::FlyAim : MoveState::Aim;
    } else if (inputs.crouch && !pending) {
        state = MoveState::Crouch;
    } else if (!superFly || !inputs.fly) {
        // Also reached when flight is not possible, for instance on a wall or the rope, so a
        // pending switch settles there even with the control held.
        state = defMoveState;
        needToSwitchDefMoveState = false;
    } else if (now - moveStateSwitchTime > MoveStateSwitchInterval) {
        // The new base state takes over once the fly control is let go.
        if (defMoveState == MoveState::Fly)
            ResetMoveState();
        else if (defMoveState == MoveState::Default)
            defMoveState = MoveState::Fly;
        needToSwitchDefMoveState = true;
        // The time stamp limits how often a control that stays held can toggle the base state.
        moveStateSwitchTime = now;
    }
    return state;
}

void Player::ApplyMoveStateEffects(MoveState previous, const AttackState& attack) {
    if (state != previous) {
        if (state == MoveState::Fly) Controls::SetControlsSubPanel(ControlsType::Character, 1);
        if (state == MoveState::Default) Controls::SetControlsSubPanel(ControlsType::Character, 0);
    }

    // Walls come and go without a change of state, so this stands before the early return.
    // nearWalls remembers what was applied, so each camera is set once on the way in and once on
    // the way out. If the state changes in the same step, the switch below overrides it.
    const bool flyNearWalls = DriverFlyNearWalls();
    if (flyNearWalls && !nearWalls) {
        SetCameraConfig("SuperFlyNearWalls");
        nearWalls = true;
    } else if (!flyNearWalls && nearWalls) {
        SetCameraConfig(state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
        nearWalls = false;
    }

    if (state == previous) return;
    switch (state) {
        case MoveState::Default:
            SetCameraConfig("Default");
            break;
        case MoveState::Aim:
        case MoveState::FlyAim:
            // With neither kind of attack under way, the camera keeps the configuration it had.
            if (attack.RangedAttackState != RangedAttackState::None)
                SetCameraConfig("Aim");
            else if (attack.MeleeAttackState != MeleeAttackState::None)
                SetCameraConfig("MeleeAim");
            break;
        case MoveState::Crouch:
            SetCameraConfig("Crouch");
            break;
        case MoveState::Sprint:
            SetCameraConfig("Sprint");
            if (auto* effects = Effects::EffectManager::Instance()) {
                auto* shake = effects->Create<Effects::SprintShake>();
                // A looping shake lasts until it is stopped. sprintShaking records that one was
                // really started, so leaving the sprint stops nothing when no effect manager was
                // there.
                shake->Loop = true;
                shake->Play();
                sprintShaking = true;
            }
            break;
        case MoveState::Fly:
            SetCameraConfig("SuperFly");
            break;
        case MoveState::FlySprint:
            SetCameraConfig("SuperFlySprint");
            break;
    }
    if (previous == MoveState::Sprint && sprintShaking) {
        if (auto* effects = Effects::EffectManager::Instance())
            effects->Create<Effects::SprintShake>()->Stop();
        sprintShaking = false;
    }
}

void Player::SetCameraConfig(const char* name) {
    // FixedUpdate refreshes mode at the start of a local step; with no current mode the request is
    // dropped.
    if (Game::Character::Modes::CameraMode* current = mode.Get())
        current->SetCameraConfigMode(name);
}

// ---------------------------------------------------------------------------------------------
// Stamina, water and swimming

void Player::ProceedStamina() {
    Stats::CharacterStat& stamina = stats.stamina;
    const AnimationController* driver = GetAnimationController();
    const float forward = driver ? driver->GetForwardAmount() : 0.0f;
    const float dt = Engine::Time::DeltaTime();
    const float cost = IsFlying() ? StaminaPerFlySprint : StaminaPerSprint;

    // The delay keeps running below zero. A charged sprint sets it back to the full timeout, so
    // refilling starts only some time after the last sprint.
    StaminaRefillDelay -= dt;
    if (StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forward < 0.5f &&
        !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming) stamina.SetAmount(-StaminaPerSwim * dt);
    // The cost is per second but is compared whole, so sprinting ends before the bar is empty:
    // with a cost of 10 and 8 left the sprint is cancelled, although a step of 0.02 s would use
    // only 0.2.
    if (inputs.sprint && cost > stamina.Current) {
        inputs.sprint = false;
        if (Stats::CharacterStatDisplay* display = stamina.StatDisplay.Get())
            display->OnChanged(cost);
    }
    // Holding sprint without moving forward is free and does not hold up the refill.
    if (inputs.sprint && forward > 0.0f) {
        stamina.SetAmount(-cost * dt);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    // Sprinting means full forward: the sideways input is kept, the forward one is forced to 1.
    // This must follow the cancelling above.
    if (inputs.sprint) inputs.moveInput = {inputs.moveInput.x, 1.0f};
    if (stamina.Current < StaminaPerJump)
        if (auto* helps = Game::GlobalComponent::HelpfulAds::HelpfullAdsManager::Instance())
            helps->OfferAssistance(Game::GlobalComponent::HelpfulAds::HelpfullAdsType::Stamina,
                                   nullptr);
    // The level is a share of the maximum: 0.2 of 100 means out of breath below 20.
    OutOfBreath(stamina.Current < OutOfBreathLevel * stamina.Max);
}

void Player::OutOfBreath(bool breathless) {
    if (breathless)
        if (auto* bar = dynamic_cast<Stats::StatBar*>(stats.stamina.StatDisplay.Get()))
            bar->Blink(bar->BarColor);
    Engine::AudioSource* breath = StaminaAduioSource.Get();
    if (!breath) return;
    // Called in each step, so the sound is started and stopped only on a change; otherwise it
    // would begin anew each time.
    if (breathless && !breath->IsPlaying())
        breath->Play();
    else if (!breathless && breath->IsPlaying())
        breath->Stop();
}

bool Player::CheckSwiming() {
    const AnimationController* driver = GetAnimationController();
    const SurfaceSensor* sensor = GroundSensor(driver);
    if (IsFlying() || IsTransformer || !IsInWater || !sensor) return false;
    // Hands on a wall out of the water, he climbs: the swim would hold him at the surface.
    if (driver && driver->IsWallClimbing()) return false;
    // The depth runs from the surface down to the body's origin, and the sign of SwimOffset does
    // not matter: surface 10, body at 8.2 and offset -1.5 give 1.8 against 1.5, so he swims.
    const float depth = sensor->CurrWaterSurfaceHeight() - GetTransform().Position().y;
    if (depth <= std::fabs(SwimOffset)) return false;
    // The base version is named explicitly. Player::Swim calls this method, so an unqualified call
    // would recurse without end.
    Human::Swim();
    return true;
}

void Player::Swim() {
    IsSwiming = CheckSwiming();
}

bool Player::CheckDrowning() {
    const SurfaceSensor* sensor = GroundSensor(GetAnimationController());
    if (!sensor || !sensor->InWater() || IsFlying()) return false;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const bool inVehicle = interactions && interactions->inVehicle;
    // A transformer, or a hero inside a vehicle, takes damage as soon as the sensor is in water.
    // On foot it takes swimming with the stamina used up.
    if (!IsTransformer && !inVehicle && !(IsSwiming && stats.stamina.Current <= 0.0f)) return false;
    OnHit(DamageType::Water, nullptr, DamagePerDrow * Engine::Time::DeltaTime(), Engine::Vec3::Zero,
          Engine::Vec3::Zero, 0.0f);
    return true;
}

void Player::PlayWaterEffect() {
    Engine::ParticleEmitter* water = WaterEffect.Get();
    if (!water) return;
    const SurfaceSensor* sensor = GroundSensor(GetAnimationController());
    const bool splashing = sensor && (IsInWater || (sensor->AboveWater() && IsFlying()));
    // Set before the early return, so the emitter is switched off once the hero leaves the water.
    water->Emitting = splashing;
    if (!splashing) return;
    const Engine::Vector3 at = GetTransform().Position();
    // The splash follows the hero sideways but stays at the height of the surface, even while he
    // flies above it.
    water->GetTransform().SetPosition({at.x, sensor->CurrWaterSurfaceHeight(), at.z});
}

// ---------------------------------------------------------------------------------------------
// Landings

void Player::OnFallImpact(const Engine::Vector3& velocity) {
    const float s = std::fabs(velocity.y);
    if (s > FallVelocityTreshhold && !IsInWater) {
        const Engine::Rigidbody* physical = rigidbody.Get();
        const float mass = physical ? physical->Mass() : 1.0f;
        const float over = s - FallVelocityTreshhold;
        const Engine::Transform& t = GetTransform();
        // The damage grows with the square of the speed above the threshold: with a threshold of
        // 10, a fall at 16 and a mass of 75 it is 6 * 6 * 75 / 75 = 36. Only vertical speed
        // counts, and a landing in water does none.
        OnHit(DamageType::Collision, nullptr, over * over * mass / 75.0f, t.Position(), t.Up(),
              0.0f);
        // Tested after the hit, which may have killed him; a dead hero is not sent into this
        // ragdoll.
        if (!RDCollInvul() && !Dead) Human::ReplaceOnRagdoll(true, false);
    }
    // The effect does not depend on the damage: soft landings and those in water play it too, with
    // their own impact speed.
    if (NowSinceLevelLoad() > FallEffectGrace)
        if (auto* effects = Effects::EffectManager::Instance()) {
            auto* fall = effects->Create<Effects::Fall>();
            fall->ImpactVelocity = s;
            fall->Play();
        }
}

void Player::OnFallImpactSuperhero(const Engine::Vector3& velocity) {
    // This landing replaces damage and ragdoll with an effect and an explosion. Nothing happens
    // during the grace time after the level has loaded.
    if (NowSinceLevelLoad() < SuperLandingGrace) return;
    const Engine::Vector3 w = velocity * TriggerSpeedMults;
    // The trigger compares the weighted velocity, not the raw one, and the effect receives the
    // same weighted value.
    const float impact = Engine::Vec3::Magnitude(w);
    if (impact < TriggerSpeed || IsInWater) return;
    if (auto* effects = Effects::EffectManager::Instance()) {
        auto* fall = effects->Create<Effects::Fall>();
        fall->ImpactVelocity = impact;
        fall->Play();
    }
    LandingExplosion();
}

void Player::LandingExplosion() {
    Engine::SceneObject* prefab = LandingExplosionPrefab.Get();
    if (!prefab || !UseSuperLandingExplosion) return;
    const SurfaceSensor* sensor = GroundSensor(GetAnimationController());
    const Engine::Vector3 at = GetTransform().Position();
    // The explosion sits on the ground the sensor reports, or at the body's own height when there
    // is no sensor.
    const float ground = sensor ? sensor->CurrGroundSurfaceHeight() : at.y;
    // The offset is added along the world axes and does not turn with the hero.
    const Engine::Vector3 where{at.x + LandingExplosionOffset.x, ground + LandingExplosionOffset.y,
                                at.z + LandingExplosionOffset.z};
    Engine::SceneObject* taken =
        PoolManager::Instance().GetFromPool(*prefab, where, Engine::Quat::Identity);
    auto* explosion = taken ? taken->GetComponent<Game::Weapons::Explosion>() : nullptr;
    if (!explosion) return;
    // The hero's own object goes on the ignored list, so that his landing does not hit himself.
    Engine::SceneObject* const ignored[] = {&GetSceneObject()};
    explosion->Init(this, ignored);
}

// ---------------------------------------------------------------------------------------------
// The flight sound

void Player::Footsteps() {
    const AnimationController* driver = GetAnimationController();
    Engine::AudioSource* source = AudioSource.Get();
    const bool ropeFlying = DriverRopeFlying();
    if (driver && source && (IsFlying() || ropeFlying)) {
        // The stronger of forward and sideways motion drives the sound. On the rope the forward
        // part counts as 1, so the sound stays audible without any input.
        const float m = std::max(ropeFlying ? 1.0f : std::fabs(driver->GetForwardAmount()),
                                 std::fabs(driver->GetStrafeAmount()));
        const float maxHigh = DriverMaxHigh();
        // This comes down to height divided by the limit. At 50 of 100 the share is 0.5 and h is
        // 0.25, so with m at 1 the pitch is 1.1875 and the volume 1.25 times the sound setting.
        const float share = 1.0f - (maxHigh - GetTransform().Position().y) / maxHigh;
        const float h = share * share;
        // A clip is picked at random only when the previous one has ended, while pitch and volume
        // are adjusted in each step.
        if (!source->IsPlaying() && !FlySounds.empty()) {
            source->SetClip(FlySounds[static_cast<size_t>(
                Engine::Random::Range(0, static_cast<int>(FlySounds.size())))]);
            source->Play();
            FlyingSound = true;
        }
        source->Pitch = m + 0.75f * h;
        source->Volume = (m + h) * SoundVolume();
        return;
    }
    // FlyingSound marks that the source was playing a flight clip. It is stopped once, and pitch
    // and volume are restored before the base class's footsteps run.
    if (FlyingSound && source) {
        source->Stop();
        source->Pitch = 1.0f;
        source->Volume = SoundVolume();
        FlyingSound = false;
    }
    Human::Footsteps();
}

}  // namespace Game::Character::CharacterController
