/*
 * Turns the rows of the vehicles tuning file into templates, one for a kind of vehicle, and wires
 * the scene so the hero can get in and out of them. When a vehicle is built, Body lays down what
 * the kinds share, from physics and health to the seat and the entry points, and the kind's own
 * builder then adds shapes, wheels and its way of moving. Body goes first because the later steps
 * look up components and named children that it made. The pieces find each other by template name,
 * so RegisterVehicleTemplates has to run before AddVehicles, whose scene object takes the parked
 * vehicles from the pool. Key and on-screen buttons end in the same PlayerInteractionsManager
 * calls. The robots' morph parts are built here too, for the hero's robot and the enemy's alike.
 */
#include "content/scenes/GameVehicles.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/audio/SynthClips.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameBodies.h"
#include "content/scenes/GameCityBlock.h"
#include "content/scenes/GameControls.h"
#include "content/scenes/GameDriving.h"
#include "content/scenes/GameHelicopter.h"
#include "content/scenes/GameMap.h"
#include "content/scenes/GameMech.h"
#include "content/scenes/GamePlayer.h"
#include "content/scenes/GameTank.h"
#include "content/scenes/GameTwoWheelers.h"
#include "content/scenes/VehicleTuning.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/CharacterSensor.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/touch/TouchControlsVisibility.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/HelicopterSpecific.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/bikes/MotorcycleSpecific.h"
#include "game/vehicles/mech/DrivableMech.h"

namespace Content::Scenes {

// By the street south of the hero's start, a few steps apart, so only one is near at a time.
const std::array<ParkedVehicle, 6> ParkedVehicles = {{
    {CarTemplate, {-30.0f, 0.0f, -44.0f}, 90.0f},
    {MotorbikeTemplate, {-22.0f, 0.0f, -44.0f}, 90.0f},
    {BicycleTemplate, {-14.0f, 0.0f, -44.0f}, 90.0f},
    {TankTemplate, {-4.0f, 0.0f, -45.0f}, 90.0f},
    {HelicopterTemplate, {8.0f, 0.0f, -46.0f}, 90.0f},
    {MechTemplate, {20.0f, 0.0f, -45.0f}, 90.0f},
}};

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Character::PlayerInteractionsManager;
using namespace Game::Vehicle;

// The ride Body is given for all kinds but the helicopter. For the motorbike and the bicycle it is
// only a start: AddMotorbikeRiding and AddBicycleRiding put their own ride in its place.
constexpr const char* RideTemplate = "VehicleRide";
constexpr const char* HelicopterRideTemplate = "HelicopterRide";

constexpr Color Tyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Color Glass{0.55f, 0.75f, 0.85f, 1.0f};
constexpr Color Steel{0.45f, 0.47f, 0.50f, 1.0f};

Vector3 Vec3Zero() {
    return Vector3(0.0f);
}

// An empty child that marks a place. The position is in the parent's space, because the parent is
// set first and without keeping the world position.
Transform* Point(const char* name, Transform& parent, const Vector3& at) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    return &o->GetTransform();
}

// A coloured primitive under the parent. Position, rotation in degrees and scale are all local, so
// they are set after the parenting.
SceneObject* Part(const char* name, Transform& parent, Engine::PrimitiveType type,
                  const Color& color, const Vector3& at, const Vector3& size,
                  const Vector3& euler = Vector3(0.0f)) {
    SceneObject* o = SceneObject::Create(name);
    Transform& t = o->GetTransform();
    t.SetParent(&parent, false);
    t.SetLocalPosition(at);
    t.SetLocalRotation(Engine::Quat::Euler(euler));
    t.SetLocalScale(size);
    AddShape(*o, type, Paint(color));
    return o;
}

// A wheel lying on its side across the body.
void Wheel(const char* name, Transform& model, const Vector3& at, float radius, float width) {
    // The cylinder primitive is one unit across and two tall, hence the full diameter but half the
    // width: radius 0.38 and width 0.3 give a scale of 0.76, 0.15, 0.76. The 90 degrees about z
    // lay its axis along x, across the vehicle. WheelAt reads the radius back as half the x scale,
    // so the two must change together.
    Part(name, model, Engine::PrimitiveType::Cylinder, Tyre, at,
         {2.0f * radius, 0.5f * width, 2.0f * radius}, {0.0f, 0.0f, 90.0f});
}

// What every vehicle has: its rigid body and box on "BigDynamic", its health, its water sensor,
// its entry points either side, the model data with the rider's seat, and its model.
template <typename T, typename Data = VehicleSpecific>
T* Body(SceneObject& root, const VehicleKindTuning& s, VehicleList name, const char* ride) {
    // Set before anything is hung under the root: the two-wheelers' wheel colliders copy the
    // root's layer when they are made.
    root.SetLayer(Engine::LayerMask::NameToLayer("BigDynamic"));
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(s.mass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.5f);
    auto* box = root.AddComponent<Engine::BoxCollider>();
    box->SetSize(s.size);
    box->SetCenter({0.0f, s.boxHeight, 0.0f});
    root.AddComponent<VehicleSource>();
    auto* status = root.AddComponent<VehicleStatus>();
    status->Health.Max = s.health;
    status->HitEffect = Game::Character::CharacterController::HitEffectType::Sparks;
    auto* water = root.AddComponent<Game::Character::WaterSensor>();

    Transform& t = root.GetTransform();
    // The model data sits on a child of its own. Its type is the Data parameter, so a kind can
    // carry more than the common fields; AddMotorbikeRiding, for one, searches the children for
    // MotorcycleSpecific.
    SceneObject* data = SceneObject::Create("Specific");
    data->GetTransform().SetParent(&t, false);
    auto* specific = data->AddComponent<Data>();
    specific->Name = name;
    // Taken from the collision box and not from the drawn shapes: x is the width, y the height, z
    // the length. A model that outgrows its box does not change these.
    specific->MaxHeight = s.size.y;
    specific->MaxLength = s.size.z;
    specific->MaxWidth = s.size.x;
    specific->PlayerDriverStatusPosition = {0.0f, s.seatHeight, s.seatForward};
    // A small skeleton of points, Seat, metarig, hips, where only the hips are moved to the seat's
    // place. The names matter: BuildBicycle finds "metarig" under the seat by name.
    Transform* seat = Point("Seat", data->GetTransform(), Vec3Zero());
    Transform* rig = Point("metarig", *seat, Vec3Zero());
    Point("hips", *rig, {0.0f, s.seatHeight, s.seatForward});
    specific->Skeleton = seat;
    specific->DriverStatusPosition = {0.0f, 0.1f, 0.0f};
    // The dead driver slumps over the wheel.
    Transform* dead = Point("SeatDead", data->GetTransform(), Vec3Zero());
    // The same chain of names as the living rider's, so both skeletons can be read alike; only the
    // turn of the hips differs.
    Transform* deadRig = Point("metarig", *dead, Vec3Zero());
    Point("hips", *deadRig, {0.0f, s.seatHeight, s.seatForward})
        ->SetLocalRotation(Engine::Quat::Euler(35.0f, 0.0f, 10.0f));
    specific->SkeletonDead = dead;

    // Added once the model data and the water sensor exist, since it is handed pointers to both.
    T* vehicle = root.AddComponent<T>();
    vehicle->VehicleControllerPrefab = Engine::Template::Get(ride);
    vehicle->VehicleSpecificPrefab = specific;
    vehicle->WaterSensor = water;
    vehicle->MaxSpeed = s.maxSpeed;
    vehicle->DamagePerSpeed = s.damagePerSpeed;
    vehicle->SpeedForImpact = s.speedForImpact;
    vehicle->ExitUpMinDistance = s.exitUpDistance;
    // One material for each tuned paint. It is named before the move, as the pointer is empty
    // afterwards.
    for (const Color& paint : s.paints) {
        Engine::MaterialPtr material = Paint(paint);
        material->Name = "Body";
        vehicle->BodyMaterials.push_back(std::move(material));
    }
    // A kind with no paints in its tuning gets no repainting. The police car relies on this by
    // clearing its paints before it calls Body.
    vehicle->Tuning = !vehicle->BodyMaterials.empty();
    // Half the width plus the room a person needs at the door. With a box 2 m wide and a gap of
    // 0.5 m this is 1.5, so the doors' points stand at -1.5 and 1.5, the thrown out driver lands
    // at -2.5, the jump ends at -2.0 and a corpse slumps out at -1.3.
    const float side = 0.5f * s.size.x + s.doorGap;
    vehicle->ExitLeftMinDistance = side;
    vehicle->ExitRightMinDistance = side;
    auto& points = vehicle->VehiclePoints;
    points.CenterOfMass = Point("CenterOfMass", t, s.centerOfMass);
    points.DriverPosition = Point("DriverPosition", t, {0.0f, s.seatHeight, s.seatForward});
    // The order is part of the contract, as the points are reached by index: 0 is the left door
    // and 1 the right, then thrown out, pulled out and corpse. BuildMotorbike swaps the first two
    // and BuildBicycle moves the first, so a new point belongs at the end.
    points.EnterFromPositions = {Point("EnterLeft", t, {-side, 0.0f, s.doorForward}),
                                 Point("EnterRight", t, {side, 0.0f, s.doorForward}),
                                 // A driver pulled out lands a step away from the thief.
                                 Point("ThrownOut", t, {-side - 1.0f, 0.0f, s.doorForward - 1.2f}),
                                 Point("PullOut", t, {-side, 0.0f, s.doorForward}),
                                 // Where a dead driver slumps out.
                                 Point("CorpseOut", t, {-side + 0.2f, 0.0f, s.doorForward})};
    points.JumpOutPosition = Point("JumpOut", t, {-side - 0.5f, 0.0f, s.doorForward});
    // The AI driver sits at the front bumper, so what lies ahead is ahead of the car.
    points.TrafficDriverPosition = Point("TrafficDriverPosition", t, {0.0f, 0.3f, 0.5f * s.size.z});
    // What the view follows on a ride: over the back of the vehicle.
    Point("CameraTarget", t, {0.0f, s.size.y - 0.2f, 0.5f - 0.5f * s.size.z});
    return vehicle;
}

// The parts that wear the vehicle's paint.
void PaintedBody(DrivableVehicle& vehicle, std::initializer_list<SceneObject*> parts) {
    // Only the parts passed in are listed with the vehicle; glass, seats and wheels are left out
    // and keep their own colours. A part without a mesh renderer is skipped.
    for (SceneObject* part : parts)
        if (auto* renderer = part->GetComponent<Engine::MeshRenderer>())
            vehicle.BodyRenderers.emplace_back(renderer);
}

// The shapes' common parent. Its name is looked up elsewhere: WheelAt searches for "Model/" and
// the wheel's name, and the enemy's car finds "Model" to add its fin and eyes.
Transform& Model(SceneObject& root) {
    return Point("Model", root.GetTransform(), Vec3Zero())->GetSceneObject().GetTransform();
}

void BuildCar(SceneObject& root, const VehicleKindTuning& s) {
    // Body returns the car so that the painted parts can be listed with it below.
    DrivableCar* car = Body<DrivableCar, CarSpecific>(root, s, VehicleList::Cervo, RideTemplate);
    Transform& m = Model(root);
    const Color red{0.78f, 0.12f, 0.10f, 1.0f};
    // An open top, so the driver shows.
    PaintedBody(*car, {Block("Floor", m, Paint(red), {0.0f, 0.55f, 0.0f}, {1.9f, 0.5f, 4.2f}),
                       Block("Bonnet", m, Paint(red), {0.0f, 0.95f, 1.35f}, {1.9f, 0.3f, 1.5f}),
                       Block("Boot", m, Paint(red), {0.0f, 0.95f, -1.5f}, {1.9f, 0.3f, 1.2f}),
                       Block("DoorL", m, Paint(red), {-0.88f, 0.95f, -0.05f}, {0.14f, 0.3f, 1.6f}),
                       Block("DoorR", m, Paint(red), {0.88f, 0.95f, -0.05f}, {0.14f, 0.3f, 1.6f})});
    Block("Windscreen", m, Paint(Glass), {0.0f, 1.3f, 0.62f}, {1.7f, 0.45f, 0.06f});
    Block("SeatBack", m, Paint({0.15f, 0.12f, 0.1f, 1.0f}), {0.0f, 0.9f, -0.6f},
          {1.5f, 0.25f, 0.12f});
    // The first entry spells out the tuple and the braced ones after it take its type. The wheels'
    // centres stand at 0.38, the same as their radius, so they just touch the ground at the root's
    // height.
    for (auto [name, x, z] : {std::tuple{"WheelFL", -0.9f, 1.35f},
                              {"WheelFR", 0.9f, 1.35f},
                              {"WheelRL", -0.9f, -1.35f},
                              {"WheelRR", 0.9f, -1.35f}})
        Wheel(name, m, {x, 0.38f, z}, 0.38f, 0.3f);
    AddCarDriving(root);
}

// The car in white and black, its roof lights and map marks worked by the siren while a driver
// sits in it.
void BuildPoliceCar(SceneObject& root, const VehicleKindTuning& tuning) {
    // A copy, because the tuning passed in is const and shared by later builds. With its paints
    // cleared, Body makes no body materials and leaves Tuning off, so the car stays white and
    // black.
    VehicleKindTuning s = tuning;
    s.paints.clear();
    Body<DrivableCar, CarSpecific>(root, s, VehicleList::Police, RideTemplate);
    Transform& m = Model(root);
    const Color white{0.92f, 0.93f, 0.95f, 1.0f};
    const Color black{0.08f, 0.08f, 0.10f, 1.0f};
    Block("Floor", m, Paint(white), {0.0f, 0.55f, 0.0f}, {1.9f, 0.5f, 4.2f});
    Block("Bonnet", m, Paint(black), {0.0f, 0.95f, 1.35f}, {1.9f, 0.3f, 1.5f});
    Block("Boot", m, Paint(black), {0.0f, 0.95f, -1.5f}, {1.9f, 0.3f, 1.2f});
    Block("DoorL", m, Paint(white), {-0.88f, 0.95f, -0.05f}, {0.14f, 0.3f, 1.6f});
    Block("DoorR", m, Paint(white), {0.88f, 0.95f, -0.05f}, {0.14f, 0.3f, 1.6f});
    Block("Windscreen", m, Paint(Glass), {0.0f, 1.3f, 0.62f}, {1.7f, 0.45f, 0.06f});
    Block("LightBar", m, Paint(black), {0.0f, 1.58f, 0.62f}, {1.2f, 0.1f, 0.2f});
    // The siren is handed the objects it works: two lights on the bar, two marks for the map and a
    // sound source.
    auto* siren = root.AddComponent<PoliceSiren>();
    siren->RedLight = Block("RedLight", m, Paint({1.0f, 0.1f, 0.1f, 1.0f}), {-0.35f, 1.7f, 0.62f},
                            {0.45f, 0.16f, 0.22f});
    siren->BlueLight = Block("BlueLight", m, Paint({0.15f, 0.3f, 1.0f, 1.0f}), {0.35f, 1.7f, 0.62f},
                             {0.45f, 0.16f, 0.22f});
    // The two marks lie on the same spot above the roof, flat and 0.6 m square. Only they go on
    // the map's layer; the roof lights keep the layer they were made with.
    const int minimap = Engine::LayerMask::NameToLayer("MiniMap");
    siren->RedMark = Block("RedMark", m, Paint({1.0f, 0.1f, 0.1f, 1.0f}), {0.0f, 1.9f, 0.0f},
                           {0.6f, 0.05f, 0.6f});
    siren->BlueMark = Block("BlueMark", m, Paint({0.15f, 0.3f, 1.0f, 1.0f}), {0.0f, 1.9f, 0.0f},
                            {0.6f, 0.05f, 0.6f});
    siren->RedMark->SetLayer(minimap);
    siren->BlueMark->SetLayer(minimap);
    // Silent until played, looping, and fully positional so it fades with distance. The clip is
    // given to the siren and not to the source.
    auto* sound = root.AddComponent<Engine::AudioSource>();
    sound->PlayOnAwake = false;
    sound->Loop = true;
    sound->SpatialBlend = 1.0f;
    siren->SirenAudioSource = sound;
    siren->SirenSound = Content::Audio::SynthClip("Horn");
    for (auto [name, x, z] : {std::tuple{"WheelFL", -0.9f, 1.35f},
                              {"WheelFR", 0.9f, 1.35f},
                              {"WheelRL", -0.9f, -1.35f},
                              {"WheelRR", 0.9f, -1.35f}})
        Wheel(name, m, {x, 0.38f, z}, 0.38f, 0.3f);
    AddCarDriving(root);
}

// Shared by the hero's car form and by the core of his morph, so both forms match in colour.
constexpr Color Chrome{0.72f, 0.74f, 0.78f, 1.0f};
constexpr Color RobotBlue{0.20f, 0.35f, 0.85f, 1.0f};

// The robot's car: its health is the robot's while it drives as the car.
void BuildTransformerCar(SceneObject& root, const VehicleKindTuning& s, const Color& body,
                         const Color& cabin) {
    // The colours are parameters because the hero's car and the enemy's share this shape.
    // BuildEnemyRobotCar counts on what is left here: it fetches the CarTransformer from the root
    // to set its robot, and the "Model" child to add to.
    root.AddComponent<CarTransformer>();
    Body<DrivableCarForTransformer, CarSpecific>(root, s, VehicleList::ShadowFighter, RideTemplate);
    Transform& m = Model(root);
    Block("Body", m, Paint(body), {0.0f, 0.65f, 0.0f}, {1.9f, 0.7f, 4.2f});
    Block("Cabin", m, Paint(cabin), {0.0f, 1.15f, -0.3f}, {1.6f, 0.4f, 2.0f});
    Block("Windscreen", m, Paint(Glass), {0.0f, 1.15f, 0.72f}, {1.5f, 0.35f, 0.06f});
    for (auto [name, x, z] : {std::tuple{"WheelFL", -0.9f, 1.35f},
                              {"WheelFR", 0.9f, 1.35f},
                              {"WheelRL", -0.9f, -1.35f},
                              {"WheelRR", 0.9f, -1.35f}})
        Wheel(name, m, {x, 0.38f, z}, 0.38f, 0.3f);
    AddCarDriving(root);
}

// The player's robot body: the hero's body in armour, with the transformer, the shape the morph
// shows and the box that grows to the car's size during it.
void BuildRobotBody(SceneObject& o) {
    // The body comes before the transformer parts, because AddRobotTransformer needs a "Model"
    // child to be there already.
    AddHumanoidParts(o, RobotBlue, HeroController());
    EquipHero(o, LoadHeroTuning(DataFile(HeroMovementFile)));
    Game::Character::CharacterController::Player* player = AddPlayerParts(o, HeroRagdollTemplate);
    player->IsTransformer = true;
    // In his car form he is its driver, as the hero is in any vehicle.
    player->DriverStatusPrefab = Engine::Template::Get(PlayerDriverStatusTemplate);
    Game::Character::Transformer* robot = AddRobotTransformer(o, Chrome, RobotBlue);
    // The car he turns back into. The enemy's robot goes through the same AddRobotTransformer but
    // is given none, which is why this is set here and not there.
    robot->carTemplate = Engine::Template::Get(TransformerCarTemplate);
}

// The parts named "Bars", "WheelF" and "WheelR" have to stand under the model before
// AddMotorbikeRiding runs, since it finds them by name.
void BuildMotorbike(SceneObject& root, const VehicleKindTuning& s) {
    DrivableMotorcycle* bike = Body<DrivableMotorcycle, MotorcycleSpecific>(
        root, s, VehicleList::MotoCrosser, RideTemplate);
    // A motorbike names its sides the other way round: its first entry point is on its right.
    auto& points = root.GetComponent<DrivableMotorcycle>()->VehiclePoints.EnterFromPositions;
    // Only the order in the list changes, the points stay where they are: index 0 now holds
    // EnterRight, at plus side, and index 1 EnterLeft.
    std::swap(points[0], points[1]);
    // Parked on its stand.
    root.GetComponent<Engine::Rigidbody>()->SetConstraints(Engine::FreezeRotationX |
                                                           Engine::FreezeRotationZ);
    Transform& m = Model(root);
    const Color blue{0.12f, 0.25f, 0.75f, 1.0f};
    PaintedBody(*bike, {Block("Tank", m, Paint(blue), {0.0f, 0.8f, 0.25f}, {0.35f, 0.3f, 0.7f})});
    Block("Saddle", m, Paint(Tyre), {0.0f, 0.82f, -0.35f}, {0.3f, 0.12f, 0.7f});
    Block("Frame", m, Paint(Steel), {0.0f, 0.55f, 0.0f}, {0.2f, 0.3f, 1.3f});
    Block("Bars", m, Paint(Steel), {0.0f, 1.1f, 0.7f}, {0.8f, 0.05f, 0.05f});
    Wheel("WheelF", m, {0.0f, 0.33f, 0.75f}, 0.33f, 0.15f);
    Wheel("WheelR", m, {0.0f, 0.33f, -0.75f}, 0.33f, 0.18f);
    // This moves the drawn wheels from the model to their new colliders, so after it
    // "Model/WheelF" is no longer found. The front one's collider ends up at 0, 0.5, 0.75 with
    // radius 0.33, taken from the shape made above. Changes to the wheels belong before this call.
    AddMotorbikeRiding(root);
}

void BuildBicycle(SceneObject& root, const VehicleKindTuning& s) {
    DrivableBike* bike = Body<DrivableBike>(root, s, VehicleList::Bike, RideTemplate);
    // Pitch and roll are frozen and turning about the upright axis is left free, so the bicycle
    // stands on its two wheels with no rider to balance it.
    root.GetComponent<Engine::Rigidbody>()->SetConstraints(Engine::FreezeRotationX |
                                                           Engine::FreezeRotationZ);
    // The bicycle's rider straddles it: the rider's feet stand where its entry point is.
    bike->VehiclePoints.EnterFromPositions[0]->SetLocalPosition({0.0f, 0.0f, -0.2f});
    // The point Body made between the seat and the hips; renaming it there would leave this null.
    bike->metarig = bike->VehicleSpecificPrefab->Skeleton->Find("metarig");
    Transform& m = Model(root);
    const Color green{0.15f, 0.62f, 0.25f, 1.0f};
    Block("Frame", m, Paint(green), {0.0f, 0.55f, 0.0f}, {0.06f, 0.06f, 1.0f});
    Block("Post", m, Paint(green), {0.0f, 0.7f, -0.25f}, {0.05f, 0.35f, 0.05f});
    Block("Saddle", m, Paint(Tyre), {0.0f, 0.9f, -0.25f}, {0.14f, 0.05f, 0.26f});
    Block("Bars", m, Paint(Steel), {0.0f, 1.0f, 0.5f}, {0.55f, 0.04f, 0.04f});
    Wheel("WheelF", m, {0.0f, 0.34f, 0.55f}, 0.34f, 0.06f);
    Wheel("WheelR", m, {0.0f, 0.34f, -0.55f}, 0.34f, 0.06f);
    AddBicycleRiding(root);
}

void BuildTank(SceneObject& root, const VehicleKindTuning& s) {
    DrivableTank* tank = Body<DrivableTank>(root, s, VehicleList::Avalanche, RideTemplate);
    // The status is made by Body, so the flag can only be set after it.
    tank->GetVehicleStatus()->IsArmored = true;
    AddTankDriving(root);
}

void BuildHelicopter(SceneObject& root, const VehicleKindTuning& s) {
    // The one kind that asks for the helicopter's ride, whose template RegisterVehicleTemplates
    // sets up beside the common one.
    DrivableHelicopter* heli = Body<DrivableHelicopter, HelicopterSpecific>(
        root, s, VehicleList::Helicopter, HelicopterRideTemplate);
    Transform& m = Model(root);
    const Color yellow{0.92f, 0.72f, 0.10f, 1.0f};
    Block("SkidL", m, Paint(Steel), {-0.8f, 0.08f, 0.3f}, {0.1f, 0.1f, 3.0f});
    Block("SkidR", m, Paint(Steel), {0.8f, 0.08f, 0.3f}, {0.1f, 0.1f, 3.0f});
    Block("Cabin", m, Paint(yellow), {0.0f, 0.7f, 0.3f}, {1.8f, 0.9f, 2.6f});
    Block("CabinTop", m, Paint(yellow), {0.0f, 1.8f, 0.0f}, {1.8f, 0.3f, 2.0f});
    Block("Canopy", m, Paint(Glass), {0.0f, 1.35f, 1.35f}, {1.7f, 0.8f, 0.5f});
    Block("Tail", m, Paint(yellow), {0.0f, 1.3f, -2.4f}, {0.3f, 0.35f, 2.8f});
    // The vehicle keeps the transforms of both blades. They are placed to clear the hull: the big
    // one's underside is at 2.03 over a cabin top that ends at 1.95, and the small one starts at x
    // 0.18 beside a tail 0.15 to each side.
    heli->BigBlade = &Block("BigBlade", m, Paint(Tyre), {0.0f, 2.05f, 0.0f}, {0.2f, 0.04f, 8.0f})
                          ->GetTransform();
    heli->SmallBlade =
        &Block("SmallBlade", m, Paint(Tyre), {0.2f, 1.4f, -3.7f}, {0.04f, 1.2f, 0.15f})
             ->GetTransform();
    // The sound has an object of its own at the rotor's height, so that it is heard from the
    // blades and not from the ground at the root.
    SceneObject* rotor = SceneObject::Create("BladesSound");
    rotor->GetTransform().SetParent(&root.GetTransform(), false);
    rotor->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto* sound = rotor->AddComponent<Engine::AudioSource>();
    sound->SetClip(Content::Audio::SynthClip("Whoosh"));
    sound->PlayOnAwake = false;
    sound->Loop = true;
    sound->SpatialBlend = 1.0f;
    AddHelicopterGuns(root);
}

void BuildMech(SceneObject& root, const VehicleKindTuning& s) {
    Body<Game::Mech::DrivableMech>(root, s, VehicleList::Bigfoot, RideTemplate);
    AddMechWalking(root);
}

void BuildDriverStatus(SceneObject& root) {
    root.AddComponent<Game::Enemy::DriverStatus>();
}

// The desktop's key and the gamepad's button for the two on-screen buttons.
// It also parks the vehicles once the pool is up.
class VehicleKeys : public Engine::Component {
public:
    void Start() override {
        PoolManager& pool = PoolManager::Instance();
        // Room for them all, so that no pool runs dry and refills itself during play.
        std::vector<SceneObject*> prefabs;
        for (const ParkedVehicle& parked : ParkedVehicles)
            prefabs.push_back(Engine::Template::Get(parked.templateName));
        // All the room is made before the first vehicle is taken, so the loop below draws on pools
        // that are already filled.
        pool.MakeRoomForEach(prefabs);
        for (const ParkedVehicle& parked : ParkedVehicles)
            if (SceneObject* prefab = Engine::Template::Get(parked.templateName))
                pool.GetFromPool(*prefab, parked.position,
                                 Engine::Quat::Euler(0.0f, parked.heading, 0.0f));
    }
    void Update() override {
        // Acts on the press only, so holding the key does not take the hero in and out again frame
        // after frame.
        if (!Controls::GetButtonDown(GetInOutButton)) return;
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        if (!interactions) return;
        // One key does both, and the state at the press decides which. The on-screen buttons need
        // no such choice, as getting in and getting out have separate ones.
        if (interactions->inVehicle)
            interactions->GetOutFromVehicle(false);
        else
            interactions->GetIntoVehicle();
    }
};

// A missing button, or one without a Button component, is passed over quietly, so callers can hand
// in the result of FindPath as it is.
void OnClick(SceneObject* button, std::function<void(PlayerInteractionsManager&)> action) {
    if (!button) return;
    auto* click = button->GetComponent<Engine::Button>();
    if (!click) return;
    // The action is copied into the callback, because the parameter is gone by the time of a
    // click. The manager is looked up at the click and not kept, so the callback holds no pointer
    // that could go stale.
    click->OnClick.Add(Engine::Callback<>(click, [action] {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            action(*interactions);
    }));
}

// On a desktop the on-screen controls are hidden, the get-in button with them: while it would
// show, a key prompt under the crosshair tells that G gets the hero in.
class GetInPrompt : public Engine::Component {
public:
    Engine::Ref<SceneObject> Button;
    Engine::Ref<SceneObject> Prompt;

    // Runs late in the frame, so it follows what the frame's updates did to the button.
    void LateUpdate() override {
        const SceneObject* button = Button.Get();
        // The button counts as showing only if its parents are active too, since hiding the panel
        // leaves the button's own flag on. A button that was never found or is gone gives false,
        // and the prompt stays hidden.
        const bool show =
            button && button->ActiveInHierarchy() && !TouchControlsVisibility::Shown();
        // Compared with the present state first, so the prompt is switched only when something
        // changed and not in each frame.
        if (SceneObject* prompt = Prompt.Get(); prompt && prompt->ActiveSelf() != show)
            prompt->SetActive(show);
    }
};

void AddGetInPrompt(SceneObject* button) {
    using namespace Content::UI;
    Transform& canvas = CreateCanvas("GetInPrompt", 8)->GetTransform();
    RoundedBox* card =
        Card("Prompt", canvas, Place::At({0.5f, 0.5f}, {0.0f, -170.0f}, {380.0f, 84.0f}));
    Label("Key", card->GetTransform(), Place::Fill(), "G   GET IN", Metrics::BodySize,
          Palette::Text);
    // Hidden from the start, so it does not flash up before the first LateUpdate decides.
    card->GetSceneObject().SetActive(false);
    // The component sits on the canvas and not on the card: on the card it would stop running as
    // soon as it hid itself, and could never show it again.
    auto* prompt = canvas.GetSceneObject().AddComponent<GetInPrompt>();
    prompt->Button = button;
    prompt->Prompt = &card->GetSceneObject();
}

}  // namespace

// Gives a robot body what its change of form needs. The body must already have its "Model" child,
// which is used here at once. The component is returned because the callers differ in the rest:
// the hero's robot gets a car template, the enemy's is marked as not the player's.
Game::Character::Transformer* AddRobotTransformer(SceneObject& o, const Color& core,
                                                  const Color& plates) {
    Transform& t = o.GetTransform();
    auto* robot = o.AddComponent<Game::Character::Transformer>();
    robot->robotModel = &t.Find("Model")->GetSceneObject();
    SceneObject* morph = SceneObject::Create("Morph");
    morph->GetTransform().SetParent(&t, false);
    Block("Core", morph->GetTransform(), Paint(core), {0.0f, 0.7f, 0.0f}, {1.4f, 1.0f, 2.4f});
    Block("Plates", morph->GetTransform(), Paint(plates), {0.0f, 1.1f, 0.0f}, {1.7f, 0.3f, 1.2f});
    // Off until the morph; at rest the robot's own model is what shows.
    morph->SetActive(false);
    robot->transformationModel = morph;
    SceneObject* grow = SceneObject::Create("MorphCollider");
    grow->SetLayer(Engine::LayerMask::NameToLayer("Character"));
    grow->GetTransform().SetParent(&t, false);
    auto* box = grow->AddComponent<Engine::BoxCollider>();
    // As wide and as long as the body drawn in BuildTransformerCar, 1.9 by 4.2, so a change of
    // that car's size belongs here too. Centred at 0.75 and 1.2 high, it spans from 0.15 to 1.35
    // and keeps clear of the ground.
    box->SetSize({1.9f, 1.2f, 4.2f});
    box->SetCenter({0.0f, 0.75f, 0.0f});
    robot->transformationCollider = box;
    // The world and other vehicles count as being in the way. "Character" is left out, and with it
    // the box above, which is on that layer and would otherwise be found by the robot's own check.
    robot->SpaceCheckMask = Engine::LayerMask::GetMask(
        {"Terrain", "SimpleStaticObject", "ComplexStaticObject", "BigDynamic", "SmallDynamic"});
    return robot;
}

void RegisterVehicleTemplates() {
    // The rides and the driver's status are registered ahead of the vehicles, because the
    // vehicles' builders fetch them by name.
    RegisterDrivingTemplates();
    RegisterTwoWheelerTemplates();
    RegisterTankTemplates();
    RegisterHelicopterTemplates();
    RegisterMechTemplates();
    Engine::Template::Register(RideTemplate,
                               [](SceneObject& root) { root.AddComponent<VehicleController>(); });
    Engine::Template::Register(HelicopterRideTemplate, [](SceneObject& root) {
        // The seated view: the chase camera set back for the rotor.
        auto* ride = root.AddComponent<HelicopterController>();
        ride->ConfigName = "Helicopter";
        ride->GroundLayerMask = Engine::LayerMask::GetMask(
            {"Terrain", "SimpleStaticObject", "ComplexStaticObject", "BigDynamic"});
    });
    Engine::Template::Register(PlayerDriverStatusTemplate, BuildDriverStatus);
    // Read once for the loop below. BuildRobotCarForm reads the file for itself, as it is called
    // from outside.
    const VehicleTuning tuning = LoadVehicleTuning(DataFile(VehiclesFile));
    using Build = void (*)(SceneObject&, const VehicleKindTuning&);
    // The first pair spells out the type and the others take it. The lambda captures nothing, so
    // it converts to the same plain function pointer as the named builders.
    for (auto [name, build] : {std::pair<const char*, Build>{CarTemplate, BuildCar},
                               {MotorbikeTemplate, BuildMotorbike},
                               {BicycleTemplate, BuildBicycle},
                               {TankTemplate, BuildTank},
                               {HelicopterTemplate, BuildHelicopter},
                               {MechTemplate, BuildMech},
                               {TransformerCarTemplate,
                                [](SceneObject&root, const VehicleKindTuning&s) {
                                    BuildTransformerCar(root, s, Chrome, RobotBlue);
                                }},
                               {PoliceCarTemplate, BuildPoliceCar}}) {
        // The builder holds its own copy of the kind's tuning, so it can still be run after this
        // function has returned and the loaded tuning is gone.
        Engine::Template::Builder builder =
            [build = build, kind = tuning.Of(name)](SceneObject& root) { build(root, kind); };
        // The hero's own car form shows as his arrow on the map, not as a vehicle.
        const std::string_view kind = name;
        // Compared as string_view, so the text of the names decides and not the addresses of the
        // literals. The police car gets its own kind of mark, the rest the common one.
        Engine::Template::Register(
            name, kind == TransformerCarTemplate
                      ? builder
                      : WithMapMark(builder, kind == PoliceCarTemplate ? MapMarkKind::Police
                                                                       : MapMarkKind::Vehicle));
    }
    // After the loop, since BuildRobotBody fetches the transformer car and the driver's status by
    // name.
    Engine::Template::Register(HeroRobotTemplate, BuildRobotBody);
}

// Uses the tuning of the hero's own car form, so an enemy's car has the same size, mass and health
// and differs only in looks. The file is read again at each build.
void BuildRobotCarForm(SceneObject& root, const Color& body, const Color& cabin) {
    BuildTransformerCar(root, LoadVehicleTuning(DataFile(VehiclesFile)).Of(TransformerCarTemplate),
                        body, cabin);
}

void AddVehicles(Engine::Scene& scene) {
    // The hero's sensor and his driver proxy.
    if (SceneObject* hero = FindPath(scene, "Hero")) {
        // Without a Player component on the hero, neither the sensor nor the driver proxy is set;
        // the keys and buttons below are still added.
        if (auto* player = hero->GetComponent<Game::Character::CharacterController::Player>()) {
            SceneObject* sensor = SceneObject::Create("CharacterSensor");
            // No ray of the camera, the aim or the movement stops at it.
            sensor->SetLayer(Engine::LayerMask::NameToLayer("Ignore Raycast"));
            sensor->GetTransform().SetParent(&hero->GetTransform(), false);
            sensor->GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
            auto* sphere = sensor->AddComponent<Engine::SphereCollider>();
            // A trigger, so it notices what is near without pushing it. The sphere is 5 m across,
            // less than the 8 m between the closest parked vehicles, which keeps the choice of
            // vehicle clear.
            sphere->SetIsTrigger(true);
            sphere->SetRadius(2.5f);
            sensor->AddComponent<Game::Character::CharacterSensor>();
            player->CharacterSensor = sensor;
            player->DriverStatusPrefab = Engine::Template::Get(PlayerDriverStatusTemplate);
        }
    }
    // The vehicles are not placed here but in this component's Start, which needs the pool
    // manager.
    SceneObject::Create("Vehicles")->AddComponent<VehicleKeys>();
    // May be null if the scene's interface lacks the button: OnClick then does nothing and the
    // prompt never shows.
    SceneObject* getIn = FindPath(scene, "UI/Canvas/Game/Controls/Character/GetInButton");
    OnClick(getIn, [](PlayerInteractionsManager& i) { i.GetIntoVehicle(); });
    AddGetInPrompt(getIn);
    // Each kind of vehicle has its own panel with its own way out, and all of them are bound to
    // the same action. A panel that is not in the scene is skipped by OnClick.
    for (const char* panel : {CarPanel, MotoPanel, BikePanel, TankPanel, CopterPanel, MechPanel})
        OnClick(FindPath(scene, std::string("UI/Canvas/Game/Controls/") + panel + "/GetOutButton"),
                [](PlayerInteractionsManager& i) { i.GetOutFromVehicle(false); });
}

}  // namespace Content::Scenes
