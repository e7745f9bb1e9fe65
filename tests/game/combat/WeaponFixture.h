// A small game scene for the weapon tests: the hero with his weapon controller, the game camera
// with the crosshair at the screen's centre, the targeting service, the ammunition register, and
// guns and targets built in place; a recorder of the hits a weapon reports.
#pragma once

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/AmmoManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/economy/GameItemAmmo.h"
#include "game/economy/ShopManager.h"
#include "tests/game/character/PlayerFixture.h"

namespace Testing {

// The hits a weapon reports, in order.
struct WeaponHits {
    struct Hit {
        Engine::Ref<Game::Character::CharacterController::HitEntity> victim;
        Engine::Vector3 position, direction;
        float defenceReduction;
    };
    std::vector<Hit> hits;

    void Listen(Game::Weapons::Weapon& weapon) {
        weapon.InflictDamageEvent.Add(
            [this](Game::Weapons::Weapon*, Game::Character::CharacterController::HitEntity*,
                   Game::Character::CharacterController::HitEntity* victim, Engine::Vector3 at,
                   Engine::Vector3 direction, float reduction) {
                hits.push_back({victim, at, direction, reduction});
            });
    }
};

class WeaponTest : public PlayerTest {
protected:
    using RangedWeapon = Game::Weapons::RangedWeapon;
    using TargetManager = Game::Character::CharacterController::TargetManager;

    void SetUp() override {
        PlayerTest::SetUp();
        Game::Shop::ShopManager::ForgetBI();
        Engine::Screen::SetSize(1280, 720);
        factions->ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
        Engine::SceneObject* eye = Engine::SceneObject::Create("GameCamera");
        eye->SetActive(false);
        camera = eye->AddComponent<Engine::Camera>();
        camera->FarClipPlane = 500.0f;
        auto* rig = eye->AddComponent<CameraManager>();
        rig->CameraTarget = &eye->GetTransform();
        eye->SetActive(true);
        auto* cross =
            Engine::SceneObject::Create("CrosshairStart")->AddComponent<Engine::RectTransform>();
        cross->SetPosition({640.0f, 360.0f, 0.0f});
        Engine::SceneObject* t = Engine::SceneObject::Create("TargetManager");
        t->SetActive(false);
        targets = t->AddComponent<TargetManager>();
        targets->Camera = camera;
        targets->CrosshairStart = cross;
        targets->ShootingLayerMask = Engine::LayerMask::All();
        t->SetActive(true);
        ammo = Engine::SceneObject::Create("AmmoManager")->AddComponent<AmmoManager>();
    }

    // The camera at the place, looking along +z.
    void CameraAt(const Engine::Vector3& at) { camera->GetTransform().SetPosition(at); }

    // A gun under the holder (none: a loose one), its muzzle at the gun's origin along +z.
    template <typename Gun = RangedWeapon>
    Gun& MakeGun(const std::string& name, Engine::SceneObject* holder = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->SetActive(false);
        if (holder) o->GetTransform().SetParent(&holder->GetTransform(), false);
        Engine::SceneObject* muzzle = Engine::SceneObject::Create("Muzzle");
        muzzle->GetTransform().SetParent(&o->GetTransform(), false);
        auto* gun = o->AddComponent<Gun>();
        o->SetActive(true);
        return *gun;
    }
    // A damageable box of the faction on the "Character" layer.
    HitEntity& Target(const std::string& name, Faction faction, const Engine::Vector3& at,
                      const Engine::Vector3& size = {1.0f, 2.0f, 1.0f}) {
        Engine::SceneObject* box = Box(name, at, size, BodyLayers::Character);
        auto* entity = box->AddComponent<HitEntity>();
        entity->Faction = faction;
        entity->Initialization(true);
        return *entity;
    }
    // A pool of the ammunition under the register, with its shop item.
    template <typename Container = JointAmmoContainer>
    Container& Pool(Game::Weapons::AmmoTypes type, int id, int stack) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Pool");
        o->SetActive(false);
        o->GetTransform().SetParent(&ammo->GetTransform(), false);
        auto* item = o->AddComponent<Game::Items::GameItemAmmo>();
        item->ID = id;
        item->AmmoType = type;
        item->ShopVariables.PerStackAmount = stack;
        auto* container = o->AddComponent<Container>();
        container->GameItemAmmo = item;
        o->SetActive(true);
        return *container;
    }

    Engine::Camera* camera = nullptr;
    TargetManager* targets = nullptr;
    AmmoManager* ammo = nullptr;
};

}  // namespace Testing
