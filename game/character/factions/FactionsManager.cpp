/*
 * Answers how two factions stand to each other and moves the player's standing as crimes happen.
 * Relations with the player come from a list of numbers read through thresholds, those between
 * other factions from a table of pairs. A crime lowers the value of the police and of their
 * friends; a slow step driven by FixedUpdate raises them again after a quiet spell. Changes to the
 * police value made through ChangePlayerRelations also refresh the sliders. On waking, saved
 * values must be loaded before the defaults fill the gaps.
 */
#include "game/character/factions/FactionsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/character/damage/HitEntity.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/util/GameException.h"

namespace Game::Character::CharacterController {

namespace {
// Standing with these two is neither written nor read back, so on waking they start from the
// defaults, or from 0 when no default is listed.
constexpr Faction IgnoredFactionsToSave[] = {Faction::Police, Faction::Civilian};
constexpr float StarSliderMax = 5.0f;
constexpr float SubSliderMax = 10.0f;
constexpr float CoolDownPeriod = 1.0f;

// Guards the cast from a saved number to Faction. A range check is enough because the values run
// from 0 to 9 without gaps.
bool IsFaction(int value) {
    return value >= static_cast<int>(Faction::NoneFaction) &&
           value <= static_cast<int>(Faction::Transformer);
}
}  // namespace

Engine::Ref<FactionsManager> FactionsManager::instance;

FactionsManager::FactionsManager() = default;
FactionsManager::~FactionsManager() = default;

FactionsManager& FactionsManager::Instance() {
    if (FactionsManager* manager = instance.Get()) return *manager;
    throw Game::GameException("FactionsManager is not initialized");
}

void FactionsManager::Awake() {
    // A later manager stays inert: the first one keeps the relations.
    if (instance) return;
    instance = this;
    if (Engine::Slider* sub = CopRelationSubSlider.Get()) {
        sub->SetMaxValue(SubSliderMax);
        sub->SetValue(0.0f);
    }
    if (Engine::Slider* stars = CopRelationSlider.Get()) {
        stars->SetMaxValue(StarSliderMax);
        stars->SetValue(0.0f);
    }
    slowUpdateProc.emplace([this] { CoolDown(); }, CoolDownPeriod);
    // In the opposite order a non-empty save would clear the defaults just added, leaving the
    // police and other unsaved factions at 0.
    LoadPlayerRelations();
    LoadDefaultFactionsValues();
}

void FactionsManager::FixedUpdate() {
    // Stays empty in a manager that left Awake early, so a second manager doesn't warm the
    // relations.
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

// The order of the checks matters: NoneFaction on either side gives Neutral, even against itself,
// before equal sides give Friendly. The player may stand on either side, so (Gang, Player) and
// (Player, Gang) both read the Gang entry.
Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction)
        return Relations::Neutral;
    if (entityFaction == targetFaction) return Relations::Friendly;
    if (entityFaction == Faction::Player) return GetPlayerRelations(targetFaction);
    if (targetFaction != Faction::Player) return GetNpcRelations(entityFaction, targetFaction);
    return GetPlayerRelations(entityFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) {
    const PlayerRelations* entry = ReadPlayerRelations(faction);
    return entry ? entry->CurrentRelations() : PlayerRelations{}.CurrentRelations();
}

// The first matching row wins. A miss appends a row, which can move the vector's storage, so hold
// no reference into NpcRelationsList across this call.
Relations FactionsManager::GetNpcRelations(Faction first, Faction second) {
    for (const NpcRelations& entry : NpcRelationsList)
        if (entry.Matches(first, second)) return entry.TheirRelations;
    NpcRelationsList.push_back({first, second, Relations::Neutral});
    return Relations::Neutral;
}

PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
    for (PlayerRelations& entry : playerRelationsList)
        if (entry.NpcFaction == faction) return entry;
    PlayerRelations& added = playerRelationsList.emplace_back();
    added.NpcFaction = faction;
    return added;
}

const PlayerRelations* FactionsManager::ReadPlayerRelations(Faction faction) const {
    for (const PlayerRelations& entry : playerRelationsList)
        if (entry.NpcFaction == faction) return &entry;
    return nullptr;
}

float FactionsManager::GetPlayerRelationsValue(Faction faction) {
    const PlayerRelations* entry = ReadPlayerRelations(faction);
    return entry ? entry->RelationValue : PlayerRelations{}.RelationValue;
}

// Gives 1 at the friendly threshold and -1 at the hostile one. The result isn't clamped: a value
// of 15 gives 1.5.
float FactionsManager::GetPlayerRelationNormalized(Faction faction) {
    return GetPlayerRelationsValue(faction) / PlayerRelations::FriendlyRelationsTreshold;
}

void FactionsManager::ChangePlayerRelations(Faction faction, float value) {
    FindPlayerRelations(faction).ChangeRelationValue(value);
    if (faction == Faction::Police) UpdateCopRelationSlider();
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations relations) {
    FindPlayerRelations(faction).SetCurrentRelations(relations);
    if (faction == Faction::Police) UpdateCopRelationSlider();
}

// Passes on the other side of each friendly row that contains root: for Police, a friendly row
// (Civilian, Police) yields Civilian. It reaches direct friends only, not friends of friends.
template <typename Change>
void FactionsManager::ForEachFriendOf(Faction root, Change&& change) {
    // By index: a change never touches the table, but the table is the caller's to grow.
    for (size_t i = 0; i < NpcRelationsList.size(); ++i) {
        // A copy, so the row stays valid if the callback makes the table grow.
        const NpcRelations entry = NpcRelationsList[i];
        if (entry.TheirRelations != Relations::Friendly) continue;
        // A self pair would hand root back. Callers such as CommitedACrime change root themselves,
        // so the police would drop by 2 instead of 1.
        if (entry.FirstFaction == entry.SecondFaction) continue;
        Faction other;
        if (entry.FirstFaction == root)
            other = entry.SecondFaction;
        else if (entry.SecondFaction == root)
            other = entry.FirstFaction;
        else
            continue;
        if (other != Faction::NoneFaction) change(other);
    }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, float amount) {
    ForEachFriendOf(root, [&](Faction other) { ChangePlayerRelations(other, amount); });
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, Relations relations) {
    ForEachFriendOf(root, [&](Faction other) { ChangePlayerRelations(other, relations); });
}

// The limit is tested before subtracting: at -9.5 the police still fall to -10.5, while at -10
// nothing drops. Their friends follow the police test, not their own value, so they can go further
// below -10.
void FactionsManager::CommitedACrime() {
    if (GetPlayerRelationsValue(Faction::Police) > PlayerRelations::HostileRelationsTreshold) {
        ChangePlayerRelations(Faction::Police, -1.0f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
    }
    // Set even when nothing was lowered, so a crime at the hostile limit still delays the warming.
    lastCrimeTime = Engine::Time::GetTime();
}

void FactionsManager::PlayerAttackHuman(HitEntity* victim) {
    if (!victim) return;
    std::erase_if(victimsList, [](const Engine::Ref<HitEntity>& v) { return !v; });
    const bool counted =
        std::any_of(victimsList.begin(), victimsList.end(),
                    [victim](const Engine::Ref<HitEntity>& v) { return v.Get() == victim; });
    // This asks the table directly, without the same-side rule of GetRelations. A police victim
    // therefore counts only when the table lists Police with Police as friendly.
    if (counted || GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly) return;
    victimsList.emplace_back(victim);
    CommitedACrime();
    // Once per life: a victim taken from the pool again counts anew.
    Engine::Ref<HitEntity> watched(victim);
    PoolManager::Instance().AddBeforeReturnEvent(
        victim, PoolEvent::Keyed(this, victim, [this, watched](Engine::SceneObject&) {
            std::erase_if(victimsList,
                          [&](const Engine::Ref<HitEntity>& v) { return !v || v == watched; });
        }));
}

// Shows the size of the police value without its sign: -5 puts the sub slider at 5 and the stars
// at floor(5 / 2) = 2, and -10 gives 5 stars.
void FactionsManager::UpdateCopRelationSlider() {
    const float police = std::fabs(GetPlayerRelationsValue(Faction::Police));
    if (Engine::Slider* sub = CopRelationSubSlider.Get()) sub->SetValue(police);
    if (Engine::Slider* stars = CopRelationSlider.Get())
        stars->SetValue(std::floor(police / PlayerRelations::OneStarWeight));
}

// Nothing warms until more than the attention time has passed, nor once the police value is 0 or
// above. From -1 it takes two steps of 0.5; a last step can end just above 0, as -0.25 becomes
// 0.25. The friends warm in the same steps, whatever their own value.
void FactionsManager::CoolDown() {
    if (Engine::Time::GetTime() <= lastCrimeTime + PolliceAttentionTime) return;
    if (GetPlayerRelationsValue(Faction::Police) >= 0.0f) return;
    ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
    ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
}

bool FactionsManager::IgnoredToSave(Faction faction) {
    return std::find(std::begin(IgnoredFactionsToSave), std::end(IgnoredFactionsToSave), faction) !=
           std::end(IgnoredFactionsToSave);
}

// The two arrays belong together by index, so an entry left out must be left out of both.
void FactionsManager::SavePlayerRelations() {
    std::vector<int> factions;
    std::vector<float> values;
    for (const PlayerRelations& entry : playerRelationsList) {
        if (IgnoredToSave(entry.NpcFaction)) continue;
        factions.push_back(static_cast<int>(entry.NpcFaction));
        values.push_back(entry.RelationValue);
    }
    // Lives until the function ends and so spans both stores; new factions beside old values would
    // pair up wrongly on load.
    BaseProfile::Transaction both;
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::LoadPlayerRelations() {
    const auto factions = BaseProfile::ResolveArray<int>(PlayerRelationsFactionsArrayName);
    if (!factions || factions->empty()) return;
    const auto values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    playerRelationsList.clear();
    // The shorter length bounds the loop: 5 factions with 3 values load 3 entries, and a missing
    // values array loads none.
    const size_t count = std::min(factions->size(), values ? values->size() : size_t{0});
    for (size_t i = 0; i < count; ++i) {
        const int saved = (*factions)[i];
        if (!IsFaction(saved)) {
            Engine::Debug::LogWarningFormat("FactionsManager: saved faction {0} is unknown", saved);
            continue;
        }
        const auto faction = static_cast<Faction>(saved);
        if (IgnoredToSave(faction)) continue;
        // A damaged store can hold a relation that is not a number; the faction's default
        // stands in rather than poisoning every comparison and the wanted stars.
        if (!std::isfinite((*values)[i])) {
            Engine::Debug::LogWarningFormat(
                "FactionsManager: saved relation to faction {0} is not a number", saved);
            continue;
        }
        PlayerRelations& entry = playerRelationsList.emplace_back();
        entry.NpcFaction = faction;
        entry.RelationValue = (*values)[i];
    }
}

// Adds a default only for a faction not yet in the list, so a saved value wins, even a saved 0.
void FactionsManager::LoadDefaultFactionsValues() {
    for (const PlayerRelations& def : PlayerDefaultRelations) {
        const bool present =
            std::any_of(playerRelationsList.begin(), playerRelationsList.end(),
                        [&](const PlayerRelations& r) { return r.NpcFaction == def.NpcFaction; });
        if (!present) playerRelationsList.push_back(def);
    }
}

// The list in a running manager keeps its values, so a later SavePlayerRelations writes them out
// again.
void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

}  // namespace Game::Character::CharacterController
