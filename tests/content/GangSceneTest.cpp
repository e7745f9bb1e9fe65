// The gang of the prop yard, played as a player meets it: it stands guard until the hero comes
// near, then the four and their boss draw their guns and shoot from their distance, one stepping
// aside when a friend stands in its line of fire; a hero who runs at them with his fists beats
// them, each of the four running once beaten down to under a third of its health. A passer-by
// who strays into the yard is chased; once he is out of their sight they stand guard again.
// Passers-by on the street greet him as he walks up. Drawn for real, the moments are kept in the
// folder named by OVERCITY_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "content/scenes/GameNpcs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/combat/RangedWeapon.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BossHumanoidController.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/TalkingObject.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;
using Game::Enemy::ActionState;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::SmartHumanoidController;

// Fights as a player with fists would: runs at the nearest of the gang who still fights, and
// punches once within reach.
class FistPilot : public Component {
public:
    Ref<Player> Hero;
    std::vector<Ref<HumanoidStatusNPC>> Foes;
    Ref<HumanoidStatusNPC> Target;

    void FixedUpdate() override {
        Player* hero = Hero.Get();
        if (!hero || hero->Dead) return;
        auto* driver = hero->GetAnimationController();
        if (!driver) return;
        const Vector3 at = hero->GetTransform().Position();
        HumanoidStatusNPC* best = nullptr;
        float bestD = 1e9f;
        for (auto& f : Foes) {
            HumanoidStatusNPC* g = f.Get();
            if (!g || !g->GetSceneObject().ActiveInHierarchy() || g->IsDead()) continue;
            auto* c = dynamic_cast<SmartHumanoidController*>(g->BaseNPC->CurrentController());
            if (c && c->CurrentActionState() == ActionState::RunOut) continue;
            Vector3 d = g->GetTransform().Position() - at;
            d.y = 0;
            const float m = Vec3::Magnitude(d);
            if (m < bestD) bestD = m, best = g;
        }
        Target = best;
        Game::Character::CharacterController::AnimationController::Input in;
        bool attack = false;
        if (best) {
            Vector3 d = best->GetTransform().Position() - at;
            d.y = 0;
            const Vector3 dir = Vec3::Normalize(d);
            if (bestD > 1.0f) {
                in.camMove = dir;
                in.sprint = bestD > 4.0f;
            } else {
                in.camMove = dir * 0.05f;
                attack = true;
            }
            in.inputMove = {0, 1, 0};
            in.lookPos = best->GetTransform().Position() + Vector3(0, 1.2f, 0);
        } else {
            in.lookPos = at + hero->GetTransform().Forward() * 100.0f;
        }
        auto& st = hero->UpdateAttackState(attack);
        if (st.CanAttack) hero->Attack();
        in.AttackState = &st;
        driver->Move(in);
    }
};

class GangSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
        std::vector<HumanoidStatusNPC*> npcs(64);
        const int n = PoolManager::Instance().GetItemInUse<HumanoidStatusNPC>(std::span(npcs));
        for (int i = 0; i < n; ++i)
            if (npcs[i]->Faction == Faction::Gang && !IsRobot(*npcs[i])) {
                if (dynamic_cast<Game::Enemy::BossHumanoidController*>(Fighter(*npcs[i])))
                    boss = npcs[i];
                else
                    gang.push_back(npcs[i]);
            }
    }
    // The gang's robot stands apart from the yard.
    static bool IsRobot(const HumanoidStatusNPC& npc) {
        return dynamic_cast<const Game::Enemy::HumanoidNPC*>(npc.BaseNPC.Get()) != nullptr;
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

    // The gang and its boss as they stand in play now.
    static std::vector<HumanoidStatusNPC*> GangInPlay() {
        std::vector<HumanoidStatusNPC*> npcs(64);
        const int n = PoolManager::Instance().GetItemInUse<HumanoidStatusNPC>(std::span(npcs));
        npcs.resize(static_cast<size_t>(n));
        std::erase_if(npcs, [](const HumanoidStatusNPC* npc) {
            return npc->Faction != Faction::Gang || npc->IsDead() || IsRobot(*npc);
        });
        return npcs;
    }
    // [Units: metres] from the nearest of the gang's spots.
    static float DistanceToSpot(const HumanoidStatusNPC& npc) {
        const Vector3 at = npc.GetTransform().Position();
        float nearest = Vec3::Distance(at, Content::Scenes::GangBossPosition());
        for (int i = 0; i < Content::Scenes::GangSize; ++i)
            nearest = std::min(nearest, Vec3::Distance(at, Content::Scenes::GangPosition(i)));
        return nearest;
    }
    float DistanceTo(const Vector3& at) const {
        Vector3 d = at - hero->GetTransform().Position();
        d.y = 0.0f;
        return Vec3::Magnitude(d);
    }
    static Vector3 Yard() {
        Vector3 yard{0.0f};
        for (int i = 0; i < Content::Scenes::GangSize; ++i)
            yard += Content::Scenes::GangPosition(i);
        return yard / static_cast<float>(Content::Scenes::GangSize);
    }
    std::vector<HumanoidStatusNPC*> Fighters() const {
        std::vector<HumanoidStatusNPC*> all = gang;
        all.push_back(boss);
        return all;
    }
    static bool HoldsAGun(HumanoidStatusNPC& npc) {
        SmartHumanoidController* f = Fighter(npc);
        auto* weapons = f ? f->WeaponController.Get() : nullptr;
        return weapons && dynamic_cast<Game::Weapons::RangedWeapon*>(weapons->CurrentWeapon());
    }

    Player* hero = nullptr;
    std::vector<HumanoidStatusNPC*> gang;
    HumanoidStatusNPC* boss = nullptr;
};

TEST_F(GangSceneTest, TheArmedGangShootsFromItsDistanceAndTheBossStepsAsideOfHisMan) {
    Play(false);
    ASSERT_EQ(gang.size(), static_cast<size_t>(Content::Scenes::GangSize));
    ASSERT_NE(boss, nullptr);
    const Vector3 yard = Yard();
    // Far from the yard the gang stands guard, guns in hand.
    Put(yard + Vector3(0, 0, -25), yard);
    Seconds(1.5f);
    for (HumanoidStatusNPC* g : Fighters()) {
        EXPECT_EQ(State(*g), ActionState::None);
        EXPECT_TRUE(HoldsAGun(*g));
    }
    LookAt(yard + Vector3(6, 6, -14), yard);
    Shoot("gang-1-guard.png");

    // He stops in front of the one who stands before the boss: they all see him and shoot from
    // where they stand, none walking up to him; the boss, with his man in the way, steps aside.
    const Vector3 front = Content::Scenes::GangPosition(1);
    const Vector3 spot = front + Vector3(0, 0, -3.5f);
    ASSERT_NEAR(front.x, Content::Scenes::GangBossPosition().x, 0.01f) << "the boss behind him";
    Put(spot, front);
    ASSERT_TRUE(Until(3.0f, [&] {
        for (HumanoidStatusNPC* g : Fighters())
            if (State(*g) != ActionState::Enemy) return false;
        return true;
    }));
    bool bossStrafed = false;
    float nearest = 1e9f;
    for (int frame = 0; frame < 180; ++frame) {
        hero->GetTransform().SetPosition(spot);
        Frames(1);
        bossStrafed = bossStrafed || Fighter(*boss)->LastInput().InputMove.x > 0.5f;
        for (HumanoidStatusNPC* g : Fighters()) nearest = std::min(nearest, DistanceToHero(*g));
    }
    for (HumanoidStatusNPC* g : Fighters()) {
        EXPECT_EQ(Fighter(*g)->EnemyTarget(), hero);
        EXPECT_TRUE(HoldsAGun(*g)) << "out of melee reach, a gun";
    }
    EXPECT_GT(nearest, 2.0f) << "they keep their gun distance";
    EXPECT_LT(hero->Health.Current, hero->Health.Max) << "they shoot";
    EXPECT_GT(hero->Health.Current, 0.5f * hero->Health.Max) << "but not all at once";
    EXPECT_TRUE(bossStrafed) << "a friend in the line of fire";
    LookAt(spot + Vector3(5, 3, -5), front);
    Shoot("gang-2-shooting.png");
}

// A hero who walks up and runs at them with his fists beats them: each of the four runs once
// beaten, the boss falls, and the hero is still standing.
TEST_F(GangSceneTest, AHeroWhoRunsAtTheArmedGangWithHisFistsBeatsIt) {
    Play(true);
    ASSERT_NE(boss, nullptr);
    Put(Yard() + Vector3(0, 0, -12), Yard());
    hero->Remote = true;
    auto* pilot = hero->GetSceneObject().AddComponent<FistPilot>();
    pilot->Hero = hero;
    for (HumanoidStatusNPC* g : Fighters()) pilot->Foes.emplace_back(g);
    std::vector<bool> ran(gang.size(), false);
    float lowest = hero->Health.Max;
    ASSERT_TRUE(Until(90.0f, [&] {
        for (size_t i = 0; i < gang.size(); ++i)
            ran[i] = ran[i] || State(*gang[i]) == ActionState::RunOut;
        lowest = std::min(lowest, hero->Health.Current);
        return hero->Dead || boss->IsDead();
    }));
    EXPECT_FALSE(hero->Dead);
    EXPECT_LT(lowest, 0.8f * hero->Health.Max) << "a fight, not a walk";
    for (size_t i = 0; i < gang.size(); ++i) EXPECT_TRUE(ran[i]) << "member " << i << " ran";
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
    // The last of them may take a way round the others who stand where he was.
    ASSERT_TRUE(Until(15.0f, [&] {
        for (HumanoidStatusNPC* g : gang)
            if (State(*g) != ActionState::None) return false;
        return true;
    }));
    for (HumanoidStatusNPC* g : gang) {
        EXPECT_EQ(Fighter(*g)->EnemyTarget(), nullptr);
        EXPECT_LT(Vec3::Distance(g->GetTransform().Position(), yard), 10.0f) << "in their yard";
    }
    // Once the hero is away from the yard, those the chase left elsewhere are back at their
    // spots.
    Put(yard + Vector3(0, 0, -50), yard);
    ASSERT_GT(DistanceTo(Content::Scenes::GangBossPosition()),
              Content::Scenes::GuardReturnDistance);
    EXPECT_TRUE(Until(3.0f, [&] {
        for (HumanoidStatusNPC* g : GangInPlay())
            if (DistanceToSpot(*g) > 0.5f) return false;
        return GangInPlay().size() == 5u;
    }));
}

TEST_F(GangSceneTest, TheGangComesBackToItsSpotsWhileTheHeroIsAwayTheKilledAfterTheirWait) {
    Play(true);
    ASSERT_EQ(gang.size(), static_cast<size_t>(Content::Scenes::GangSize));
    // One of the four is killed; the hero then falls among the rest, and his death clears them
    // away.
    HumanoidStatusNPC& killed = *gang.front();
    const Vector3 killedSpot = killed.GetTransform().Position();
    Put(Yard() + Vector3(0, 0, -4), Yard());
    killed.OnHit(DamageType::MeleeHit, hero, 1000.0f, killedSpot + Vector3(0, 1.2f, 0),
                 Vec3::Forward, 0.0f);
    ASSERT_TRUE(killed.IsDead());
    const float killedAt = Time::GetTime();
    Frames(30);
    ASSERT_EQ(GangInPlay().size(), 4u) << "three and the boss";
    hero->OnHit(DamageType::Instant, nullptr, 10000.0f, hero->GetTransform().Position(),
                Vec3::Forward, 0.0f);
    ASSERT_TRUE(hero->Dead);
    ASSERT_TRUE(Until(10.0f, [&] { return GangInPlay().empty(); })) << "cleared by his death";

    // Revived far from the yard, he finds the three and the boss back at their spots, on
    // guard; the killed one's spot stays empty for its wait.
    ASSERT_TRUE(Until(20.0f, [&] { return !hero->Dead && GangInPlay().size() == 4u; }));
    EXPECT_GT(DistanceTo(Yard()), Content::Scenes::GuardReturnDistance);
    for (HumanoidStatusNPC* g : GangInPlay()) {
        EXPECT_EQ(State(*g), ActionState::None);
        EXPECT_LT(DistanceToSpot(*g), 0.5f);
    }
    ASSERT_TRUE(
        Until(Content::Scenes::GuardRespawnTime + 5.0f, [&] { return GangInPlay().size() == 5u; }));
    EXPECT_GE(Time::GetTime() - killedAt, Content::Scenes::GuardRespawnTime);
    bool onItsSpot = false;
    for (HumanoidStatusNPC* g : GangInPlay())
        onItsSpot = onItsSpot || Vec3::Distance(g->GetTransform().Position(), killedSpot) < 0.5f;
    EXPECT_TRUE(onItsSpot) << "the killed one's spot holds one again";

    // Back in the yard, he is set upon again.
    Put(Yard() + Vector3(0, 0, -5), Yard());
    ASSERT_TRUE(Until(3.0f, [&] {
        for (HumanoidStatusNPC* g : GangInPlay())
            if (State(*g) != ActionState::Enemy) return false;
        return true;
    }));
}

// The gang's steel robot stands guard on its own; the hero who comes near is smashed at: the
// ground about him bursts and hurts him.
TEST_F(GangSceneTest, TheRobotSmashesTheGroundAboutTheHeroWhoComesNear) {
    Play(false);
    HumanoidStatusNPC* robot = nullptr;
    std::vector<HumanoidStatusNPC*> npcs(64);
    const int n = PoolManager::Instance().GetItemInUse<HumanoidStatusNPC>(std::span(npcs));
    for (int i = 0; i < n; ++i)
        if (IsRobot(*npcs[i])) robot = npcs[i];
    ASSERT_NE(robot, nullptr);
    const Vector3 spot = Content::Scenes::RobotPosition;
    EXPECT_LT(Vec3::Distance(robot->GetTransform().Position(), spot), 0.5f);
    LookAt(spot + Vector3(6, 5, -9), spot);
    Shoot("robot-1-guard.png");
    EXPECT_EQ(State(*robot), ActionState::None);

    Put(spot + Vector3(0, 0, -3), spot);
    Animator* body = robot->BaseNPC->NPCAnimator.Get();
    ASSERT_NE(body, nullptr);
    bool smashed = false;
    ASSERT_TRUE(Until(5.0f, [&] {
        hero->GetTransform().SetPosition(spot + Vector3(0, 0, -3));
        smashed = smashed || body->GetCurrentAnimatorStateInfo(1).IsName("Smash");
        return hero->Health.Current < hero->Health.Max;
    })) << "the hero is hurt";
    EXPECT_TRUE(smashed);
    EXPECT_EQ(State(*robot), ActionState::Enemy);
    EXPECT_GT(hero->Health.Current, 0.5f * hero->Health.Max) << "a smash, not a killing";
    LookAt(spot + Vector3(5, 3, -8), spot);
    Shoot("robot-2-smash.png");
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
