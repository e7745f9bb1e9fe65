// The hero's death sequence: the screen fades to black, the dead panel types its message, the
// hero comes back at a port after drowning, at the police station when the police killed him or
// else at the hospital, and pays for it; an advert, the fade back, and the quests hear how he
// died.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/DamageType.h"
#include "game/quests/DethType.h"

class MenuPanelManager;

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Game::Character::CharacterController {

class Player;

class PlayerDieManager : public Engine::Component {
public:
    // The parts of the interface the sequence shows.
    struct UILinks {
        Engine::Ref<::MenuPanelManager> MenuManager;
        Engine::Ref<Engine::Animator> DeadPanel;
        Engine::Ref<Engine::Image> BlackScreen;
        Engine::Ref<Engine::Text> DeadMessageText;
    };
    // The death ragdoll of a damage type.
    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        Engine::Ref<Engine::SceneObject> ChangedRagdoll;
    };

    // [Units: seconds] between the end of the fade back and the death event.
    static constexpr float DeadEventDelay = 2.0f;
    // [Units: metres] around the hero, the enemies go when he comes back.
    static constexpr float ClearAroundRadius = 160.0f;

    UILinks Links;
    // [Limits: 0 <= value <= 1] the black screen's alpha at which the fade stops.
    float BlackScreenLevel = 1.0f;
    // [Units: alpha per frame] while fading to black; twice as much comes off fading back.
    float FadeSpeed = 0.1f;
    std::string DeadMessage;
    // [Units: seconds] per typed character (half of it per erased one), and with the whole
    // message shown.
    float TextTypingDelay = 0.2f;
    float WaitingTime = 1.0f;
    // Drowning and a death by the police cost the weapon in hand.
    bool LostWeaponAfterDead = true;
    // [Units: money]
    int HospitalRessurectCost = 500;
    Engine::Ref<Engine::SceneObject> HospitalRessurectPoint;
    int PoliceRessurectCost = 1000;
    Engine::Ref<Engine::SceneObject> PoliceRessurectPoint;
    // Where the drowned come back; the nearest one is taken.
    std::vector<Engine::Ref<Engine::SceneObject>> Ports;
    // Set by the vehicle service before it reports a death in a vehicle.
    bool dieInCar = false;
    std::vector<RagdolChanger> RagdolChangers;
    // With the game time of the death and of the resurrection.
    Engine::Event<float> PlayerDiedEvent;
    Engine::Event<float> PlayerResurrectEvent;

    // The registered one, or the scene's one found and registered; null when there is none.
    static PlayerDieManager* Instance();
    // The current body's player.
    static CharacterController::Player* player();

    // Starts the sequence; a second report while one runs is ignored.
    void OnPlayerDie();
    // Moves the risen hero to where the death sends him and charges for it.
    void RessurectPlayer();
    // The black screen clear, the message empty.
    void ResetPanel();
    // The first death ragdoll authored for the damage type, or null.
    Engine::SceneObject* GetSpecificRagdoll(DamageType lastDamageType) const;
    // How the hero's last death reads to the quests and achievements.
    Game::GlobalComponent::Qwest::DethType DeathKind() const;
    bool DeathSequenceRunning() const { return deadEventTriggered; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine DeathRoutine();
    // The point where the hero comes back, the money it costs and whether the weapon goes.
    Engine::SceneObject* ResurrectionPoint(int& cost, bool& loseWeapon) const;
    void SetBlackScreenAlpha(float alpha);
    float BlackScreenAlpha() const;

    static Engine::Ref<PlayerDieManager> instance;
    bool deadEventTriggered = false;
};

}  // namespace Game::Character::CharacterController
