/*
 * Places one pooled object at a time and remembers when the last was lost. SwitchOn runs the
 * one-time set-up, takes an object if none is held and the wait is over, then registers
 * OnControlledObjectReturn, which clears the handles when the pool takes the object back. The wait
 * is tested only inside SwitchOn; no timer here fills the point by itself.
 */
#include "game/core/stash/ObjectRespawner.h"

#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/registry/EntityManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/economy/PickUp.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/quests/CollectionPickUpsManager.h"

using Game::Character::CharacterController::HitEntity;
using Game::Enemy::BaseNPC;
using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;

void ObjectRespawner::Awake() {
    SetUp();
}

void ObjectRespawner::SetUp() {
    // SwitchOn calls this too, so the set-up also holds for a point switched on before Awake.
    if (awaked) return;
    // The developer tool leaves a preview of the template under the point; only that goes.
    const Engine::SceneObject* prefab = ObjectPrefab.Get();
    if (GetTransform().ChildCount() > 0 && prefab && prefab->SourceTemplate()) {
        Engine::SceneObject& first = GetTransform().GetChild(0)->GetSceneObject();
        if (first.SourceTemplate() == prefab->SourceTemplate()) Engine::DestroyImmediate(&first);
    }
    awaked = true;
    // Makes the first object due at once: at 10 s with RespawnTime 60 this is -50, and 10 >= -50 +
    // 60.
    lostControllTime = Engine::Time::GetTime() - RespawnTime;
    if (prefab && prefab->GetComponent<Game::PickUps::CollectionPickup>()) {
        ObjectType = RespawnedObjectType::CollectionItem;
        if (DebugVal) Engine::Debug::Log(std::string("isTaken = ") + (isTaken ? "True" : "False"));
    }
}

void ObjectRespawner::SwitchOn() {
    SetUp();
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* prefab = ObjectPrefab.Get();
    if (!controlledObject && prefab && Engine::Time::GetTime() >= lostControllTime + RespawnTime) {
        if (ObjectType == RespawnedObjectType::CollectionItem && isTaken) return;
        Engine::Transform& t = GetTransform();
        Engine::SceneObject* object = pool.GetFromPool(*prefab, t.Position(), t.Rotation());
        controlledObject = object;
        controlledEntity.Reset();
        controlledPickup.Reset();
        if (object) {
            if (ObjectType == RespawnedObjectType::Entity) {
                controlledEntity = object->GetComponentInChildren<HitEntity>();
                if (BaseNPC* npc = object->GetComponent<BaseNPC>()) {
                    npc->QuietControllerType = ControllerType::Simple;
                    Game::Enemy::BaseControllerNPC* controller = npc->ChangeController(
                        SpawnGuardNpc ? ControllerType::Smart : ControllerType::Simple);
                    if (auto* smart =
                            dynamic_cast<Game::Enemy::SmartHumanoidController*>(controller)) {
                        if (!SpawnGuardNpc) smart->InitBackToDummyLogic();
                        smart->IsFCKingManiac = SpawnGuardNpc || SpawnManiacNpc;
                    }
                }
            } else {
                controlledPickup = object->GetComponent<Game::PickUps::PickUp>();
            }
            // Without this the point would go on holding an object already back in the pool and
            // place no other.
            pool.AddBeforeReturnEvent(
                object, PoolEvent::Of(this, &ObjectRespawner::OnControlledObjectReturn));
        }
    }
    // Also reached with an object placed earlier, which is shown again. It becomes a sibling of
    // the point, so disabling the point alone does not hide it.
    if (Engine::SceneObject* object = controlledObject.Get()) {
        object->GetTransform().SetParent(GetTransform().Parent());
        object->SetActive(true);
    }
    // Runs even when nothing was placed because the wait is not over; the object passed is then
    // null.
    if (ObjectType == RespawnedObjectType::CollectionItem)
        if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
            collections->OnPickupCreate(this, controlledObject.Get());
    if (DebugVal) {
        const Engine::SceneObject* object = controlledObject.Get();
        Engine::Debug::Log("controlledObject = " + (object ? object->Name() : std::string("null")));
        Engine::Debug::Log("respawner = " + GetSceneObject().Name());
    }
}

void ObjectRespawner::OnControlledObjectReturn(Engine::SceneObject&) {
    bool lost = false;
    if (ObjectType == RespawnedObjectType::Entity)
        lost = Game::Character::Extras::EntityManager::Instance().EntityWasKilled(
            controlledEntity.Get());
    else
        lost = PickUpManager::Instance().PickupWasTaked(controlledPickup.Get());
    // Only a kill or a pick-up starts the wait; an object returned for another reason leaves the
    // old time, so the next SwitchOn may replace it at once. Lost at 200 s with RespawnTime 60,
    // the next is due at 260 s.
    if (lost) lostControllTime = Engine::Time::GetTime();
    // Cleared after the checks above, which need the entity and pick-up handles.
    controlledObject.Reset();
    controlledEntity.Reset();
    controlledPickup.Reset();
}
