/*
 * Builds the playable hero as two pooled-by-name templates, reads his settings and stat levels
 * from JSON, and adds the scene objects his set-up depends on: resurrection pads, a harbour, the
 * targeting and death screens, and the managers. Data files pass through a strict reader that
 * fails on bad input, and a loader around it falls back to shipped data and then to plain
 * defaults, so a bad file doesn't stop the scene. Templates must be registered before AddHero, and
 * AddHero must run before AddPlayer, which finds the hero and the controls by path. The managers
 * for targeting, deaths and the player are filled in while their objects are inactive and switched
 * on afterwards, so they wake with their links in place.
 */
#include "content/scenes/GamePlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/city/CityLayout.h"
#include "content/city/CityScene.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameBodies.h"
#include "content/scenes/GameCityBlock.h"
#include "content/scenes/GamePowers.h"
#include "content/scenes/GameWeapons.h"
#include "content/scenes/SceneData.h"
#include "content/ui/Widgets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Cloth.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/CameraInstance.h"
#include "game/character/body/DontGoThroughThings.h"
#include "game/character/flight/CloakController.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/player/PlayerInitializer.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/player/PlayerSetuperHelper.h"
#include "game/character/sensors/PlayerSurfaceSensor.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/character/sensors/WaterSensorProbe.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/WeaponController.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/serialization/KindOf.h"

namespace Content::Scenes {

namespace {
using Engine::Color;
using Engine::JsonReader;
using Engine::LayerMask;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Character::CharacterController::Player;
using Game::Character::Stats::StatsMas;
using Game::Character::Stats::UpgradeList;
using namespace Content::UI;

constexpr const char* HeroInRedRagdollTemplate = "HeroInRedRagdoll";
// Used for both the body and its ragdoll, so the red hero keeps his clothes when he falls; change
// the two together.
constexpr Color RedSuit{0.72f, 0.14f, 0.14f, 1.0f};

// ---------------------------------------------------------------------------------------------
// Reading the data

// A few resurrection points and a stat list bounded by the stats there are.
constexpr size_t MaxPlayerFileBytes = 64 * 1024;
// Passed to the reader as the limit on the port list before any pad is built from it.
constexpr size_t MaxPorts = 256;
constexpr size_t MaxUpgradesFileBytes = 64 * 1024;
// The limit on entries in the stat list; raise it if the StatsList enum ever outgrows it, since
// one entry is needed per stat.
constexpr size_t MaxStats = 64;

// Number admits 0 as the bottom of its range, so zero is refused here separately. The fallback
// goes through the same test, which means a default of 0 would fail too.
float Positive(const JsonReader& r, const std::string& key, float fallback, float max) {
    const float v = Number(r, key, fallback, 0.0f, max);
    if (v <= 0.0f) r.Fail(r.Path() + "." + key, "must be above 0");
    return v;
}

// The heading is in degrees about up, and a point that gives none faces along +z.
RespawnPoint Point(const JsonReader& r) {
    RespawnPoint p;
    p.position = Triple(r, "position", -10000.0f, 10000.0f);
    p.heading = Number(r, "heading", 0.0f, -360.0f, 360.0f);
    return p;
}

// A stat every reader of the hero depends on; the list must not lack any of them.
constexpr StatsList ReadByTheHero[] = {
    StatsList::Health,           StatsList::HealthRegeneration,
    StatsList::Stamina,          StatsList::SuperFlySprintStaminaCost,
    StatsList::BulletsDefence,   StatsList::EnergyDefence,
    StatsList::ExplosionsDefence};

// Defences are shares from 0 to 1, unlike the other stats; ReadUpgradeList picks the upper limit
// of a value by this.
bool IsDefence(StatsList stat) {
    return stat == StatsList::BulletsDefence || stat == StatsList::EnergyDefence ||
           stat == StatsList::ExplosionsDefence;
}

// ---------------------------------------------------------------------------------------------
// The body

// The hero's body in the clothes' colour, falling into the ragdoll of the template named.
// A cape from the shoulders, hanging behind the chest and the hips; hidden in vehicles.
void AddCloak(SceneObject& hero, const Color& clothes) {
    // The bones are looked up by name, so the humanoid parts must already be built. A body lacking
    // either bone simply goes without a cape.
    Transform* chest = hero.GetTransform().FindDeep("chest");
    Transform* hips = hero.GetTransform().FindDeep("hips");
    if (!chest || !hips) return;
    SceneObject* cape = SceneObject::Create("Cloak");
    cape->GetTransform().SetParent(chest, false);
    // Relative to the chest: a little above its origin and 0.13 behind it, as -z is the back.
    cape->GetTransform().SetLocalPosition({0.0f, 0.24f, -0.13f});
    cape->AddComponent<Engine::MeshFilter>();
    // Pulls any clothes colour towards red: red never drops below 0.45, while green and blue keep
    // a quarter. RedSuit (0.72, 0.14, 0.14) gives about (0.85, 0.035, 0.035).
    const Color tint{clothes.r * 0.55f + 0.45f, clothes.g * 0.25f, clothes.b * 0.25f, 1.0f};
    cape->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Paint(tint));
    auto* cloth = cape->AddComponent<Engine::Cloth>();
    cloth->Build(6, 10, 0.5f, 0.95f);
    // Both bones carry a collider so that the cloth rests on the back and the hips instead of
    // sinking into them as he moves.
    cloth->colliders = {{chest, {0.0f, 0.1f, 0.0f}, 0.17f}, {hips, {0.0f, 0.0f, 0.0f}, 0.17f}};
    // Never round in front of him, however fast he turns.
    cloth->sides = {{chest, {0.0f, 0.0f, -1.0f}, 0.1f}};
    // The resetter sits on the cape and the controller on the hero, and both point at the same
    // cloth, which lives on the cape object below the chest.
    cape->AddComponent<CloakResetter>()->cloak = cloth;
    hero.AddComponent<CloakController>()->cloth = cloth;
}

// The order matters: AddPlayerParts looks up the animation controller, the surface sensor and the
// capsule on the object, so the body and its equipment must be there first. AddCloak needs the
// chest and hips.
void BuildHeroBody(SceneObject& o, const Color& clothes, const char* ragdoll) {
    AddHumanoidParts(o, clothes, HeroController(), true);
    EquipHero(o, LoadHeroTuning(DataFile(HeroMovementFile)));
    AddPlayerParts(o, ragdoll);
    AddCloak(o, clothes);
}

// ---------------------------------------------------------------------------------------------
// The places of the city the player set-up needs

SceneObject* Pad(const std::string& name, Transform& parent, const RespawnPoint& p,
                 const Color& color) {
    SceneObject* point = SceneObject::Create(name);
    point->GetTransform().SetParent(&parent, false);
    // The point's position and heading are in world space, so they are set after parenting and
    // hold wherever the parent stands.
    point->GetTransform().SetPositionAndRotation(p.position,
                                                 Engine::Quat::Euler(0.0f, p.heading, 0.0f));
    // The slab is 0.02 thick with its centre at 0.01, so its underside lies exactly at the point
    // and its top just above the ground.
    Block("Pad", point->GetTransform(), Paint(color), {0.0f, 0.01f, 0.0f}, {2.4f, 0.02f, 2.4f});
    return point;
}

// A basin west of the street, deep enough to swim in: its floor, its walls and its water.
void AddHarbour() {
    // The heights below count from street level at 0 and use -HarbourFloor as a wall's height, so
    // HarbourFloor must stay below 0 and below HarbourSurface.
    Transform& root = SceneObject::Create("Harbour")->GetTransform();
    // The basin is 30 wide and 44 long, from z -56 to -12, which puts its centre at z -34. The
    // walls stand outside this rectangle, so the water keeps its full size.
    const float west = HarbourQuayX - 30.0f, east = HarbourQuayX;
    // Along the street's west side.
    const float south = -56.0f, north = -12.0f;
    const float depth = HarbourSurface - HarbourFloor;
    const Vector3 centre{0.5f * (west + east), 0.0f, 0.5f * (south + north)};
    const Vector3 size{east - west, 0.0f, north - south};
    // The walls are walls a swimmer climbs out by; the floor is ground.
    auto solid = [&](const char* name, const Vector3& at, const Vector3& extent, const Color& c,
                     const char* layer = "SimpleStaticObject") {
        SceneObject* o = Block(name, root, Paint(c), at, extent);
        // The layer tells ground from wall. Both layers used here are also in the
        // ShootingLayerMask of AddTargeting, so shots stop at the basin's sides and floor.
        o->SetLayer(LayerMask::NameToLayer(layer));
        o->AddComponent<Engine::BoxCollider>();
    };
    const Color stone{0.48f, 0.47f, 0.44f, 1.0f};
    // The slab is 1 thick and its centre lies half of that below HarbourFloor, so its top is the
    // floor height itself.
    solid("Floor", {centre.x, HarbourFloor - 0.5f, centre.z}, {size.x, 1.0f, size.z},
          {0.25f, 0.27f, 0.26f, 1.0f}, "Terrain");
    // Runs from street level down to 1 below the floor, level with the underside of the floor
    // slab. With a floor at -4 the centre is -2.5 and the height 5, so it spans -5 to 0.
    solid("QuayWall", {east + 0.25f, 0.5f * HarbourFloor - 0.5f, centre.z},
          {0.5f, -HarbourFloor + 1.0f, size.z}, stone);
    // Spans from the floor up to street level: with a floor at -4, the centre is -2 and the height
    // 4.
    solid("WestWall", {west - 0.5f, 0.5f * HarbourFloor, centre.z}, {1.0f, -HarbourFloor, size.z},
          stone);
    // Two units longer than the basin is wide, one at either end, so that this wall and the north
    // one close the corners with the west and quay walls.
    solid("SouthWall", {centre.x, 0.5f * HarbourFloor, south - 0.5f},
          {size.x + 2.0f, -HarbourFloor, 1.0f}, stone);
    solid("NorthWall", {centre.x, 0.5f * HarbourFloor, north + 0.5f},
          {size.x + 2.0f, -HarbourFloor, 1.0f}, stone);

    SceneObject* water = SceneObject::Create("Water");
    water->GetTransform().SetParent(&root, false);
    water->SetLayer(LayerMask::NameToLayer("Water"));
    // The object's origin lies on the water's surface, and the volume and the visible sheet are
    // both placed downwards from there.
    water->GetTransform().SetPosition({centre.x, HarbourSurface, centre.z});
    auto* volume = water->AddComponent<Engine::BoxCollider>();
    // A trigger, so that bodies pass into the water and are sensed there instead of standing on
    // it.
    volume->SetIsTrigger(true);
    volume->SetSize({size.x, depth, size.z});
    // Lowered by half its depth, the box reaches from the surface to the floor. With a surface at
    // -1 and a floor at -4 it is 3 deep and centred at -2.5.
    volume->SetCenter({0.0f, -0.5f * depth, 0.0f});
    // The sheet is 0.1 thick and lowered by half of that, so its top is flush with the top of the
    // trigger volume.
    Block("Surface", water->GetTransform(), Paint({0.10f, 0.34f, 0.55f, 1.0f}),
          {0.0f, -0.05f, 0.0f}, {size.x, 0.1f, size.z});
}

// ---------------------------------------------------------------------------------------------
// The interface

// A white crosshair on a clear square: a thin ring with four ticks and an open centre.
Engine::SpritePtr CrosshairSprite() {
    constexpr int Size = 64;
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // With 64 pixels the middle falls between pixels 31 and 32, so 31.5 is subtracted to
            // keep the figure symmetrical.
            const float dx = x - 31.5f, dy = y - 31.5f;
            const float d = std::hypot(dx, dy);
            const bool ring = d > 20.0f && d < 23.0f;
            // Pixel offsets are halves, so a limit of 1.6 admits 0.5 and 1.5 on either side and
            // makes a tick 4 pixels wide. The ticks run from 9 to 29 and so cross the ring at 20
            // to 23.
            const bool tick =
                (std::fabs(dx) < 1.6f || std::fabs(dy) < 1.6f) && d > 9.0f && d < 29.0f;
            // Takes in offsets up to (1.5, 1.5), whose distance is about 2.12, which gives a mark
            // of 4 by 4 pixels. Between it and the ticks the square stays clear.
            const bool dot = d < 2.2f;
            // Clear pixels are white as well, with only their alpha at 0, so smoothing at the
            // edges brings in no dark fringe.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, ring || tick || dot ? 1.0f : 0.0f});
        }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, Size, Size});
}

// Keeps other screen objects out of sight while its own object is shown: the pause and upgrade
// buttons stay off the black screen of a death. Found by path when it shows, since they may be
// built after it.
class HideWhileShown : public Engine::Component {
public:
    // Full paths in the form FindPath takes, starting at a root object. They are read each time
    // the object is enabled, so a later change counts from the next showing.
    std::vector<std::string> Paths;

    // Remembers just the objects it switched off itself. One that was already inactive is left out
    // of the list, so OnDisable does not bring up something another part of the game had hidden.
    void OnEnable() override {
        hidden.clear();
        const Engine::Scene* scene = GetSceneObject().GetScene();
        if (!scene) return;
        for (const std::string& path : Paths)
            if (SceneObject* o = FindPath(*scene, path); o && o->ActiveSelf()) {
                o->SetActive(false);
                hidden.push_back(o);
            }
    }
    void OnDisable() override {
        // An object may have been destroyed while it was hidden; its reference then gives null and
        // is passed over.
        for (const Engine::Ref<SceneObject>& o : hidden)
            if (SceneObject* shown = o.Get()) shown->SetActive(true);
        hidden.clear();
    }

private:
    std::vector<Engine::Ref<SceneObject>> hidden;
};

// Pointers into the built panel, handed over so that AddPlayer can link them to the death manager.
// They own nothing.
struct DeadPanelParts {
    Engine::Animator* panel = nullptr;
    Engine::Image* black = nullptr;
    Engine::Text* text = nullptr;
};

DeadPanelParts AddDeadPanel(Transform& hud) {
    DeadPanelParts parts;
    parts.panel = Panel("DeadPanel", hud);
    Transform& p = parts.panel->GetTransform();
    parts.black = Node("BlackScreen", p, Place::Fill())->AddComponent<Engine::Image>();
    // Starts fully transparent, so that showing the panel does not black out the view at once; the
    // level and speed of the fade go to the death manager in AddPlayer.
    parts.black->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    parts.text = Title("DeadMessage", p, Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 160.0f}),
                       "", Metrics::TitleSize, Engine::TextAnchor::MiddleCenter);
    parts.text->SetColor({0.86f, 0.12f, 0.10f, 1.0f});
    return parts;
}

Game::Character::CharacterController::TargetManager* AddTargeting(Transform& hud,
                                                                  const PlayerSettings& settings) {
    // An empty node in the middle of the screen that serves as the crosshair's place of rest. It
    // is separate from the crosshair so that it stays put when that image moves.
    SceneObject* rest = Node("CrosshairStart", hud, Place::At({0.5f, 0.5f}, {0, 0}, {8, 8}));
    auto* cross = Node("Crosshair", hud, Place::At({0.5f, 0.5f}, {0, 0}, {72, 72}))
                      ->AddComponent<Engine::Image>();
    cross->SetSprite(CrosshairSprite());
    // The image lies over the middle of the screen and would otherwise catch touches meant for
    // what is beneath it.
    cross->RaycastTarget = false;
    SceneObject* o = SceneObject::Create("TargetManager");
    o->SetActive(false);
    auto* targets = o->AddComponent<Game::Character::CharacterController::TargetManager>();
    targets->CrosshairImage = cross;
    targets->CrosshairStart = rest->GetComponent<Engine::RectTransform>();
    // Aiming looks for bodies alone, while shooting below also includes the world's layers, so
    // that walls and props can stop a shot. A new layer for characters belongs in both masks.
    targets->AimingLayerMask = LayerMask::GetMask({"Character", "Ragdoll"});
    targets->ShootingLayerMask =
        LayerMask::GetMask({"Terrain", "SimpleStaticObject", "ComplexStaticObject", "Character",
                            "SmallDynamic", "BigDynamic", "Ragdoll"});
    targets->autoAimPositioningSpeed = settings.autoAimPositioningSpeed;
    targets->aimingUpdateRate = settings.aimingUpdateRate;
    o->SetActive(true);
    return targets;
}

// The hero's buttons of sprinting, the rope and flight, which the set-up tool hands on to a body
// he switches to and shows as that body's powers say.
void WireHeroButtons(const Engine::Scene& scene, SceneObject& hero) {
    // A hero without the controller is left unwired. FindPath gives null for a button the
    // interface lacks, so a renamed node shows up as a missing button, not as an error here.
    auto* driver = hero.GetComponent<Game::Character::CharacterController::AnimationController>();
    if (!driver) return;
    const std::string panel = "UI/Canvas/Game/Controls/Character/";
    driver->SprintButton = FindPath(scene, panel + "Walk/SprintButton");
    driver->ShootRopeButtons = {FindPath(scene, panel + "Walk/RopeButton")};
    // The flight button exists once in the walking panel and once in the flying one, and both are
    // handed over.
    driver->FlyInputs = {FindPath(scene, panel + "Walk/FlyButton"),
                         FindPath(scene, panel + "Fly/FlyButton")};
}

// The rig starts in the hero's view, following him, when it wakes.
void StartRigOnHero(const Engine::Scene& scene, SceneObject& hero) {
    SceneObject* root = FindPath(scene, Game::Character::Utils::CameraInstance::RootName);
    // The search includes inactive children, as the rig or a camera mode may be switched off at
    // this point.
    auto* rig = root ? root->GetComponentInChildren<CameraManager>(true) : nullptr;
    const auto* helper =
        hero.GetComponent<Game::Character::CharacterController::PlayerSetuperHelper>();
    if (!rig || !helper) return;
    // Chooses the mode of the type named by the hero's set-up helper. If several match, the last
    // one stays, and if none does, the rig keeps the start mode it had.
    for (auto* mode : root->GetComponentsInChildren<Game::Character::Modes::CameraMode>(true))
        if (mode->Type() == helper->CameraModeType) rig->ActivateModeOnStart = mode;
    rig->CameraTarget = &hero.GetTransform();
}

}  // namespace

// Splits off the first name and looks for it among the scene's roots: "UI/Canvas/Game" becomes the
// root "UI" and the child path "Canvas/Game". Where roots share a name, the search goes on until
// one of them has the child. Gives null if nothing matches.
SceneObject* FindPath(const Engine::Scene& scene, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (SceneObject* root : scene.GetRootGameObjects()) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
            return &t->GetSceneObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Data

PlayerSettings ReadPlayerSettings(const Engine::JsonValue& json, const std::string& source) {
    // Starts from the defaults in PlayerSettings and overwrites what the file gives, so a missing
    // section or key keeps its default. A value out of range fails the whole file instead of being
    // clamped.
    const JsonReader r(json, source);
    if (!json.is_object()) r.Fail("", "expected an object");
    PlayerSettings s;
    if (r.Has("stamina")) {
        const JsonReader st = r.Child("stamina");
        s.staminaPerSprint = Number(st, "perSprint", s.staminaPerSprint, 0.0f, 1000.0f);
        s.staminaPerSwim = Number(st, "perSwim", s.staminaPerSwim, 0.0f, 1000.0f);
        s.staminaPerJump = Number(st, "perJump", s.staminaPerJump, 0.0f, 1000.0f);
    }
    if (r.Has("death")) {
        const JsonReader d = r.Child("death");
        s.blackScreenLevel = Positive(d, "blackScreenLevel", s.blackScreenLevel, 1.0f);
        s.fadeSpeed = Positive(d, "fadeSpeed", s.fadeSpeed, 1.0f);
        s.deadMessage = d.Get<std::string>("message", s.deadMessage);
        s.textTypingDelay = Number(d, "textTypingDelay", s.textTypingDelay, 0.0f, 10.0f);
        s.waitingTime = Number(d, "waitingTime", s.waitingTime, 0.0f, 60.0f);
        s.lostWeaponAfterDead = d.Get<bool>("lostWeaponAfterDead", s.lostWeaponAfterDead);
        // Read as a float and cut to a whole number, so 499.9 costs 499. The limit of 1e9 keeps
        // the conversion within an int. The 500 applies when the section is there without this
        // key; without the section the struct's own default stands.
        s.hospitalCost = static_cast<int>(Number(d, "hospitalCost", 500.0f, 0.0f, 1e9f));
        s.policeCost = static_cast<int>(Number(d, "policeCost", 1000.0f, 0.0f, 1e9f));
    }
    if (r.Has("resurrection")) {
        const JsonReader p = r.Child("resurrection");
        if (p.Has("hospital")) s.hospital = Point(p.Child("hospital"));
        if (p.Has("police")) s.police = Point(p.Child("police"));
        if (p.Has("ports")) {
            const JsonReader ports = p.Child("ports");
            const size_t count = ports.Size(MaxPorts);
            // Leaving the list out keeps the default ports, but an empty list is an error, so a
            // file cannot take away all of them.
            if (count == 0) ports.Fail(ports.Path(), "lists no port");
            // The file's ports replace the defaults and are not added to them.
            s.ports.clear();
            for (size_t i = 0; i < count; ++i) s.ports.push_back(Point(ports.At(i)));
        }
    }
    if (r.Has("targeting")) {
        const JsonReader t = r.Child("targeting");
        s.autoAimPositioningSpeed =
            Positive(t, "autoAimPositioningSpeed", s.autoAimPositioningSpeed, 1000.0f);
        s.aimingUpdateRate = Positive(t, "aimingUpdateRate", s.aimingUpdateRate, 60.0f);
    }
    return s;
}

// Tries the file, then the shipped data through the same reader, and last the built-in defaults
// with an error in the log. AddPlayerParts calls it for the stamina costs of a body and AddPlayer
// for the rest, so a change to the file reaches both.
PlayerSettings LoadPlayerSettings(const std::string& path) {
    try {
        return ReadPlayerSettings(Engine::Json::LoadFile(path, MaxPlayerFileBytes), path);
    } catch (const Engine::DataError& e) {
        if (auto shipped = ShippedInstead(path, e, ReadPlayerSettings)) return *shipped;
        Engine::Debug::LogError(std::string(e.what()) + "; the player keeps its default settings");
        return {};
    }
}

// Fails on the first entry that is unknown, doubled, of the wrong length or out of range, so a
// list that is returned can be used without further checks.
UpgradeList ReadUpgradeList(const Engine::JsonValue& json, const std::string& source) {
    const JsonReader r(json, source);
    if (!json.is_object()) r.Fail("", "expected an object");
    const JsonReader stats = r.Child("stats");
    UpgradeList list;
    const size_t count = stats.Size(MaxStats);
    for (size_t i = 0; i < count; ++i) {
        const JsonReader e = stats.At(i);
        StatsMas entry;
        entry.name = e.Get<std::string>("stat");
        const auto stat = Game::GlobalComponent::EnumFromName<StatsList>(entry.name);
        // The stat is dereferenced right after this, which relies on Fail throwing and not
        // returning. The name none belongs to the enum but is no stat, so it is refused as well.
        if (!stat || *stat == StatsList::none)
            e.Fail(e.Path() + ".stat", "names no stat: '" + entry.name + "'");
        // Looks among the entries read so far; the current one is added at the end of the loop, so
        // it does not find itself.
        if (list.GetStatMas(*stat)) e.Fail(e.Path() + ".stat", "is listed twice");
        entry.stat = *stat;
        const JsonReader values = e.Child("values");
        // Compared with the size of the entry's own array, which also keeps the level index below
        // within bounds.
        if (values.Size() != entry.values.size())
            values.Fail(values.Path(), "must give the value of each level 0 to 5");
        for (size_t level = 0; level < values.Size(); ++level) {
            const float v = values.At(level).As<float>();
            // A defence of 0.35 passes, while 35 meant as a percentage is refused. Other stats may
            // go up to a million.
            const float max = IsDefence(entry.stat) ? 1.0f : 1e6f;
            // Not-a-number compares false with both limits, so it would slip through without the
            // test for a finite value.
            if (!std::isfinite(v) || v < 0.0f || v > max)
                values.At(level).Fail(values.At(level).Path(),
                                      "must be 0 to " + std::to_string(max));
            entry.values[level] = v;
        }
        list.m_Details.push_back(std::move(entry));
    }
    // Checked once the whole list is read, since the stats may come in any order.
    for (StatsList needed : ReadByTheHero)
        if (!list.GetStatMas(needed))
            stats.Fail(stats.Path(),
                       "lacks the stat " + std::string(Game::GlobalComponent::EnumName(needed)));
    return list;
}

// Follows the same steps as LoadPlayerSettings, but its last resort is built here, because an
// empty list would lack the stats the hero reads.
UpgradeList LoadUpgradeList(const std::string& path) {
    try {
        return ReadUpgradeList(Engine::Json::LoadFile(path, MaxUpgradesFileBytes), path);
    } catch (const Engine::DataError& e) {
        if (auto shipped = ShippedInstead(path, e, ReadUpgradeList)) return *shipped;
        Engine::Debug::LogError(std::string(e.what()) + "; every stat keeps a plain value");
        UpgradeList plain;
        // Goes through the enum itself, so a stat added later gets a plain value with no change
        // here.
        for (const auto& member : Game::GlobalComponent::KindOf<StatsList>::Members) {
            if (member.Value == StatsList::none) continue;
            StatsMas entry;
            entry.name = member.Name;
            entry.stat = member.Value;
            // Health and stamina need a working amount, so they get 100. Multipliers and the melee
            // attack speed get 1, which changes nothing, where 0 would cancel what they scale. The
            // rest, such as BulletsDefence, get 0. All levels are alike, so upgrades have no
            // effect.
            const bool pool = entry.stat == StatsList::Health || entry.stat == StatsList::Stamina;
            const bool factor = member.Name.find("Mult") != std::string_view::npos ||
                                entry.stat == StatsList::MeleeWeaponAttackSpeed;
            std::fill(entry.values.begin(), entry.values.end(),
                      pool ? 100.0f : (factor ? 1.0f : 0.0f));
            plain.m_Details.push_back(std::move(entry));
        }
        return plain;
    }
}

// ---------------------------------------------------------------------------------------------
// The scene

namespace {

// The hero's sense of the water: his body's shape on a body of its own, meeting nothing but
// water, so that it stays on in a vehicle, where his body's collider is off.
void AddWaterProbe(SceneObject& o, Game::Character::WaterSensor& sensor) {
    // The probe is a child of the hero at no offset, so it moves with him and its capsule can take
    // over his measurements unchanged.
    SceneObject* probe = SceneObject::Create("WaterProbe");
    probe->SetLayer(LayerMask::NameToLayer("WaterProbe"));
    probe->GetTransform().SetParent(&o.GetTransform(), false);
    const auto* body = o.GetComponent<Engine::CapsuleCollider>();
    auto* shape = probe->AddComponent<Engine::CapsuleCollider>();
    shape->SetIsTrigger(true);
    // Copies the body's capsule as it is now; a later change to that one is not followed. Without
    // a capsule it takes a person of 1.8, centred at 0.9 so that it starts at the feet.
    shape->SetRadius(body ? body->Radius() : 0.3f);
    shape->SetHeight(body ? body->Height() : 1.8f);
    shape->SetCenter(body ? body->Center() : Vector3{0.0f, 0.9f, 0.0f});
    // A kinematic body of its own keeps the shape from counting as part of the hero's body, and it
    // follows its parent without being pushed by forces.
    probe->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    // Probe and sensor are linked both ways: the probe reports to the sensor, and the sensor knows
    // the probe's shape.
    probe->AddComponent<Game::Character::WaterSensorProbe>()->Sensor = &sensor;
    sensor.sensorCollider = shape;
}

}  // namespace

// Expects a body that is already equipped. A missing controller or sensor is tolerated: the powers
// are then off and no water probe is made. The ragdoll is the name of a registered template.
Player* AddPlayerParts(SceneObject& o, const char* ragdoll) {
    auto* driver = o.GetComponent<Game::Character::CharacterController::AnimationController>();
    auto* sensor = o.GetComponent<Game::Character::SurfaceSensor>();
    // Gives null both for no sensor and for one of another kind, so the test further down covers
    // the two cases.
    auto* heroSensor = dynamic_cast<Game::Character::PlayerSurfaceSensor*>(sensor);
    // Only the walk to a vehicle's door uses it.
    o.AddComponent<Engine::NavMeshAgent>()->SetEnabled(false);
    auto* weapons = o.AddComponent<Game::Weapons::WeaponController>();
    // A dive or a flight at full speed would cross the street slab between two steps.
    o.AddComponent<::DontGoThroughThings>();
    AddHeroWeapons(o, *weapons);

    const PlayerSettings settings = LoadPlayerSettings(DataFile(PlayerSettingsFile));
    auto* player = o.AddComponent<Player>();
    player->Faction = Game::Character::CharacterController::Faction::Player;
    if (Transform* model = o.GetTransform().Find("Model"))
        player->SetRootModel(&model->GetSceneObject());
    player->Ragdoll = Engine::Template::Get(ragdoll);
    player->RagdollWakeUper = Engine::Template::Get(RagdollWakeUperTemplate);
    player->stats.upgradeValues = LoadUpgradeList(DataFile(UpgradesFile));
    player->StaminaPerSprint = settings.staminaPerSprint;
    player->StaminaPerSwim = settings.staminaPerSwim;
    player->StaminaPerJump = settings.staminaPerJump;
    player->NpcShootVectorOffset = {0.0f, 1.3f, 0.0f};
    if (heroSensor) {
        heroSensor->player = player;
        AddWaterProbe(o, *heroSensor);
    }

    auto* helper = o.AddComponent<Game::Character::CharacterController::PlayerSetuperHelper>();
    helper->PlayerScript = player;
    helper->WeaponController = weapons;
    helper->AnimationController = driver;
    // With no controller both powers read as off, and the null pointer is not followed.
    helper->Rope = driver && driver->useRope;
    helper->SuperFly = driver && driver->UseSuperFly;
    auto* initializer = o.AddComponent<Game::Character::CharacterController::PlayerInitializer>();
    initializer->PlayerAm = driver;
    initializer->PlayerWc = weapons;
    initializer->PlayerStatus = player;
    // Takes the sensor as its base type, so it is linked even when it is not the hero's own kind
    // and gets no probe.
    initializer->WaterSensor = sensor;
    helper->Initializer = initializer;
    // Comes last, as the powers take the finished player with his stats already loaded.
    AddHeroPowers(o, *player);
    return player;
}

// The ragdolls come before the bodies, because building a body looks its ragdoll up by name. The
// wake-up template that AddPlayerParts asks for is not registered here and must be in place as
// well.
void RegisterPlayerTemplates() {
    Engine::Template::Register(HeroRagdollTemplate,
                               [](SceneObject& root) { BuildRagdoll(root, Suit); });
    Engine::Template::Register(HeroInRedRagdollTemplate,
                               [](SceneObject& root) { BuildRagdoll(root, RedSuit); });
    Engine::Template::Register(
        HeroTemplate, [](SceneObject& root) { BuildHeroBody(root, Suit, HeroRagdollTemplate); });
    Engine::Template::Register(HeroInRedTemplate, [](SceneObject& root) {
        BuildHeroBody(root, RedSuit, HeroInRedRagdollTemplate);
    });
}

void AddHero() {
    SceneObject* hero = Engine::Instantiate(*Engine::Template::Get(HeroTemplate), HeroStart,
                                            Engine::Quat::Euler(0.0f, HeroStartHeading, 0.0f));
    // AddPlayer looks for a root object of exactly this name; under another name his buttons and
    // the camera rig would be left unconnected.
    hero->SetName("Hero");
}

namespace {
// [Units: metres] in front of a resurrection building's door: on its own ground, short of the
// street.
constexpr float BeforeTheDoor = 4.0f;

// The point before the front of the city's first place of the kind, facing the street; the
// fallback without one.
RespawnPoint BeforePlace(const City::LoadedCity* city, City::PlaceKind kind,
                         const RespawnPoint& fallback) {
    if (!city) return fallback;
    // The first place of the kind wins, so the order of the city's data decides which hospital or
    // station is used.
    for (const City::Place& p : city->data.places) {
        if (p.kind != kind) continue;
        const Engine::Vector3 base = City::PlaceBase(p);
        // The front is the -z side: half the depth and then the gap are taken from the base. A
        // base at z 100 with a depth of 20 gives 100 - 10 - 4 = 86. The heading of 180 looks along
        // -z, away from the building.
        return {{base.x, base.y, base.z - 0.5f * p.size.z - BeforeTheDoor}, 180.0f};
    }
    return fallback;
}
}  // namespace

// Expects the hero, the on-screen controls and the camera rig to be in the scene already, since it
// looks them up once. A null city keeps the resurrection points of the settings.
void AddPlayer(const City::LoadedCity* city) {
    using namespace Game::Character;
    PlayerSettings settings = LoadPlayerSettings(DataFile(PlayerSettingsFile));
    // The settings' points lie in the stand-in avenue's open street: in the city they stand
    // inside its buildings.
    settings.hospital = BeforePlace(city, City::PlaceKind::Hospital, settings.hospital);
    settings.police = BeforePlace(city, City::PlaceKind::PoliceStation, settings.police);

    Transform& points = SceneObject::Create("RespawnPoints")->GetTransform();
    SceneObject* hospital = Pad("Hospital", points, settings.hospital, {0.92f, 0.92f, 0.92f, 1.0f});
    SceneObject* police =
        Pad("PoliceStation", points, settings.police, {0.18f, 0.30f, 0.70f, 1.0f});
    std::vector<Engine::Ref<SceneObject>> ports;
    // Port names count from 1, and the list keeps the order of the settings. The ports stay where
    // the settings put them, in a city too.
    for (size_t i = 0; i < settings.ports.size(); ++i)
        ports.push_back(Pad("Port" + std::to_string(i + 1), points, settings.ports[i],
                            {0.1f, 0.6f, 0.6f, 1.0f}));
    AddHarbour();

    const Engine::Scene& scene = *points.GetSceneObject().GetScene();
    auto* interactions =
        SceneObject::Create("PlayerInteractions")->AddComponent<PlayerInteractionsManager>();
    interactions->GetInVehicleButton =
        FindPath(scene, "UI/Canvas/Game/Controls/Character/GetInButton");
    interactions->GetOutVehicleButton = FindPath(scene, "UI/Canvas/Game/Controls/Car/GetOutButton");
    if (SceneObject* hero = FindPath(scene, "Hero")) WireHeroButtons(scene, *hero);

    // Over the on-screen controls, under the pause menu.
    Transform& hud = CreateCanvas("PlayerHUD", 9)->GetTransform();
    AddTargeting(hud, settings);
    const DeadPanelParts dead = AddDeadPanel(hud);
    SceneObject* o = SceneObject::Create("PlayerDieManager");
    o->SetActive(false);
    auto* deaths = o->AddComponent<CharacterController::PlayerDieManager>();
    // If the controls are absent, the menu link keeps its default and the rest of the death screen
    // is still set up.
    if (SceneObject* controls = FindPath(scene, "UI/Canvas/Game/Controls"))
        deaths->Links.MenuManager = controls->GetComponent<MenuPanelManager>();
    deaths->Links.DeadPanel = dead.panel;
    // These two belong to other canvases, so hiding this panel's own parts would not cover them.
    // The paths are resolved when the panel shows, so a misspelt one would go unnoticed until a
    // death.
    dead.panel->GetSceneObject().AddComponent<HideWhileShown>()->Paths = {
        "HUD/PauseButton", "UpgradeHUD/UpgradesButton"};
    deaths->Links.BlackScreen = dead.black;
    deaths->Links.DeadMessageText = dead.text;
    deaths->BlackScreenLevel = settings.blackScreenLevel;
    deaths->FadeSpeed = settings.fadeSpeed;
    deaths->DeadMessage = settings.deadMessage;
    deaths->TextTypingDelay = settings.textTypingDelay;
    deaths->WaitingTime = settings.waitingTime;
    deaths->LostWeaponAfterDead = settings.lostWeaponAfterDead;
    deaths->HospitalRessurectCost = settings.hospitalCost;
    deaths->HospitalRessurectPoint = hospital;
    deaths->PoliceRessurectCost = settings.policeCost;
    deaths->PoliceRessurectPoint = police;
    deaths->Ports = std::move(ports);
    o->SetActive(true);

    // Last: it finds the hero and sets it up, with the camera rig and the services in place.
    SceneObject* m = SceneObject::Create("PlayerManager");
    m->SetActive(false);
    auto* players = m->AddComponent<CharacterController::PlayerManager>();
    // Buildings hide; props, kerbs and the street under the feet of those seen do not.
    players->PlayerSignlineMask = LayerMask::GetMask({"ComplexStaticObject"});
    // Done before the manager is switched on, so that the rig already has its target and start
    // mode when the hero is set up.
    if (SceneObject* hero = FindPath(scene, "Hero")) StartRigOnHero(scene, *hero);
    m->SetActive(true);
}

}  // namespace Content::Scenes
