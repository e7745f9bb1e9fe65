// The root of a city NPC: its body stays, its behaviour is a pooled controller swapped at run
// time (quiet while nothing happens, combat after an alarm).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/core/pool/IInitable.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/npc/ActionType.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/TalkingObject.h"

namespace Engine {
class Animator;
class Rigidbody;
}  // namespace Engine

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseStatusNPC;
class WeaponForSmartHumanoidNPC;

// The per-model links of an NPC: its temper, how long it sprints in a fight, and the weapons it
// fights with.
class SpecificNPCLinks : public Engine::Component {
public:
    ActionType SmartActionType = ActionType::Coward;
    // [Units: seconds]
    float SmartSprintTime = 2.0f;
    // The template of the weapon case its combat controller takes; none: it fights unarmed.
    Engine::Ref<WeaponForSmartHumanoidNPC> UsingWeapons;
};

class BaseNPC : public Engine::Component, public IInitable {
public:
    // [Units: seconds] after being taken from the pool before the sector check starts.
    static constexpr float ToCheckSectorTime = 1.0f;

    enum class NPCControllerType : int {
        None = -1,
        Simple = 0,
        Smart = 1,
        Pedestrian = 2,
    };
    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        // The controller's object template.
        Engine::Ref<BaseControllerNPC> Controller;
    };

    // The first link of a type is the one used.
    std::vector<NPCControllerLink> Controllers;
    // What the NPC gets when taken from the pool and goes back to after a fight.
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    Engine::Ref<Engine::Rigidbody> NPCRigidbody;
    Engine::Ref<Engine::Animator> NPCAnimator;
    Engine::Ref<Engine::SceneObject> RootModel;
    // Found among the children when the component wakes, unless authored.
    Engine::Ref<Game::Character::CharacterWaterSensor> WaterSensor;
    Engine::Ref<SpecificNPCLinks> SpecificNpcLinks;
    Engine::Ref<BaseStatusNPC> StatusNpc;
    // The NPC's voice; optional.
    Engine::Ref<TalkingObject> NPCPhrases;

    static std::string_view TypeName(NPCControllerType type);

    BaseControllerNPC* CurrentController() const { return currentNpcController.Get(); }
    NPCControllerType CurrentControllerType() const { return currentControllerType; }

    // Someone attacked nearby: a disturber friendly to the NPC is ignored, anyone else makes
    // it fight or flee.
    virtual void OnAlarm(Game::Character::CharacterController::HitEntity* disturber);
    void Init() override;
    void DeInit() override;
    // Asking for the type already active gives the same controller and changes nothing.
    virtual BaseControllerNPC* ChangeController(NPCControllerType newControllerType);
    virtual void ChangeController(NPCControllerType newControllerType,
                                  BaseControllerNPC*& controller);
    void DeInitCurrentController();
    // Says a phrase of the type, when the NPC has a voice and is not keeping quiet.
    void TryTalk(TalkingObject::PhraseType type);
    BaseControllerNPC& InitController(BaseControllerNPC& controllerTemplate);

    void Awake() override;
    void FixedUpdate() override;
    // The animator's root motion walks the body, unless the controller moves it itself.
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    // Out of the active sectors, the NPC goes back to the pool.
    void SlowUpdate();

    std::optional<SlowUpdateProc> slowUpdateProc;
    float toCheckSectorTimer = 0.0f;
    NPCControllerType currentControllerType = NPCControllerType::None;
    Engine::Ref<BaseControllerNPC> currentNpcController;
};

}  // namespace Game::Enemy
