// The hero in the game scene: the crosshair and its auto-aim target, and the hero's death as a
// player sees it: the fade to black, the message, the way back at the hospital and its price.
// Drawn for real, the moments are kept in the folder named by OVERCITY_SCREENSHOT_DIR when it is
// set.
#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/GamePlayer.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/targeting/TargetManager.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerDieManager;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::CharacterController::TargetManager;

class PlayerSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        SettledDevice();
        Start("Game", headless);
        WaitUntilPlayable();
        hero = PlayerManager::Instance()->Player.Get();
        ASSERT_NE(hero, nullptr);
    }
    bool Until(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static float Black() {
        return Find("PlayerHUD/DeadPanel/BlackScreen")->GetComponent<Image>()->GetColor().a;
    }
    static std::string Message() {
        return Find("PlayerHUD/DeadPanel/DeadMessage")->GetComponent<Text>()->GetText();
    }
    // A gang member's body standing in the street, an entity on the "Character" layer.
    static HitEntity& Thug(const Vector3& at) {
        SceneObject* o = SceneObject::Create("Thug");
        o->SetLayer(LayerMask::NameToLayer("Character"));
        o->GetTransform().SetPosition(at + Vector3(0.0f, 0.9f, 0.0f));
        o->AddComponent<BoxCollider>()->SetSize({0.6f, 1.8f, 0.4f});
        auto* thug = o->AddComponent<HitEntity>();
        thug->Faction = Faction::Gang;
        thug->Initialization(true);
        return *thug;
    }
    static int Money() { return Game::Character::PlayerInfoManager::Money(); }

    Player* hero = nullptr;
};

TEST_F(PlayerSceneTest, TheHerosDeathFadesToBlackTypesItsMessageAndBringsHimBackAtTheHospital) {
    Play(true);
    Game::Character::PlayerInfoManager::SetMoney(2000);
    auto* controls = Find("UI/Canvas/Game/Controls")->GetComponent<MenuPanelManager>();
    Animator* heroPanel = controls->GetCurrentPanel();
    ASSERT_NE(heroPanel, nullptr);
    hero->Die();
    EXPECT_TRUE(hero->IsDead());
    EXPECT_FALSE(hero->GetSceneObject().ActiveSelf()) << "his ragdoll lies in the street";
    EXPECT_TRUE(Shown("PlayerHUD/DeadPanel"));
    EXPECT_FALSE(heroPanel->GetSceneObject().ActiveSelf()) << "the controls give way";

    ASSERT_TRUE(Until(2.0f, [] { return Black() >= 1.0f; }));
    ASSERT_TRUE(Until(1.0f, [] { return !Message().empty(); }));
    const Vector3 hospital = Find("RespawnPoints/Hospital")->GetTransform().Position();
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), hospital), 0.1f)
        << "moved behind the black screen";
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(Money(), 1500) << "the hospital's price";
    const std::string message =
        Find("PlayerDieManager")->GetComponent<PlayerDieManager>()->DeadMessage;
    ASSERT_TRUE(Until(3.0f, [&] { return Message() == message; })) << "typed out whole";

    ASSERT_TRUE(Until(6.0f, [] { return Black() <= 0.0f; }));
    EXPECT_TRUE(Message().empty());
    Frames(2);
    EXPECT_FALSE(Shown("PlayerHUD/DeadPanel"));
    EXPECT_EQ(controls->GetCurrentPanel(), heroPanel) << "the controls come back";
    EXPECT_TRUE(hero->GetSceneObject().ActiveSelf());
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.Get(), &hero->GetTransform());
    EXPECT_FLOAT_EQ(hero->Health.Current, hero->Health.Max);
}

TEST_F(PlayerSceneTest, TheCrosshairAndTheDeathFadeAreDrawn) {
    Play(false);
    Frames(30);
    const Vector2 centre{640.0f, 360.0f};
    Shoot("1-crosshair.png");
    // The ring of the crosshair, a little right of its centre, white.
    Expect("the crosshair's ring", centre + Vector2(16.0f, 0.0f),
           [](Testing::Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; });

    // A gang member steps in front: the crosshair finds him, goes red and sits on him.
    const Vector3 front = hero->GetTransform().Position() + Vector3(0.0f, 0.0f, 5.0f);
    HitEntity& thug = Thug(front);
    auto* targets = TargetManager::Instance();
    ASSERT_TRUE(Until(1.5f, [&] { return targets->AutoAimTarget.Get() == &thug.GetTransform(); }));
    Frames(60);
    const Camera& camera = *CameraManager::Instance()->ViewCamera;
    const Vector3 onThug = camera.WorldToScreenPoint(thug.GetTransform().Position());
    const Vector3 cross = targets->CrosshairImage->GetTransform().Position();
    EXPECT_LT(Vec3::Distance({cross.x, cross.y, 0.0f}, {onThug.x, onThug.y, 0.0f}), 12.0f);
    Shoot("2-crosshair-on-target.png");
    Expect("the red crosshair's ring", Vector2(cross.x + 16.0f, cross.y),
           [](Testing::Pixel p) { return p.r > 200 && p.g < 80 && p.b < 80; });

    // The death: half way to black, then black with the message typed.
    Destroy(&thug.GetSceneObject());
    hero->Die();
    ASSERT_TRUE(Until(1.0f, [] { return Black() >= 0.5f; }));
    Shoot("3-death-fading.png");
    ASSERT_TRUE(Until(3.0f, [] { return Message().size() >= 8; }));
    Shoot("4-death-message.png");
    Expect("the black screen", {100.0f, 600.0f},
           [](Testing::Pixel p) { return p.r < 20 && p.g < 20 && p.b < 20; });
    // The message's letters are red on black, somewhere along its middle line.
    int red = 0;
    for (int x = 300; x < 980; x += 2) {
        const Testing::Pixel p = At({static_cast<float>(x), 360.0f});
        red += p.r > 150 && p.g < 60;
    }
    EXPECT_GT(red, 20) << "the typed message";
    ASSERT_TRUE(Until(6.0f, [] { return Black() <= 0.0f; }));
    Frames(10);
    Shoot("5-back-at-the-hospital.png");
}

}  // namespace
