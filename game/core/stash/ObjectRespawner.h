// A spawn point of the city: each time it is switched on and holds no object it takes its
// template from the pool (an NPC, a pick-up, a collection item); after its object was killed
// or picked up it waits RespawnTime before it places another.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/core/stash/RespawnedObjectType.h"

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::PickUps {
class PickUp;
}

class ObjectRespawner : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> ObjectPrefab;
    RespawnedObjectType ObjectType = RespawnedObjectType::None;
    // [Units: seconds] [Limits: >= 0] after the object was lost to a death or a pick-up.
    float RespawnTime = 60.0f;
    // An NPC comes with its combat controller.
    bool SpawnGuardNpc = false;
    bool SpawnManiacNpc = false;
    // A collection item that was already collected.
    bool isTaken = false;
    // Log the spawns.
    bool DebugVal = false;

    void SetCollectionRespawner() { ObjectType = RespawnedObjectType::CollectionItem; }
    void SetIsTaken(bool value) { isTaken = value; }
    Engine::SceneObject* ControlledObject() const { return controlledObject.Get(); }
    // [Units: seconds of game time] when the last object was lost.
    float LostControllTime() const { return lostControllTime; }
    bool Awaked() const { return awaked; }

    void Awake() override;
    void OnEnable() override { SwitchOn(); }

protected:
    // The one-time set-up.
    void SetUp();
    // Places the object when it is due, and shows one that survived a stash.
    virtual void SwitchOn();
    void ReplaceSpawned(Engine::SceneObject* object) { controlledObject = object; }
    void SetLostControllTime(float value) { lostControllTime = value; }

private:
    // The placed object is going back to the pool.
    void OnControlledObjectReturn(Engine::SceneObject& object);

    Engine::Ref<Engine::SceneObject> controlledObject;
    Engine::Ref<Game::Character::CharacterController::HitEntity> controlledEntity;
    Engine::Ref<Game::PickUps::PickUp> controlledPickup;
    float lostControllTime = 0.0f;
    bool awaked = false;
};
