/*
 * Hangs a two-muzzle weapon on the hero's head, appends it to his weapon set as a slot of its own,
 * and gives him a component that remembers that slot's index and switches to and from it. The beam
 * is a template fetched by name, so RegisterLaserEyesTemplates has to run before AddLaserEyes.
 */
#include "content/scenes/GameLaserEyes.h"

#include "content/scenes/GamePlayer.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/WeaponController.h"
#include "game/combat/laser/FireEyes.h"
#include "game/combat/laser/LaserTracer.h"
#include "game/controls/panels/Controls.h"

namespace Content::Scenes {

namespace {
using Engine::SceneObject;
using Game::Weapons::WeaponController;

// The key and the HUD button open the eyes, and close them back to the fists.
class LaserEyesSwitch : public Engine::Component {
public:
    Engine::Ref<WeaponController> Weapons;
    // Stays -1 until AddLaserEyes sets the real index; Update ignores the button while it is
    // negative.
    int Slot = -1;

    void Update() override {
        if (!Controls::GetButtonDown(LaserEyesButton)) return;
        WeaponController* weapons = Weapons.Get();
        if (!weapons || Slot < 0) return;
        if (weapons->CurrentSlotIndex() == Slot)
            weapons->ActivateFists();
        else
            weapons->ChooseSlot(Slot);
    }
};

// Each eye is a child set 12 cm ahead of the given transform and x metres to its side, so the
// muzzles turn with the head.
Engine::Transform& EyeAt(Engine::Transform& head, const char* name, float x) {
    SceneObject* eye = SceneObject::Create(name);
    eye->GetTransform().SetParent(&head, false);
    eye->GetTransform().SetLocalPosition({x, 0.0f, 0.12f});
    return eye->GetTransform();
}
}  // namespace

void RegisterLaserEyesTemplates() {
    Engine::Template::Register(LaserBeamTemplate, [](SceneObject& root) {
        auto* beam = root.AddComponent<Engine::LineRenderer>();
        beam->Style.StartWidth = 0.06f;
        beam->Style.EndWidth = 0.03f;
        beam->Style.StartColor = {1.0f, 0.95f, 0.6f, 1.0f};
        beam->Style.EndColor = {1.0f, 0.25f, 0.1f, 0.9f};
        beam->UseWorldSpace = true;
    });
}

void AddLaserEyes(const Engine::Scene& scene) {
    SceneObject* hero = FindPath(scene, "Hero");
    WeaponController* weapons = hero ? hero->GetComponent<WeaponController>() : nullptr;
    if (!weapons) {
        Engine::Debug::LogError("Hero's weapons not found: no laser eyes");
        return;
    }
    Engine::Transform* head = hero->GetTransform().FindDeep("head");
    SceneObject* o = SceneObject::Create("LaserEyes");
    // Off before any component goes on, so the weapon does not wake with its muzzles and beam
    // still unset; it is left off here.
    o->SetActive(false);
    o->GetTransform().SetParent(head ? head : &hero->GetTransform(), false);
    // Without a head bone the eyes ride on the hero's root, 1.65 m above it.
    if (!head) o->GetTransform().SetLocalPosition({0.0f, 1.65f, 0.0f});
    auto* eyes = o->AddComponent<Game::Weapons::FireEyes>();
    eyes->Muzzle = &EyeAt(o->GetTransform(), "LeftEye", -0.035f);
    eyes->SecondMuzzle = &EyeAt(o->GetTransform(), "RightEye", 0.035f);
    eyes->WeaponNameInList = WeaponNameList::FLASH;
    eyes->Name = "Laser eyes";
    eyes->AttackDistance = 100.0f;
    eyes->AttackDelay = 0.15f;
    eyes->WeaponDamageType = Game::Character::CharacterController::DamageType::Energy;
    // Shots aim along the view from the head, not along a barrel.
    eyes->IgnoreMuzzleDirection = true;
    auto* tracer = o->AddComponent<Game::Weapons::FireEyesTracer>();
    tracer->LaserPrefab = Engine::Template::Get(LaserBeamTemplate);
    WeaponController::WeaponSlot slot;
    slot.WeaponSlotType = Game::Weapons::WeaponSlotTypes::FireEyes;
    slot.WeaponInstance = eyes;
    weapons->WeaponSet.Slots.push_back(slot);

    auto* toggle = hero->AddComponent<LaserEyesSwitch>();
    toggle->Weapons = weapons;
    // The index of the slot just appended: with six slots before it the size is now seven and Slot
    // is 6. Inserting or removing a slot ahead of it later would make the button open another
    // weapon.
    toggle->Slot = static_cast<int>(weapons->WeaponSet.Slots.size()) - 1;
}

}  // namespace Content::Scenes
