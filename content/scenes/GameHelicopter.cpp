/*
 * Arms a helicopter in two parts: one function adds the visible guns and the firing points to an
 * existing body, the other registers builders for the gun controller and its two weapons. The
 * parts are joined by template names: the body refers to the controller's template, and the
 * controller's builder refers to the minigun's and the launcher's. A change of name or of
 * registration order therefore touches both functions.
 */
#include "content/scenes/GameHelicopter.h"

#include <string>

#include "content/scenes/Blocks.h"
#include "content/scenes/GameExplosives.h"
#include "content/scenes/GameWeapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/combat/RangedWeapon.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/guns/HelicopterGunController.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

constexpr Engine::Color Gunmetal{0.16f, 0.17f, 0.19f, 1.0f};

Transform* Point(const std::string& name, Transform& parent, const Vector3& at) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    return &o->GetTransform();
}

// A gun of the hero's list, its cartridge full, reloading without a reserve: a vehicle carries
// what it fires.
template <typename Gun>
Gun* VehicleGun(SceneObject& root, WeaponNameList name) {
    auto* gun = root.AddComponent<Gun>();
    // If the list has no such weapon, the gun keeps its component's defaults. The lines below must
    // follow this call, since they override what the settings may have set, and the cartridge is
    // filled from the capacity that results.
    if (const WeaponSettings* s = GameWeaponList().Find(name)) ApplyWeaponSettings(*s, *gun);
    gun->BigGun = false;
    gun->IsFiniteAmmo = false;
    gun->AmmoType = Game::Weapons::AmmoTypes::None;
    gun->ammoInCartridgeCount = gun->AmmoCartridgeCapacity;
    return gun;
}

}  // namespace

void AddHelicopterGuns(SceneObject& root) {
    auto* heli = root.GetComponent<Game::Vehicle::DrivableHelicopter>();
    Transform* model = root.GetTransform().Find("Model");
    // Both are checked before anything is added, so a body without the component or the model is
    // left untouched.
    if (!heli || !model) return;
    heli->GunController = Engine::Template::Get(HelicopterGunsTemplate);
    // The barrels stick out of the body's box, so that no shot starts inside it.
    Block("Minigun", *model, Paint(Gunmetal), {0.0f, 0.3f, 2.35f}, {0.18f, 0.18f, 0.7f});
    // The barrel is centred at z 2.35 and 0.7 long, so it ends at 2.70 and the point sits 0.05
    // ahead of it. The points hang under the root and the blocks under the model, so the two agree
    // only while the model has no offset or scale of its own.
    heli->MinigunPoint = Point("MinigunPoint", root.GetTransform(), {0.0f, 0.3f, 2.75f});
    for (float x : {-1.0f, 1.0f}) {
        Block(x < 0.0f ? "PylonL" : "PylonR", *model, Paint(Gunmetal), {x * 1.05f, 0.6f, 0.6f},
              {0.2f, 0.08f, 0.3f});
        // A pod spans z from -0.05 to 1.25, and its rocket point below is at 1.35, just ahead of
        // the front. Move the two together.
        Block(x < 0.0f ? "PodL" : "PodR", *model, Paint(Gunmetal), {x * 1.25f, 0.6f, 0.6f},
              {0.3f, 0.3f, 1.3f});
    }
    // Left pod, right pod, then the chin under the minigun.
    heli->RocketsPoints = {Point("RocketPoint0", root.GetTransform(), {-1.25f, 0.6f, 1.35f}),
                           Point("RocketPoint1", root.GetTransform(), {1.25f, 0.6f, 1.35f}),
                           Point("RocketPoint2", root.GetTransform(), {0.0f, 0.05f, 2.7f})};
}

void RegisterHelicopterTemplates() {
    Engine::Template::Register(HelicopterMinigunTemplate, [](SceneObject& root) {
        VehicleGun<Game::Weapons::RangedWeapon>(root, WeaponNameList::Minigun);
    });
    Engine::Template::Register(HelicopterRocketsTemplate, [](SceneObject& root) {
        auto* rockets = VehicleGun<Game::Weapons::RangeWeaponProjectile>(root, WeaponNameList::RPG);
        rockets->Projectile = Engine::Template::Get(RocketTemplate);
    });
    Engine::Template::Register(HelicopterGunsTemplate, [](SceneObject& root) {
        auto* guns = root.AddComponent<Game::Vehicle::HelicopterGunController>();
        guns->MinigunPrefab = Engine::Template::Get(HelicopterMinigunTemplate);
        guns->LauncherPrefab = Engine::Template::Get(HelicopterRocketsTemplate);
        auto* sound = root.AddComponent<Engine::AudioSource>();
        sound->PlayOnAwake = false;
        sound->SpatialBlend = 1.0f;
        guns->audioSource = sound;
    });
}

}  // namespace Content::Scenes
