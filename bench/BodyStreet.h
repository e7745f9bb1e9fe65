// The scene the body benchmarks stand their humanoids in: the pool and the event hub, a flat
// street of terrain, and the player manager with the shared ragdoll the bodies hand over to.
#pragma once

#include "content/scenes/GameBodies.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/quests/GameEventManager.h"

namespace BenchScenes {

// [Units: metres] the street's width and length; its top is at y = 0.
inline void BodyStreet(float size) {
    using Engine::SceneObject;
    SceneObject* services = SceneObject::Create("Services");
    services->AddComponent<PoolManager>();
    services->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    SceneObject* street = SceneObject::Create("Street");
    street->SetLayer(Engine::LayerMask::NameToLayer("Terrain"));
    street->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    street->AddComponent<Engine::BoxCollider>()->SetSize({size, 1.0f, size});
    SceneObject* ragdoll =
        Engine::Instantiate(*Engine::Template::Get(Content::Scenes::HumanRagdollTemplate));
    ragdoll->SetActive(false);
    SceneObject::Create("PlayerManager")
        ->AddComponent<Game::Character::CharacterController::PlayerManager>()
        ->SetPlayerRagdoll(ragdoll);
}

}  // namespace BenchScenes
