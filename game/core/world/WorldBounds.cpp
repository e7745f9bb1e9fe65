#include "game/core/world/WorldBounds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/body/DontGoThroughThings.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"

using Engine::Rigidbody;
using Engine::SceneObject;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerDieManager;

Engine::Ref<WorldBounds> WorldBounds::instance;

namespace {

// The object the pool handed out that carries the body, or null when it is not pooled.
SceneObject* PooledRoot(SceneObject& object) {
    PoolManager* pool = nullptr;
    try {
        pool = &PoolManager::Instance();
    } catch (const Game::GameException&) {
        return nullptr;  // a scene without a pool
    }
    for (Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (pool->PrefabOf(&t->GetSceneObject())) return &t->GetSceneObject();
    return nullptr;
}

void PutAt(Rigidbody& body, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    body.GetTransform().SetPositionAndRotation(position, rotation);
    body.SetPosition(position);
    body.SetRotation(rotation);
    body.SetVelocity(Engine::Vec3::Zero);
    body.SetAngularVelocity(Engine::Vec3::Zero);
}

}  // namespace

void WorldBounds::Awake() {
    if (!instance) instance = this;
}

void WorldBounds::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void WorldBounds::FixedUpdate() {
    sinceCheck += Engine::Time::FixedDeltaTime();
    if (sinceCheck < CheckPeriod) return;
    sinceCheck = 0.0f;
    Check();
}

void WorldBounds::Check() {
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Current();
    if (!physics) return;
    physics->CollectDynamicBodies(bodies);
    for (Rigidbody* body : bodies) {
        const Engine::Vector3 at = body->Position();
        if (at.y >= FloorHeight) {
            // Where it goes back to: the first place it was seen inside the world.
            starts.try_emplace(body->GetInstanceID(), Start{at, body->Rotation()});
            continue;
        }
        BringBack(*body);
    }
}

void WorldBounds::BringBack(Rigidbody& body) {
    SceneObject& object = body.GetSceneObject();
    if (Player* hero = object.GetComponent<Player>()) {
        if (hero->Dead) return;  // his death brings him back
        hero->OnHit(DamageType::Collision, nullptr, 2.0f * hero->Health.Current + 1.0f,
                    body.Position(), Engine::Vec3::Up, 0.0f);
        if (hero->Dead) return;
        // Immortal, or defended against falls: he is put where a fall's death would bring him.
        const PlayerDieManager* deaths = PlayerDieManager::Instance();
        if (const SceneObject* point = deaths ? deaths->HospitalRessurectPoint.Get() : nullptr) {
            const Engine::Transform& t = point->GetTransform();
            PutAt(body, t.Position(), t.Rotation());
            // The way up from under the world is no movement through the street.
            if (auto* guard = object.GetComponent<::DontGoThroughThings>()) guard->SetPrevPostion();
            return;
        }
    }
    if (SceneObject* pooled = PooledRoot(object)) {
        PoolManager::Instance().ReturnToPool(pooled);
        return;
    }
    const auto start = starts.find(body.GetInstanceID());
    if (start != starts.end()) {
        PutAt(body, start->second.position, start->second.rotation);
        return;
    }
    // Never seen inside the world: it stays where it is, at rest.
    body.SetVelocity(Engine::Vec3::Zero);
    body.SetAngularVelocity(Engine::Vec3::Zero);
    body.Sleep();
}
