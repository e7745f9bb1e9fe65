// The hero's flight and rope in the game scene: the buttons the driver shows and hides, and the
// speed lines before the camera, the sparks of his flight.
#include <string>

#include "content/scenes/Blocks.h"
#include "content/scenes/GameCityBlock.h"
#include "content/scenes/GamePlayer.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/flight/SpeedEffect.h"
#include "game/character/flight/VFXTriggerableOnFly.h"
#include "game/character/movement/AnimationController.h"

namespace Content::Scenes {

namespace {
using Engine::SceneObject;
using Engine::Transform;
using Game::Character::CharacterController::AnimationController;

// Ends in a slash because LinkButtons appends the panel names straight to it.
constexpr const char* HeroControls = "UI/Canvas/Game/Controls/Character/";
// Around the view's axis, away from its middle.
constexpr int SpeedLineCount = 14;
// The innermost radius; AddSpeedLines spreads the lines over 1.6, 2.0 and 2.4.
constexpr float SpeedLineRing = 1.6f;

// The walk panel's button comes first in FlyInputs, the fly panel's second. A fly or sprint button
// is stored just as FindPath returned it, null included, whereas the rope list takes only an
// object that was found.
void LinkButtons(const Engine::Scene& scene, AnimationController& driver) {
    const std::string walk = std::string(HeroControls) + "Walk/";
    const std::string fly = std::string(HeroControls) + "Fly/";
    driver.FlyInputs = {FindPath(scene, walk + "FlyButton"), FindPath(scene, fly + "FlyButton")};
    driver.SprintButton = FindPath(scene, walk + "SprintButton");
    // Cleared first so that linking again does not list the button twice.
    driver.ShootRopeButtons.clear();
    if (SceneObject* rope = FindPath(scene, walk + "RopeButton"))
        driver.ShootRopeButtons.push_back(rope);
}

void AddSpeedLines(Transform& camera) {
    SceneObject* o = SceneObject::Create("SpeedLines");
    o->GetTransform().SetParent(&camera, false);
    auto* effect = o->AddComponent<SpeedEffect>();
    const Engine::MaterialPtr paint = Paint({1.0f, 1.0f, 1.0f, 0.55f});
    for (int i = 0; i < SpeedLineCount; ++i) {
        SceneObject* l = SceneObject::Create("SpeedLine");
        Transform& t = l->GetTransform();
        t.SetParent(&o->GetTransform(), false);
        const float a = Engine::Mathf::PI * 2.0f * static_cast<float>(i) / SpeedLineCount;
        const float r = SpeedLineRing * (1.0f + 0.25f * static_cast<float>(i % 3));
        t.SetLocalPosition({r * std::cos(a), 0.7f * r * std::sin(a), effect->lineLocalZPos});
        auto* line = l->AddComponent<Engine::LineRenderer>();
        // The points are relative to the line's own transform, the one handed to SpeedEffect
        // below; in world space they would not follow the camera.
        line->UseWorldSpace = false;
        line->SetSharedMaterial(paint);
        line->Style.StartWidth = 0.0f;
        line->Style.EndWidth = 0.025f;
        // At rest the whole line lies behind the camera; at full speed it reaches past it.
        line->SetPositions({{0.0f, 0.0f, -7.0f}, {0.0f, 0.0f, -2.0f}});
        effect->lines.push_back(&t);
    }
}

// Blue sparks streaming off the hero while he super-flies.
void AddFlightSparks(SceneObject& hero) {
    // A skeleton without this bone still gets its sparks, from the hero's root.
    Transform* hips = hero.GetTransform().FindDeep("hips");
    SceneObject* o = SceneObject::Create("FlightSparks");
    o->GetTransform().SetParent(hips ? hips : &hero.GetTransform(), false);
    auto* sparks = o->AddComponent<Engine::ParticleSystem>();
    sparks->Main.Loop = true;
    sparks->Main.Duration = 1.0f;
    sparks->Main.StartLifetime = {0.3f, 0.6f};
    sparks->Main.StartSpeed = {0.2f, 0.8f};
    sparks->Main.StartSize = {0.04f, 0.1f};
    sparks->Main.StartColor = {Engine::Color{0.55f, 0.80f, 1.0f, 1.0f},
                               Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}};
    sparks->Main.GravityModifier = 0.0f;
    // Sparks stay where they were emitted while the hero flies on, which makes them stream behind
    // him.
    sparks->Main.SimulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // Ninety a second for up to 0.6 seconds is about 54 alive, so the cap is not reached.
    sparks->Main.MaxParticles = 96;
    sparks->Emission.RateOverTime = 90.0f;
    sparks->Shape.Shape = Engine::ParticleSystemShapeType::Sphere;
    sparks->Shape.Radius = 0.25f;
    sparks->OverLifetime.SizeEnabled = true;
    sparks->OverLifetime.StartSize = 1.0f;
    sparks->OverLifetime.EndSize = 0.0f;
    o->AddComponent<VFXTriggerableOnFly>()->ParticleSystems = {sparks};
}

}  // namespace

// Run it once the hero and the camera exist. The two halves are independent: a missing hero or
// camera is logged and the other half is still set up.
void AddFlightAndRope(const Engine::Scene& scene) {
    SceneObject* hero = FindPath(scene, "Hero");
    AnimationController* driver = hero ? hero->GetComponent<AnimationController>() : nullptr;
    if (driver) {
        LinkButtons(scene, *driver);
        AddFlightSparks(*hero);
    } else
        Engine::Debug::LogError("Hero not found: the fly and rope buttons stay unlinked");
    SceneObject* view = FindPath(scene, "GameCamera/Camera");
    if (Engine::Camera* camera = view ? view->GetComponent<Engine::Camera>() : nullptr)
        AddSpeedLines(camera->GetTransform());
    else
        Engine::Debug::LogError("The game camera not found: no speed lines");
}

}  // namespace Content::Scenes
