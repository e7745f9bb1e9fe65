/*
 * Seats an NPC at the wheel as a posed model with a hit box, then swaps that model for a full NPC
 * when he leaves the vehicle. InitDriver takes the model and box from the pool, poses them and
 * hands the driver to the vehicle. He leaves either through InitOutOfVehicle, which starts the
 * animated GetOut routine, or through DropRagdoll, which throws him out at once. Both need a
 * seated model and a set driverOnVehicle, and both clear that flag so that one ride has one exit.
 * Both finish in Leave, which stops the vehicle, fires the exit event and returns the driver to
 * the pool.
 */
#include "game/vehicles/DummyDriver.h"

#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::HitEntity;
using Game::Enemy::BaseNPC;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::SmartHumanoidController;

namespace {

// The vehicle's entry point, or its left side when the template has none there.
void ExitPoint(const DrivableVehicle& vehicle, size_t index, Vector3& position,
               Engine::Quaternion& rotation) {
    const auto& points = vehicle.VehiclePoints.EnterFromPositions;
    const Transform* point = index < points.size() ? points[index].Get() : nullptr;
    // An index past the end and an unset entry both fall back to point 0: with three points, a
    // request for 4 gives point 0. The computed place below serves only when point 0 is unset too,
    // or the list is empty.
    if (!point && !points.empty()) point = points[0].Get();
    if (point) {
        position = point->Position();
        rotation = point->Rotation();
        return;
    }
    const Transform& t = vehicle.GetTransform();
    // With the default ExitLeftMinDistance of 2, this is two metres to the left of the body's
    // origin, at the origin's height.
    position = t.Position() - t.Right() * vehicle.ExitLeftMinDistance;
    rotation = t.Rotation();
}

// Turns the exception from Instance() into null, so that callers can skip the slot bookkeeping
// when there is no traffic manager.
Game::Traffic::TrafficManager* Traffic() {
    try {
        return &Game::Traffic::TrafficManager::Instance();
    } catch (const Game::GameException&) {
        return nullptr;
    }
}

// A living driver who gets out walks the streets in a pedestrian's slot until he goes back
// to the pool; a dead one takes none.
void TakeSlotUntilReturned(SceneObject& npcObject) {
    Game::Traffic::TrafficManager* traffic = Traffic();
    if (!traffic) return;
    traffic->TakePedestrianSlot(npcObject.GetComponent<BaseNPC>());
    // The manager is looked up again when the event fires instead of being captured, because it
    // may be gone by the time the NPC goes back.
    PoolManager::Instance().AddBeforeReturnEvent(&npcObject, [](SceneObject&) {
        if (Game::Traffic::TrafficManager* t = Traffic()) t->FreePedestrianSlot();
    });
}

// Only the heading is kept.
Engine::Quaternion Upright(const Engine::Quaternion& q) {
    Vector3 forward = q * Vec3::Forward;
    forward.y = 0.0f;
    // Looking straight up or down leaves no heading, and normalising a near-zero vector would give
    // garbage. The limit is on the squared length, so it means a flat part shorter than 0.001. A
    // forward of (0, -0.6, 0.8) passes and becomes (0, 0, 1).
    if (Vec3::SqrMagnitude(forward) < 1e-6f) return Engine::Quat::Identity;
    return Engine::Quat::LookRotation(Vec3::Normalize(forward));
}

// A missing ragdoll, a zero force or a model without the hips path means no push, so callers can
// pass on whatever ReplaceOnRagdoll left in its out pointer.
void PushHips(SceneObject* ragdoll, const Vector3& force) {
    if (!ragdoll || Vec3::SqrMagnitude(force) == 0.0f) return;
    if (Transform* hips = ragdoll->GetTransform().Find(HumanoidStatusNPC::HipsPath))
        if (auto* body = hips->GetSceneObject().GetComponent<Engine::Rigidbody>())
            body->AddForce(force, Engine::ForceMode::Force);
}

}  // namespace

// Poses a model after a reference skeleton, matching bones by name. The walk follows the model's
// children, so a bone found only in the reference is ignored, and a bone found only in the model
// keeps its pose together with everything below it. The root's local position is overwritten too.
// A null reference leaves the model as it is.
void DummyDriver::CopyTransformRecurse(const Transform* ideal, Transform* model) {
    if (!ideal || !model) return;
    model->SetLocalPosition(ideal->LocalPosition());
    model->SetLocalRotation(ideal->LocalRotation());
    model->SetLocalScale(ideal->LocalScale());
    for (int i = 0; i < model->ChildCount(); ++i) {
        Transform* child = model->GetChild(i);
        CopyTransformRecurse(ideal->Find(child->GetSceneObject().Name()), child);
    }
}

HumanoidStatusNPC* DummyDriver::InitedStatusNPC() const {
    return initedStatusNpc.Get();
}

// ---------------------------------------------------------------------------------------------
// Seated

void DummyDriver::InitDriver(DrivableVehicle& vehicle) {
    // Without a template nobody is seated: the vehicle is not told of a driver and no return event
    // is added.
    if (!DriverModel) return;
    PoolManager& pool = PoolManager::Instance();
    driverOnVehicle = true;
    const Transform& v = vehicle.GetTransform();
    SceneObject* model = pool.GetFromPool(*DriverModel, v.Position(), v.Rotation());
    if (!model) return;
    model->GetTransform().SetParent(&GetTransform(), true);
    initedDriverModel = model;
    localDrivableVehicle = &vehicle;
    const VehicleSpecific* data = vehicle.VehicleSpecificPrefab.Get();
    // A box still held from an earlier call is kept, so a second one is not hung on the model; its
    // status is initialised again below in either case.
    if (!driverStatusGO && DriverVehStatusPrefab)
        if (SceneObject* box = pool.GetFromPool(*DriverVehStatusPrefab)) {
            Transform* hips = model->GetTransform().Find("metarig/hips");
            box->GetTransform().SetParent(hips ? hips : &model->GetTransform(), false);
            if (data) {
                box->GetTransform().SetLocalPosition(data->DriverStatusPosition);
                box->GetTransform().SetLocalRotation(
                    Engine::Quat::Euler(data->DriverStatusRotation));
            }
            driverStatusGO = box;
            Engine::Ref<DummyDriver> self = this;
            // If the box goes back to the pool by another route, the driver must forget it, or he
            // would go on using a box that the pool may have given to someone else.
            pool.AddBeforeReturnEvent(box, [self](SceneObject&) {
                if (DummyDriver* driver = self.Get()) driver->driverStatusGO.Reset();
            });
        }
    if (SceneObject* box = driverStatusGO.Get()) {
        DriverStatus = box->GetComponent<Game::Enemy::DriverStatus>();
        if (Game::Enemy::DriverStatus* status = DriverStatus.Get())
            status->Init(&GetSceneObject(), vehicle.DriverIsVulnerable());
    }
    vehicle.SetDummyDriver(this);
    // The hit box goes back with its driver.
    Engine::Ref<SceneObject> box = driverStatusGO;
    // This also covers the animated exit, where the model is already gone and DeInitDriver returns
    // before it reaches the box. The active check passes over a box that has been switched off
    // already.
    pool.AddBeforeReturnEvent(this, [box](SceneObject&) {
        if (SceneObject* held = box.Get(); held && held->ActiveSelf())
            PoolManager::Instance().ReturnToPool(held);
    });
    // The driver object is pooled, so a death from its previous ride has to be cleared here.
    DriverDead = false;
    driverIdeal = data ? data->Skeleton.Get() : nullptr;
    // The copy sets the model's own local position and rotation as well, so with a skeleton in the
    // vehicle's data the final seat comes from that skeleton and not from the spawn position
    // above.
    CopyTransformRecurse(driverIdeal.Get(), &model->GetTransform());
}

// Does nothing once the model is gone, which makes it harmless to call after GetOut has already
// returned the model.
void DummyDriver::DeInitDriver() {
    SceneObject* model = initedDriverModel.Get();
    if (!model) return;
    PoolManager& pool = PoolManager::Instance();
    pool.ReturnToPool(model);
    initedStatusNpc.Reset();
    driverIdeal.Reset();
    initedDriverModel.Reset();
    // Returning the box runs the event added in InitDriver, which clears driverStatusGO during
    // this call; the box is therefore held in a local pointer.
    if (SceneObject* box = driverStatusGO.Get()) pool.ReturnToPool(box);
    driverStatusGO.Reset();
}

// The dead driver stays in his seat: the model is kept, only re-posed, and driverOnVehicle is left
// alone, so InitOutOfVehicle can still take the body out afterwards.
void DummyDriver::DriverDie() {
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    if (!vehicle) vehicle = GetSceneObject().GetComponentInParent<DrivableVehicle>();
    const VehicleSpecific* data = vehicle ? vehicle->VehicleSpecificPrefab.Get() : nullptr;
    if (SceneObject* model = initedDriverModel.Get())
        CopyTransformRecurse(data ? data->SkeletonDead.Get() : nullptr, &model->GetTransform());
    // Must be set before the autopilot drops its passengers, because GetOut reads this flag to
    // choose between a living exit and a corpse's.
    DriverDead = true;
    DeInitTrafficDriver();
    // The autopilot lets the body out.
    if (vehicle)
        if (auto* pilot = vehicle->GetComponentInChildren<Autopilot>()) pilot->DropPassangers();
    if (vehicle) vehicle->StopVehicle();
}

// ---------------------------------------------------------------------------------------------
// Getting out

SceneObject* DummyDriver::TakeNpc() {
    // Gives null without a template or when the pool has none, and then initedStatusNpc keeps its
    // earlier value, so check the returned object before using the status. The status may sit on
    // the NPC itself or on a child, even an inactive one.
    SceneObject* prefab = DriverNPC.Get();
    if (!prefab) return nullptr;
    SceneObject* npc = PoolManager::Instance().GetFromPool(*prefab);
    if (!npc) return nullptr;
    initedStatusNpc = npc->GetComponent<HumanoidStatusNPC>();
    if (!initedStatusNpc) initedStatusNpc = npc->GetComponentInChildren<HumanoidStatusNPC>(true);
    return npc;
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
    // The model check is needed beside the flag, since InitDriver raises the flag before it knows
    // whether the pool gave a model.
    if (!initedDriverModel || !driverOnVehicle) return;
    StartRoutine(GetOut(force, disturber, isReplaceOnRagdoll));
}

// The disturber is held in a Ref and read again after the waits, because he may disappear while
// the animation plays.
Engine::Routine DummyDriver::GetOut(bool force, Engine::Ref<HitEntity> disturber,
                                    bool isReplaceOnRagdoll) {
    driverOnVehicle = false;
    Engine::Ref<DrivableVehicle> vehicle = localDrivableVehicle;
    // A vehicle that already has a CurrentDriver keeps its faction; otherwise it would go on
    // counting as the departed driver's side.
    if (DrivableVehicle* v = vehicle.Get(); v && !v->CurrentDriver)
        if (VehicleStatus* status = v->GetVehicleStatus()) status->SetFaction(Faction::NoneFaction);
    SceneObject* taken = TakeNpc();
    if (!taken) {
        Leave();
        co_return;
    }
    Engine::Ref<SceneObject> npcObject = taken;
    auto* npc = taken->GetComponent<BaseNPC>();
    // The sensor is reset both now and before the return, so that water readings from one use of a
    // pooled NPC don't reach the next.
    if (npc && npc->WaterSensor) npc->WaterSensor->Reset();
    PoolManager::Instance().AddBeforeReturnEvent(taken, [npcObject](SceneObject&) {
        if (SceneObject* o = npcObject.Get())
            if (auto* n = o->GetComponent<BaseNPC>(); n && n->WaterSensor) n->WaterSensor->Reset();
    });
    Engine::Ref<HumanoidStatusNPC> status = initedStatusNpc;
    // Copied once, so that the whole routine follows one path even if the flag changes during the
    // waits.
    const bool dead = DriverDead;
    if (!dead) TakeSlotUntilReturned(*taken);
    // Stays null when there is no BaseNPC or the controller is of another type. Past the branch
    // below, a non-null smart therefore also guarantees a non-null npc.
    auto* smart = npc ? dynamic_cast<SmartHumanoidController*>(
                            npc->ChangeController(BaseNPC::NPCControllerType::Smart))
                      : nullptr;
    // Force outranks death here: a forced exit asks for point 2, a corpse for 4, an ordinary exit
    // for 0. Without a vehicle the driver's own place is used.
    Vector3 at;
    Engine::Quaternion facing;
    if (vehicle)
        ExitPoint(*vehicle, force ? 2 : (dead ? 4 : 0), at, facing);
    else
        at = GetTransform().Position(), facing = GetTransform().Rotation();
    if (!smart) {
        // Without a fighting controller the driver still steps out, at the door, and goes about
        // its quiet business; left in the pool's hands it would stand nowhere, holding its slot.
        if (npc) npc->ChangeController(npc->QuietControllerType);
        taken->GetTransform().SetPosition(at);
        taken->GetTransform().SetRotation(Upright(facing));
        if (HumanoidStatusNPC* s = status.Get(); s && dead) s->ReplaceOnRagdoll(false);
        Leave();
        co_return;
    }
    smart->InitBackToDummyLogic();
    Engine::Ref<SmartHumanoidController> controller = smart;
    // Carried along in the seat: no collisions with the car, moved with it.
    std::vector<Engine::Ref<Engine::Collider>> solid;
    // Only colliders that were solid are remembered; restoring all of them later would turn the
    // NPC's real triggers solid.
    for (Engine::Collider* c : taken->GetComponentsInChildren<Engine::Collider>(true))
        if (!c->IsTrigger()) {
            c->SetIsTrigger(true);
            solid.emplace_back(c);
        }
    Engine::Ref<Engine::Rigidbody> body = npc->NPCRigidbody.Get();
    if (!body) body = taken->GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* b = body.Get()) b->SetIsKinematic(true);
    taken->GetTransform().SetParent(GetTransform().Parent(), true);
    // Wounds taken in the seat go with him. This has to come before Leave, which drops
    // DriverStatus.
    if (HumanoidStatusNPC* s = status.Get(); s && DriverStatus)
        s->Health.Current = DriverStatus->Health.Current;
    if (vehicle)
        if (auto* animation =
                taken->GetComponentInChildren<Game::Enemy::SmartHumanoidAnimationController>(true))
            animation->StartInCar(vehicle->GetVehicleType(), force, dead);
    // The seated model remains until the end of this frame and is returned only after the NPC has
    // been placed at the exit.
    co_await Engine::WaitForEndOfFrame();

    // The controller is off while the exit animation plays, and is switched on again after the
    // wait.
    smart->GetSceneObject().SetActive(false);
    taken->GetTransform().SetPosition(at);
    taken->GetTransform().SetRotation(facing);
    if (SceneObject* model = initedDriverModel.Get()) PoolManager::Instance().ReturnToPool(model);
    initedDriverModel.Reset();
    // Here death outranks force, the reverse of the choice of exit point: a corpse pulled out by
    // force leaves from point 2 but waits for the corpse's fall.
    float wait = getOutAnimationLength;
    if (dead)
        wait = CorpseFallAnimationLength;
    else if (force)
        wait = vehicle && vehicle->VehicleSpecificPrefab
                   ? vehicle->VehicleSpecificPrefab->forceGetOutAnimationLength
                   : forceGetOutAnimationLength;
    co_await Engine::WaitForSeconds(wait);

    SceneObject* out = npcObject.Get();
    // The NPC may have gone back to the pool during the wait; then the hand-over is skipped and
    // only Leave runs.
    if (out && out->ActiveSelf()) {
        if (SmartHumanoidController* c = controller.Get()) c->GetSceneObject().SetActive(true);
        for (const auto& ref : solid)
            if (Engine::Collider* c = ref.Get()) c->SetIsTrigger(false);
        if (Engine::Rigidbody* b = body.Get()) b->SetIsKinematic(false);
        out->GetTransform().SetParent(nullptr, true);
        HumanoidStatusNPC* s = status.Get();
        if (dead) {
            if (s) s->ReplaceOnRagdoll(false);
        } else {
            // When he calms down he should walk off as a pedestrian.
            if (npc) npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
            if (SmartHumanoidController* c = controller.Get()) c->InitBackToDummyLogic();
            if (isReplaceOnRagdoll && s) {
                SceneObject* ragdoll = nullptr;
                s->ReplaceOnRagdoll(true, ragdoll);
                // Thrown backwards relative to the driver's facing.
                PushHips(ragdoll, -GetTransform().Forward() * DropForce);
            } else {
                // The exit point tilts with the vehicle, so on a slope he would otherwise stand at
                // an angle.
                out->GetTransform().SetRotation(Upright(out->GetTransform().Rotation()));
            }
        }
        if (HitEntity* d = disturber.Get()) {
            if (s) s->OnStatusAlarm(d);
            if (SmartHumanoidController* c = controller.Get()) c->AddPersonalTarget(d);
            // Only a forced exit by the player counts as a crime; any disturber still alarms the
            // NPC and becomes his target.
            if (d->Faction == Faction::Player && force)
                FactionsManager::Instance().CommitedACrime();
        }
    }
    Leave();
}

// The exit without animation or waits: the NPC takes over the seated pose and becomes a ragdoll
// within this call. If no NPC with a status can be had, the driver just leaves.
void DummyDriver::DropRagdoll(HitEntity* disturber, const Vector3& direction, bool canWakeUp,
                              bool isOnWater, float waterHight) {
    SceneObject* model = initedDriverModel.Get();
    if (!model || !driverOnVehicle) return;
    driverOnVehicle = false;
    SceneObject* npcObject = TakeNpc();
    HumanoidStatusNPC* status = initedStatusNpc.Get();
    if (npcObject && status) {
        if (DriverStatus) status->Health.Current = DriverStatus->Health.Current;
        auto* npc = npcObject->GetComponent<BaseNPC>();
        if (npc)
            if (SceneObject* root = npc->RootModel.Get()) {
                // The ragdoll should start from the sitting pose. The copy also brings the
                // skeleton's seat offset onto the root, so the root is put back to zero and the
                // whole object is placed where the model sits.
                CopyTransformRecurse(driverIdeal.Get(), &root->GetTransform());
                root->GetTransform().SetLocalPosition(Vec3::Zero);
            }
        npcObject->GetTransform().SetPosition(model->GetTransform().Position());
        npcObject->GetTransform().SetRotation(model->GetTransform().Rotation());
        if (npc) npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (!DriverDead) TakeSlotUntilReturned(*npcObject);
        if (disturber) {
            auto* smart = npc ? dynamic_cast<SmartHumanoidController*>(
                                    npc->ChangeController(BaseNPC::NPCControllerType::Smart))
                              : nullptr;
            status->OnStatusAlarm(disturber);
            if (smart) {
                smart->AddPersonalTarget(disturber);
                smart->InitBackToDummyLogic();
            }
            if (disturber->Faction == Faction::Player) {
                // A player's act is reported one way or the other, not both: as an attack on a
                // human if the victim can get up again, as a crime if not.
                if (canWakeUp)
                    FactionsManager::Instance().PlayerAttackHuman(DriverStatus.Get());
                else
                    FactionsManager::Instance().CommitedACrime();
            }
        }
        status->IsInWater = isOnWater;
        // The stored height lies 1.6 below the one passed in: 5.0 becomes 3.4.
        status->LastWaterHeight = waterHight - 1.6f;
        SceneObject* ragdoll = nullptr;
        status->ReplaceOnRagdoll(canWakeUp, ragdoll);
        PushHips(ragdoll, direction * DropForce);
    }
    Leave();
}

// The vehicle is stopped first, because ReturnSelf clears the reference to it.
void DummyDriver::Leave() {
    if (DrivableVehicle* vehicle = localDrivableVehicle.Get()) vehicle->StopVehicle();
    if (DummyExitEvent) {
        // Moved out before the call, so that the event fires once and a handler may set a new one
        // without it being wiped. The explicit null is needed because a moved-from callable isn't
        // guaranteed to be empty.
        auto exit = std::move(DummyExitEvent);
        DummyExitEvent = nullptr;
        exit();
    }
    DeInitTrafficDriver();
    DeInitDriver();
    ReturnSelf();
}

// The references are dropped before the return, so the pooled object doesn't carry the old vehicle
// into its next use. A driver the pool doesn't accept is switched off instead.
void DummyDriver::ReturnSelf() {
    localDrivableVehicle.Reset();
    DriverStatus.Reset();
    if (!PoolManager::Instance().ReturnToPool(&GetSceneObject())) GetSceneObject().SetActive(false);
}

}  // namespace Game::Vehicle
