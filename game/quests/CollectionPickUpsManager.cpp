/*
 * Keeps pairs of a respawner and a pickup object, so that either can be found from the other. Two
 * maps keyed by instance id hold the pairs, one for each direction, and OnPickupCreate is what
 * writes them. The lookups give null for a null argument or an unknown id.
 */
#include "game/quests/CollectionPickUpsManager.h"

#include "engine/core/World.h"
#include "game/core/stash/ObjectRespawner.h"

Engine::Ref<CollectionPickUpsManager> CollectionPickUpsManager::instance;

CollectionPickUpsManager* CollectionPickUpsManager::Instance() {
    // Covers calls made before Awake; with no instance known and no current world the result is
    // null.
    if (!instance)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<CollectionPickUpsManager>();
    return instance.Get();
}

void CollectionPickUpsManager::Awake() {
    instance = this;
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner* respawner,
                                              Engine::SceneObject* pickupObject) {
    if (!respawner || !pickupObject) return;
    const int64_t objectId = pickupObject->GetInstanceID();
    const int64_t respawnerId = respawner->GetInstanceID();
    // Either side's old pair is dropped first, when its other end still exists. If a respawner had
    // object A and now gets B, A's entry goes, so A no longer leads to that respawner.
    if (auto was = objectToRespawner.find(objectId); was != objectToRespawner.end())
        if (ObjectRespawner* old = was->second.Get()) respawnerToObject.erase(old->GetInstanceID());
    if (auto was = respawnerToObject.find(respawnerId); was != respawnerToObject.end())
        if (Engine::SceneObject* old = was->second.Get())
            objectToRespawner.erase(old->GetInstanceID());
    objectToRespawner[objectId] = respawner;
    respawnerToObject[respawnerId] = pickupObject;
}

ObjectRespawner* CollectionPickUpsManager::RespawnerOf(
    const Engine::SceneObject* pickupObject) const {
    if (!pickupObject) return nullptr;
    auto it = objectToRespawner.find(pickupObject->GetInstanceID());
    return it == objectToRespawner.end() ? nullptr : it->second.Get();
}

Engine::SceneObject* CollectionPickUpsManager::ObjectOf(const ObjectRespawner* respawner) const {
    if (!respawner) return nullptr;
    auto it = respawnerToObject.find(respawner->GetInstanceID());
    return it == respawnerToObject.end() ? nullptr : it->second.Get();
}
