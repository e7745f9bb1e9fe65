// Who is friendly with whom: the player's standing with each faction, the fixed table of
// relations between NPC factions, crimes, and the police attention (the wanted stars) that
// cools down 20 s after the last crime.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/character/factions/Faction.h"
#include "game/character/factions/NpcRelations.h"
#include "game/character/factions/PlayerRelations.h"
#include "game/character/factions/Relations.h"
#include "game/core/util/SlowUpdateProc.h"

namespace Engine {
class Slider;
}

namespace Game::Character::CharacterController {

class HitEntity;

class FactionsManager : public Engine::Component {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    // [Units: seconds] without a crime before the police relation warms.
    static constexpr float PolliceAttentionTime = 20.0f;
    // Added to the police relation (and its friends') per warming step of 1 s.
    static constexpr float PoliceRelationWarmingValue = 0.5f;

    // Defaults for factions without a saved value.
    std::vector<PlayerRelations> PlayerDefaultRelations;
    // Relations between NPC factions; pairs asked for and missing are added as neutral.
    std::vector<NpcRelations> NpcRelationsList;
    // The wanted stars, 0 to 5, and the raw police value, 0 to 10 (both optional).
    Engine::Ref<Engine::Slider> CopRelationSlider;
    Engine::Ref<Engine::Slider> CopRelationSubSlider;

    FactionsManager();
    ~FactionsManager() override;

    // Fails with "FactionsManager is not initialized" when no manager has woken.
    static FactionsManager& Instance();

    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetPlayerRelations(Faction faction);
    Relations GetNpcRelations(Faction first, Faction second);
    // The player's entry for the faction, added with value 0 when missing. Valid until the
    // next entry is added; only changes add one, reads see a missing entry as value 0.
    PlayerRelations& FindPlayerRelations(Faction faction);
    float GetPlayerRelationsValue(Faction faction);
    float GetPlayerRelationNormalized(Faction faction);
    void ChangePlayerRelations(Faction faction, float value);
    void ChangePlayerRelations(Faction faction, Relations relations);
    // The same change for every faction the table lists as friendly with the root.
    void ChangeFriendlyFactionsRelation(Faction root, float amount);
    void ChangeFriendlyFactionsRelation(Faction root, Relations relations);
    // Lowers the police (and its friends) by 1 unless already hostile; restarts the cool-down.
    void CommitedACrime();
    // The player hurt the victim: a crime once per victim and life, when the police protect it.
    void PlayerAttackHuman(HitEntity* victim);
    void UpdateCopRelationSlider();

    void SavePlayerRelations();
    void LoadPlayerRelations();
    void LoadDefaultFactionsValues();
    // Deletes both saved arrays (part of the progress reset).
    static void ClearPlayerRelations();

    void Awake() override;
    void FixedUpdate() override;

private:
    static bool IgnoredToSave(Faction faction);
    // The entry, or null when the faction has none yet; adds nothing, so reads on every
    // frame neither allocate nor move the entries a caller holds.
    const PlayerRelations* ReadPlayerRelations(Faction faction) const;
    void CoolDown();
    template <typename Change>
    void ForEachFriendOf(Faction root, Change&& change);

    static Engine::Ref<FactionsManager> instance;

    std::vector<PlayerRelations> playerRelationsList;
    // Victims already counted as crimes in their current life.
    std::vector<Engine::Ref<HitEntity>> victimsList;
    std::optional<SlowUpdateProc> slowUpdateProc;
    // Game time of the last crime.
    float lastCrimeTime = 0.0f;
};

}  // namespace Game::Character::CharacterController
