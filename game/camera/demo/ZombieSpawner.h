// Brings the camera demo's enemies into the scene from their templates: one at a point, one at
// a random point round the spawner, or a stream of them ("hell") until stopped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Character::Demo {

class ZombieSpawner : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> ZombiePrefab;
    Engine::Ref<Engine::SceneObject> WormPrefab;
    // [Units: metres] the random points lie within this of the spawner.
    float SpawnRadius = 12.0f;
    // [Units: seconds] between two enemies of the stream.
    float HellPeriod = 1.5f;

    static ZombieSpawner* Instance() { return instance.Get(); }

    // Each returns the new enemy's object, or null without its template.
    Engine::SceneObject* SpawnZombieAt(const Engine::Vector3& position);
    Engine::SceneObject* SpawnWormAt(const Engine::Vector3& position);
    Engine::SceneObject* SpawnZombie();
    Engine::SceneObject* SpawnWorm();
    void SpawnHell(bool on) { hell = on; }
    bool Hell() const { return hell; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::SceneObject* Spawn(const Engine::SceneObject* prefab, const Engine::Vector3& at);
    Engine::Vector3 RandomPoint() const;

    static Engine::Ref<ZombieSpawner> instance;
    bool hell = false;
    float hellTimer = 0.0f;
    int spawned = 0;
};

}  // namespace Game::Character::Demo
