/*
 * Turns the numbers of the explosives data file into templates and into the barrels and fire
 * standing in the scene. RegisterExplosivesTemplates and AddExplosives each load the file for
 * themselves; a bad file gives both the built-in settings. Registration comes first, since
 * AddExplosives hands the explosion template to the hero and a barrel looks its own up when it
 * dies. Settings are copied into the template builders, so these do not refer back to the loaded
 * data.
 */
#include "content/scenes/GameExplosives.h"

#include "content/Content.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/SceneData.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/json/JsonReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/player/Player.h"
#include "game/combat/areas/AreaVFX.h"
#include "game/combat/areas/DamageOverTimeArea.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/EffectAreaProjectile.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/core/pool/PoolManager.h"

namespace Content::Scenes {

namespace {
using Engine::JsonReader;
using Engine::LayerMask;
using Engine::SceneObject;
using Engine::Vector3;
using Game::Character::CharacterController::HitEntity;

// Apart from the shared explosion because a barrel's blast numbers are written into the component
// when the template is built.
constexpr const char* BarrelExplosionTemplate = "BarrelExplosion";
constexpr size_t MaxBarrels = 64;

// A red barrel: shot enough, it blows up, sparing itself, and is gone.
class ExplosiveBarrel : public HitEntity {
public:
    // The blast starts half a metre above the barrel's centre, which is the top of a barrel of the
    // default 1 m height, and is given the owner of the last hit. If the template or the pool
    // yields nothing, the barrel still disappears, without a blast.
    void OnDie() override {
        if (Dead) return;
        // Set before the blast is started, so a call that comes back here while it runs stops at
        // the check above.
        Dead = true;
        if (SceneObject* prefab = Engine::Template::Get(BarrelExplosionTemplate)) {
            SceneObject* taken = PoolManager::Instance().GetFromPool(
                *prefab, GetTransform().Position() + Vector3{0.0f, 0.5f, 0.0f},
                Engine::Quat::Identity);
            if (auto* explosion =
                    taken ? taken->GetComponent<Game::Weapons::Explosion>() : nullptr) {
                SceneObject* const ignored[] = {&GetSceneObject()};
                explosion->Init(LastHitOwner.Get(), ignored);
            }
        }
        GetSceneObject().SetActive(false);
    }
};

// The blast passed in supplies the fallback for each field: a file with just range 8 for the
// barrel gives range 8, damage 150, force 1200.
ExplosivesSettings::Blast ReadBlast(const JsonReader& r, ExplosivesSettings::Blast b) {
    b.range = Number(r, "range", b.range, 0.1f, 50.0f);
    b.damage = Number(r, "damage", b.damage, 0.0f, 10000.0f);
    b.force = Number(r, "force", b.force, 0.0f, 100000.0f);
    return b;
}

// The blast fields sit in the shot's own object, next to projectileDamage, not in a nested one.
ExplosivesSettings::Shot ReadShot(const JsonReader& r, ExplosivesSettings::Shot s) {
    s.blast = ReadBlast(r, s.blast);
    s.projectileDamage = Number(r, "projectileDamage", s.projectileDamage, 0.0f, 10000.0f);
    return s;
}

// A single radius sets both ends, and minRadius or maxRadius then override it, so the order of the
// lines matters: radius 2 with maxRadius 4 gives 2 to 4.
ExplosivesSettings::Area ReadArea(const JsonReader& r, ExplosivesSettings::Area a) {
    a.duration = Number(r, "duration", a.duration, 0.0f, 600.0f);
    if (r.Has("radius")) a.minRadius = a.maxRadius = Number(r, "radius", 1.0f, 0.1f, 20.0f);
    a.minRadius = Number(r, "minRadius", a.minRadius, 0.1f, 20.0f);
    a.maxRadius = Number(r, "maxRadius", a.maxRadius, 0.1f, 20.0f);
    // Checked on the merged result, so a lone minRadius can fail too: 4 for the grenade area
    // exceeds its built-in maximum of 3.
    if (a.maxRadius < a.minRadius) r.Fail(r.Path() + ".maxRadius", "must not be below minRadius");
    a.growPerSecond = Number(r, "growPerSecond", a.growPerSecond, -20.0f, 20.0f);
    a.damagePerTic = Number(r, "damagePerTic", a.damagePerTic, 0.0f, 10000.0f);
    a.ticPeriod = Number(r, "ticPeriod", a.ticPeriod, 0.05f, 60.0f);
    return a;
}

Game::Weapons::Explosion& ExplosionOf(SceneObject& root, const ExplosivesSettings::Blast& b) {
    auto* e = root.AddComponent<Game::Weapons::Explosion>();
    // What the blast acts on, as against what blocks it below. Barrels are on BigDynamic, so they
    // are among the things a neighbour's blast affects.
    e->AffectedLayerMask = LayerMask::GetMask(
        {"Character", "Ragdoll", "SmallDynamic", "BigDynamic", "Vehicle", "Default"});
    e->ExplosionBlockerLayerMask =
        LayerMask::GetMask({"Terrain", "SimpleStaticObject", "ComplexStaticObject"});
    e->ExplosionRange = b.range;
    e->MaxDamage = b.damage;
    e->MaxForce = b.force;
    return *e;
}

// A glowing body with a short streak behind it.
void ProjectileBody(SceneObject& root, const Engine::Color& color, float radius) {
    // The collider keeps its radius because the stretch is on a child: at 0.12 the drawn body is
    // scaled to 0.24 across and 0.72 along its flight.
    root.AddComponent<Engine::SphereCollider>()->SetRadius(radius);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(1.0f);
    // With discrete detection a small fast body could pass through a thin wall between two physics
    // steps.
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    SceneObject* shape = SceneObject::Create("Shape");
    shape->GetTransform().SetParent(&root.GetTransform(), false);
    // Long along its flight, so that it reads as a rocket from behind.
    shape->GetTransform().SetLocalScale({radius * 2.0f, radius * 2.0f, radius * 6.0f});
    AddShape(*shape, Engine::PrimitiveType::Sphere, Paint(color));
}

SceneObject* Trail(SceneObject& root, const Engine::Color& color) {
    SceneObject* t = SceneObject::Create("Trail");
    t->GetTransform().SetParent(&root.GetTransform(), false);
    auto* trail = t->AddComponent<Engine::TrailRenderer>();
    trail->Time = 0.4f;
    trail->Style.StartWidth = 0.3f;
    trail->Style.EndWidth = 0.0f;
    trail->Style.StartColor = color;
    trail->Style.EndColor = {color.r, color.g, color.b, 0.0f};
    t->SetActive(false);
    return t;
}

// Flames that rise out of a unit disc; the area's visuals scale it to its radius.
Engine::ParticleSystem& Flames(SceneObject& parent) {
    SceneObject* o = SceneObject::Create("Flames");
    o->GetTransform().SetParent(&parent.GetTransform(), false);
    o->GetTransform().SetLocalRotation(Engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    auto* flames = o->AddComponent<Engine::ParticleSystem>();
    flames->Main.Loop = true;
    flames->Main.StartLifetime = {0.5f, 1.0f};
    flames->Main.StartSpeed = {0.8f, 2.0f};
    flames->Main.StartSize = {0.4f, 0.8f};
    flames->Main.StartColor = {Engine::Color{1.0f, 0.35f, 0.05f, 1.0f},
                               Engine::Color{1.0f, 0.8f, 0.2f, 1.0f}};
    flames->Main.MaxParticles = 300;
    flames->Emission.RateOverTime = 150.0f;
    flames->Shape.Shape = Engine::ParticleSystemShapeType::Cone;
    flames->Shape.Angle = 10.0f;
    flames->Shape.Radius = 1.0f;
    flames->OverLifetime.SizeEnabled = true;
    flames->OverLifetime.StartSize = 1.0f;
    flames->OverLifetime.EndSize = 0.2f;
    flames->OverLifetime.ColorEnabled = true;
    flames->OverLifetime.StartColor = {1.0f, 0.6f, 0.1f, 1.0f};
    flames->OverLifetime.EndColor = {0.3f, 0.1f, 0.05f, 0.0f};
    return *flames;
}

// A damage area of the settings, its sphere trigger on the characters, its flames following it.
void BurningArea(SceneObject& root, const ExplosivesSettings::Area& a) {
    // Inactive while the components are added and wired to each other, and switched on as the last
    // step, so that none of them starts with half its fields set.
    root.SetActive(false);
    auto* sphere = root.AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(a.minRadius);
    Flames(root);
    auto* vfx = root.AddComponent<Game::Weapons::AreaVFX>();
    vfx->ParticleObjects = {&root};
    vfx->SampleCollider = sphere;
    vfx->ScaleMultiplier = {1.0f, 1.0f, 0.0f};
    auto* area = root.AddComponent<Game::Weapons::DamageOverTimeArea>();
    // The same sphere serves the damage and the visuals, so the flames keep to the area that
    // hurts.
    area->TriggerCollider = sphere;
    area->EffectDuration = a.duration;
    area->AffectedLayers = LayerMask::GetMask({"Character"});
    area->VisualEffects = vfx;
    area->MinRadius = a.minRadius;
    area->MaxRadius = a.maxRadius;
    // The built-in grenade area grows from 1 to 3 metres at 1 a second, so it is full-size after 2
    // of its 6 seconds; the standing fire has equal radii and growth 0.
    area->GrowPerSecond = a.growPerSecond;
    area->DamagePerTic = a.damagePerTic;
    area->TicPeriod = a.ticPeriod;
    root.SetActive(true);
}
}  // namespace

// Starts from the built-in values and lets each section present in the file replace its own
// fields, so an empty object is a valid file.
ExplosivesSettings ReadExplosivesSettings(const Engine::JsonValue& json,
                                          const std::string& source) {
    const JsonReader r(json, source);
    if (!json.is_object()) r.Fail("", "expected an object");
    ExplosivesSettings s;
    if (r.Has("explosion")) s.explosion = ReadBlast(r.Child("explosion"), s.explosion);
    if (r.Has("barrel")) {
        const JsonReader b = r.Child("barrel");
        s.barrelBlast = ReadBlast(b, s.barrelBlast);
        s.barrelHealth = Number(b, "health", s.barrelHealth, 1.0f, 10000.0f);
        s.barrelSize = Triple(b, "size", s.barrelSize, 0.1f, 5.0f);
        const Vector3 c =
            Triple(b, "color", {s.barrelColor.r, s.barrelColor.g, s.barrelColor.b}, 0.0f, 1.0f);
        s.barrelColor = {c.x, c.y, c.z, 1.0f};
    }
    if (r.Has("barrels")) {
        const JsonReader list = r.Child("barrels");
        // Too long a list rejects the whole file rather than dropping the surplus.
        if (list.Size() > MaxBarrels)
            list.Fail(list.Path(), "must list at most " + std::to_string(MaxBarrels) + " barrels");
        for (size_t i = 0; i < list.Size(); ++i)
            s.barrels.push_back(Triple(list.At(i), "position", -10000.0f, 10000.0f));
    }
    if (r.Has("burningArea")) {
        const JsonReader a = r.Child("burningArea");
        s.burningAreaPosition = Triple(a, "position", s.burningAreaPosition, -10000.0f, 10000.0f);
        s.burningArea = ReadArea(a, s.burningArea);
    }
    if (r.Has("grenadeArea")) s.grenadeArea = ReadArea(r.Child("grenadeArea"), s.grenadeArea);
    if (r.Has("rocket")) s.rocket = ReadShot(r.Child("rocket"), s.rocket);
    if (r.Has("grenade")) s.grenade = ReadShot(r.Child("grenade"), s.grenade);
    return s;
}

ExplosivesSettings LoadExplosivesSettings(const std::string& path) {
    try {
        return ReadExplosivesSettings(Engine::Json::LoadFile(path), path);
    } catch (const Engine::DataError& e) {
        Engine::Debug::LogError(std::string(e.what()) +
                                "; the explosives keep their built-in settings");
        // All or nothing: one bad field discards the good ones too. The built-in list of barrels
        // is empty, so this fallback leaves the fire in the scene but no barrels.
        return {};
    }
}

namespace {
// Every shot blows up as the pooled explosion, with its own blast.
void Arm(Game::Weapons::Projectile& p, const ExplosivesSettings::Shot& shot) {
    // The projectile carries its own range, damage and force beside the shared template, so a
    // rocket (built-in range 5) and a grenade (3) need no explosion template each.
    p.ExplosionPrefab = Engine::Template::Get(ExplosionTemplate);
    p.ExplosionRange = shot.blast.range;
    p.ExplosionDamage = shot.blast.damage;
    p.ExplosionForce = shot.blast.force;
    p.ProjectileDamage = shot.projectileDamage;
}
}  // namespace

// The explosion and the grenade area are registered before the shots whose builders fetch them by
// name. Keep that order, as it works whenever a builder is run.
void RegisterExplosivesTemplates() {
    const ExplosivesSettings s = LoadExplosivesSettings(DataFile(ExplosivesFile));
    // Captured by value: s is gone when this function returns, and a builder may run after that.
    Engine::Template::Register(ExplosionTemplate,
                               [b = s.explosion](SceneObject& root) { ExplosionOf(root, b); });
    Engine::Template::Register(BarrelExplosionTemplate,
                               [b = s.barrelBlast](SceneObject& root) { ExplosionOf(root, b); });
    Engine::Template::Register(GrenadeAreaTemplate,
                               [a = s.grenadeArea](SceneObject& root) { BurningArea(root, a); });
    Engine::Template::Register(RocketTemplate, [shot = s.rocket](SceneObject& root) {
        ProjectileBody(root, {1.0f, 0.85f, 0.4f, 1.0f}, 0.12f);
        auto* p = root.AddComponent<Game::Weapons::BallisticProjectile>();
        Arm(*p, shot);
        p->Trail = Trail(root, {1.0f, 0.7f, 0.3f, 0.9f});
    });
    Engine::Template::Register(HomingRocketTemplate, [shot = s.rocket](SceneObject& root) {
        ProjectileBody(root, {0.5f, 0.9f, 1.0f, 1.0f}, 0.12f);
        auto* p = root.AddComponent<Game::Weapons::HomingProjectile>();
        Arm(*p, shot);
        p->Trail = Trail(root, {0.5f, 0.8f, 1.0f, 0.9f});
    });
    Engine::Template::Register(AreaGrenadeTemplate, [shot = s.grenade](SceneObject& root) {
        ProjectileBody(root, {0.3f, 0.45f, 0.2f, 1.0f}, 0.1f);
        auto* p = root.AddComponent<Game::Weapons::EffectAreaProjectile>();
        Arm(*p, shot);
        p->AreaEffectPrefab = Engine::Template::Get(GrenadeAreaTemplate);
    });
}

// Needs the templates registered and the hero in the scene; without a hero the landing explosion
// is skipped silently, while barrels and fire are still placed.
void AddExplosives() {
    const ExplosivesSettings s = LoadExplosivesSettings(DataFile(ExplosivesFile));
    Engine::Transform& yard = SceneObject::Create("Explosives")->GetTransform();
    const Engine::MaterialPtr red = Paint(s.barrelColor);
    for (size_t i = 0; i < s.barrels.size(); ++i) {
        SceneObject* o = SceneObject::Create("ExplosiveBarrel" + std::to_string(i + 1));
        o->SetActive(false);
        o->GetTransform().SetParent(&yard, false);
        o->SetLayer(LayerMask::NameToLayer("BigDynamic"));
        // Listed positions are where a barrel stands, while the box is centred on the object: at
        // height 1 on ground level 0 the centre goes to 0.5. Set after the parent, so it holds as
        // a scene position.
        o->GetTransform().SetPosition(s.barrels[i] + Vector3{0.0f, 0.5f * s.barrelSize.y, 0.0f});
        o->AddComponent<Engine::BoxCollider>()->SetSize(s.barrelSize);
        SceneObject* shape = SceneObject::Create("Shape");
        shape->GetTransform().SetParent(&o->GetTransform(), false);
        // The unit cylinder is 2 high.
        shape->GetTransform().SetLocalScale(
            {s.barrelSize.x, 0.5f * s.barrelSize.y, s.barrelSize.z});
        AddShape(*shape, Engine::PrimitiveType::Cylinder, red);
        auto* barrel = o->AddComponent<ExplosiveBarrel>();
        barrel->HitEffect = Game::Character::CharacterController::HitEffectType::Sparks;
        o->SetActive(true);
        // After activation, so nothing that runs on switching the barrel on can overwrite this
        // health.
        barrel->Health.Setup(s.barrelHealth, s.barrelHealth);
        barrel->ExperienceForAKill = 0.0f;
    }
    SceneObject* fire = SceneObject::Create("BurningArea");
    fire->GetTransform().SetParent(&yard, false);
    fire->GetTransform().SetPosition(s.burningAreaPosition);
    BurningArea(*fire, s.burningArea);

    if (SceneObject* hero = SceneObject::Find("Hero"))
        if (auto* player = hero->GetComponent<Game::Character::CharacterController::Player>())
            player->LandingExplosionPrefab = Engine::Template::Get(ExplosionTemplate);
}

}  // namespace Content::Scenes
