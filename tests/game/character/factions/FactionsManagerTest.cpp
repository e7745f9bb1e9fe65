// Relations: thresholds, the NPC table, crimes once per victim and life, the wanted stars, the
// police cool-down, and the relations the profile keeps.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/character/factions/FactionsManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/util/GameException.h"
#include "tests/game/character/CombatFixture.h"

using namespace Engine;

namespace {

// The tests drive a single manager and read the outcome back as the player's numeric relation to a
// faction, as slider values, or as the arrays kept in the profile. Tests that need no HUD build
// the manager through the base fixture's helper, which accepts an NPC table and default player
// relations; the slider tests use the local helper instead. Either way the manager ends up in the
// shared `factions` pointer that the assertions use. Tests of loading write the profile arrays
// before the manager is made, while tests of saving change relations first and read the arrays
// afterwards.
class FactionsManagerTest : public Testing::CombatTest {
protected:
    // The HUD's two sliders, then the manager.
    FactionsManager& WithSliders() {
        // The object stays inactive while its fields are filled, so the manager comes on with its
        // table and both sliders in place. Adding the component to an active object would start it
        // without them.
        SceneObject* o = SceneObject::Create("Factions");
        o->SetActive(false);
        factions = o->AddComponent<FactionsManager>();
        factions->NpcRelationsList = CityTable();
        stars = SceneObject::Create("Stars")->AddComponent<Slider>();
        raw = SceneObject::Create("Raw")->AddComponent<Slider>();
        factions->CopRelationSlider = stars;
        factions->CopRelationSubSlider = raw;
        o->SetActive(true);
        return *factions;
    }
    float Police() { return factions->GetPlayerRelationsValue(Faction::Police); }

    // Shows the wanted level in whole stars, from 0 to 5.
    Slider* stars = nullptr;
    // Shows the size of the negative police value unrounded, from 0 to 10.
    Slider* raw = nullptr;
};

TEST_F(FactionsManagerTest, AskedBeforeOneWokeItFailsWithItsMessage) {
    try {
        // The fixture must not have made a manager by this point; with one awake the call would
        // return and the test would reach FAIL.
        FactionsManager::Instance();
        FAIL() << "no manager has woken";
    } catch (const Game::GameException& e) {
        EXPECT_STREQ(e.what(), "FactionsManager is not initialized");
    }
}

TEST_F(FactionsManagerTest, TheThresholdsMakeHostileNeutralAndFriendly) {
    struct Case {
        float value;
        Relations relations;
    };
    PlayerRelations r;
    // Both thresholds belong to the outer category: exactly -10 is hostile and exactly 10 is
    // friendly, while 9.99 either way is still neutral. A value far past the threshold, such as
    // -30, changes nothing more.
    for (const Case c : {Case{-10.0f, Relations::Hostile}, Case{-9.99f, Relations::Neutral},
                         Case{9.99f, Relations::Neutral}, Case{10.0f, Relations::Friendly},
                         Case{-30.0f, Relations::Hostile}}) {
        SCOPED_TRACE(c.value);
        r.RelationValue = c.value;
        EXPECT_EQ(r.CurrentRelations(), c.relations);
    }
    // In the other direction a category is stored as a number: the threshold itself for hostile
    // and friendly, 0 for neutral. Reading the category back therefore gives the one that was set.
    for (const Case c : {Case{-10.0f, Relations::Hostile}, Case{0.0f, Relations::Neutral},
                         Case{10.0f, Relations::Friendly}}) {
        r.SetCurrentRelations(c.relations);
        EXPECT_FLOAT_EQ(r.RelationValue, c.value);
    }
}

TEST_F(FactionsManagerTest, RelationsBetweenSidesFollowTheirRules) {
    // The table holds this pair in one order only; the cases below ask for it in both.
    Factions({{Faction::Gang, Faction::Mafia, Relations::Hostile}});
    factions->ChangePlayerRelations(Faction::Yakuza, 12.0f);
    struct Case {
        Faction a, b;
        Relations expected;
    };
    // NoneFaction is neutral to others, and a faction is friendly to itself without a table entry.
    // A pair with the player is judged by the player's value, so Yakuza at 12 is friendly and Gang
    // at 0 is neutral.
    for (const Case c : {Case{Faction::NoneFaction, Faction::Gang, Relations::Neutral},
                         Case{Faction::Gang, Faction::NoneFaction, Relations::Neutral},
                         Case{Faction::Gang, Faction::Gang, Relations::Friendly},
                         Case{Faction::Player, Faction::Yakuza, Relations::Friendly},
                         Case{Faction::Yakuza, Faction::Player, Relations::Friendly},
                         Case{Faction::Mafia, Faction::Gang, Relations::Hostile},
                         Case{Faction::Gang, Faction::Mafia, Relations::Hostile},
                         Case{Faction::Player, Faction::Gang, Relations::Neutral}}) {
        // Packs the pair into one number for the failure message: Gang has the value 3, so Gang
        // against itself prints 33.
        SCOPED_TRACE(static_cast<int>(c.a) * 10 + static_cast<int>(c.b));
        EXPECT_EQ(factions->GetRelations(c.a, c.b), c.expected);
    }
}

TEST_F(FactionsManagerTest, APairTheTableLacksIsAddedAsNeutralOnce) {
    Factions({});
    // The lookup itself writes to the table: a missing pair is inserted as neutral, which is why
    // the size is 1 afterwards.
    EXPECT_EQ(factions->GetNpcRelations(Faction::Rednecks, Faction::Mafia), Relations::Neutral);
    ASSERT_EQ(factions->NpcRelationsList.size(), 1u);
    // Asked in the reverse order, the pair must match the entry just added; otherwise the table
    // would grow to 2.
    EXPECT_EQ(factions->GetNpcRelations(Faction::Mafia, Faction::Rednecks), Relations::Neutral);
    EXPECT_EQ(factions->NpcRelationsList.size(), 1u);
}

TEST_F(FactionsManagerTest, ACrimeLowersThePoliceAndItsFriendsOnly) {
    Factions();
    // One crime takes a point from the police and from each faction the NPC table calls friendly
    // to them, here civilians and military.
    factions->CommitedACrime();
    EXPECT_FLOAT_EQ(Police(), -1.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), -1.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Military), -1.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), 0.0f)
        << "hostile to the police: not a friend";
    // The normalized value is the relation divided by 10, so -1 becomes -0.1.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationNormalized(Faction::Police), -0.1f);
    // As the player's death does: the police's friends are set back, the police themselves
    // by their own call.
    factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), 0.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Military), 0.0f);
    // The faction named in the call is not its own friend here, so the police keep their -1 while
    // the others return to 0.
    EXPECT_FLOAT_EQ(Police(), -1.0f);
}

TEST_F(FactionsManagerTest, TheStarsAreWholeTwoPointStepsOfThePoliceValue) {
    WithSliders();
    // Five stars cover the ten points between neutral and hostile, two points to a star.
    EXPECT_FLOAT_EQ(stars->MaxValue(), 5.0f);
    EXPECT_FLOAT_EQ(raw->MaxValue(), 10.0f);
    struct Case {
        float police, stars, raw;
    };
    // Stars are the magnitude halved and cut to a whole number: 3.5 gives 1.75 and shows 1, 4.0
    // gives 2, 1.5 gives 0.75 and shows 0, and 10 gives 5.
    for (const Case c : {Case{-3.5f, 1.0f, 3.5f}, Case{-4.0f, 2.0f, 4.0f}, Case{-1.5f, 0.0f, 1.5f},
                         Case{-10.0f, 5.0f, 10.0f}}) {
        SCOPED_TRACE(c.police);
        // The float overload adds to the current value, so the case's target is passed as a
        // difference: going from -4.0 to -1.5 adds 2.5.
        factions->ChangePlayerRelations(Faction::Police, c.police - Police());
        EXPECT_FLOAT_EQ(stars->Value(), c.stars);
        EXPECT_FLOAT_EQ(raw->Value(), c.raw);
    }
    // The overload taking a category sets the value outright, here to 0, and the sliders follow
    // within the same call.
    factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    EXPECT_FLOAT_EQ(stars->Value(), 0.0f);
}

TEST_F(FactionsManagerTest, CrimesAloneStopAtHostileButStillRestartTheWait) {
    WithSliders();
    // The first ten crimes bring the value to -10; the last four must leave it there.
    for (int i = 0; i < 14; ++i) factions->CommitedACrime();
    EXPECT_FLOAT_EQ(Police(), -10.0f);
    EXPECT_FLOAT_EQ(stars->Value(), 5.0f);
    Seconds(15.0f);
    factions->CommitedACrime();  // hostile already: only the wait starts again
    EXPECT_FLOAT_EQ(Police(), -10.0f);
    // This is 34.5 s after the first crimes but only 19.5 s after the last one. Had the crime at
    // hostile not restarted the wait, the police would have warmed by now.
    Seconds(19.5f);
    EXPECT_FLOAT_EQ(Police(), -10.0f) << "the last crime was not 20 s ago yet";
    // Now 21.5 s after the last crime, so a check made once a second has fallen past the 20 s
    // mark. How many have fallen depends on their phase, hence the loose comparison.
    Seconds(2.0f);
    EXPECT_GT(Police(), -10.0f);
}

TEST_F(FactionsManagerTest, TwentySecondsAfterTheLastCrimeThePoliceWarmByHalfAPointASecond) {
    Factions();
    Seconds(1.0f);
    for (int i = 0; i < 3; ++i) factions->CommitedACrime();
    // Start of the measured wait. The loop that follows runs frame by frame until the value first
    // moves, and gives up after 30 s so that a cool-down that does not come fails the test instead
    // of hanging it.
    const float crime = Time::GetTime();
    while (Police() == -3.0f && Time::GetTime() < crime + 30.0f) world.RunFrames(1);
    const float waited = Time::GetTime() - crime;
    EXPECT_GT(waited, 20.0f);
    EXPECT_LT(waited, 21.1f) << "the check comes once a second";
    // The first check past the wait gives back half a point, from -3 to -2.5, and the police's
    // friends rise by the same step.
    EXPECT_FLOAT_EQ(Police(), -2.5f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Military), -2.5f);
    // Two more checks add a point in total: -2.5 becomes -1.5.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Police(), -1.5f);
    // Ten seconds would be worth 5 points, but 1.5 are enough to reach 0, so this shows that the
    // cool-down does not run on into friendly values.
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(Police(), 0.0f) << "stops at 0";
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Military), 0.0f);
}

TEST_F(FactionsManagerTest, HurtingAProtectedVictimIsACrimeOncePerLife) {
    Factions();
    NPC& civilian = Walker(Faction::Civilian, {3, 0, 0});
    NPC& thug = Walker(Faction::Gang, {6, 0, 0});
    // The civilian counts because the table makes that side a friend of the police. The second
    // blow to the same victim adds nothing, and the gang member is not protected, so three attacks
    // cost one point.
    factions->PlayerAttackHuman(&civilian);
    factions->PlayerAttackHuman(&civilian);
    factions->PlayerAttackHuman(&thug);
    EXPECT_FLOAT_EQ(Police(), -1.0f);
    // Back to the pool and out again: a new life, a new crime.
    pool->ReturnToPool(&civilian);
    NPC& again = Walker(Faction::Civilian, {3, 0, 0});
    // The pool has to hand out the very same object. A different one would count as a new victim
    // anyway and would not show that the mark is cleared between lives.
    ASSERT_EQ(&again, &civilian);
    factions->PlayerAttackHuman(&again);
    EXPECT_FLOAT_EQ(Police(), -2.0f);
}

TEST_F(FactionsManagerTest, APoliceVictimCountsOnlyThroughTheTablesPolicePoliceEntry) {
    Factions({{Faction::Civilian, Faction::Police, Relations::Friendly}});
    NPC& officer = Walker(Faction::Police, {3, 0, 0});
    // The table has no Police to Police entry, so this attack costs nothing, although GetRelations
    // calls a faction friendly to itself.
    factions->PlayerAttackHuman(&officer);
    EXPECT_FLOAT_EQ(Police(), 0.0f);
    factions->NpcRelationsList.front() = {Faction::Police, Faction::Police, Relations::Friendly};
    // The earlier blow was no crime and so did not use up the officer's one crime for this life;
    // the same victim counts now that the entry exists.
    factions->PlayerAttackHuman(&officer);
    EXPECT_FLOAT_EQ(Police(), -1.0f);
}

TEST_F(FactionsManagerTest, SavedRelationsLeaveOutThePoliceAndCivilians) {
    Factions();
    factions->ChangePlayerRelations(Faction::Gang, -4.5f);
    factions->ChangePlayerRelations(Faction::Police, -3.0f);
    factions->ChangePlayerRelations(Faction::Civilian, 2.0f);
    factions->ChangePlayerRelations(Faction::Yakuza, 10.0f);
    factions->SavePlayerRelations();
    // The two arrays belong together by index: faction 3 (Gang) with -4.5 and faction 8 (Yakuza)
    // with 10. Police and civilians are absent although their values are not 0.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("PlayerRelationsFactions"), (std::vector<int>{3, 8}));
    EXPECT_EQ(BaseProfile::ResolveArray<float>("PlayerRelationsValues"),
              (std::vector<float>{-4.5f, 10.0f}));
}

TEST_F(FactionsManagerTest, ReadingRelationsAddsNoEntryAndMovesNoneACallerHolds) {
    Factions({});
    // The reference is held across the reads below. If one of them added an entry, the stored
    // relations could move and the change made through this reference would be lost.
    PlayerRelations& gang = factions->FindPlayerRelations(Faction::Gang);
    // NPCs ask every frame about every side they see; none of that is a change.
    for (const Faction f : {Faction::Military, Faction::Rednecks, Faction::Mafia, Faction::Yakuza,
                            Faction::Transformer}) {
        EXPECT_EQ(factions->GetRelations(Faction::Player, f), Relations::Neutral);
        EXPECT_EQ(factions->GetRelations(f, Faction::Player), Relations::Neutral);
        EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(f), 0.0f);
    }
    gang.ChangeRelationValue(-4.5f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), -4.5f);
    factions->SavePlayerRelations();
    // Gang, obtained through FindPlayerRelations, is the one entry saved; the five factions that
    // were merely asked about left no trace.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("PlayerRelationsFactions"), (std::vector<int>{3}));
    EXPECT_EQ(BaseProfile::ResolveArray<float>("PlayerRelationsValues"),
              (std::vector<float>{-4.5f}));
}

TEST_F(FactionsManagerTest, LoadingIgnoresThePoliceCiviliansAndUnknownFactionsThenAddsDefaults) {
    // Stored before the manager is made, because it loads them as it starts. There are five
    // factions but four values, so the last one, 6, has no partner and is skipped.
    BaseProfile::StoreArray(std::vector<int>{4, 2, 3, 42, 6}, "PlayerRelationsFactions");
    BaseProfile::StoreArray(std::vector<float>{-9.0f, -9.0f, -4.5f, 1.0f}, "PlayerRelationsValues");
    PlayerRelations gang, police, mafia;
    gang.NpcFaction = Faction::Gang;
    gang.RelationValue = 7.0f;
    police.NpcFaction = Faction::Police;
    police.RelationValue = -2.0f;
    mafia.NpcFaction = Faction::Mafia;
    mafia.RelationValue = -10.0f;
    Factions(CityTable(), {gang, police, mafia});
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), -4.5f) << "saved wins";
    EXPECT_FLOAT_EQ(Police(), -2.0f) << "never loaded: the default";
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), 0.0f);
    // Mafia has no saved entry, so the default passed to the manager fills the gap.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Mafia), -10.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Rednecks), 0.0f)
        << "past the shorter array";
    EXPECT_EQ(log.Count(LogLevel::Warning, "saved faction 42 is unknown"), 1);
}

TEST_F(FactionsManagerTest, ASavedRelationThatIsNotANumberLeavesTheDefaultAndTheStarsAlone) {
    BaseProfile::StoreArray(std::vector<int>{3, 7}, "PlayerRelationsFactions");
    BaseProfile::StoreArray(std::vector<float>{std::numeric_limits<float>::quiet_NaN(),
                                               -std::numeric_limits<float>::infinity()},
                            "PlayerRelationsValues");
    PlayerRelations gang;
    gang.NpcFaction = Faction::Gang;
    gang.RelationValue = 7.0f;
    Factions(CityTable(), {gang});
    // The rejected NaN leaves the default of 7 in place; the infinity, rejected in the same way,
    // leaves Mafia at 0 because no default was given for it.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), 7.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Mafia), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not a number"), 2);
    // Shows that the value still works as a number, 7 - 1 = 6. A NaN let in at loading would have
    // stayed NaN through this and later changes.
    factions->ChangePlayerRelations(Faction::Gang, -1.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), 6.0f);
}

TEST_F(FactionsManagerTest, ClearingTheRelationsEmptiesBothSavedArrays) {
    BaseProfile::StoreArray(std::vector<int>{3, 6}, "PlayerRelationsFactions");
    BaseProfile::StoreArray(std::vector<float>{-4.5f, 10.0f}, "PlayerRelationsValues");
    // The call is static and works on the profile alone, so no manager is made here.
    FactionsManager::ClearPlayerRelations();
    for (const char* name : {"PlayerRelationsFactions", "PlayerRelationsValues"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BaseProfile::ResolveArray<int>(name), std::nullopt);
        // An array is kept as one key per element, the name followed by the index, plus a Length
        // key. Clearing removes the elements but keeps Length, and such an array resolves to no
        // value rather than to an empty one.
        EXPECT_FALSE(BaseProfile::HasKey(std::string(name) + "0"));
        EXPECT_FALSE(BaseProfile::HasKey(std::string(name) + "1"));
        EXPECT_TRUE(BaseProfile::HasKey(std::string(name) + "Length"));
    }
}

}  // namespace
