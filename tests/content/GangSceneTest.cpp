// The gang of the prop yard, played as a player meets it: it stands guard until the hero comes
// near, then the four and their boss close in on him; one beaten down to under a third of its
// health runs. A passer-by who strays into the yard is chased; once he is out of their sight
// they stand guard again. Passers-by on the
// street greet him as he walks up. Drawn for real, the moments are kept in the folder named by
// OVERCITY_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "content/scenes/GameNpcs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BossHumanoidController.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/TalkingObject.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;
using Game::Enemy::ActionState;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::SmartHumanoidController;

class GangSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
        std::vector<HumanoidStatusNPC*> npcs(64);
        const int n = PoolManager::Instance().GetItemInUse<HumanoidStatusNPC>(std::span(npcs));
        for (int i = 0; i < n; ++i)
            if (npcs[i]->Faction == Faction::Gang) {
                if (dynamic_cast<Game::Enemy::BossHumanoidController*>(Fighter(*npcs[i])))
                    boss = npcs[i];
                else
                    gang.push_back(npcs[i]);
            }
    }
    static SmartHumanoidController* Fighter(HumanoidStatusNPC& npc) {
        return dynamic_cast<SmartHumanoidController*>(npc.BaseNPC->CurrentController());
    }
    static ActionState State(HumanoidStatusNPC& npc) {
        SmartHumanoidController* f = Fighter(npc);
        return f ? f->CurrentActionState() : ActionState::None;
    }
    float DistanceToHero(const HumanoidStatusNPC& npc) const {
        Vector3 d = npc.GetTransform().Position() - hero->GetTransform().Position();
        d.y = 0.0f;
        return Vec3::Magnitude(d);
    }
    // The hero is put on the spot, turned towards the point, at rest.
    void Put(const Vector3& at, const Vector3& facing) {
        Vector3 d = facing - at;
        d.y = 0.0f;
        hero->GetTransform().SetPositionAndRotation(at, Quat::LookRotation(Vec3::Normalize(d)));
        hero->rigidbody->SetVelocity(Vec3::Zero);
        Frames(2);
    }
    void LookAt(const Vector3& from, const Vector3& to) {
        SceneObject* rig = Find("GameCamera/Camera");
        ASSERT_NE(rig, nullptr);
        rig->GetComponent<CameraManager>()->SetEnabled(false);
        rig->GetTransform().SetPosition(from);
        rig->GetTransform().LookAt(to);
    }

    Player* hero = nullptr;
    std::vector<HumanoidStatusNPC*> gang;
    HumanoidStatusNPC* boss = nullptr;
};

TEST_F(GangSceneTest, TheGangStandsGuardThenClosesInOnTheHeroAndOneBeatenRuns) {
    Play(false);
    ASSERT_EQ(gang.size(), static_cast<size_t>(Content::Scenes::GangSize));
    ASSERT_NE(boss, nullptr);
    Vector3 yard{0.0f};
    for (int i = 0; i < Content::Scenes::GangSize; ++i) yard += Content::Scenes::GangPosition(i);
    yard /= static_cast<float>(Content::Scenes::GangSize);
    // Far from the yard the gang stands guard.
    Put(yard + Vector3(0, 0, -25), yard);
    Seconds(1.5f);
    for (HumanoidStatusNPC* g : gang)
        EXPECT_EQ(State(*g), ActionState::None)
            << (Fighter(*g)->EnemyTarget() ? Fighter(*g)->EnemyTarget()->GetSceneObject().Name()
                                           : std::string("-"));
    LookAt(yard + Vector3(6, 6, -14), yard);
    Shoot("gang-1-guard.png");

    // He walks up: they see him and come for him.
    Put(yard + Vector3(0, 0, -5), yard);
    std::vector<float> before;
    for (HumanoidStatusNPC* g : gang) before.push_back(DistanceToHero(*g));
    ASSERT_TRUE(Until(3.0f, [&] {
        for (HumanoidStatusNPC* g : gang)
            if (State(*g) != ActionState::Enemy) return false;
        return true;
    }));
    for (HumanoidStatusNPC* g : gang) EXPECT_EQ(Fighter(*g)->EnemyTarget(), hero);
    Seconds(2.0f);
    int closer = 0;
    for (size_t i = 0; i < gang.size(); ++i) closer += DistanceToHero(*gang[i]) < before[i] - 1.0f;
    EXPECT_GE(closer, 3) << "the gang closes in";
    Shoot("gang-2-chase.png");

    // He beats one down to under a third of its health: it runs from him.
    // The one on the yard's street side, so that it runs over open ground and not into the
    // harbour.
    HumanoidStatusNPC& beaten = **std::max_element(
        gang.begin(), gang.end(), [](const HumanoidStatusNPC* a, const HumanoidStatusNPC* b) {
            return a->GetTransform().Position().x < b->GetTransform().Position().x;
        });
    while (beaten.Health.Current > 0.3f * beaten.Health.Max)
        beaten.OnHit(DamageType::MeleeHit, hero, 10.0f,
                     beaten.GetTransform().Position() + Vector3(0, 1.2f, 0),
                     beaten.GetTransform().Position() - hero->GetTransform().Position(), 0.0f);
    ASSERT_FALSE(beaten.IsDead());
    ASSERT_TRUE(Until(2.0f, [&] { return State(beaten) == ActionState::RunOut; }));
    const float from = DistanceToHero(beaten);
    Seconds(2.0f);
    EXPECT_GT(DistanceToHero(beaten), from + 1.5f) << "it runs away";
    Shoot("gang-3-flee.png");
}

TEST_F(GangSceneTest, APasserByWhoStraysIntoTheYardIsChasedAndOnceHeIsGoneTheGangCalmsDown) {
    Play(true);
    Vector3 yard{0.0f};
    for (int i = 0; i < Content::Scenes::GangSize; ++i) yard += Content::Scenes::GangPosition(i);
    yard /= static_cast<float>(Content::Scenes::GangSize);
    HumanoidStatusNPC* stray =
        Content::Scenes::SpawnStandingPedestrian(1, yard + Vector3(0, 0, -4), 0.0f);
    ASSERT_NE(stray, nullptr);
    ASSERT_TRUE(Until(3.0f, [&] {
        for (HumanoidStatusNPC* g : gang)
            if (State(*g) != ActionState::Enemy) return false;
        return true;
    }));
    for (HumanoidStatusNPC* g : gang) EXPECT_EQ(Fighter(*g)->EnemyTarget(), stray);
    // He gets away, out of their sight: they go to where he was, and stand guard again.
    stray->GetTransform().SetPosition(yard + Vector3(30, 0, -30));
    stray->GetComponent<Rigidbody>()->SetPosition(yard + Vector3(30, 0, -30));
    ASSERT_TRUE(Until(6.0f, [&] {
        for (HumanoidStatusNPC* g : gang)
            if (State(*g) != ActionState::None) return false;
        return true;
    }));
    for (HumanoidStatusNPC* g : gang) {
        EXPECT_EQ(Fighter(*g)->EnemyTarget(), nullptr);
        EXPECT_LT(Vec3::Distance(g->GetTransform().Position(), yard), 10.0f) << "in their yard";
    }
}

TEST_F(GangSceneTest, APasserByOnTheStreetGreetsTheHeroAndAFighterDoesNot) {
    Play(true);
    std::vector<HumanoidStatusNPC*> npcs(64);
    const int n = PoolManager::Instance().GetItemInUse<HumanoidStatusNPC>(std::span(npcs));
    HumanoidStatusNPC* standing = nullptr;
    for (int i = 0; i < n && !standing; ++i)
        if (npcs[i]->Faction == Faction::Civilian &&
            npcs[i]->BaseNPC->CurrentControllerType() ==
                Game::Enemy::BaseNPC::NPCControllerType::Simple)
            standing = npcs[i];
    ASSERT_NE(standing, nullptr);
    Game::Enemy::TalkingObject* voice = standing->BaseNPC->NPCPhrases.Get();
    ASSERT_NE(voice, nullptr);
    ASSERT_LT(voice->NextAvaibleTalkTime(), Time::GetTime());
    const Vector3 at = standing->GetTransform().Position();
    Put(at + Vector3(0, 0, 1.5f), at);
    Frames(5);
    EXPECT_GT(voice->NextAvaibleTalkTime(), Time::GetTime()) << "greeted";
    Game::Enemy::TalkingObject* gangVoice = gang.front()->BaseNPC->NPCPhrases.Get();
    ASSERT_NE(gangVoice, nullptr);
    EXPECT_FALSE(gangVoice->IsGreetingAvaible());
}

}  // namespace
