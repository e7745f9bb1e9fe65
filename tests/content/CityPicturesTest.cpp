// The generated city drawn offscreen as a player sees it: at street level on an avenue, from a
// roof, from the air in flight and from high above, at the Mid and High presets, and from the
// helicopter 25 to 40 m up at Low and Mid. Each view keeps within the frame's budget of draw
// calls and shows the streets it looks onto. The pictures stay in the folder named by
// OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "content/city/CityData.h"
#include "content/city/CityLayout.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/core/quality/QualityManager.h"
#include "game/core/world/SectorManager.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/HelicopterController.h"
#include "support/CaseNames.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using namespace Content::City;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using Game::GlobalComponent::Quality::QualityLvls;
using Game::GlobalComponent::Quality::QualityManager;
using Game::Vehicle::DrivableHelicopter;
using Game::Vehicle::HelicopterController;
using Testing::Pixel;

constexpr int DrawCallBudget = 250;

// The preset each set of pictures is taken at: the far clip grows from one to the next, and with
// it how much of the city is seen from its far view.
struct Preset {
    std::string name;
    QualityLvls preset;
    friend void PrintTo(const Preset& p, std::ostream* out) { *out << p.name; }
};

class CityPicturesTest : public Testing::PictureTest, public testing::WithParamInterface<Preset> {
protected:
    void Put(const Vector3& at, float heading) {
        const Quaternion facing = Quat::Euler(0.0f, heading, 0.0f);
        hero->GetTransform().SetPositionAndRotation(at, facing);
        body->SetPosition(at);
        body->SetRotation(facing);
        const int sector = SectorManager::Instance().GetSector(at);
        ASSERT_TRUE(Until(6.0f, [&] { return Shown("City/Sector " + std::to_string(sector)); }));
        Seconds(1.5f);
    }
    void Picture(const std::string& name) {
        Shoot(name);
        const int calls = RenderSystem::Current()->Stats().DrawCalls;
        EXPECT_LT(calls, DrawCallBudget) << name;
        RecordProperty(name, calls);
        // Sky at the top of the frame over a city that is not all one colour (above the roof a
        // view from its edge looks down over).
        int distinct = 0;
        Pixel last{-1, -1, -1};
        for (int x = 40; x < width; x += 40) {
            const Pixel p = At({static_cast<float>(x), 0.6f * height});
            if (std::abs(p.r - last.r) + std::abs(p.g - last.g) + std::abs(p.b - last.b) > 24)
                ++distinct;
            last = p;
        }
        EXPECT_GE(distinct, 3) << name << ": a row across the city changes colour";
        // The same view once more for the streets: without the interface over it, and without
        // the far view of the stashed sectors, which has no colliders for the rays to meet.
        std::vector<Canvas*> shown;
        for (Canvas* c : World::Current().FindObjectsOfType<Canvas>())
            if (c->Enabled()) shown.push_back(c);
        for (Canvas* c : shown) c->SetEnabled(false);
        SceneObject* far = Find("City/FarCity");
        ASSERT_NE(far, nullptr);
        far->SetActive(false);
        Shoot("streets-" + name);
        far->SetActive(true);
        for (Canvas* c : shown) c->SetEnabled(true);
        ExpectStreetsShown(name);
    }
    // Where a ray from the eye through the picture meets the streets or pavements that the fog
    // along the ground leaves mostly clear, the picture shows them rather than the haze the fog
    // fades to and the sky clears to: seen from the air, a far plane or fog measured from the
    // eye left roofs floating over nothing. Beyond the far clip the streets are gone into the haze,
    // with no floor of another colour where the far plane cut them off.
    void ExpectStreetsShown(const std::string& name) {
        const Camera* camera = CameraManager::Instance()->ViewCamera.Get();
        ASSERT_NE(camera, nullptr);
        const int terrain = LayerMask::NameToLayer("Terrain");
        const Vector3 eye = camera->GetTransform().Position();
        const Color fog = RenderSettings::FogColor();
        const Pixel haze{static_cast<int>(fog.r * 255.0f), static_cast<int>(fog.g * 255.0f),
                         static_cast<int>(fog.b * 255.0f)};
        // Without fog the far plane, flat across the view, leaves some ground past the far clip
        // at the picture's edges: only a fog's end is a line to hold the picture to.
        const bool fogged = RenderSettings::Fog() && QualitySettings::Current().FogAllowed;
        int ground = 0, hazy = 0, beyond = 0, seams = 0;
        for (int y = 12; y < height; y += 24)
            for (int x = 16; x < width; x += 32) {
                const Vector3 at{static_cast<float>(x), static_cast<float>(y), 0.0f};
                RaycastHit hit;
                if (!Physics::Raycast(camera->ScreenPointToRay(at), hit, 1000.0f,
                                      Physics::DefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore) ||
                    hit.collider->GetSceneObject().Layer() != terrain)
                    continue;
                const Vector3 away = hit.point - eye;
                const float along = glm::length(Vector2{away.x, away.z});
                const Pixel p = At({at.x, at.y});
                const bool hazed =
                    std::abs(p.r - haze.r) + std::abs(p.g - haze.g) + std::abs(p.b - haze.b) < 30;
                const float clear = RenderSettings::Fog() && QualitySettings::Current().FogAllowed
                                        ? (RenderSettings::FogEndDistance() - along) /
                                              (RenderSettings::FogEndDistance() -
                                               RenderSettings::FogStartDistance())
                                        : 1.0f;
                if (clear > 0.6f && along < camera->FarClipPlane) {
                    ++ground;
                    hazy += hazed;
                } else if (fogged && along > camera->FarClipPlane) {
                    ++beyond;
                    seams += !hazed;
                }
            }
        EXPECT_GE(ground, 12) << name << ": the view looks onto the streets";
        EXPECT_LE(hazy, ground / 10)
            << name << ": " << hazy << " of " << ground << " points on the streets show haze";
        EXPECT_LE(seams, beyond / 10)
            << name << ": " << seams << " of " << beyond << " points past the far clip show";
    }

    Player* hero = nullptr;
    Rigidbody* body = nullptr;
};

TEST_P(CityPicturesTest, TheCityAtStreetLevelFromARoofInFlightAndFromAboveKeepsWithinTheDrawCalls) {
    // The preset stored as the settings menu stores it: the game applies the stored preset when
    // it starts, over whatever level the platform had.
    QualityManager::ChangeQuality(GetParam().preset, false);
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    body = hero->GetComponent<Rigidbody>();
    auto* driver = hero->GetComponent<AnimationController>();
    const CityData city = LoadCity(Content::DataFile(CityFile));

    // Up the main avenue from the port road, standing on its pavement.
    Put({9.5f, KerbHeight, 140.0f}, 0.0f);
    Look(0.05f);
    Picture("city-" + GetParam().name + "-1-avenue.png");

    // On a tall roof near the middle of the city.
    const Building* top = nullptr;
    for (const Building& b : city.buildings)
        if (b.floors >= 25 && (!top || glm::length(b.at - Vector2{0.0f, 700.0f}) <
                                           glm::length(top->at - Vector2{0.0f, 700.0f})))
            top = &b;
    ASSERT_NE(top, nullptr);
    // At its southern edge, looking out over the streets below.
    Put({top->at.x, KerbHeight + top->height + 0.5f, top->at.y - 0.5f * top->size.y + 0.8f},
        180.0f);
    Look(-0.8f);
    Picture("city-" + GetParam().name + "-2-roof.png");

    // Off the roof into a flight.
    InputScript jump;
    jump.AtFrame(0).KeyDown(KeyCode::Space).AtFrame(4).KeyUp(KeyCode::Space);
    InputSystem::Current()->Play(jump);
    Frames(6);
    InputScript fly;
    fly.AtFrame(0).KeyDown(KeyCode::F).AtFrame(10).KeyUp(KeyCode::F);
    InputSystem::Current()->Play(fly);
    ASSERT_TRUE(Until(2.0f, [&] { return driver->IsSuperFlying; }));
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    Look(0.3f);
    Seconds(3.0f);
    Look(-0.5f);
    Picture("city-" + GetParam().name + "-3-flying.png");

    // High over the city, under the flight's ceiling, looking down on it.
    Look(0.8f);
    Until(20.0f, [&] { return hero->GetTransform().Position().y > 180.0f; });
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    Look(-0.7f);
    Picture("city-" + GetParam().name + "-4-above.png");
    EXPECT_GT(hero->Health.Current, 90.0f) << "no harm from the height";
}

// From the parked helicopter at the port, flown 25 to 40 m up and on forwards: the streets below
// and around reach as far as the preset's far clip, the Low one's 50 m too.
using CityFromTheHelicopterTest = CityPicturesTest;

TEST_P(CityFromTheHelicopterTest, TheStreetsBelowAndAroundAreDrawnOutToTheFarClip) {
    QualityManager::ChangeQuality(GetParam().preset, false);
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    auto* interactions = PlayerInteractionsManager::Instance();
    auto* heli = World::Current().FindObjectOfType<DrivableHelicopter>();
    ASSERT_NE(heli, nullptr);
    const Transform& t = heli->GetTransform();
    Vector3 beside =
        t.Position() - t.Right() * (0.5f * heli->VehicleSpecificPrefab->MaxWidth + 1.0f);
    beside.y = 0.0f;
    hero->GetTransform().SetPosition(beside);
    if (auto* b = hero->GetComponent<Rigidbody>()) b->SetVelocity(Vec3::Zero);
    Frames(5);
    interactions->LastDrivableVehicle = heli;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(Until(10.0f, [&] { return interactions->inVehicle; }));
    auto* ride = dynamic_cast<HelicopterController*>(heli->controller.Get());
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(Until(20.0f, [&] { return ride->AvaibleToFly(); }));

    const Rigidbody& craft = *heli->MainRigidbody();
    const float ground = craft.Position().y;
    Keys([](InputScript& s) { s.KeyDown(KeyCode::Space); });
    // Let go early: the climb dies away over a few seconds.
    ASSERT_TRUE(Until(15.0f, [&] { return craft.Position().y > ground + 4.0f; }));
    Keys([](InputScript& s) { s.KeyUp(KeyCode::Space).KeyDown(KeyCode::W); });
    Seconds(2.0f);
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    Frames(2);
    // The view tipped down onto the street ahead, as a gunner looks.
    Keys([](InputScript& s) { s.GamepadAxis(3, 1.0f); });
    Seconds(0.8f);
    Keys([](InputScript& s) { s.GamepadAxis(3, 0.0f); });
    Frames(2);
    const float up = craft.Position().y - ground;
    EXPECT_GT(up, 25.0f);
    EXPECT_LT(up, 40.0f);
    Picture("city-" + GetParam().name + "-5-helicopter.png");
}

INSTANTIATE_TEST_SUITE_P(Presets, CityFromTheHelicopterTest,
                         testing::Values(Preset{"low", QualityLvls::Low},
                                         Preset{"mid", QualityLvls::Mid}),
                         [](const auto& info) { return Testing::CaseName(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Presets, CityPicturesTest,
                         testing::Values(Preset{"mid", QualityLvls::Mid},
                                         Preset{"high", QualityLvls::High}),
                         [](const auto& info) { return Testing::CaseName(info.param.name); });

}  // namespace
