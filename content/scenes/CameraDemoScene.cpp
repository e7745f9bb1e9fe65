// "CameraDemo": the camera package's demonstration ground. A hero of the procedural skeleton
// walks where the ground is clicked, fights the zombies and the cave worm that come for him
// (his health in the bar on the left, the kills on the right), with the white and red ground
// marks of the clicks; the window at the top left switches the camera's modes, plays its
// effects and brings more enemies.
#include "content/scenes/Scenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameBodies.h"
#include "content/scenes/GameCamera.h"
#include "content/scenes/GameCityBlock.h"
#include "content/scenes/ShowcaseParts.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/demo/AIController.h"
#include "game/camera/demo/CaveWorm.h"
#include "game/camera/demo/DemoMain.h"
#include "game/camera/demo/HealthBar.h"
#include "game/camera/demo/HelpScreen.h"
#include "game/camera/demo/RTSProjector.h"
#include "game/camera/demo/Zombie.h"
#include "game/camera/demo/ZombieHUD.h"
#include "game/camera/demo/ZombieSpawner.h"
#include "game/camera/modes/RPGCameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/CameraInstance.h"
#include "game/character/human/Human.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/registry/EntityManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/RPGInput.h"
#include "game/core/pool/PoolManager.h"
#include "game/quests/GameEventManager.h"

namespace Content::Scenes {

namespace {
using Engine::Color;
using Engine::LayerMask;
using Engine::SceneObject;
using Engine::Vector3;
using Game::Character::CharacterController::Human;

constexpr const char* ZombieTemplate = "DemoZombie";
constexpr const char* WormTemplate = "DemoWorm";
constexpr Color Grass{0.36f, 0.45f, 0.33f, 1.0f};
constexpr Color Stone{0.62f, 0.60f, 0.56f, 1.0f};
constexpr Color HeroSuit{0.16f, 0.30f, 0.78f, 1.0f};
constexpr Color Rags{0.36f, 0.42f, 0.30f, 1.0f};
constexpr Color WormSkin{0.72f, 0.44f, 0.52f, 1.0f};

SceneObject* Solid(const char* name, const Vector3& at, const Vector3& size, const Color& color,
                   const char* layer) {
    SceneObject* o = SceneObject::Create(name);
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetLocalScale(size);
    AddShape(*o, Engine::PrimitiveType::Cube, Paint(color));
    o->AddComponent<Engine::BoxCollider>();
    return o;
}

// The ground's walkable mesh is baked once the scene is up, before the agents look for it; the
// hero becomes the player the enemies go for, and his health fills the bar.
class DemoDirector : public Engine::Component {
public:
    Engine::Ref<Engine::NavMeshSurface> Surface;
    Engine::Ref<Human> Hero;
    int Zombies = 4;
    int Worms = 1;

    void Awake() override {
        std::string error;
        if (Engine::NavMeshSurface* s = Surface.Get(); s && !s->BuildNavMesh(&error))
            Engine::Debug::LogError("CameraDemo: the ground's paths can't be baked: " + error);
        if (Human* hero = Hero.Get())
            Game::Character::Extras::EntityManager::Instance().RegisterPlayer(hero);
    }
    void Start() override {
        auto* spawner = Game::Character::Demo::ZombieSpawner::Instance();
        if (!spawner) return;
        for (int i = 0; i < Zombies; ++i) {
            const float a = 0.9f + 1.1f * static_cast<float>(i);
            spawner->SpawnZombieAt({14.0f * std::cos(a), 0.0f, 14.0f * std::sin(a)});
        }
        for (int i = 0; i < Worms; ++i) spawner->SpawnWormAt({-10.0f, 0.0f, 12.0f + 3.0f * i});
    }
    void Update() override {
        const Human* hero = Hero.Get();
        if (!hero) return;
        // The fallen hero is seen circling until the reset brings the walking view back.
        if (hero->Dead && !heroDown)
            Game::Character::Demo::DemoMain::SwitchMode(Game::Character::Modes::Type::Dead);
        if (!hero->Dead && heroDown) NewRound(hero->GetTransform().Position());
        heroDown = hero->Dead;
        auto* bar = Game::Character::HealthBar::Instance();
        if (!bar) return;
        const float max = hero->Health.Max;
        bar->SetHealth(max > 0.0f ? 100.0f * hero->Health.Current / max : 0.0f);
    }

private:
    // [Units: metres] how far the enemies go back when he rises, and where the ground ends.
    static constexpr float RoundDistance = 14.0f;
    static constexpr float GroundEdge = 36.0f;

    // Risen in the middle of the enemies that felled him, he would fall again before he could
    // do anything: they step back, each straight away from him, and come for him afresh.
    static void NewRound(const Engine::Vector3& hero) {
        int n = 0;
        for (Game::Character::EnemyAI* enemy :
             Engine::World::Current().FindObjectsOfType<Game::Character::EnemyAI>()) {
            if (enemy->Dead) continue;
            Engine::Transform& t = enemy->GetTransform();
            Engine::Vector3 away = t.Position() - hero;
            away.y = 0.0f;
            if (Engine::Vec3::SqrMagnitude(away) < 1e-4f) {
                const float a = 0.9f + 1.1f * static_cast<float>(n);
                away = {std::cos(a), 0.0f, std::sin(a)};
            }
            ++n;
            Engine::Vector3 to = hero + Engine::Vec3::Normalize(away) * RoundDistance;
            to.x = std::clamp(to.x, -GroundEdge, GroundEdge);
            to.z = std::clamp(to.z, -GroundEdge, GroundEdge);
            to.y = t.Position().y;
            t.SetPosition(to);
        }
    }

    bool heroDown = false;
};

// The zombie's animator: idle, shamble and run blended by "Speed", limping when "Injured", and
// falling dead on "Die".
std::shared_ptr<const Engine::AnimatorController> ZombieController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        using Engine::HumanoidClips;
        using Mode = Engine::AnimatorConditionMode;
        using Type = Engine::AnimatorControllerParameterType;
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "DemoZombie";
        c->AddParameter("Speed", Type::Float);
        c->AddParameter("Injured", Type::Bool);
        c->AddParameter("Die", Type::Trigger);
        auto moving = std::make_shared<Engine::BlendTree1D>();
        moving->parameter = "Speed";
        moving->children = {{HumanoidClips::Idle(), 0.0f},
                            {HumanoidClips::Walk(), 0.5f},
                            {HumanoidClips::Run(), 1.0f}};
        auto limping = std::make_shared<Engine::BlendTree1D>();
        limping->parameter = "Speed";
        limping->children = {{HumanoidClips::CrouchIdle(), 0.0f},
                             {HumanoidClips::CrouchWalk(), 0.5f},
                             {HumanoidClips::Walk(), 1.0f}};
        Engine::AnimatorControllerLayer layer;
        Engine::AnimatorState walk, limp, dead;
        walk.name = "Moving";
        walk.blendTree = moving;
        walk.transitions.push_back(
            {"Limping", false, {{Mode::If, "Injured", 0}}, false, 1, true, 0.2f});
        walk.transitions.push_back({"Dead", false, {{Mode::If, "Die", 0}}, false, 1, true, 0.1f});
        limp.name = "Limping";
        limp.blendTree = limping;
        limp.transitions.push_back(
            {"Moving", false, {{Mode::IfNot, "Injured", 0}}, false, 1, true, 0.2f});
        limp.transitions.push_back({"Dead", false, {{Mode::If, "Die", 0}}, false, 1, true, 0.1f});
        dead.name = "Dead";
        dead.clip = HumanoidClips::Death();
        layer.stateMachine.states = {walk, limp, dead};
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

void EnemyAgent(SceneObject& o, float radius) {
    auto* agent = o.AddComponent<Engine::NavMeshAgent>();
    agent->Radius = radius;
    agent->Height = 1.8f;
    agent->StoppingDistance = 0.5f;
}

void BuildZombie(SceneObject& root) {
    AddHumanoidParts(root, Rags, ZombieController());
    // Moved by its own speed along the path, not by physics.
    if (auto* body = root.GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    EnemyAgent(root, 0.35f);
    auto* zombie = root.AddComponent<Game::Character::Zombie>();
    zombie->Health = {"Health", 30.0f, 0.0f};
    zombie->ExperienceForAKill = 0.0f;
}

// A pink worm of five segments that rears its head.
void BuildWorm(SceneObject& root) {
    root.SetLayer(LayerMask::NameToLayer("Character"));
    const Engine::MaterialPtr skin = Paint(WormSkin);
    for (int i = 0; i < 5; ++i) {
        SceneObject* segment = SceneObject::Create("Segment" + std::to_string(i));
        segment->GetTransform().SetParent(&root.GetTransform(), false);
        const float s = 0.9f - 0.1f * i;
        segment->GetTransform().SetLocalPosition({0.0f, 0.4f + 0.25f * i, -0.55f * i + 1.1f});
        segment->GetTransform().SetLocalScale({s, s, s});
        AddShape(*segment, Engine::PrimitiveType::Sphere, skin);
    }
    auto* capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.45f);
    capsule->SetHeight(2.4f);
    capsule->SetDirection(2);
    capsule->SetCenter({0.0f, 0.6f, 0.0f});
    EnemyAgent(root, 0.5f);
    auto* worm = root.AddComponent<Game::Character::CaveWorm>();
    worm->Health = {"Health", 60.0f, 0.0f};
    worm->AttackDistance = 2.5f;
    worm->ExperienceForAKill = 0.0f;
}

// The demo's hero falls where he stands and waits for the reset: no pick-ups, no pool.
class DemoHero : public Human {
public:
    void OnDie() override {
        if (Dead) return;
        HitEntity::OnDie();
    }
};

// The hero's body and movement driver as the game's, in blue, walked by the click-to-walk
// controller on its path agent.
Human* BuildHero() {
    SceneObject* o = HumanoidBody("DemoHero", {0.0f, 0.0f, 0.0f}, 0.0f, HeroSuit, HeroController());
    auto* driver = EquipHero(*o, LoadHeroTuning(DataFile(HeroMovementFile)));
    auto* hero = o->AddComponent<DemoHero>();
    hero->Faction = Game::Character::CharacterController::Faction::Player;
    hero->SetRootModel(&o->GetTransform().Find("Model")->GetSceneObject());
    auto* agent = o->AddComponent<Engine::NavMeshAgent>();
    agent->Radius = 0.35f;
    agent->Height = 1.8f;
    agent->StoppingDistance = 0.3f;
    o->AddComponent<Game::Character::AIController>();
    o->SetActive(true);
    driver->Initialization();
    hero->Initialization(true);
    return hero;
}

Engine::TexturePtr Filled(const Color& color, const Color& rim) {
    auto t = std::make_shared<Engine::Texture2D>(16, 64, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 16; ++x)
            t->SetPixel(x, y, x < 2 || x > 13 || y < 2 || y > 61 ? rim : color);
    t->Apply();
    return t;
}

void BuildMarksAndHud() {
    SceneObject* marker = SceneObject::Create("RTSProjector");
    SceneObject* spot = SceneObject::Create("Spot");
    AddShape(*spot, Engine::PrimitiveType::Cylinder, Paint({1.0f, 1.0f, 1.0f, 1.0f}));
    auto* projector = marker->AddComponent<Game::Character::RTSProjector>();
    projector->Spot = spot->GetComponent<Engine::MeshRenderer>();
    projector->Distance = 4.0f;
    projector->FovMax = 25.0f;
    projector->FovMin = 8.0f;
    projector->AnimTimeout = 0.6f;
    spot->GetTransform().SetPosition({0.0f, -10.0f, 0.0f});

    SceneObject* hud = SceneObject::Create("DemoHud");
    auto* bar = hud->AddComponent<Game::Character::HealthBar>();
    bar->PosX = 0.015f;
    bar->PosY = 0.3f;
    bar->HealthBarEmpty = Filled({0.12f, 0.12f, 0.14f, 0.8f}, {0.9f, 0.9f, 0.9f, 1.0f});
    bar->HealthBarFull = Filled({0.85f, 0.12f, 0.10f, 1.0f}, {0.85f, 0.12f, 0.10f, 1.0f});
    hud->AddComponent<Game::Character::Demo::ZombieHUD>();
    hud->AddComponent<Game::Character::Demo::DemoMain>();
    auto* help = hud->AddComponent<Game::Character::Demo::HelpScreen>();
    help->Text =
        "Click the ground to walk there, click an enemy to fight it; WASD steer; R resets; "
        "F1 hides this help; Escape quits";
    auto* spawner =
        SceneObject::Create("ZombieSpawner")->AddComponent<Game::Character::Demo::ZombieSpawner>();
    spawner->ZombiePrefab = Engine::Template::Get(ZombieTemplate);
    spawner->WormPrefab = Engine::Template::Get(WormTemplate);
}

// The rig takes the RPG view from above beside the game's, and starts in it on the hero: the
// scene is not searchable while it is built, so the rig is told.
void FollowHero(const Engine::Scene& scene, Engine::Transform& hero) {
    SceneObject* root = nullptr;
    for (SceneObject* o : scene.GetRootGameObjects())
        if (o->Name() == Game::Character::Utils::CameraInstance::RootName) root = o;
    auto* rig = root ? root->GetComponentInChildren<CameraManager>(true) : nullptr;
    if (!rig) return;
    SceneObject* rpg = SceneObject::Create("RPGCamera");
    rpg->GetTransform().SetParent(&root->GetTransform(), false);
    rpg->AddComponent<Game::Character::RPGConfig>();
    auto* mode = rpg->AddComponent<Game::Character::Modes::RPGCameraMode>();
    rig->RegisterMode(*mode);
    rig->ActivateModeOnStart = mode;
    rig->CameraTarget = &hero;
}

// The RPG preset's own buttons, beside the game's bindings: Z and X turn the view, the middle
// mouse button drags it round, + and - zoom, a click sends the hero.
void BindRpgButtons() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input) return;
    std::vector<Engine::InputAxis> axes = input->Axes();
    const std::pair<const char*, Engine::KeyCode> buttons[] = {
        {"RotateLeft", Engine::KeyCode::Z},     {"RotateRight", Engine::KeyCode::X},
        {"RotatePan", Engine::KeyCode::Mouse2}, {"ZoomIn", Engine::KeyCode::Equals},
        {"ZoomOut", Engine::KeyCode::Minus},    {"Waypoint", Engine::KeyCode::Mouse0}};
    for (auto [name, key] : buttons) {
        Engine::InputAxis a;
        a.Name = name;
        a.PositiveButton = key;
        a.Gravity = a.Sensitivity = 1000.0f;
        a.Dead = 0.001f;
        axes.push_back(std::move(a));
    }
    input->SetAxes(std::move(axes));
}

// The hub drives the demo with the RPG preset beside the game's own.
void UseRpgInput() {
    BindRpgButtons();
    auto* hub = Game::Character::Input::InputManager::Instance();
    if (!hub) return;
    auto* rpg = hub->GetSceneObject().AddComponent<Game::Character::Input::RPGInput>();
    hub->GameInputs.emplace_back(rpg);
    hub->SetInputPreset(Game::Character::Input::InputPreset::RPG);
}
}  // namespace

void RegisterCameraDemo() {
    Engine::Template::Register(ZombieTemplate, BuildZombie);
    Engine::Template::Register(WormTemplate, BuildWorm);
    Engine::SceneManager::RegisterScene(CameraDemoSceneName, [](Engine::Scene& scene) {
        Engine::RenderSettings::Reset();
        Engine::RenderSettings::SetFog(true);
        Engine::RenderSettings::SetFogMode(Engine::FogMode::Linear);
        Engine::RenderSettings::SetFogColor({0.70f, 0.74f, 0.80f, 1.0f});
        Engine::RenderSettings::SetFogStartDistance(30.0f);
        Engine::RenderSettings::SetFogEndDistance(110.0f);
        SceneObject* sun = SceneObject::Create("Sun");
        sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        auto* light = sun->AddComponent<Engine::Light>();
        light->Type = Engine::LightType::Directional;
        light->LightColor = {1.0f, 0.96f, 0.88f, 1.0f};

        SceneObject* services = SceneObject::Create("GlobalComponents");
        services->AddComponent<PoolManager>();
        services->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();

        Solid("Ground", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, Grass, "Terrain");
        // Ruins to walk round and to hide the camera behind.
        Solid("Ruin1", {5.0f, 1.0f, 6.0f}, {1.0f, 2.0f, 6.0f}, Stone, "SimpleStaticObject");
        Solid("Ruin2", {-6.0f, 0.75f, -4.0f}, {5.0f, 1.5f, 1.0f}, Stone, "SimpleStaticObject");
        Solid("Ruin3", {-3.0f, 1.5f, 9.0f}, {2.0f, 3.0f, 2.0f}, Stone, "SimpleStaticObject");
        Solid("Ruin4", {9.0f, 0.5f, -7.0f}, {3.0f, 1.0f, 3.0f}, Stone, "SimpleStaticObject");

        SceneObject* navigation = SceneObject::Create("Navigation");
        navigation->SetActive(false);
        auto* surface = navigation->AddComponent<Engine::NavMeshSurface>();
        surface->Layers = LayerMask::GetMask({"Terrain", "SimpleStaticObject"});
        auto* director = navigation->AddComponent<DemoDirector>();
        director->Surface = surface;
        Human* hero = BuildHero();
        director->Hero = hero;
        navigation->SetActive(true);

        AddGameCamera({0.55f, 0.62f, 0.72f, 1.0f});
        FollowHero(scene, hero->GetTransform());
        UseRpgInput();
        BuildMarksAndHud();
        AddQuitOnEscape();
        AddWorldFloor(-20.0f);
    });
}

}  // namespace Content::Scenes
