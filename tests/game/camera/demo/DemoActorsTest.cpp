// The camera demos' actors: the click-to-walk controller that takes orders only for a living,
// local body and ignores a target within its tolerance, the melee enemies' blows and the corpses
// they leave, and the ground marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/camera/demo/AIController.h"
#include "game/camera/demo/CaveWorm.h"
#include "game/camera/demo/EnemyAI.h"
#include "game/camera/demo/HealthBar.h"
#include "game/camera/demo/RTSProjector.h"
#include "game/camera/demo/Zombie.h"
#include "game/camera/demo/ZombieHUD.h"
#include "game/character/registry/EntityManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/RPGInput.h"
#include "tests/game/character/BodyFixture.h"
#include "tests/support/Restore.h"

namespace {

using namespace Engine;
using Game::Character::AIController;
using Game::Character::CaveWorm;
using Game::Character::EnemyAI;
using Game::Character::RTSProjector;
using Game::Character::Zombie;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::Extras::EntityManager;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputPreset;
using Game::Character::Input::InputType;

class DemoActorsTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Ground();
        SceneObject* input = SceneObject::Create("CameraInput");
        input->AddComponent<Game::Character::Input::RPGInput>();
        hub = input->AddComponent<InputManager>();
        hub->InputPreset = InputPreset::RPG;
        SceneObject* camera = SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        // Looking along +z: the stick's forward is +z, its right +x.
        camera->GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
        projector = SceneObject::Create("Projector")->AddComponent<RTSProjector>();
    }

    // The hub's slots stay as set: no camera rig runs its frame update here.
    void Waypoint(const Vector3& point) {
        hub->ResetInputArray();
        auto& slot = hub->GetInput(InputType::WaypointPos);
        slot.Value = point;
        slot.Valid = true;
    }
    void Stick(const Vector2& stick) {
        hub->ResetInputArray();
        auto& slot = hub->GetInput(InputType::Move);
        slot.Value = stick;
        slot.Valid = true;
    }
    AIController& Walker(Human& body) {
        return *body.GetSceneObject().AddComponent<AIController>();
    }
    // A bare enemy (no path agent) standing at the point.
    template <typename T = EnemyAI>
    T& Enemy(const Vector3& at, const std::string& name = "Enemy") {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        return *o->AddComponent<T>();
    }

    InputManager* hub = nullptr;
    RTSProjector* projector = nullptr;
};

// Orders reach only a body the player steers here and now: a remote body is someone else's, and
// the dead take none.
TEST_F(DemoActorsTest, ARemoteOrDeadBodyIgnoresWaypointsAndTheStick) {
    struct Case {
        const char* name;
        bool remote, dead, stick;
        bool obeys;
    };
    const Case cases[] = {
        {"local, waypoint", false, false, false, true},
        {"local, stick", false, false, true, true},
        {"remote, waypoint", true, false, false, false},
        {"remote, stick", true, false, true, false},
        {"dead, waypoint", false, true, false, false},
        {"dead, stick", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Human& body = Humanoid({0.0f, 0.0f, 0.0f});
        AIController& walker = Walker(body);
        body.Remote = c.remote;
        // Dead as the flag says, still standing: the controller itself must refuse.
        body.Dead = c.dead;
        if (c.stick)
            Stick({0.0f, 1.0f});
        else
            Waypoint({3.0f, 0.0f, 4.0f});
        Frames(1);
        const Vector3 expected = c.stick ? Vector3(0.0f, 0.0f, 10.0f) : Vector3(3.0f, 0.0f, 4.0f);
        if (c.obeys) {
            EXPECT_LT(Vec3::Distance(walker.TargetPos(), expected), 0.05f);
            EXPECT_EQ(walker.StickMove(), c.stick);
        } else {
            EXPECT_LT(Vec3::Distance(walker.TargetPos(), Vec3::Zero), 0.05f) << "no new target";
        }
        Engine::DestroyImmediate(&body.GetSceneObject());
    }
}

// The stick counts only under the RPG preset.
TEST_F(DemoActorsTest, TheStickSteersOnlyUnderTheRpgPreset) {
    Human& body = Humanoid({0.0f, 0.0f, 0.0f});
    AIController& walker = Walker(body);
    hub->InputPreset = InputPreset::RTS;
    Stick({1.0f, 0.0f});
    Frames(1);
    EXPECT_LT(Vec3::Distance(walker.TargetPos(), Vec3::Zero), 0.05f);
    hub->InputPreset = InputPreset::RPG;
    Frames(1);
    EXPECT_LT(Vec3::Distance(walker.TargetPos(), {10.0f, 0.0f, 0.0f}), 0.05f) << "to the right";
}

// A new target within the tolerance of the current one changes nothing and marks nothing; one
// beyond it is taken and marked in white.
TEST_F(DemoActorsTest, AWaypointWithinOneMetreOfTheTargetChangesNothing) {
    Human& body = Humanoid({0.0f, 0.0f, 0.0f});
    AIController& walker = Walker(body);
    const Vector3 first{6.0f, 0.0f, 0.0f};
    Waypoint(first);
    Frames(1);
    ASSERT_LT(Vec3::Distance(walker.TargetPos(), first), 1e-4f);
    const Vector3 marked = projector->GetTransform().Position();
    EXPECT_LT(Vec3::Distance(marked, first + Vec3::Up * projector->Distance), 1e-4f);
    EXPECT_EQ(projector->Tint(), Color(1.0f, 1.0f, 1.0f, 1.0f));

    struct Case {
        float offset;
        bool taken;
    };
    const Case cases[] = {{0.3f, false}, {0.99f, false}, {1.0f, false}, {1.2f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const Vector3 before = walker.TargetPos();
        projector->GetTransform().SetPosition({0.0f, -50.0f, 0.0f});
        const Vector3 next = before + Vector3(0.0f, 0.0f, c.offset);
        Waypoint(next);
        Frames(1);
        EXPECT_LT(Vec3::Distance(walker.TargetPos(), c.taken ? next : before), 1e-4f);
        EXPECT_EQ(projector->GetTransform().Position().y > 0.0f, c.taken) << "the marker";
    }
}

// A click on an entity makes it the enemy, marked in red; once dead it is dropped at once.
TEST_F(DemoActorsTest, AnEnemyThatDiesWhileTargetedIsDropped) {
    Human& body = Humanoid({0.0f, 0.0f, 0.0f});
    AIController& walker = Walker(body);
    EnemyAI& zombie = Enemy({3.0f, 0.0f, 0.0f});
    Frames(1);
    Waypoint({3.5f, 0.0f, 0.5f});
    Frames(1);
    ASSERT_EQ(walker.EnemyTarget(), &zombie);
    EXPECT_TRUE(walker.AttackEnemy()) << "3 m away, nearer than 5";
    EXPECT_EQ(projector->Tint(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    hub->ResetInputArray();
    zombie.Die();
    Frames(1);
    EXPECT_EQ(walker.EnemyTarget(), nullptr);
    EXPECT_FALSE(walker.AttackEnemy());
}

// Near the player an enemy strikes at once and then every AttackTimeout seconds, 10 bullet
// damage each; out of reach, or against a dead player, it stops.
TEST_F(DemoActorsTest, AnEnemyDeals10BulletDamagePerAttackTimeout) {
    Human* player = &Humanoid({0.0f, 0.0f, 0.0f}, true, "Player");
    SceneObject* o = &player->GetSceneObject();
    EntityManager::Instance().RegisterPlayer(player);
    struct Hit {
        float damage;
        DamageType type;
        HitEntity* owner;
    };
    std::vector<Hit> hits;
    Engine::Callback<float, HitEntity*> record(player, [&](float damage, HitEntity* owner) {
        hits.push_back({damage, player->LastDamageType, owner});
    });
    player->DamageEvent.Add(record);

    EnemyAI& enemy = Enemy({1.5f, 0.0f, 0.0f});
    enemy.AttackTimeout = 0.5f;
    Frames(1);
    EXPECT_EQ(enemy.AnimState(), EnemyAI::AnimationState::Attack);
    ASSERT_EQ(hits.size(), 1u) << "the first blow at once";
    // 1.6 s more: blows at 0.5, 1.0 and 1.5 s after the first.
    Frames(96);
    ASSERT_EQ(hits.size(), 4u);
    for (const Hit& h : hits) {
        EXPECT_FLOAT_EQ(h.damage, 10.0f);
        EXPECT_EQ(h.type, DamageType::Bullet);
        EXPECT_EQ(h.owner, &enemy);
    }
    EXPECT_FLOAT_EQ(player->Health.Current, 60.0f);

    o->GetTransform().SetPosition({3.6f, 0.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(hits.size(), 4u) << "2.1 m away: out of reach";
    EXPECT_NE(enemy.AnimState(), EnemyAI::AnimationState::Attack);
    o->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    player->Die();
    const size_t atDeath = hits.size();
    Frames(60);
    EXPECT_EQ(hits.size(), atDeath);
    EXPECT_EQ(enemy.AnimState(), EnemyAI::AnimationState::Idle);
}

// Corpses pile up to ten; past that each corpse older than 5 s goes, one per corpse over the
// limit. Zombies and worms count like every enemy, once each.
TEST_F(DemoActorsTest, CorpsesGoOnlyAboveTenAndAfterFiveSeconds) {
    const auto guard = Testing::Restoring(&EnemyAI::CorpseCounter, &EnemyAI::SetCorpseCounter);
    struct Case {
        const char* kind;
        int corpses;
        int left;
    };
    const Case cases[] = {{"enemies", 10, 10},
                          {"enemies", 13, 10},
                          {"zombies", 10, 10},
                          {"zombies", 12, 10},
                          {"worms", 11, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.corpses));
        EnemyAI::SetCorpseCounter(0);
        std::vector<Ref<EnemyAI>> dead;
        for (int i = 0; i < c.corpses; ++i) {
            const Vector3 at{3.0f * i, 0.0f, 40.0f};
            EnemyAI* e = std::string(c.kind) == "zombies" ? &Enemy<Zombie>(at)
                         : std::string(c.kind) == "worms"
                             ? static_cast<EnemyAI*>(&Enemy<CaveWorm>(at))
                             : &Enemy(at);
            dead.emplace_back(e);
        }
        Frames(1);
        for (auto& e : dead) e->Die();
        EXPECT_EQ(EnemyAI::CorpseCounter(), c.corpses);
        Frames(295);  // 4.92 s
        auto lying = [&] {
            int n = 0;
            for (auto& e : dead) n += e ? 1 : 0;
            return n;
        };
        EXPECT_EQ(lying(), c.corpses) << "none before 5 s";
        Frames(10);
        EXPECT_EQ(lying(), c.left);
        EXPECT_EQ(EnemyAI::CorpseCounter(), c.left);
        Frames(600);
        EXPECT_EQ(lying(), c.left) << "ten stay for good";
        for (auto& e : dead)
            if (e) Engine::DestroyImmediate(&e->GetSceneObject());
    }
}

// The first hit makes an enemy run at the player; zombies map their blended speed to the agent's.
TEST_F(DemoActorsTest, AHitMakesAnEnemyAggressive) {
    EnemyAI& enemy = Enemy({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(enemy.Aggresive);
    enemy.OnHit(DamageType::MeleeHit, nullptr, 5.0f, Vec3::Zero, Vec3::Zero, 0.0f);
    EXPECT_TRUE(enemy.Aggresive);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 95.0f);
    const std::pair<float, float> speeds[] = {
        {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {1.0f, 4.0f}};
    for (auto [s, agent] : speeds) EXPECT_FLOAT_EQ(Zombie::AgentSpeedOf(s), agent) << s;
}

// The marker pulses twice over AnimTimeout and ends wide; the health bar's full part shrinks
// from the top as health falls.
TEST_F(DemoActorsTest, TheMarkerPulsesTwiceAndTheHealthBarEmptiesFromTheTop) {
    projector->AnimTimeout = 1.0f;
    projector->FovMax = 40.0f;
    projector->FovMin = 10.0f;
    projector->Project({0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    std::vector<float> fov;
    for (int i = 0; i < 66; ++i) {
        Frames(1);
        fov.push_back(projector->FieldOfView());
    }
    // t from 1 down: 40 at t = 1, 10 at t = 0.5, 40 just above 0.5, 10 at 0.
    EXPECT_NEAR(fov[0], 40.0f - 30.0f * 2.0f / 60.0f, 0.6f);
    EXPECT_NEAR(fov[28], 10.0f + 30.0f * 2.0f * (1.0f / 60.0f), 1.5f);
    EXPECT_GT(fov[31], 35.0f);
    EXPECT_LT(fov[58], 12.0f);
    EXPECT_FLOAT_EQ(fov[65], 40.0f) << "wide once over";

    auto* bar = SceneObject::Create("HealthBar")->AddComponent<Game::Character::HealthBar>();
    bar->PosX = 0.0f;
    bar->PosY = 0.0f;
    const std::pair<float, Rect> rows[] = {
        {100.0f, {0, 0, 50, 200}}, {50.0f, {0, 100, 50, 97.5f}}, {-5.0f, {0, 199.8f, 50, 0.2f}}};
    for (auto [health, rect] : rows) {
        bar->SetHealth(health);
        const Rect r = bar->FullRect(1280, 720);
        EXPECT_NEAR(r.y, rect.y, 1e-3f) << health;
        EXPECT_NEAR(r.height, rect.height, 1e-3f) << health;
    }
}

}  // namespace
