// A fight in the game scene: a shot pedestrian dies, the street is alarmed, the police want
// the hero (the stars light up and later fade), and the kill pays experience; drawn for real,
// the hits show blood and sparks. The picture stays in the folder named by
// OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "content/scenes/Blocks.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Slider.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/effects/ExplosionSFX.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "tests/content/FlowFixture.h"
#include "tests/game/character/CombatTemplates.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::HitEffectType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Enemy::ActionType;
using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;
using Testing::WatchfulStatus;

// Each test calls Play first, which starts the game scene and fills hero. Walker then puts
// pedestrians on the street, and Shoot hits one of them and lets a few frames run. Mood, StarsLit
// and BloodBurstsShown read back what the scene made of it.
class CombatSceneTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SettledDevice();
    }
    // Headless is enough for the rules; the picture test passes false, because it needs something
    // really drawn. The templates are registered before the first Walker call, and the hero is
    // looked up once the scene is playable.
    void Play(bool headless) {
        Start("Game", headless);
        WaitUntilPlayable();
        Testing::RegisterCombatTemplates();
        hero = Game::Character::CharacterController::PlayerManager::Instance()->Player.Get();
        ASSERT_NE(hero, nullptr);
    }
    WatchfulStatus& Walker(Faction faction, const Vector3& at, ActionType temper) {
        return Testing::TakeWalker(PoolManager::Instance(), faction, at, temper);
    }
    // A pistol shot of the hero at the body's chest.
    void Shoot(HitEntity& body) {
        // The point lies 1.4 up and 0.6 towards the shooter's side, since the bullet flies along
        // +z. For a body at (-1.2, 0, 10) it is (-1.2, 1.4, 9.4), the very point around which the
        // picture test counts blood; change both together.
        const Vector3 chest = body.GetTransform().Position() + Vector3(0.0f, 1.4f, -0.6f);
        // The tests lean on this damage: two shots leave a walker alive, and four, 100 in all,
        // kill it.
        body.OnHit(DamageType::Bullet, hero, 25.0f, chest, {0, 0, 1}, 0.0f);
        // The scene gets a few frames to react before the caller checks moods, stars or relations.
        Frames(6);
    }
    static ControllerType Mood(const WatchfulStatus& npc) {
        return npc.BaseNPC->CurrentControllerType();
    }
    static int StarsLit() {
        int lit = 0;
        // The first child of a star's slot is its lit picture. ActiveSelf counts as 1 or 0, so the
        // sum is the number of lit stars.
        for (Transform* slot : Find("WantedHUD/WantedStars")->GetTransform().Children())
            lit += slot->GetChild(0)->GetSceneObject().ActiveSelf();
        return lit;
    }
    static int BloodBurstsShown() {
        std::array<ParticleSystem*, 32> items{};
        // The pool fills the array with the systems in use and returns how many there are to read.
        // A system that is in use but has no live particle is not counted as a shown burst.
        const int n = PoolManager::Instance().GetItemInUse<ParticleSystem>(std::span(items));
        int shown = 0;
        for (int i = 0; i < n; ++i) shown += items[i]->ParticleCount() > 0;
        return shown;
    }

    Player* hero = nullptr;
};

TEST_F(CombatSceneTest, AShotBodysDeathRaisesTheAlarmTheCrimeAndTheStarsAndGivesExperience) {
    Play(true);
    // The distances matter. From the victim the bystander stands about 3.6 away and the officer
    // about 5.7, near enough to be alarmed, while the faraway walker is about 78 away and must
    // keep its simple controller.
    WatchfulStatus& victim = Walker(Faction::Civilian, {0, 0, 10}, ActionType::Neutral);
    WatchfulStatus& bystander = Walker(Faction::Civilian, {3, 0, 12}, ActionType::Coward);
    WatchfulStatus& officer = Walker(Faction::Police, {-4, 0, 14}, ActionType::Agressive);
    WatchfulStatus& faraway = Walker(Faction::Civilian, {60, 0, 60}, ActionType::Coward);
    FactionsManager& factions = FactionsManager::Instance();
    // The later count of one star means something only if none is lit before the first shot.
    ASSERT_EQ(StarsLit(), 0);

    Shoot(victim);
    EXPECT_EQ(Mood(bystander), ControllerType::Smart) << "the first shot alarms the street";
    EXPECT_EQ(Mood(officer), ControllerType::Smart);
    EXPECT_EQ(Mood(faraway), ControllerType::Simple);
    EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(Faction::Police), -1.0f);
    // With the first shot this makes four, the number that kills.
    for (int i = 0; i < 3; ++i) Shoot(victim);

    EXPECT_TRUE(victim.IsDead());
    EXPECT_FALSE(victim.GetSceneObject().ActiveInHierarchy()) << "the body left the street";
    EXPECT_EQ(bystander.alarms, 2)
        << "one alarm for the four shots, heard as a coward and as the victim's friend";
    // The first shot took the value from 0 to -1 and the death takes it to -2, so the shots in
    // between must not add crimes of their own.
    EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(Faction::Police), -2.0f)
        << "the attack and the kill";
    EXPECT_EQ(StarsLit(), 1);
    EXPECT_EQ(Game::Character::PlayerInfoManager::Experience(), 100);
    EXPECT_GE(BloodBurstsShown(), 1);

    // Twenty seconds after the crime the police calm down, half a point a second.
    Seconds(22.0f);
    // Of the 22 seconds about 2 are left for calming down, which at half a point a second brings
    // -2 to about -1. The relation is therefore only asked to be better than -2, not to have a set
    // value.
    EXPECT_EQ(StarsLit(), 0);
    EXPECT_GT(factions.GetPlayerRelationsValue(Faction::Police), -2.0f);
}

TEST_F(CombatSceneTest, HitsShowBloodSparksAndTheWantedStarsOnTheScreen) {
    // SDL reads this when its video starts, so it has to be set before Play. The offscreen driver
    // draws without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Play(false);
    // The rig looks at the fight from close by, as it follows the hero.
    SceneObject* rig = Find("GameCamera/Camera");
    // The rig, which follows the hero, stands aside: the camera stays where the test puts it.
    rig->GetComponent<CameraManager>()->SetEnabled(false);
    ASSERT_NE(rig, nullptr);
    // From z = 3 the camera looks along +z, a little downwards, so the victim at z = 10 and the
    // crate at z = 11 both stand in front of it.
    rig->GetTransform().SetPosition({0.0f, 2.2f, 3.0f});
    rig->GetTransform().LookAt(Vector3{0.0f, 1.2f, 12.0f});
    const Camera& camera = *rig->GetComponent<Camera>();

    // A first victim is already down: the police want the hero.
    WatchfulStatus& first = Walker(Faction::Civilian, {4.0f, 0, 30}, ActionType::Neutral);
    for (int i = 0; i < 4; ++i) Shoot(first);
    ASSERT_TRUE(first.IsDead());
    WatchfulStatus& victim = Walker(Faction::Civilian, {-1.2f, 0, 10}, ActionType::Neutral);
    // The capsule gives the victim a visible body. It is blue, so its own pixels don't pass the
    // red test for blood.
    SceneObject* figure = SceneObject::Create("Figure");
    figure->GetTransform().SetParent(&victim.GetTransform(), false);
    figure->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Content::Scenes::AddShape(*figure, PrimitiveType::Capsule,
                              Content::Scenes::Paint({0.25f, 0.45f, 0.85f, 1.0f}));
    // A unit cube scaled by 1.2 with its centre at height 0.6 stands on the ground, and its near
    // face is at z = 11 - 0.6 = 10.4. The hit at (1.5, 1.0, 10.4) is on that face. The grey paint
    // has too much blue for its red to pass as a spark.
    SceneObject* crate = SceneObject::Create("Crate");
    crate->GetTransform().SetPosition({2.0f, 0.6f, 11.0f});
    crate->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
    Content::Scenes::AddShape(*crate, PrimitiveType::Cube,
                              Content::Scenes::Paint({0.45f, 0.45f, 0.48f, 1.0f}));
    HitEntity* steel = crate->AddComponent<HitEntity>();
    steel->HitEffect = HitEffectType::Sparks;
    steel->Immortal = true;
    steel->Initialization(true);

    // Two shots, not four: a dead body leaves the street, and the picture needs this one standing.
    Shoot(victim);
    Shoot(victim);
    ASSERT_FALSE(victim.IsDead());
    steel->OnHit(DamageType::Bullet, hero, 10.0f, {1.5f, 1.0f, 10.4f}, {0, 0, 1}, 0.0f);
    // This one is there for the picture alone; no pixel check looks at it.
    Game::Character::Extras::ExplosionSFX::Instance()->Emit({-6.0f, 1.0f, 20.0f}, nullptr);
    Frames(3);

    // An unset and an empty variable are treated alike: the picture goes to a temporary folder,
    // which is removed at the end. The process id keeps runs at the same time apart.
    const char* keep = std::getenv("OVERCITY_SCREENSHOT_DIR");
    const fs::path dir = keep && *keep ? fs::path(keep)
                                       : fs::temp_directory_path() /
                                             ("overcity-combat-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "combat.png").string();
    // Without this a picture left by an earlier run could be loaded and pass for the new one.
    fs::remove(path);
    ScreenCapture::CaptureScreenshot(path);
    Frames(2);
    int width = 0, height = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, which is why the pixel
    // arithmetic below steps by 4.
    stbi_uc* image = stbi_load(path.c_str(), &width, &height, &n, 4);
    ASSERT_NE(image, nullptr) << "no picture at " << path;
    // Pixels of a colour within a square of the screen around a world point.
    auto count = [&](const Vector3& world, int radius, auto&& test) {
        // Screen points count y from the bottom, while the image's rows start at the top. The row
        // is therefore height - 1 - y: in a picture 720 high, y = 0 is row 719.
        const Vector3 s = camera.WorldToScreenPoint(world);
        int found = 0;
        for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y)
            for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x) {
                // A square near the edge is cut off at the picture's border instead of reading
                // outside the image.
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const stbi_uc* p = image + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
                found += test(p[0], p[1], p[2]);
            }
        return found;
    };
    // Radius 60 gives a square of 121 by 121 pixels. Red must be more than twice each other
    // channel: (120, 30, 30) counts, (120, 70, 30) does not, since 2 * 70 is above 120.
    const int blood = count({-1.2f, 1.4f, 9.4f}, 60,
                            [](int r, int g, int b) { return r > 90 && r > 2 * g && r > 2 * b; });
    const int sparks = count({1.5f, 1.0f, 10.4f}, 50,
                             [](int r, int g, int b) { return r > 200 && g > 160 && b < 150; });
    // Both counts read the pixels through the lambda, so the image is freed after the second one.
    stbi_image_free(image);
    EXPECT_GT(blood, 20) << "dark red drops around the victim's chest";
    EXPECT_GT(sparks, 5) << "yellow sparks off the crate";
    EXPECT_EQ(StarsLit(), 1);
    if (!keep || !*keep) fs::remove_all(dir);
}

}  // namespace
