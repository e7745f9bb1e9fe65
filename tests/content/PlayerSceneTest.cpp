// The hero in the game scene: the crosshair and its auto-aim target, and the hero's death as a
// player sees it: the fade to black, the message, the way back at the hospital and its price.
// Drawn for real, the moments are kept in the folder named by OVERCITY_SCREENSHOT_DIR when it is
// set.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/scenes/GameCityBlock.h"
#include "content/scenes/GamePlayer.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/targeting/TargetManager.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/quests/Achievement.h"
#include "game/quests/GameEventManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerDieManager;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::CharacterController::TargetManager;

// How the player died, as the achievements hear it.
class DeathKinds : public Game::GlobalComponent::Qwest::Achievement {
public:
    std::vector<Game::GlobalComponent::Qwest::DethType> kinds;
    void PlayerDeadEvent(Game::GlobalComponent::Qwest::DethType type) override {
        kinds.push_back(type);
    }
};

class PlayerSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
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
    static float StaminaShown() {
        return Find("UI/Canvas/Game/Main/Bars/StaminaBar")->GetComponent<Slider>()->Value();
    }
    static int Money() { return Game::Character::PlayerInfoManager::Money(); }
    static void Hold(const InputScript& s) { InputSystem::Current()->Play(s); }
    void Tap(KeyCode key) {
        InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(4).KeyUp(key);
        InputSystem::Current()->Play(s);
    }
    static Vector3 CameraForward() {
        return CameraManager::Instance()->ViewCamera->GetTransform().Forward();
    }
    AnimationController& Driver() const { return *hero->GetAnimationController(); }
    bool OnGround() const { return Driver().AnimOnGround; }
    float X() const { return hero->GetTransform().Position().x; }
    float Y() const { return hero->GetTransform().Position().y; }
    float Z() const { return hero->GetTransform().Position().z; }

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
    EXPECT_FALSE(Shown("HUD/PauseButton")) << "nothing over the black screen";
    EXPECT_FALSE(Shown("UpgradeHUD/UpgradesButton"));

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
    EXPECT_TRUE(Shown("HUD/PauseButton"));
    EXPECT_TRUE(Shown("UpgradeHUD/UpgradesButton"));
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
    const Vector3 front = hero->GetTransform().Position() + hero->GetTransform().Forward() * 5.0f;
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
    Expect("the black screen", {900.0f, 500.0f},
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

// A player's session: the hero walks off the quay into the harbour, swims until his breath is
// gone and drowns; he comes back for nothing at the nearest port, walks down the street into the
// block, jumps the kerb, climbs a building's wall and jumps off its roof, landing on his feet.
TEST_F(PlayerSceneTest, TheHeroDrownsInTheHarbourComesBackAtThePortAndJumpsOffABuilding) {
    Play(true);
    auto* listener = SceneObject::Create("Deaths")->AddComponent<DeathKinds>();
    Game::GlobalComponent::Qwest::GameEventManager::Instance().activeAchievements.push_back(
        listener);
    Game::Character::PlayerInfoManager::SetMoney(2000);
    const Vector3 start = hero->GetTransform().Position();

    // The view turns round to the harbour, and the hero walks where it looks.
    Hold(InputScript().GamepadAxis(2, 1.0f));
    ASSERT_TRUE(Until(4.0f, [&] { return CameraForward().x < -0.97f; }));
    Hold(InputScript().GamepadAxis(2, 0.0f).KeyDown(KeyCode::W));
    ASSERT_TRUE(Until(6.0f, [&] { return hero->IsSwiming; })) << "off the quay into the water";
    EXPECT_LT(hero->GetTransform().Position().x, Content::Scenes::HarbourQuayX);
    EXPECT_LT(start.x - hero->GetTransform().Position().x, 16.0f) << "straight to the quay";
    Hold(InputScript().KeyUp(KeyCode::W));
    Seconds(2.0f);
    EXPECT_NEAR(hero->GetTransform().Position().y, Content::Scenes::HarbourSurface - 1.6f, 0.3f)
        << "swimming at the surface";
    EXPECT_FLOAT_EQ(hero->Health.Current, hero->Health.Max) << "not drowning while he has breath";

    // 0.4 of stamina a second while swimming, then 10 of health a second.
    const float breath = hero->stats.stamina.Current;
    EXPECT_NEAR(StaminaShown(), breath / hero->stats.stamina.Max, 0.02f);
    ASSERT_TRUE(Until(breath / 0.4f + 5.0f, [&] { return hero->stats.stamina.Current <= 0.0f; }));
    Frames(1);
    EXPECT_FLOAT_EQ(StaminaShown(), 0.0f) << "the HUD's stamina bar runs empty";
    ASSERT_TRUE(Until(2.0f, [&] { return hero->IsDrowning; }));
    EXPECT_EQ(hero->LastDamageType, Game::Character::CharacterController::DamageType::Water);
    ASSERT_TRUE(Until(hero->Health.Current / 10.0f + 2.0f, [&] { return hero->IsDead(); }));

    // Behind the black screen, back at the nearer port; the quests hear a drowning.
    ASSERT_TRUE(Until(3.0f, [] { return Black() >= 1.0f && !Message().empty(); }));
    const Vector3 port = Find("RespawnPoints/Port1")->GetTransform().Position();
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), port), 0.1f);
    EXPECT_EQ(Money(), 2000) << "the port costs nothing";
    ASSERT_TRUE(Until(8.0f, [&] { return !listener->kinds.empty(); }));
    EXPECT_EQ(listener->kinds, (std::vector<Game::GlobalComponent::Qwest::DethType>{
                                   Game::GlobalComponent::Qwest::DethType::Drowing}));
    EXPECT_FALSE(hero->IsSwiming);
    EXPECT_FLOAT_EQ(hero->stats.stamina.Current, hero->stats.stamina.Max);
    EXPECT_FLOAT_EQ(StaminaShown(), 1.0f);

    // Down the street into the block: the kerb by a jump, the building's wall by a jump and the
    // push up it.
    ASSERT_GT(CameraForward().x, 0.9f) << "the view is behind him again, down the street";
    Hold(InputScript().KeyDown(KeyCode::W));
    ASSERT_TRUE(Until(10.0f, [&] { return X() > Content::Scenes::KerbX - 3.0f; }));
    Tap(KeyCode::Space);
    ASSERT_TRUE(Until(3.0f, [&] { return X() > Content::Scenes::KerbX + 1.0f && OnGround(); }));
    ASSERT_TRUE(Until(12.0f, [&] { return X() > Content::Scenes::ClimbWallX - 1.5f; }));
    Tap(KeyCode::Space);
    ASSERT_TRUE(Until(2.0f, [&] { return Driver().IsWallClimbing(); })) << "onto the wall";
    ASSERT_TRUE(Until(6.0f, [&] { return OnGround() && Y() > Content::Scenes::ClimbWallHeight; }))
        << "over the top onto the roof";

    // Round to the street side of the roof, and off its edge with a jump.
    const float roof = Y();
    Hold(InputScript().KeyUp(KeyCode::W).GamepadAxis(2, -1.0f));
    ASSERT_TRUE(Until(4.0f, [&] { return CameraForward().z > 0.97f; }));
    Hold(InputScript().GamepadAxis(2, 0.0f).KeyDown(KeyCode::W));
    const float edge = Content::Scenes::RouteZ + 6.0f;
    ASSERT_TRUE(Until(4.0f, [&] { return Z() > edge - 0.8f; })) << "at the roof's edge";
    Tap(KeyCode::Space);
    ASSERT_TRUE(Until(2.0f, [&] { return !OnGround(); }));
    // Let go in the air: the jump carries him out over the pavement below.
    Hold(InputScript().KeyUp(KeyCode::W));
    ASSERT_TRUE(Until(4.0f, [&] { return OnGround() && Y() < roof - 3.0f; })) << "down below";
    EXPECT_GT(Z(), edge);
    Seconds(1.0f);
    EXPECT_TRUE(hero->GetSceneObject().ActiveSelf()) << "on his feet, no ragdoll";
    EXPECT_FLOAT_EQ(hero->Health.Current, hero->Health.Max) << "a superhero's landing";
    // The run carries him out over the pavement; he stands on it or on the street beyond.
    EXPECT_GT(Y(), -0.05f);
    EXPECT_LT(Y(), Content::Scenes::KerbHeight + 0.1f) << "down at street level";
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

}  // namespace
