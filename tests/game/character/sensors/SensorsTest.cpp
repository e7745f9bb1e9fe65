// Where water and ground are: the water volumes a sensor counts, the surfaces its ray finds
// below, and when an NPC body under the surface drowns.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/screen/UnderwaterEffect.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/character/sensors/PlayerSurfaceSensor.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterWaterSensor;
using Game::Character::SurfaceSensor;
using Game::Character::WaterSensor;
using Testing::BodyLayers;

// Shared by the volumes that Water() builds and the ray mask of the surface sensors, so both must
// use this one constant.
constexpr int WaterLayer = 4;

// Counts the drowning calls it gets.
struct Diver : Game::Character::CharacterController::HitEntity {
    // Each entry is the height and the counter of one call, in the order they came.
    std::vector<std::pair<float, float>> calls;
    // The base is not called, so a drowning leaves nothing but the entry and the flag, and the
    // diver lives on to be called again.
    void Drowning(float waterHeight, float counter) override {
        calls.emplace_back(waterHeight, counter);
        IsInWater = true;
    }
};

// The helpers put volumes and probes in place; a test then either lets the physics steps find the
// contacts or calls the trigger methods by hand.
class SensorsTest : public Testing::BodyTest {
protected:
    // A water volume whose surface is at the given height, reaching `depth` below it.
    Collider& Water(const std::string& name, const Vector3& surface, const Vector3& size) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(WaterLayer);
        o->GetTransform().SetPosition(surface);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        // The box hangs down from its object, so the object's height is the surface. A size of 3
        // at height 0 gives a centre at -1.5 and water from -3 to 0.
        box->SetCenter({0, -size.y * 0.5f, 0});
        box->SetIsTrigger(true);
        return *box;
    }
    // Builds a body carrying the sensor under test. The sensor goes on last, when the collider and
    // the rigidbody are already there.
    template <typename Sensor>
    Sensor& Probe(const Vector3& at) {
        SceneObject* o = SceneObject::Create("Probe");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* body = o->AddComponent<Rigidbody>();
        // Kinematic, so gravity does not move it and it stays where the test puts it.
        body->SetIsKinematic(true);
        return *o->AddComponent<Sensor>();
    }
};

TEST_F(SensorsTest, TheSameVolumeCountsOnceAndLeavingNeverCountsBelowZero) {
    Collider& pool = Water("Pool", {0, 0, 0}, {10, 3, 10});
    Collider& pond = Water("Pond", {0, 0.5f, 0}, {10, 3, 10});
    Collider& wall = *Box("Wall", {0, 0, 5}, Vec3::One, 0)->GetComponent<Collider>();
    // 20 m up and with no physics steps run, so the calls made by hand are the only contacts.
    WaterSensor& sensor = Probe<WaterSensor>({0, 20, 0});
    sensor.OnTriggerEnter(pool);
    sensor.OnTriggerEnter(pool);
    sensor.OnTriggerEnter(wall);
    EXPECT_EQ(sensor.WaterTriggersCount(), 1);
    sensor.OnTriggerEnter(pond);
    EXPECT_EQ(sensor.WaterTriggersCount(), 2);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 0.5f) << "the last volume entered";
    // The flag is worked out by this check, so it is called before each look at InWater.
    sensor.CheckSurface();
    EXPECT_TRUE(sensor.InWater());
    // Leaving lowers the count without asking which volume is left: three exits from the pool take
    // 2 to 1, to 0, and then stay at 0, although the pond was never left.
    for (int i = 0; i < 3; ++i) sensor.OnTriggerExit(pool);
    EXPECT_EQ(sensor.WaterTriggersCount(), 0);
    sensor.CheckSurface();
    EXPECT_FALSE(sensor.InWater());
    sensor.OnTriggerEnter(pool);
    EXPECT_EQ(sensor.WaterTriggersCount(), 1) << "out of it, the same volume counts again";
    // Clears the remembered surface as well as the count.
    sensor.Reset();
    EXPECT_EQ(sensor.WaterTriggersCount(), 0);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), WaterSensor::defaultSurfaceHeight);
}

TEST_F(SensorsTest, ABodyThatSinksIntoAPoolAndIsLiftedOutIsInWaterOnlyMeanwhile) {
    // The water reaches from -1.8 to 1.2, so the probe is inside at height 0 and clear of it at 4.
    Water("Pool", {0, 1.2f, 0}, {10, 3, 10});
    WaterSensor& sensor = Probe<WaterSensor>({0, 4, 0});
    Transform& t = sensor.GetTransform();
    Steps(3);
    EXPECT_FALSE(sensor.InWater());
    t.SetPosition({0, 0, 0});
    // The steps let the physics report the contact; nothing here calls the sensor's trigger
    // methods.
    Steps(3);
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 1.2f);
    t.SetPosition({0, 4, 0});
    Steps(3);
    EXPECT_FALSE(sensor.InWater());
}

TEST_F(SensorsTest, TheRayFindsTheHighestGroundAndTheWaterSurfaceBelow) {
    // The tops are what count: the street at 0, the crate at 1 and the bed of the pond at -1. The
    // street ends at x = -20, so it is not under the pond.
    Box("Street", {0, -0.5f, 0}, {40, 1, 40}, BodyLayers::Terrain);
    Box("Crate", {4, 0.5f, 0}, {2, 1, 2}, BodyLayers::SimpleStatic);
    Box("Bed", {-30, -1.5f, 0}, {4, 1, 4}, BodyLayers::Terrain);
    Water("Pond", {-30, -0.2f, 0}, {4, 0.8f, 4});
    // A second, thin volume over the first, from -0.15 to -0.1. From above, the ray must report
    // the higher surface, -0.1 and not -0.2.
    Water("Pond above", {-30, -0.1f, 0}, {2, 0.05f, 2});
    struct Case {
        const char* name;
        Vector3 at;
        bool inWater;
        bool aboveGround, aboveWater;
        float ground, water;  // the heights after the check
    };
    // A height of -1000 means that no water has been seen yet. The swimmer's -0.2 is the surface
    // of the volume he is in, and for him AboveWater is false.
    const Case cases[] = {
        {"on the street", {0, 1, 0}, false, true, false, 0.0f, -1000.0f},
        {"over the crate", {4, 2, 0}, false, true, false, 1.0f, -1000.0f},
        {"over the pond", {-30, 1, 0}, false, true, true, -1.0f, -0.1f},
        {"swimming in the pond", {-30, -0.5f, 0}, true, true, false, -1.0f, -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sensor for each row, since heights outlive the surfaces they came from and would
        // carry over to the next.
        SurfaceSensor& sensor = Probe<SurfaceSensor>(c.at);
        sensor.SurfaceLayerMask = LayerMask::Of(BodyLayers::Terrain) |
                                  LayerMask::Of(BodyLayers::SimpleStatic) |
                                  LayerMask::Of(WaterLayer);
        Steps(2);
        EXPECT_EQ(sensor.InWater(), c.inWater);
        EXPECT_EQ(sensor.AboveGround(), c.aboveGround);
        EXPECT_EQ(sensor.AboveWater(), c.aboveWater);
        EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), c.ground, 1e-3f);
        EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), c.water, 1e-3f);
    }

    // Nothing below: neither flag, and the heights of the last surfaces seen stay.
    SurfaceSensor& sensor = Probe<SurfaceSensor>({4, 2, 0});
    // One step over the crate gives it a ground height of 1 to remember.
    Steps(1);
    // The street ends at x = 20, so at 100 there is nothing underneath.
    sensor.GetTransform().SetPosition({100, 2, 0});
    Steps(1);
    EXPECT_FALSE(sensor.AboveGround());
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 1.0f, 1e-3f);
}

TEST_F(SensorsTest, AnNpcDrownsFromOnePointSixUnderTheSurfaceAndOnlyWhileInTheWater) {
    Collider& pool = Water("Pool", {0, 0, 0}, {10, 5, 10});
    struct Case {
        float depth;  // of the body under the surface
        bool drowns;
    };
    // The limit itself drowns: at 1.6 the body is exactly at the surface less 1.6, while at 1.59
    // it is 1 cm above that height.
    for (const Case c : {Case{1.6f, true}, Case{1.59f, false}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.depth);
        CharacterWaterSensor& sensor = Probe<CharacterWaterSensor>({0, -c.depth, 0});
        auto* diver = sensor.GetSceneObject().AddComponent<Diver>();
        // Set beforehand, so that the false expected of the shallow diver shows the sensor
        // clearing the flag and not just leaving it alone.
        diver->IsInWater = true;
        sensor.OnTriggerEnter(pool);
        sensor.Init(diver);
        EXPECT_EQ(sensor.CurrentHitEntity(), diver);
        // Long enough to take in at least one of the quarter-second checks.
        Steps(15);
        if (c.drowns) {
            ASSERT_GE(diver->calls.size(), 1u) << "drowned at the quarter-second checks";
            EXPECT_NEAR(diver->calls.front().first, -1.6f, 1e-5f) << "the surface less 1.6";
            EXPECT_FLOAT_EQ(diver->calls.front().second, 1.0f);
        } else {
            EXPECT_TRUE(diver->calls.empty());
            EXPECT_FALSE(diver->IsInWater);
        }
    }

    // Out of the water, the surface height it knew no longer holds it.
    CharacterWaterSensor& sensor = Probe<CharacterWaterSensor>({0, 30, 0});
    auto* diver = sensor.GetSceneObject().AddComponent<Diver>();
    // Entering and leaving gives the sensor a surface height of 0 and a count of 0.
    sensor.OnTriggerEnter(pool);
    sensor.OnTriggerExit(pool);
    // 10 m under that old height but beside the pool, which ends at x = 5. Depth alone would drown
    // him here.
    sensor.GetTransform().SetPosition({20, -10, 0});
    sensor.Init(diver);
    Steps(15);
    EXPECT_TRUE(diver->calls.empty()) << "no drowning on dry land below an old surface";
}

TEST_F(SensorsTest, TheWaterEffectShowsWhereABodyBreaksTheSurface) {
    Collider& pool = Water("Pool", {0, 0, 0}, {10, 5, 10});
    SceneObject* effectObject = SceneObject::Create("Splash");
    auto* effect = effectObject->AddComponent<ParticleEmitter>();
    SceneObject* probe = SceneObject::Create("Probe");
    // Kept inactive until the effect is assigned, so the sensor already has it when it wakes.
    probe->SetActive(false);
    // Half a metre under: more than the 0.2 m the effect needs, less than the 1.6 m of drowning.
    probe->GetTransform().SetPosition({2, -0.5f, 3});
    auto* sensor = probe->AddComponent<CharacterWaterSensor>();
    sensor->WaterEffect = effect;
    probe->SetActive(true);
    EXPECT_FALSE(effect->Emitting) << "off until the body is in";
    auto* diver = probe->AddComponent<Diver>();
    // This probe has no collider, so the contact has to be given by hand.
    sensor->OnTriggerEnter(pool);
    sensor->Init(diver);
    Steps(15);
    EXPECT_TRUE(effect->Emitting);
    // The effect takes x and z from the body and its height from the surface.
    EXPECT_LT(Vec3::Distance(effectObject->GetTransform().Position(), {2, 0, 3}), 1e-4f);
    probe->GetTransform().SetPosition({2, -0.1f, 3});
    Steps(15);
    EXPECT_FALSE(effect->Emitting) << "less than 0.2 m under";
}

}  // namespace

namespace {

// The hero's sensor reports the water surface to the underwater look each step he is in the
// water: a camera below that surface shows the look; once the view has come up out of it, going
// down again shows nothing until the hero is back in the pool.
TEST_F(SensorsTest, TheHerosSensorGivesTheUnderwaterLookTheSurfaceWhileHeIsInTheWater) {
    // The render settings are global. The destructor puts them back even when the test ends early,
    // so later tests do not inherit the underwater look.
    struct RenderSettingsGuard {
        ~RenderSettingsGuard() { RenderSettings::Reset(); }
    } guard;
    Water("Pool", {0, 1.2f, 0}, {10, 3, 10});
    SceneObject* view = SceneObject::Create("View");
    // Below the surface of 1.2 from the start, so the first check shows that a camera under water
    // is not enough without the sensor's report.
    view->GetTransform().SetPosition({0, 0.5f, 0});
    SceneObject* o = SceneObject::Create("Underwater");
    // Inactive until its camera is set, so the effect does not wake without one.
    o->SetActive(false);
    auto* look = o->AddComponent<UnderwaterEffect>();
    look->gameCamera = view->AddComponent<Camera>();
    o->SetActive(true);

    auto& sensor = Probe<Game::Character::PlayerSurfaceSensor>({30, 4, 0});
    Steps(3);
    EXPECT_FALSE(look->EffectEnabled()) << "away from the pool";
    sensor.GetTransform().SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_TRUE(look->EffectEnabled());
    // The hero leaves and the view rises above the surface together; that is what ends the look.
    sensor.GetTransform().SetPosition({30, 4, 0});
    view->GetTransform().SetPosition({0, 3, 0});
    Steps(3);
    EXPECT_FALSE(look->EffectEnabled()) << "out again, the view above the surface";
    // The camera is back at the height that showed the look before, but the hero is still away, so
    // the old surface must not count.
    view->GetTransform().SetPosition({0, 0.5f, 0});
    Steps(3);
    EXPECT_FALSE(look->EffectEnabled()) << "no report from the sensor";
    sensor.GetTransform().SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_TRUE(look->EffectEnabled()) << "back in the pool";
}

}  // namespace
