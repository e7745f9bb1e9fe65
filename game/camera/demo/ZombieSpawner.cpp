/*
 * Places copies of the enemy templates in the scene, turned toward the spawner. The public calls
 * choose a template and a point and all end in Spawn; while the stream is on, Update makes the
 * same calls on a timer.
 */
#include "game/camera/demo/ZombieSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace Game::Character::Demo {

Engine::Ref<ZombieSpawner> ZombieSpawner::instance;

void ZombieSpawner::Awake() {
    instance = this;
}

void ZombieSpawner::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

Engine::SceneObject* ZombieSpawner::Spawn(const Engine::SceneObject* prefab,
                                          const Engine::Vector3& at) {
    if (!prefab) return nullptr;
    // Facing the spawner's centre, where the fight is.
    Engine::Vector3 look = GetTransform().Position() - at;
    // Flattened so that a height difference does not tilt the enemy.
    look.y = 0.0f;
    // Within a centimetre of the centre (squared, 1e-4) there is no usable direction to look
    // along, so the enemy keeps the identity rotation.
    const Engine::Quaternion facing = Engine::Vec3::SqrMagnitude(look) > 1e-4f
                                          ? Engine::Quat::LookRotation(look)
                                          : Engine::Quat::Identity;
    return Engine::Instantiate(*prefab, at, facing);
}

Engine::SceneObject* ZombieSpawner::SpawnZombieAt(const Engine::Vector3& position) {
    return Spawn(ZombiePrefab.Get(), position);
}

Engine::SceneObject* ZombieSpawner::SpawnWormAt(const Engine::Vector3& position) {
    return Spawn(WormPrefab.Get(), position);
}

Engine::Vector3 ZombieSpawner::RandomPoint() const {
    const float angle = Engine::Random::Range(0.0f, 2.0f * Engine::Mathf::PI);
    // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area. Without it they would crowd round the centre.
    const float r = SpawnRadius * std::sqrt(Engine::Random::Value());
    return GetTransform().Position() +
           Engine::Vector3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
}

Engine::SceneObject* ZombieSpawner::SpawnZombie() {
    return SpawnZombieAt(RandomPoint());
}

Engine::SceneObject* ZombieSpawner::SpawnWorm() {
    return SpawnWormAt(RandomPoint());
}

void ZombieSpawner::Update() {
    if (!hell) return;
    // The timer starts at 0, so the first enemy comes in the first frame of the stream. Stopping
    // freezes the time left, and the next stream resumes from it.
    hellTimer -= Engine::Time::DeltaTime();
    if (hellTimer > 0.0f) return;
    // Set afresh, not added to, so a long frame brings one enemy and no burst to catch up. The
    // count below covers the stream alone: its 4th, 8th and 12th turns are worms.
    hellTimer = HellPeriod;
    // Three zombies to a worm.
    if (++spawned % 4 == 0)
        SpawnWorm();
    else
        SpawnZombie();
}

}  // namespace Game::Character::Demo
