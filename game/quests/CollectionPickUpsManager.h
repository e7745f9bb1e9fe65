// The collections of pick-ups; so far the links between the collectibles' respawn points and the
// objects they placed.
#pragma once

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class ObjectRespawner;

class CollectionPickUpsManager : public Engine::Component {
public:
    // The cached instance, or the first one found in the scene; null when there is none.
    static CollectionPickUpsManager* Instance();

    // Links the placed object and its respawn point, replacing earlier links of either; no
    // object, no link.
    void OnPickupCreate(ObjectRespawner* respawner, Engine::SceneObject* pickupObject);
    ObjectRespawner* RespawnerOf(const Engine::SceneObject* pickupObject) const;
    Engine::SceneObject* ObjectOf(const ObjectRespawner* respawner) const;

    void Awake() override;

private:
    static Engine::Ref<CollectionPickUpsManager> instance;

    // By instance identity, which pooled objects keep between uses.
    std::unordered_map<int64_t, Engine::Ref<ObjectRespawner>> objectToRespawner;
    std::unordered_map<int64_t, Engine::Ref<Engine::SceneObject>> respawnerToObject;
};
