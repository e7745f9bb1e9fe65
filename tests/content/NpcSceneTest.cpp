// The pedestrians of the game scene, drawn for real: one hit by the hero's explosive round falls
// as a ragdoll in its own clothes, lies, gets up and stands again; one shot dead stays as a corpse
// beside the coins it dropped. The pictures stay in the folder named by OVERCITY_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "content/scenes/GameBodies.h"
#include "content/scenes/GameNpcs.h"
#include "content/scenes/GameWeapons.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/AmmoManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/core/pool/PoolManager.h"
#include "game/economy/PickUp.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/RagdollWakeUper.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::RagdollState;
using Game::Enemy::RagdollWakeUper;
using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;

// The first look's teal shirt, lit or in shade.
bool Teal(Testing::Pixel p) {
    return p.r < 90 && p.g > 70 && p.b > 70 && std::abs(p.g - p.b) < 45;
}

class NpcSceneTest : public Testing::PictureTest {
protected:
    // The pedestrian standing nearest the point.
    static HumanoidStatusNPC* PedestrianNear(const Vector3& at) {
        std::vector<HumanoidStatusNPC*> npcs(64);
        const int n = PoolManager::Instance().GetItemInUse<HumanoidStatusNPC>(std::span(npcs));
        HumanoidStatusNPC* best = nullptr;
        for (int i = 0; i < n; ++i)
            if (!best || Vec3::Distance(npcs[i]->GetTransform().Position(), at) <
                             Vec3::Distance(best->GetTransform().Position(), at))
                best = npcs[i];
        return best;
    }
    // Teal pixels in a square of the picture around a world point.
    int TealAround(const Vector3& world, int half = 40) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        int found = 0;
        for (int y = static_cast<int>(s.y) - half; y <= static_cast<int>(s.y) + half; ++y)
            for (int x = static_cast<int>(s.x) - half; x <= static_cast<int>(s.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    found += Teal(At({static_cast<float>(x), static_cast<float>(y)}));
        return found;
    }
    void LookAt(const Vector3& from, const Vector3& to) {
        SceneObject* rig = Find("GameCamera/Camera");
        ASSERT_NE(rig, nullptr);
        // The rig follows the hero; it stands aside so the camera stays where the test puts it.
        rig->GetComponent<CameraManager>()->SetEnabled(false);
        rig->GetTransform().SetPosition(from);
        rig->GetTransform().LookAt(to);
        camera = rig->GetComponent<Camera>();
    }
    const Camera* camera = nullptr;
};

TEST_F(NpcSceneTest, AHitPedestrianFallsAsARagdollGetsUpAndTheDeadStayBesideTheirCoins) {
    auto* hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    HumanoidStatusNPC* npc = PedestrianNear(Content::Scenes::PlazaPasserBy);
    ASSERT_NE(npc, nullptr);
    const Vector3 at = npc->GetTransform().Position();
    ASSERT_LT(Vec3::Distance(at, Content::Scenes::PlazaPasserBy), 0.5f);
    LookAt(at + Vector3(-3.5f, 2.2f, -3.5f), at + Vector3(0.5f, 0.5f, 0.5f));
    Shoot("npc-1-standing.png");
    EXPECT_GT(TealAround(at + Vector3(0, 1.2f, 0)), 40);

    // An explosive round: the hit and its blast, which throws the body over.
    npc->OnHit(DamageType::Bullet, hero, 15.0f, at + Vector3(0, 1.2f, 0), {1, 0, 1}, 0.0f);
    npc->ReplaceOnRagdoll(true, Vector3(120.0f, 80.0f, 120.0f));
    ASSERT_NE(npc->CurrentRagdoll(), nullptr);
    EXPECT_FALSE(npc->GetSceneObject().ActiveSelf());
    Frames(10);
    Shoot("npc-2-falling.png");
    EXPECT_GT(TealAround(npc->GetRagdollHips()->Position()), 20) << "its own clothes fly";
    auto state = [&] {
        RagdollWakeUper* w = npc->CurrentWakeUper();
        return w ? w->CurrentState : RagdollState::Animated;
    };
    ASSERT_TRUE(Until(6.0f, [&] { return state() != RagdollState::Ragdolled; }));
    const Vector3 lay = npc->GetRagdollHips()->Position();
    EXPECT_GT(Vec3::Distance({lay.x, 0, lay.z}, {at.x, 0, at.z}), 0.5f) << "thrown aside";
    EXPECT_LT(lay.y, 0.5f) << "lying";
    Shoot("npc-3-lying.png");
    EXPECT_GT(TealAround(lay), 20);
    Seconds(1.0f);
    Shoot("npc-4-getting-up.png");
    ASSERT_TRUE(Until(5.0f, [&] { return npc->GetSceneObject().ActiveSelf(); }));
    Frames(2);
    EXPECT_FALSE(npc->IsDead());
    EXPECT_LE(npc->Health.Current, npc->Health.Max - 15.0f) << "with the ragdoll's health";
    EXPECT_GT(npc->Health.Current, 0.0f);
    const Vector3 up = npc->GetTransform().Position();
    EXPECT_LT(Vec3::Distance({up.x, 0, up.z}, {lay.x, 0, lay.z}), 0.6f) << "where it lay";
    Shoot("npc-5-standing-again.png");
    EXPECT_GT(TealAround(up + Vector3(0, 1.2f, 0)), 40);

    // Shot dead: a corpse that does not get up, and the coins beside it.
    npc->OnHit(DamageType::Bullet, hero, 200.0f, up + Vector3(0, 1.2f, 0), {1, 0, 1}, 0.0f);
    EXPECT_TRUE(npc->IsDead());
    std::vector<Game::PickUps::MoneyPickup*> coins(8);
    EXPECT_EQ(PoolManager::Instance().GetItemInUse<Game::PickUps::MoneyPickup>(std::span(coins)),
              1);
    Seconds(4.0f);
    Shoot("npc-6-corpse.png");
    std::vector<Animator*> bodies(16);
    const int n = PoolManager::Instance().GetItemInUse<Animator>(std::span(bodies));
    int lying = 0;
    for (int i = 0; i < n; ++i)
        if (Transform* hips = bodies[i]->GetTransform().Find("metarig/hips"))
            lying += hips->Position().y < 0.5f;
    EXPECT_EQ(lying, 1) << "the corpse lies on";
}

// The hero fires a pistol into the air beside a pedestrian: it takes fright and runs from him.
TEST_F(NpcSceneTest, APedestrianRunsFromTheHerosGunfire) {
    auto* hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    HumanoidStatusNPC* npc = PedestrianNear(Content::Scenes::PlazaPasserBy);
    ASSERT_NE(npc, nullptr);
    const Vector3 at = npc->GetTransform().Position();
    // Six metres from it, his back to it, a pistol in hand.
    hero->GetTransform().SetPositionAndRotation(at + Vector3(0.0f, 0.0f, -6.0f),
                                                Quat::Euler(0.0f, 180.0f, 0.0f));
    hero->rigidbody->SetVelocity(Vec3::Zero);
    AmmoManager::Instance()->GetContainer(Game::Weapons::AmmoTypes::mm9)->SetAmmoCount(34);
    ASSERT_TRUE(Content::Scenes::TakeWeapon(*hero->GetWeaponController(), WeaponNameList::Glock));
    Frames(30);
    ASSERT_NE(
        dynamic_cast<Game::Weapons::RangedWeapon*>(hero->GetWeaponController()->CurrentWeapon()),
        nullptr);
    EXPECT_EQ(npc->BaseNPC->CurrentControllerType(), ControllerType::Simple) << "calm at first";
    const float health = npc->Health.Current;

    Keys([](InputScript& s) { s.MouseDown(0); });
    Seconds(0.5f);
    Keys([](InputScript& s) { s.MouseUp(0); });
    EXPECT_EQ(npc->BaseNPC->CurrentControllerType(), ControllerType::Smart) << "frightened";
    const auto away = [&] {
        return Vec3::Distance(npc->GetTransform().Position(), hero->GetTransform().Position());
    };
    ASSERT_TRUE(Until(6.0f, [&] { return away() > 14.0f; })) << "it runs off";
    EXPECT_FLOAT_EQ(npc->Health.Current, health) << "unhurt";
    LookAt(hero->GetTransform().Position() + Vector3(-4.0f, 3.0f, -4.0f),
           npc->GetTransform().Position());
    Shoot("npc-5-fleeing.png");
}

}  // namespace
