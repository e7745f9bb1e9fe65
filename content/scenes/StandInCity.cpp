/*
 * Turns a city's settings into scene objects: first the camera and the root with its fog and
 * ground, then the lots, then the light. One CityBuild, shared by the build steps, carries the
 * settings, the materials, the random source and the root from step to step. The lots draw from
 * that source one after another, so a draw added, dropped or moved changes what is drawn after it.
 * Once built, CityOrbit moves the camera every update and CityFog applies the fog on waking.
 */
#include "content/scenes/StandInCity.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/scenes/Blocks.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace Content::Scenes {

namespace {
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

Engine::MaterialPtr PaintFinish(const Finish& finish) {
    auto material = Engine::Material::Create(finish.glows ? "Unlit/Color" : "Standard");
    material->SetColor(finish.color);
    return material;
}

float Draw(Engine::RandomSource& random, const DrawRange& range) {
    return random.Range(range.min, range.max);
}

// What the steps of one city share: its settings, its random source and its materials.
struct CityBuild {
    // A copy, so the steps can run after the caller's settings are gone.
    StandInCity city;
    Engine::RandomSource random;
    Engine::Ref<Transform> root;
    std::vector<Engine::MaterialPtr> walls;
    Engine::MaterialPtr litFloors, beacons, props, lamps;
    int towers = 0;

    // Each material is made once here and shared by the blocks that wear it. A finish left out
    // stays null, which is how Lot knows to skip that detail.
    explicit CityBuild(const StandInCity& c) : city(c), random(c.seed) {
        for (const Engine::Color& color : city.walls) walls.push_back(Paint(color));
        if (city.litFloors) litFloors = PaintFinish(*city.litFloors);
        if (city.beacons) beacons = PaintFinish(*city.beacons);
        if (city.props) props = PaintFinish(*city.props);
        if (city.lamps) lamps = PaintFinish(*city.lamps);
    }

    // One lot: column and row name it for the wall colour; the grid's lots stand at their place
    // on the grid, the avenue's on their side at the distance along it.
    void Lot(int column, int row, float side, float along) {
        // MakeCameraAndRoot sets the root, so it has to run before the first lot; without a root a
        // lot builds nothing and draws nothing.
        Transform* parent = root.Get();
        if (!parent) return;
        const StandInCity& c = city;
        // At a chance of 0 no value is drawn. An empty lot leaves before the tower count goes up,
        // so tower numbers have no gaps.
        if (c.vacant > 0.0f && random.Value() < c.vacant) return;
        float w = 0.0f, d = 0.0f, h = 0.0f;
        auto drawHeight = [&] {
            float base = Draw(random, c.height);
            if (!c.centreHeight) return base;
            // With a reach of 7, column 3 and row 4 lie 5 lots out, so the nearness is 1 - 5/7,
            // about 0.29. At power 2 the factor is about 0.08, and a boost of 100 adds some 8
            // metres.
            const float nearness =
                1.0f - std::min(1.0f, std::hypot(float(column), float(row)) / c.centreReach);
            float factor = 1.0f;
            for (int i = 0; i < c.centrePower; ++i) factor *= nearness;
            // Drawn even where the factor is 0, so lots beyond the reach use up as many values as
            // those within it.
            const float boost = Draw(random, *c.centreHeight);
            return base + factor * boost;
        };
        if (c.heightFirst) {
            h = drawHeight();
            w = Draw(random, c.width);
            d = Draw(random, c.depth);
        } else {
            w = Draw(random, c.width);
            d = Draw(random, c.depth);
            h = drawHeight();
        }
        Vector3 at;
        if (c.layout == StandInCity::Layout::Grid) {
            // The position is the block's middle, so half the height puts its foot at 0.
            at = {column * c.spacing, 0.5f * h, row * c.spacing};
            if (c.jitter > 0.0f) {
                at.x += random.Range(-c.jitter, c.jitter);
                at.z += random.Range(-c.jitter, c.jitter);
            }
        } else {
            // Half the width is added so that facades line up whatever the width: with a kerb of
            // 14, a tower 10 wide is centred at 19 and its facade stands at 14.
            at = {side * (c.kerb + 0.5f * w), 0.5f * h, along};
        }
        const std::string name = "Tower " + std::to_string(towers++);
        if (!walls.empty()) {
            const int n = static_cast<int>(walls.size());
            // Grid columns and rows can be negative, and so can the remainder in C++. With 4
            // colours a pick of -5 leaves -1, and adding 4 before the second modulo gives colour
            // 3.
            const int pick = c.wallColumnStride * column + c.wallRowStride * row + c.wallOffset;
            Block(name, *parent, walls[((pick % n) + n) % n], at, {w, h, d});
        }
        if (litFloors) {
            // Stops 2 metres short of the roof: from 4 in steps of 5, a tower 20 high has bands at
            // 4, 9 and 14. The step must be above 0 for the loop to end.
            for (float y = c.floorsFrom; y < h - 2.0f; y += c.floorStep) {
                if (random.Value() > c.floors) continue;
                // The band is 0.1 deep and centred 0.06 before the face, which leaves 0.01 between
                // it and the wall, so the two surfaces don't flicker.
                Block(name + " Windows", *parent, litFloors, {at.x, y, at.z - 0.5f * d - 0.06f},
                      {w * Draw(random, c.floorWidth), 0.9f, 0.1f});
            }
        }
        // Centred 0.6 above the roof and 1.2 high, the beacon rests on the tower.
        if (beacons && h > c.beaconAbove)
            Block(name + " Beacon", *parent, beacons, {at.x, h + 0.6f, at.z}, {1.2f, 1.2f, 1.2f});
        if (props)
            for (int k = 0; k < c.propCount; ++k)
                Block(
                    name + " Prop", *parent, props,
                    {at.x + random.Range(-c.propSpread, c.propSpread), 0.5f, at.z + c.propSetback},
                    {0.8f, 1.0f, 0.8f});
        if (lamps)
            Block(name + " Lamp", *parent, lamps,
                  {side * c.lampFromAxis, 1.5f, along + c.lampAlong}, {0.35f, 3.0f, 0.35f});
    }

    void Light() {
        Transform* parent = root.Get();
        if (!parent) return;
        SceneObject* o = SceneObject::Create(city.lightName);
        o->GetTransform().SetParent(parent, false);
        o->GetTransform().SetEulerAngles(city.lightAngles);
        auto* light = o->AddComponent<Engine::Light>();
        light->Type = Engine::LightType::Directional;
        light->LightColor = city.lightColor;
        light->Intensity = city.lightIntensity;
    }
};

SceneObject* MakeCamera(const StandInCity& city) {
    SceneObject* o = SceneObject::Create(city.cameraName);
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<Engine::Camera>();
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = city.haze;
    // A setting left out keeps the camera component's own value.
    if (city.fieldOfView) camera->FieldOfView = *city.fieldOfView;
    if (city.farClipPlane) camera->FarClipPlane = *city.farClipPlane;
    o->AddComponent<Engine::AudioListener>();
    o->AddComponent<CityOrbit>()->Path = city.orbit;
    return o;
}

BuiltCity MakeCameraAndRoot(CityBuild& build) {
    const StandInCity& city = build.city;
    BuiltCity built;
    if (city.hasCamera) built.camera = MakeCamera(city);
    built.root = SceneObject::Create(city.rootName);
    auto* fog = built.root->AddComponent<CityFog>();
    fog->Color = city.haze;
    fog->Linear = city.fog;
    Transform& root = built.root->GetTransform();
    SceneObject* ground =
        Block(city.groundName, root, Paint(city.ground), city.groundCentre, city.groundSize);
    if (city.solidGround) {
        ground->SetLayer(Engine::LayerMask::NameToLayer("Terrain"));
        ground->AddComponent<Engine::BoxCollider>();
    }
    // From here on Lot and Light have a parent to build under.
    build.root = &root;
    return built;
}

// Each step holds the shared build and so keeps it alive until the last one has run. The steps
// must run in the order added, since they share the random source.
void AddLotAndLightSteps(const std::shared_ptr<CityBuild>& build) {
    const StandInCity& city = build->city;
    if (city.layout == StandInCity::Layout::Grid) {
        const int n = city.gridHalfCount;
        // One step per column: a half count of 5 gives 11 steps of 11 lots.
        for (int column = -n; column <= n; ++column)
            Engine::SceneManager::AddBuildStep([build, column, n] {
                for (int row = -n; row <= n; ++row) build->Lot(column, row, 0.0f, 0.0f);
            });
    } else {
        int row = 0;
        // The end is excluded: from 10 to 700 at a spacing of 22 there are 32 rows, the last at
        // 692. The spacing must be above 0.
        for (float along = city.avenueFrom; along < city.avenueTo; along += city.spacing, ++row)
            Engine::SceneManager::AddBuildStep([build, row, along] {
                build->Lot(0, row, -1.0f, along);
                build->Lot(1, row, 1.0f, along);
            });
    }
    Engine::SceneManager::AddBuildStep([build] { build->Light(); });
}
}  // namespace

BuiltCity BuildStandInCity(const StandInCity& city) {
    auto build = std::make_shared<CityBuild>(city);
    // Runs at once rather than as a step, so the caller gets real objects back, though the root
    // has no towers yet.
    BuiltCity built = MakeCameraAndRoot(*build);
    AddLotAndLightSteps(build);
    return built;
}

void AddStandInCitySteps(const StandInCity& city, std::function<void(const BuiltCity&)> made) {
    auto build = std::make_shared<CityBuild>(city);
    Engine::SceneManager::AddBuildStep([build, made = std::move(made)] {
        const BuiltCity built = MakeCameraAndRoot(*build);
        // An empty callback is allowed; the city is then built without telling anyone.
        if (made) made(built);
    });
    AddLotAndLightSteps(build);
}

void CityOrbit::Update() {
    // At 9 degrees per second a full circle takes 40 seconds.
    Path.Angle += Path.DegreesPerSecond *
                  (Path.RealTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
    Place();
}

void CityOrbit::Place() {
    const OrbitPath& p = Path;
    const float a = p.Angle * Engine::Mathf::Deg2Rad;
    Transform& t = GetTransform();
    // Angle 0 lies along +x and 90 along +z from the centre.
    t.SetPosition(p.Centre + Vector3{p.Radius * std::cos(a), p.Height, p.Radius * std::sin(a)});
    t.LookAt(p.Target);
    // Comes after LookAt, which sets the rotation afresh and would discard the yaw.
    if (p.Yaw != 0.0f) t.Rotate({0.0f, p.Yaw, 0.0f}, true);
}

void CityFog::Awake() {
    if (!Linear) {
        Engine::RenderSettings::SetFogColor(Color);
        return;
    }
    // Has to precede the setters below, or it would undo them.
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::SetFog(true);
    Engine::RenderSettings::SetFogMode(Engine::FogMode::Linear);
    Engine::RenderSettings::SetFogColor(Color);
    Engine::RenderSettings::SetFogStartDistance(Linear->min);
    Engine::RenderSettings::SetFogEndDistance(Linear->max);
}

}  // namespace Content::Scenes
