/*
 * Reads the hero's tuning from JSON, builds the hero from it and lays out the city block he moves
 * through. The tuning goes from LoadHeroTuning through ReadHeroTuning into a HeroTuning, which
 * EquipHero spreads over the capsule, rigid body, sensors, animation driver and rope. BuildHero
 * ties this together in a fixed order: inactive body, equipment, player parts, activation,
 * initialisation. AddCityBlock is independent of the hero and makes its scenery from boxes, most
 * of them solid and on a named layer.
 */
#include "content/scenes/GameCityBlock.h"

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameBodies.h"
#include "content/scenes/GamePlayer.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/json/JsonReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/movement/ClimbingSensors.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerInitializer.h"
#include "game/character/rope/Rope.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/combat/MeleeHitAssistant.h"
#include "game/combat/ShootingAssistant.h"

namespace Content::Scenes {

namespace {
using Engine::Color;
using Engine::JsonReader;
using Engine::LayerMask;
using Engine::SceneObject;
using Engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::ClimbingSensors;
using Game::Character::CharacterController::Player;

// Passed to the JSON loader in LoadHeroTuning as the limit on the tuning file's size.
constexpr size_t MaxTuningFileBytes = 64 * 1024;
// Layers named in one list: there are at most 32 layers.
constexpr size_t MaxLayersPerList = 32;

// A value given with its unit, {"value": 0.3, "unit": "m"}: the unit must be the one meant, and
// the value within min (itself allowed when minIncluded) and max.
float Measure(const JsonReader& r, const std::string& key, const char* unit, float fallback,
              float min, float max, bool minIncluded = false) {
    // A missing key gives the fallback back as it is, with no check of unit or range, so the
    // bounds below apply to values from the file only.
    if (!r.Has(key)) return fallback;
    const JsonReader m = r.Child(key);
    // The unit is compared as text and nothing is converted: a height of 180 in "cm" is refused,
    // not read as 1.8 m.
    if (m.Get<std::string>("unit") != unit)
        m.Fail(m.Path() + ".unit", std::string("must be \"") + unit + "\"");
    const float v = m.Get<float>("value");
    // The lower bound is normally excluded, so a mass of 0 kg with min 0 fails. With minIncluded
    // it is allowed: a radius of exactly 0.01 m passes.
    if (minIncluded ? v < min : v <= min)
        m.Fail(
            m.Path() + ".value",
            std::string("must be ") + (minIncluded ? "at least " : "above ") + std::to_string(min));
    if (v > max) m.Fail(m.Path() + ".value", "must be at most " + std::to_string(max));
    return v;
}

// Reads a list of layer names. A missing key keeps the fallback, while a list that is present
// replaces it entirely, even when it is empty; the two are never merged.
std::vector<std::string> Layers(const JsonReader& r, const std::string& key,
                                std::vector<std::string> fallback) {
    if (!r.Has(key)) return fallback;
    const JsonReader list = r.Child(key);
    std::vector<std::string> out;
    const size_t count = list.Size(MaxLayersPerList);
    for (size_t i = 0; i < count; ++i) {
        std::string name = list.At(i).As<std::string>();
        // Unknown names are stopped here, with the path of the entry, because MaskOf later turns
        // the names into bits without checking them again.
        if (LayerMask::NameToLayer(name) < 0)
            list.At(i).Fail(list.At(i).Path(), "names no layer: '" + name + "'");
        out.push_back(std::move(name));
    }
    return out;
}

// Joins the layers' bits with OR, so the order of the names does not matter and a name listed
// twice changes nothing.
LayerMask MaskOf(const std::vector<std::string>& names) {
    LayerMask mask;
    for (const std::string& name : names) mask.value |= LayerMask::Of(LayerMask::NameToLayer(name));
    return mask;
}

// The named bone anywhere under the transform, or null.
Engine::Transform* Bone(Engine::Transform& under, const std::string& name) {
    // The search goes depth first: each child is compared before its own descendants, and the
    // first match wins. The starting transform itself is not compared.
    for (Engine::Transform* child : under.Children()) {
        if (child->GetSceneObject().Name() == name) return child;
        if (Engine::Transform* found = Bone(*child, name)) return found;
    }
    return nullptr;
}

// The rope's line, leaving from the right hand.
RopeNamespace::Rope* AddRope(SceneObject& hero) {
    // The rope is its own object under the hero, so the line renderer and the Rope component sit
    // together and follow him.
    SceneObject* o = SceneObject::Create("Rope");
    o->GetTransform().SetParent(&hero.GetTransform(), false);
    auto* line = o->AddComponent<Engine::LineRenderer>();
    constexpr Color Cord{1.0f, 0.86f, 0.25f, 1.0f};
    line->SetSharedMaterial(Paint(Cord));
    line->Style.StartWidth = 0.08f;
    line->Style.EndWidth = 0.05f;
    line->Style.StartColor = line->Style.EndColor = Cord;
    auto* rope = o->AddComponent<RopeNamespace::Rope>();
    // The skeleton's bone; a body without one throws from the shoulder.
    Engine::Transform* hand = Bone(hero.GetTransform(), "hand.R");
    if (!hand) {
        SceneObject* point = SceneObject::Create("RopeHook");
        point->GetTransform().SetParent(&hero.GetTransform(), false);
        point->GetTransform().SetLocalPosition({0.3f, 1.4f, 0.2f});
        hand = &point->GetTransform();
    }
    rope->HookPlaceholder = hand;
    return rope;
}

}  // namespace

// Starts from the defaults of HeroTuning and overwrites only what the file gives: every read
// passes the field's present value as its fallback, so sections and single keys may be left out. A
// failed check leaves by exception, so a caller never receives a half-read tuning.
HeroTuning ReadHeroTuning(const Engine::JsonValue& json, const std::string& source) {
    const JsonReader r(json, source);
    HeroTuning t;
    if (r.Has("body")) {
        const JsonReader b = r.Child("body");
        // A body of a person to a mech's: the physics holds well within these.
        t.height = Measure(b, "height", "m", t.height, 0.0f, 20.0f);
        // The lower bound is included here, unlike for height and mass, which must be above zero.
        t.radius = Measure(b, "radius", "m", t.radius, 0.01f, 10.0f, true);
        t.mass = Measure(b, "mass", "kg", t.mass, 0.0f, 100000.0f);
        // A capsule cannot be shorter than its two round ends. The check uses the merged values,
        // so a file that gives only a radius is measured against the default height. With a height
        // of 1.8 m, a radius of 0.9 passes and 1.0 fails.
        if (2.0f * t.radius > t.height) b.Fail(b.Path() + ".radius", "is wider than the height");
    }
    t.groundLayers = Layers(r, "groundLayers", t.groundLayers);
    t.obstacleLayers = Layers(r, "obstacleLayers", t.obstacleLayers);
    t.wallLayers = Layers(r, "wallLayers", t.wallLayers);
    if (r.Has("surfaceSensor")) {
        const JsonReader s = r.Child("surfaceSensor");
        // Zero is allowed, which starts the ray at the level of the feet; the length of the ray
        // must be above zero.
        t.sensorRayStart =
            Measure(s, "rayStartAboveFeet", "m", t.sensorRayStart, 0.0f, 20.0f, true);
        t.sensorRayLength = Measure(s, "rayLength", "m", t.sensorRayLength, 0.0f, 100.0f);
    }
    if (r.Has("wallSensors")) {
        const JsonReader w = r.Child("wallSensors");
        t.wallSensorLower = Measure(w, "lowerRayHeight", "m", t.wallSensorLower, 0.0f, 20.0f);
        t.wallSensorUpper = Measure(w, "upperRayHeight", "m", t.wallSensorUpper, 0.0f, 20.0f);
        // Equal heights fail too. A file that moves only one of the rays is compared with the
        // default of the other, so raising the lower one may require giving both.
        if (t.wallSensorUpper <= t.wallSensorLower)
            w.Fail(w.Path() + ".upperRayHeight", "must be above the lower ray");
    }
    if (r.Has("obstacleClimbSmoothing")) {
        const JsonReader c = r.Child("obstacleClimbSmoothing");
        t.climbSmoothingLow = Measure(c, "low", "fixed steps", t.climbSmoothingLow, 0.0f, 1000.0f);
        t.climbSmoothingMedium =
            Measure(c, "medium", "fixed steps", t.climbSmoothingMedium, 0.0f, 1000.0f);
    }
    if (r.Has("friction")) {
        const JsonReader f = r.Child("friction");
        t.movingFriction = f.GetInRange<float>("moving", t.movingFriction, 0.0f, 100.0f);
        t.standingFriction = f.GetInRange<float>("standing", t.standingFriction, 0.0f, 100.0f);
    }
    t.climbWalls = r.Get<bool>("climbWalls", t.climbWalls);
    t.superheroLandings = r.Get<bool>("superheroLandings", t.superheroLandings);
    if (r.Has("flight")) {
        const JsonReader f = r.Child("flight");
        t.superFly = f.Get<bool>("enabled", t.superFly);
        t.glideMinHeight = Measure(f, "glideMinHeight", "m", t.glideMinHeight, 0.0f, 1000.0f);
        // Faster than this, a fixed step of flight outruns the city's streaming and collisions.
        t.flySpeed = Measure(f, "speed", "m/s", t.flySpeed, 0.0f, 500.0f);
        t.flySprintSpeed = Measure(f, "sprintSpeed", "m/s", t.flySprintSpeed, 0.0f, 500.0f);
        t.flyMaxHeight = Measure(f, "maxHeight", "m", t.flyMaxHeight, 0.0f, 1000.0f);
    }
    if (r.Has("rope")) {
        const JsonReader o = r.Child("rope");
        t.rope = o.Get<bool>("enabled", t.rope);
        t.ropeReach = Measure(o, "reach", "m", t.ropeReach, 0.0f, 5000.0f);
        t.ropeLongestReach = Measure(o, "longestReach", "m", t.ropeLongestReach, 0.0f, 5000.0f);
        // Both reaches may be equal. Giving only a "reach" beyond the default longest reach fails
        // here, so such a file must state both.
        if (t.ropeLongestReach < t.ropeReach)
            o.Fail(o.Path() + ".longestReach", "must be at least the reach");
        // Zero is allowed, so the rope can be set to cost no stamina.
        t.ropeStaminaCost =
            Measure(o, "staminaCost", "stamina", t.ropeStaminaCost, 0.0f, 10000.0f, true);
        t.ropeDragLayers = Layers(o, "dragLayers", t.ropeDragLayers);
        t.ropeStopLayers = Layers(o, "stopLayers", t.ropeStopLayers);
    }
    return t;
}

// Does not pass a DataError from the file on to the caller. On such an error ShippedInstead may
// supply a replacement tuning; if it has none, the error is logged and the hero gets a default
// HeroTuning.
HeroTuning LoadHeroTuning(const std::string& path) {
    try {
        return ReadHeroTuning(Engine::Json::LoadFile(path, MaxTuningFileBytes), path);
    } catch (const Engine::DataError& e) {
        if (auto shipped = ShippedInstead(path, e, ReadHeroTuning)) return *shipped;
        Engine::Debug::LogError(std::string(e.what()) + "; the hero keeps its default tuning");
        return {};
    }
}

// The lambda runs once, on the first call, and later calls share its result. A change to the
// animator file therefore takes effect only in a new run, and the fallback controller, once
// chosen, also stays until then.
std::shared_ptr<const Engine::AnimatorController> HeroController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller =
        []() -> std::shared_ptr<const Engine::AnimatorController> {
        // The file builds on the library's clips and names the game's state behaviours.
        Engine::HumanoidClips::RegisterAll();
        // The behaviours are registered under the names the animator file uses, so this has to
        // happen before LoadFile below.
        Engine::StateMachineBehaviour::Register(
            "ShootingAssistant",
            Engine::StateMachineBehaviour::Of<Game::Weapons::ShootingAssistant>());
        Engine::StateMachineBehaviour::Register(
            "MeleeHitAssistant",
            Engine::StateMachineBehaviour::Of<Game::Weapons::MeleeHitAssistant>());
        try {
            return Engine::AnimatorController::LoadFile(DataFile(HeroAnimatorFile));
        } catch (const Engine::DataError& e) {
            Engine::Debug::LogError(std::string(e.what()) +
                                    "; the hero walks with the plain locomotion controller");
            return Engine::HumanoidClips::LocomotionController();
        }
    }();
    return controller;
}

// Expects a body that already has its Animator, capsule, rigid body, SurfaceSensor and a "Model"
// child, as HumanoidBody makes it, since all of them are fetched and used directly. Adds the
// climbing sensors, the animation driver and the rope, and returns the driver.
AnimationController* EquipHero(SceneObject& hero, const HeroTuning& tuning) {
    SceneObject* o = &hero;
    o->SetTag("Player");
    Engine::Transform& root = o->GetTransform();
    o->GetComponent<Engine::Animator>()->UpdateMode = Engine::AnimatorUpdateMode::AnimatePhysics;
    auto* capsule = o->GetComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(tuning.radius);
    capsule->SetHeight(tuning.height);
    o->GetComponent<Engine::Rigidbody>()->SetMass(tuning.mass);
    auto* sensor = o->GetComponent<Game::Character::SurfaceSensor>();
    // Water is added for this sensor whatever the tuning lists. The driver's own GroundLayerMask
    // below gets the ground layers alone, so water counts there only if the file names it.
    sensor->SurfaceLayerMask = MaskOf(tuning.groundLayers) | LayerMask::GetMask({"Water"});
    sensor->TransformPositionOffset = {0.0f, tuning.sensorRayStart, 0.0f};
    sensor->CheckingRayLenght = tuning.sensorRayLength;

    SceneObject* feelers = SceneObject::Create("ClimbingSensors");
    feelers->GetTransform().SetParent(&root, false);
    auto* climbing = feelers->AddComponent<ClimbingSensors>();
    // The lower height goes to BottomPoint and the upper to TopPoint. The names are compared as
    // string_view because comparing two char pointers would compare addresses, not text.
    for (auto [point, height] : {std::pair{"BottomPoint", tuning.wallSensorLower},
                                 std::pair{"TopPoint", tuning.wallSensorUpper}}) {
        SceneObject* p = SceneObject::Create(point);
        p->GetTransform().SetParent(&feelers->GetTransform(), false);
        p->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
        (std::string_view(point) == "TopPoint" ? climbing->TopPoint : climbing->BottomPoint) =
            &p->GetTransform();
    }
    climbing->playerTransform = &root;
    climbing->HookLayerMask = MaskOf(tuning.wallLayers);

    auto* driver = o->AddComponent<AnimationController>();
    // A reference, not a copy: the assignments through it change the driver's own settings.
    AnimationController::AdvancedSettings& a = driver->advancedSettings;
    a.GroundLayerMask = MaskOf(tuning.groundLayers);
    a.climbVelocityLow = tuning.climbSmoothingLow;
    a.climbVelocityMedium = tuning.climbSmoothingMedium;
    // The smaller friction of a contact wins while moving, the larger while standing.
    a.zeroFrictionMaterial = Engine::PhysicMaterial::Create("ZeroFriction", tuning.movingFriction,
                                                            tuning.movingFriction, 0.0f);
    // With ground of friction 0.6, a moving friction of 0.1 gives a contact of 0.1, and a standing
    // friction of 1.0 gives 1.0 through the Maximum rule below.
    a.zeroFrictionMaterial->frictionCombine = Engine::PhysicMaterialCombine::Minimum;
    a.highFrictionMaterial = Engine::PhysicMaterial::Create("HighFriction", tuning.standingFriction,
                                                            tuning.standingFriction, 0.0f);
    a.highFrictionMaterial->frictionCombine = Engine::PhysicMaterialCombine::Maximum;
    driver->ObstaclesLayerMask = MaskOf(tuning.obstacleLayers);
    driver->EnableClimbWalls = tuning.climbWalls;
    driver->useSuperheroLandings = tuning.superheroLandings;
    SceneObject* model = &root.Find("Model")->GetSceneObject();
    driver->CharacterModel = model;

    driver->UseSuperFly = tuning.superFly;
    driver->MinHeightForGlide = tuning.glideMinHeight;
    // The default and the current speed are set together so that they start out equal; the sprint
    // pair below is treated likewise.
    driver->SuperFlyDefaultSpeed = driver->SuperFlySpeed = tuning.flySpeed;
    // Flying backwards or sideways goes at half the forward speed: a tuned 30 m/s gives 15 m/s.
    driver->SuperFlyBackwardsSpeed = driver->SuperFlyStrafeSpeed = 0.5f * tuning.flySpeed;
    driver->SuperFlyDefaultSprintSpeed = driver->SuperFlySprintSpeed = tuning.flySprintSpeed;
    driver->MaxHigh = tuning.flyMaxHeight;
    driver->useRope = tuning.rope;
    driver->maxRopeXZDistance = tuning.ropeReach;
    driver->maxRopeDistance = tuning.ropeLongestReach;
    driver->StaminaCost = tuning.ropeStaminaCost;
    // The same wall layers as the climbing sensors' HookLayerMask above, so both work on the same
    // set of walls.
    driver->WallsLayerMask = MaskOf(tuning.wallLayers);
    driver->DragLayerMask = MaskOf(tuning.ropeDragLayers);
    driver->DoNotShootThroughThisLayerMask = MaskOf(tuning.ropeStopLayers);
    // AddRope looks for the hand bone under the hero, so the skeleton must be in place by now.
    driver->rope = AddRope(*o);

    return driver;
}

// The order matters. The body comes inactive from HumanoidBody, so the tuning and the player parts
// are in place before SetActive switches it on, and Initialaize runs last, on the finished and
// active hero.
Player* BuildHero(const std::string& name, const Vector3& at, float heading,
                  const HeroTuning& tuning) {
    SceneObject* o = HumanoidBody(name, at, heading, Suit, HeroController());
    EquipHero(*o, tuning);
    Player* player = AddPlayerParts(*o, HeroRagdollTemplate);
    o->SetActive(true);
    // The driver first, then the weapons and the body.
    o->GetComponent<Game::Character::CharacterController::PlayerInitializer>()->Initialaize();
    return player;
}

// ---------------------------------------------------------------------------------------------
// The block

namespace {

// A painted box that can be collided with. The position is the centre of the box, and the layer
// decides which of the hero's masks can include it.
SceneObject* Solid(const std::string& name, Engine::Transform& parent, const Color& color,
                   const Vector3& at, const Vector3& size, const char* layer) {
    SceneObject* o = Block(name, parent, Paint(color), at, size);
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->AddComponent<Engine::BoxCollider>();
    return o;
}

// A box standing on the pavement with its face towards the street at x.
void Obstacle(const std::string& name, Engine::Transform& root, const Color& color, float x,
              float z, float height, const Vector3& footprint) {
    // The given x is the face with the lowest x, so half the depth is added to reach the centre:
    // the tower at -12 with a depth of 4 is centred at -10 and ends at -8. Half the height is
    // added above the kerb so that the box rests on the pavement. The footprint's y is ignored,
    // which is why callers pass 0.
    Solid(name, root, color, {x + footprint.x * 0.5f, KerbHeight + height * 0.5f, z},
          {footprint.x, height, footprint.z}, "SimpleStaticObject");
}

}  // namespace

// Ground parts go on "Terrain" and obstacles on "SimpleStaticObject", all under one "CityBlock"
// root. The street is 1 m thick and centred at -0.5, which puts its surface at height 0.
void AddCityBlock() {
    Engine::Transform& root = SceneObject::Create("CityBlock")->GetTransform();
    constexpr Color Asphalt{0.30f, 0.32f, 0.34f, 1.0f};
    constexpr Color Pavement{0.64f, 0.62f, 0.58f, 1.0f};
    constexpr Color Kerb{0.84f, 0.84f, 0.80f, 1.0f};
    constexpr Color Stripe{0.92f, 0.90f, 0.80f, 1.0f};
    // The street, between the block and the plaza and along its west side; the camera's corner
    // lies south of it.
    Solid("Street", root, Asphalt, {0.0f, -0.5f, -34.0f}, {90.0f, 1.0f, 44.0f}, "Terrain");
    // Ten stripes, from z = -54 to -18 in steps of 4; -14 ends the loop. Each is 0.01 thick and
    // centred at 0.005, so it lies on the asphalt with its top just above it. They are plain
    // blocks without a collider, so nothing catches on them.
    for (float z = -54.0f; z < -14.0f; z += 4.0f)
        Block("Stripe", root, Paint(Stripe), {-26.0f, 0.005f, z}, {0.2f, 0.01f, 2.0f});
    // The pavement of the block, raised behind its kerb stones.
    constexpr float West = KerbX, East = 36.0f, South = RouteZ - 12.0f, North = RouteZ + 12.0f;
    // The slab is 0.6 m smaller than the block each way, 0.3 m on each side, which leaves room for
    // the 0.3 m kerb stones.
    Solid("Pavement", root, Pavement,
          {0.5f * (West + East), KerbHeight * 0.5f, 0.5f * (South + North)},
          {East - West - 0.6f, KerbHeight, North - South - 0.6f}, "Terrain");
    // Centred 0.15 m inside the edge, half the stone's width, so its outer face lies exactly on
    // KerbX. The north and south kerbs are set in from their edges in the same way.
    Solid("KerbWest", root, Kerb, {West + 0.15f, KerbHeight * 0.5f, 0.5f * (South + North)},
          {0.3f, KerbHeight, North - South}, "Terrain");
    Solid("KerbNorth", root, Kerb, {0.5f * (West + East), KerbHeight * 0.5f, North - 0.15f},
          {East - West, KerbHeight, 0.3f}, "Terrain");
    Solid("KerbSouth", root, Kerb, {0.5f * (West + East), KerbHeight * 0.5f, South + 0.15f},
          {East - West, KerbHeight, 0.3f}, "Terrain");

    // On the route: crates waist high, a concrete barrier chest high, then the building.
    Obstacle("LowObstacle", root, {0.80f, 0.52f, 0.24f, 1.0f}, LowObstacleX, RouteZ,
             LowObstacleHeight, {1.0f, 0, 3.0f});
    // Centred on RouteZ and 3 m wide, so it reaches 1.5 m to each side of the route's line.
    Obstacle("MediumObstacle", root, {0.60f, 0.61f, 0.64f, 1.0f}, MediumObstacleX, RouteZ,
             MediumObstacleHeight, {1.0f, 0, 3.0f});
    Obstacle("ClimbWall", root, {0.74f, 0.44f, 0.34f, 1.0f}, ClimbWallX, RouteZ, ClimbWallHeight,
             {8.0f, 0, 12.0f});
    // Beside it, too high to climb over: a container and a garden wall with a gate post.
    Obstacle("HighObstacle", root, {0.30f, 0.50f, 0.46f, 1.0f}, LowObstacleX, RouteZ + 7.5f,
             HighObstacleHeight, {2.5f, 0, 2.5f});
    // Its centre is 7.5 m off the route and it is 2.5 m wide, so its near side is 6.25 m from the
    // route's line, clear of the 3 m wide obstacles on it.
    Obstacle("TopObstacle", root, {0.52f, 0.46f, 0.60f, 1.0f}, MediumObstacleX, RouteZ + 7.5f,
             TopObstacleHeight, {1.0f, 0, 2.5f});
    // Tall walls: a tower on the corner and the back of the block.
    Obstacle("Tower", root, {0.78f, 0.72f, 0.62f, 1.0f}, -12.0f, RouteZ + 8.0f, 9.0f,
             {4.0f, 0, 4.0f});
    // Its depth is 1 m less than that of the block, which leaves half a metre free at both ends.
    Obstacle("BackWall", root, {0.55f, 0.58f, 0.66f, 1.0f}, 32.0f, 0.5f * (South + North), 12.0f,
             {1.5f, 0, North - South - 1.0f});
}

}  // namespace Content::Scenes
