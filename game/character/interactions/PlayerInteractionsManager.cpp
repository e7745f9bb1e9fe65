/*
 * Takes the hero from standing near a vehicle to riding it and back on foot. A slow tick driven by
 * FixedUpdate prunes the list of near vehicles and picks LastDrivableVehicle, which the later
 * steps work on. GetIntoVehicle prepares the approach, InteractionWithVehicle starts the ride,
 * Update slides the body to its entry point and LateUpdate blends the bones into the seat's pose.
 * The ordinary exit, death, the instant exit and a lost vehicle undo this, each in its own order.
 * The flags inVehicle and MovePlayerToVehicle and the animation driver's tweakStart keep these
 * stages from overlapping.
 */
#include "game/character/interactions/PlayerInteractionsManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/powers/SuperKick.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/panels/ControlsType.h"
#include "game/npc/DriverStatus.h"
#include "game/traffic/MiniMap.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleController.h"

namespace Game::Character {

namespace Vec3 = Engine::Vec3;
using CharacterController::AnimationController;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::VehicleType;

Engine::Ref<PlayerInteractionsManager> PlayerInteractionsManager::instance;

// ---------------------------------------------------------------------------------------------
// Accessors

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    // A call can come before Awake has set the instance, so the world is searched and the find is
    // kept. The result is null when there is no world or no such object in it.
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<PlayerInteractionsManager>();
    }
    return instance.Get();
}

// Asked of the manager anew each time and never stored, so a replaced hero is picked up at once.
// Callers have to check for null.
CharacterController::Player* PlayerInteractionsManager::Player() const {
    CharacterController::PlayerManager* manager = CharacterController::PlayerManager::Instance();
    return manager ? manager->Player.Get() : nullptr;
}

AnimationController* PlayerInteractionsManager::animationController() const {
    CharacterController::PlayerManager* manager = CharacterController::PlayerManager::Instance();
    return manager ? manager->AnimationController.Get() : nullptr;
}

// A recharging weapon blocks both the choice of a vehicle and the start of a ride. Without a
// manager nothing blocks them.
bool PlayerInteractionsManager::InteractionsAllowed() const {
    const CharacterController::PlayerManager* manager =
        CharacterController::PlayerManager::Instance();
    return !(manager && manager->WeaponIsRecharging());
}

bool PlayerInteractionsManager::HasRadio(const DrivableVehicle* vehicle) {
    return vehicle && vehicle->VehicleSpecificPrefab && vehicle->VehicleSpecificPrefab->HasRadio;
}

// A vehicle whose destruction has been requested counts as gone even while its object can still be
// reached. Null is accepted, so callers can test and guard in one step.
bool PlayerInteractionsManager::IsVehicleAvailable(const DrivableVehicle* vehicle) {
    return vehicle && vehicle->GetSceneObject().ActiveInHierarchy() &&
           !vehicle->IsDestroyRequested();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut,
                                                          bool wait) {
    // For a transformer hero the buttons are left exactly as they are.
    if (const CharacterController::Player* player = Player(); player && player->IsTransformer)
        return;
    Engine::SceneObject* getIn = GetInVehicleButton.Get();
    Engine::SceneObject* getOut = GetOutVehicleButton.Get();
    if (!getIn || !getOut) {
        Engine::Debug::LogWarning("GetOutButton or GetInButton is not set");
        return;
    }
    // Kept in a member because the delayed routine reads it only when it wakes: if a later call
    // changes its mind during the wait, the later wish is the one shown. The get-out state travels
    // with its routine as an argument instead.
    currentStateForGetInButton = vehicleIn;
    if (const DrivableVehicle* vehicle = LastDrivableVehicle.Get()) ShowGetInPicture(*vehicle);
    // After an exit outFromCar turns even calls without wait into delayed ones, so the slow tick
    // cannot bring the get-in button straight back under the player's finger.
    if (wait || outFromCar) {
        StartRoutine(SwitchGetInAfterWait());
        StartRoutine(SwitchGetOutAfterWait(vehicleOut));
        return;
    }
    getIn->SetActive(vehicleIn);
    getOut->SetActive(vehicleOut);
}

void PlayerInteractionsManager::ShowGetInPicture(const DrivableVehicle& vehicle) {
    // Points at the member's sprite, so nothing is copied and the default case can leave before
    // the button is looked up.
    const Engine::SpritePtr* picture = nullptr;
    switch (vehicle.GetVehicleType()) {
        case VehicleType::Car:
            picture = &GetInSprites.Car;
            break;
        case VehicleType::Motorbike:
            picture = &GetInSprites.Motorbike;
            break;
        case VehicleType::Bicycle:
            picture = &GetInSprites.Bicycle;
            break;
        case VehicleType::Tank:
            picture = &GetInSprites.Tank;
            break;
        case VehicleType::Copter:
            picture = &GetInSprites.Copter;
            break;
        case VehicleType::Boat:
            picture = &GetInSprites.Boat;
            break;
        case VehicleType::Mech:
            picture = &GetInSprites.Mech;
            break;
        default:
            return;  // the others keep the picture shown
    }
    Engine::SceneObject* button = GetInVehicleButton.Get();
    // The true includes inactive children. It is needed because the picture is set before the
    // button is switched on.
    if (auto* image = button ? button->GetComponentInChildren<Engine::Image>(true) : nullptr)
        image->SetSprite(*picture);
}

// Clears inVehicle and MovePlayerToVehicle, either of which makes GetIntoVehicle refuse.
// LastDrivableVehicle stays set.
void PlayerInteractionsManager::ResetGetInOutButtons() {
    SwitchInOutVehicleButtons(true, false, false);
    inVehicle = false;
    sitInVehicle = false;
    sitInBike = false;
    outFromCar = false;
    MovePlayerToVehicle = false;
}

Engine::Routine PlayerInteractionsManager::SwitchGetInAfterWait() {
    co_await Engine::WaitForSeconds(waitingTimeForVehicleButtons);
    if (Engine::SceneObject* getIn = GetInVehicleButton.Get())
        getIn->SetActive(currentStateForGetInButton);
}

Engine::Routine PlayerInteractionsManager::SwitchGetOutAfterWait(bool vehicleOut) {
    co_await Engine::WaitForSeconds(waitingTimeForVehicleButtons);
    if (Engine::SceneObject* getOut = GetOutVehicleButton.Get()) getOut->SetActive(vehicleOut);
    // Ends the delay that ExitFlags began; until then each change of the buttons has to wait.
    outFromCar = false;
}

// ---------------------------------------------------------------------------------------------
// The vehicle choice

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle& vehicle) {
    // The same vehicle may be reported again and again. A second entry for it would also send
    // ChooseVehicle past its branch for a single vehicle.
    for (const auto& listed : nearestVehicles)
        if (listed.Get() == &vehicle) return;
    nearestVehicles.emplace_back(&vehicle);
}

void PlayerInteractionsManager::ChooseVehicle() {
    const CharacterController::Player* player = Player();
    // Dead entries go first, because the code below uses the listed vehicles without a null check.
    std::erase_if(nearestVehicles, [](const auto& v) { return !IsVehicleAvailable(v.Get()); });
    if (nearestVehicles.empty() || !InteractionsAllowed() || !player) {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const Engine::Vector3 hero = player->GetTransform().Position();
    // A lone vehicle needs no comparison: it is offered while it is within reach and can be
    // entered, and forgotten once it is too far away.
    if (nearestVehicles.size() == 1) {
        DrivableVehicle* only = nearestVehicles.front().Get();
        const bool far =
            Vec3::Distance(hero, only->GetTransform().Position()) >= distanceForDisableGetIn;
        // One that cannot be entered is still dropped once the hero is 6 m away, or it would
        // stay listed for ever and keep the choice of any other waiting.
        if (!only->IsAbleToEnter()) {
            if (far) {
                nearestVehicles.clear();
                SwitchInOutVehicleButtons(false, false, false);
            }
            return;
        }
        if (far) {
            nearestVehicles.clear();
            SwitchInOutVehicleButtons(false, false, false);
        } else {
            LastDrivableVehicle = only;
            SwitchInOutVehicleButtons(true, false, false);
        }
        return;
    }
    // The hero is already on his way to a vehicle, and choosing another now would change
    // LastDrivableVehicle under him.
    if (player->MoveToCar) return;
    // The first listed vehicle is the yardstick. If it is 4 m away, one at 5 m stays listed but is
    // not chosen, while an enterable one at 3 m is.
    const float d0 = Vec3::Distance(hero, nearestVehicles.front()->GetTransform().Position());
    // A member serves as the buffer, so its storage is used again on the next tick instead of
    // being allocated anew.
    std::vector<Engine::Ref<DrivableVehicle>>& kept = keptVehicles;
    kept.clear();
    for (const auto& listed : nearestVehicles) {
        DrivableVehicle* vehicle = listed.Get();
        const float d = Vec3::Distance(hero, vehicle->GetTransform().Position());
        // Left out of the kept list, it has to be reported through NewNearestVehicle before it can
        // be chosen again.
        if (d >= distanceForDisableGetIn) continue;
        kept.push_back(listed);
        if (d <= d0 && vehicle->IsAbleToEnter()) {
            LastDrivableVehicle = vehicle;
            SwitchInOutVehicleButtons(true, false, false);
        }
    }
    // Swapped only after the loop, which is still walking over nearestVehicles.
    nearestVehicles.swap(kept);
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle& vehicle) {
    // Remembered only if the vehicle reports that it took the obstacle, so that RemoveObstacles
    // undoes just what was done here.
    if (vehicle.AddObstacle()) vehiclesWithObstacles.emplace_back(&vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
    // A vehicle destroyed in the meantime gives null and is passed over.
    for (const auto& v : vehiclesWithObstacles)
        if (DrivableVehicle* vehicle = v.Get()) vehicle->RemoveObstacle();
    vehiclesWithObstacles.clear();
}

// ---------------------------------------------------------------------------------------------
// Where the player is, and the teleport

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    // LastDrivableVehicle alone proves nothing, since ChooseVehicle also sets it for a vehicle the
    // hero merely stands beside. The controller makes the difference.
    const DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    return vehicle && vehicle->controller;
}

// The vehicle comes first, then the ragdoll's hips, then the hero's own transform. Without a hero
// the answer is the origin, which a caller cannot tell from a real position there.
Engine::Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
    if (IsDrivingAVehicle()) return LastDrivableVehicle->GetTransform().Position();
    const CharacterController::Player* player = Player();
    if (!player) return Vec3::Zero;
    if (const Engine::Transform* hips = player->GetRagdollHips()) return hips->Position();
    return player->GetTransform().Position();
}

// True means that the teleport was accepted, not that it has happened: the routine may still wait
// for the hero to leave a seat.
bool PlayerInteractionsManager::TeleportPlayerToPosition(const Engine::Vector3& position,
                                                         const Engine::Quaternion& rotation) {
    if (!Player()) return false;
    // A newer request replaces one that is still waiting, so he is not moved twice.
    if (m_TeleportRoutine) StopRoutine(m_TeleportRoutine);
    m_TeleportRoutine = StartRoutine(TeleportRoutine(position, rotation));
    return true;
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const Engine::Vector3& position) {
    return TeleportPlayerToPosition(position, Engine::Quat::Identity);
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const Engine::Transform& target) {
    return TeleportPlayerToPosition(target.Position(), target.Rotation());
}

// Position and rotation are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Engine::Routine PlayerInteractionsManager::TeleportRoutine(Engine::Vector3 position,
                                                           Engine::Quaternion rotation) {
    // Held as a Ref because the hero may be destroyed during a wait. The test below then reads as
    // not busy, the loop ends and the routine stops without moving anyone.
    Engine::Ref<CharacterController::Player> hero = Player();
    // Not out of a seat or off the ground: the body would leave its vehicle or ragdoll behind.
    auto busy = [this, &hero] {
        const CharacterController::Player* p = hero.Get();
        const CharacterController::PlayerManager* players =
            CharacterController::PlayerManager::Instance();
        return p && (inVehicle || (players && players->IsGettingInOrOut()) ||
                     (p->GetCurrentRagdoll() && p->GetCurrentRagdoll()->ActiveInHierarchy()));
    };
    while (busy()) co_await Engine::WaitForSeconds(0.25f);
    // Cleared before the move, so the next request does not try to stop a routine that is past its
    // waiting.
    m_TeleportRoutine = {};
    CharacterController::Player* p = hero.Get();
    if (!p) co_return;
    Engine::SceneObject& body = p->GetSceneObject();
    // The body is inactive while it is moved, and its components come back on at the new place.
    body.SetActive(false);
    p->GetTransform().SetPositionAndRotation(position, rotation);
    body.SetActive(true);
}

void PlayerInteractionsManager::MiniMapFollows(Engine::SceneObject& target) {
    if (::MiniMap* map = ::MiniMap::Instance()) map->SetTarget(&target);
}

// ---------------------------------------------------------------------------------------------
// Getting in

void PlayerInteractionsManager::GetIntoVehicle() {
    // Refuses while any stage of an earlier entry is still running, and also during a kick, off
    // the ground or with an inactive hero. The kind's own step then prepares the approach.
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    const AnimationController* driver = animationController();
    // The availability test has to stay in front: it rules out a null vehicle before IsAbleToEnter
    // is called on it. Without an animation driver its two conditions are skipped.
    if (!IsVehicleAvailable(vehicle) || !player || (driver && driver->tweakStart) || inVehicle ||
        MovePlayerToVehicle || !vehicle->IsAbleToEnter() || Superpowers::SuperKick::isInKickState ||
        (driver && !driver->AnimOnGround) || !player->IsActiveAndEnabled())
        return;
    switch (vehicle->GetVehicleType()) {
        case VehicleType::Car:
            GetInOutCar(true);
            break;
        case VehicleType::Motorbike:
            GetInOutMoto(true, false);
            break;
        case VehicleType::Bicycle:
            GetInOutBike(true);
            break;
        case VehicleType::Tank:
            GetInOutTank(true);
            // Returns instead of breaking: the tank's ride has already been started in this call,
            // and the obstacle below would be put on a vehicle he is now driving. The mech does
            // the same.
            return;
        case VehicleType::Copter:
            // Checked before anything is changed, so a refusal leaves neither a walk target nor an
            // obstacle behind.
            if (vehicle->WaterSensor && vehicle->WaterSensor->InWater()) return;
            GetInOutHelicopter(true);
            break;
        case VehicleType::Mech:
            GetInOutMech(true);
            return;
        default:
            return;
    }
    // Stands only while the hero walks up; InteractionWithVehicle takes it away before the ride.
    AddObstacle(*vehicle);
}

void PlayerInteractionsManager::FindCharacterSkeleton() {
    CharacterController::Player* player = Player();
    if (!player) return;
    Engine::Transform* root =
        player->RootModel() ? &player->RootModel()->GetTransform() : &player->GetTransform();
    // Looked for under the model first, then by its full path from the hero. If both fail, the
    // skeleton and the hips are null, and the steps that use them do nothing.
    skeletonOfCharacter = root->Find("metarig");
    if (!skeletonOfCharacter) skeletonOfCharacter = player->GetTransform().Find("Model/metarig");
    characterHips = skeletonOfCharacter ? skeletonOfCharacter->Find("hips") : nullptr;
}

// Both callers run this after Drive, so that the data of the vehicle's live controller can be
// used. The prefab's data serves only when the controller has none, and a DrivableBike brings its
// own skeleton.
Engine::Transform* PlayerInteractionsManager::FindSeatSkeleton(DrivableVehicle& vehicle) const {
    if (auto* bike = dynamic_cast<Game::Vehicle::DrivableBike*>(&vehicle))
        return bike->metarig.Get();
    const Game::Vehicle::VehicleController* ride = vehicle.controller.Get();
    const Game::Vehicle::VehicleSpecific* data = ride && ride->VehicleSpecific
                                                     ? ride->VehicleSpecific.Get()
                                                     : vehicle.VehicleSpecificPrefab.Get();
    Engine::Transform* seat = data ? data->PlayerSkeleton() : nullptr;
    return seat ? seat->Find("metarig") : nullptr;
}

// Starts the ride proper. The order matters: Drive comes before the search for the seat, and the
// hero is attached to the vehicle before his animation begins.
void PlayerInteractionsManager::InteractionWithVehicle() {
    if (!InteractionsAllowed()) return;
    RemoveObstacles();
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    if (!IsVehicleAvailable(vehicle) || !player) return;
    // A living driver at the wheel is pulled out.
    auto* npcDriver = vehicle->GetComponentInChildren<Game::Vehicle::DummyDriver>();
    // An empty seat or a dead driver gives false. Update reads the flag on later frames to pick
    // the entry point, so it must stay as it is until the slide is over.
    forceEnter = npcDriver && !npcDriver->DriverDead && npcDriver->HaveDriver();

    // Starts the slide in Update and, until that is finished, blocks both a new entry and an exit.
    MovePlayerToVehicle = true;
    vehicle->Drive(*player);
    FindCharacterSkeleton();
    skeletonInVehicle = FindSeatSkeleton(*vehicle);
    driverHips = skeletonInVehicle ? skeletonInVehicle->Find("hips") : nullptr;

    // With the world pose kept he does not jump, and from now on he moves with the vehicle while
    // Update draws him to the entry point.
    player->GetTransform().SetParent(&vehicle->GetTransform(), true);
    player->GetInOutVehicle(true, forceEnter, *vehicle, false);
    if (Game::Vehicle::VehicleController* ride = vehicle->controller.Get()) ride->Animate(*vehicle);
    // A motorbike's rider is still on it for a moment.
    const bool rider =
        npcDriver && vehicle->GetVehicleType() == Game::Vehicle::VehicleType::Motorbike;
    player->ProceedDriverStatus(*vehicle, true, rider ? 2.0f : 0.0f);

    // Nothing is chosen during a ride, so the old neighbours would be out of date by the time he
    // gets out.
    nearestVehicles.clear();
    SwitchInOutVehicleButtons(false, true, true);
    if (npcDriver)
        npcDriver->InitOutOfVehicle(forceEnter, player, IsReplaceOnRagdollAfterAnimation());
    ShowSitMessage(*vehicle);
    MiniMapFollows(vehicle->GetSceneObject());
    // Set last, when the ride is complete. From here the slow tick stops choosing vehicles and
    // FixedUpdate watches that this one still exists.
    inVehicle = true;
}

void PlayerInteractionsManager::ShowSitMessage(const DrivableVehicle& vehicle) {
    // A vehicle without specific data is announced under the name None.
    const auto name = vehicle.VehicleSpecificPrefab ? vehicle.VehicleSpecificPrefab->Name
                                                    : Game::Vehicle::VehicleList::None;
    try {
        InGameLogManager::Instance().RegisterNewMessage(MessageType::SitInCar,
                                                        Game::Vehicle::VehicleListName(name));
    } catch (const std::exception&) {
        // A scene without the log shows no message.
    }
}

// ---------------------------------------------------------------------------------------------
// Getting out

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    // Both halves of the entry must be over, the slide to the entry point and the blend into the
    // seat. An exit in between would leave the hero with his bones half handed over.
    const AnimationController* driver = animationController();
    return inVehicle && !MovePlayerToVehicle && !(driver && driver->tweakStart);
}

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    if (!IsPossibleGetOut()) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    // With the vehicle gone there is nothing to step out of, so only the flags are put right.
    if (!vehicle) {
        ExitFlags();
        return;
    }
    if (!player) return;
    // In deep water all kinds share one exit without their own steps. The model is switched on
    // here because a tank or mech had hidden it.
    if (vehicle->DeepInWater) {
        player->GetTransform().SetParent(nullptr, true);
        ResetCharacterHipsPlace();
        if (Engine::SceneObject* model = player->RootModel()) model->SetActive(true);
        player->GetInOutVehicle(false, false, *vehicle, true);
        player->ResetRotation();
    } else {
        switch (vehicle->GetVehicleType()) {
            case VehicleType::Car:
                GetInOutCar(false);
                break;
            case VehicleType::Motorbike:
                GetInOutMoto(false, isRaggdol);
                break;
            case VehicleType::Bicycle:
                GetInOutBike(false);
                break;
            case VehicleType::Tank:
                GetInOutTank(false);
                break;
            case VehicleType::Copter:
                GetInOutHelicopter(false);
                break;
            case VehicleType::Mech:
                GetInOutMech(false);
                break;
            default:
                break;
        }
    }
    // A ragdoll exit leaves the camera's target alone; otherwise the camera goes back to following
    // the hero.
    OnFootAgain(!isRaggdol);
    // Comes after the kind's own step, which still reads the vehicle's controller and speed.
    vehicle->GetOut();
    player->ProceedDriverStatus(*vehicle, false, 0.0f);
    // The same vehicle is offered again, but only after the wait, so one press cannot take him out
    // and straight back in.
    if (vehicle->IsAbleToEnter()) SwitchInOutVehicleButtons(true, false, true);
    ExitFlags();
}

// Gives camera, controls and map back to the hero. The ordinary exit and VehicleLost both use it,
// and each part is skipped if its object is absent.
void PlayerInteractionsManager::OnFootAgain(bool followHero) {
    CharacterController::Player* player = Player();
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->ResetCameraMode();
        if (Game::Character::Modes::CameraMode* mode = rig->GetCurrentCameraMode())
            mode->SetCameraConfigMode("Default");
        if (followHero && player) rig->SetCameraTarget(&player->GetTransform());
    }
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (player) MiniMapFollows(player->GetSceneObject());
}

// LastDrivableVehicle is kept on purpose here, so the vehicle just left can be offered again.
// MovePlayerToVehicle is not cleared either; a forced exit does that itself beforehand.
void PlayerInteractionsManager::ExitFlags() {
    outFromCar = true;
    inVehicle = false;
    sitInVehicle = false;
    sitInBike = false;
}

// ---------------------------------------------------------------------------------------------
// Death, instant entry and exit, a lost vehicle

void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) return;
    // Whatever killed him at the wheel, the quests hear of a car accident.
    if (CharacterController::PlayerDieManager* deaths =
            CharacterController::PlayerDieManager::Instance()) {
        // Set before OnPlayerDie, so that it is already in place for whatever reacts to the death.
        deaths->dieInCar = true;
        deaths->OnPlayerDie();
    }
    if (CameraManager* rig = CameraManager::Instance())
        rig->SetMode(Game::Character::Modes::Type::Dead, false);
    // Death may strike in the middle of getting in. Without these two resets IsPossibleGetOut
    // would say no and the exit below would do nothing.
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    const CharacterController::Player* player = Player();
    if (player && player->IsTransformer) {
        InstantExitVehicle(false);
        return;
    }
    // Taken before the exit, because DeathTail still needs the vehicle after it.
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    GetOutFromVehicle(false);
    if (vehicle) DeathTail(*vehicle);
    // The exit's animation never ends for a dead hero, so his body is taken off the vehicle
    // here: it must not go wherever the vehicle goes (its wreck, its pool).
    if (CharacterController::Player* hero = Player()) {
        ResetCharacterHipsPlace();
        hero->GetTransform().SetParent(nullptr, true);
    }
}

// Puts the hero in without the walk and without looking for a driver. An ordinary hero is attached
// to the vehicle after Drive, as in InteractionWithVehicle. For a transformer the entry call comes
// before Drive, and he is neither attached nor slid to an entry point.
void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle& vehicle, bool isTransformer) {
    CharacterController::Player* player = Player();
    if (!player) return;
    LastDrivableVehicle = &vehicle;
    FindCharacterSkeleton();
    if (!isTransformer) {
        vehicle.Drive(*player);
        skeletonInVehicle = FindSeatSkeleton(vehicle);
        driverHips = skeletonInVehicle ? skeletonInVehicle->Find("hips") : nullptr;
        player->GetTransform().SetParent(&vehicle.GetTransform(), true);
        // Hangs the hips on the seat's skeleton at once, without waiting for the blend to do it.
        if (Engine::Transform* hips = characterHips.Get(); hips && skeletonInVehicle)
            hips->SetParent(skeletonInVehicle.Get(), true);
        MovePlayerToVehicle = true;
        player->GetInOutVehicle(true, forceEnter, vehicle, false);
    } else {
        player->GetInOutVehicle(true, forceEnter, vehicle, false);
        vehicle.Drive(*player);
    }
    player->ProceedDriverStatus(vehicle, true, 0.0f);
    nearestVehicles.clear();
    SwitchInOutVehicleButtons(false, true, true);
    ShowSitMessage(vehicle);
    MiniMapFollows(vehicle.GetSceneObject());
    inVehicle = true;
}

// The argument is ignored. Unlike GetOutFromVehicle this does not ask IsPossibleGetOut, so it also
// works halfway through an entry.
void PlayerInteractionsManager::InstantExitVehicle(bool) {
    CharacterController::Player* player = Player();
    if (!player) return;
    // The parent is read before he is detached further down. The vehicle he actually hangs on wins
    // over LastDrivableVehicle, which is only the fallback.
    const Engine::Transform* parent = player->GetTransform().Parent();
    DrivableVehicle* vehicle =
        parent ? parent->GetSceneObject().GetComponentInParent<DrivableVehicle>() : nullptr;
    if (!vehicle) vehicle = LastDrivableVehicle.Get();
    if (!vehicle) return;
    LastDrivableVehicle = vehicle;
    if (Game::Vehicle::VehicleController* ride = vehicle->controller.Get()) ride->StopVehicle(true);
    // Hips first, then the hero, then the skeleton: each is detached from the vehicle before the
    // exit call.
    ResetCharacterHipsPlace();
    player->GetTransform().SetParent(nullptr, true);
    SwitchSkeletons(false, true);
    player->GetInOutVehicle(false, false, *vehicle, false);
    player->ResetRotation();
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->SetMode(rig->ActivateModeOnStart.Get(), false);
        rig->SetCameraTarget(&player->GetTransform());
    }
    Controls::SetControlsByType(ControlsType::Character);
    MiniMapFollows(player->GetSceneObject());
    vehicle->GetOut();
    player->ProceedDriverStatus(*vehicle, false, 0.0f);
    ExitFlags();
}

void PlayerInteractionsManager::VehicleLost(DrivableVehicle& vehicle) {
    // The loss of some other vehicle is no concern of the hero, and a second report finds
    // inVehicle already cleared.
    if (!inVehicle || LastDrivableVehicle.Get() != &vehicle) return;
    CharacterController::Player* player = Player();
    if (!player) {
        ExitFlags();
        return;
    }
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    // A transformer needs no place beside the car: he gets his collider, animation and controls
    // back where he is.
    if (player->IsTransformer) {
        if (auto* robot = player->GetComponent<Transformer>()) robot->CarLost();
        if (CameraManager* rig = CameraManager::Instance()) {
            rig->SetMode(rig->ActivateModeOnStart.Get(), false);
            rig->SetCameraTarget(&player->GetTransform());
        }
        Controls::SetControlsByType(ControlsType::Character);
        if (Engine::Collider* shape = player->collider.Get()) shape->SetEnabled(true);
        if (auto* driver = animationController()) {
            driver->SetEnabled(true);
            // No exit animation is played, so its start and end are reported back to back to bring
            // the driver through both steps.
            driver->ExitAnimStart();
            driver->ExitAnimEnd();
        }
        player->SetEnabled(true);
        vehicle.GetOut();
        player->ProceedDriverStatus(vehicle, false, 0.0f);
        // Forgotten only after the last calls that take the vehicle, so nothing offers it again.
        LastDrivableVehicle.Reset();
        ExitFlags();
        return;
    }
    const Engine::Transform& t = vehicle.GetTransform();
    // Worked out before the hero is moved. With the vehicle at x 10, its right along +x and a
    // distance of 2, he is put at x 8, on its left.
    const Engine::Vector3 beside = t.Position() - t.Right() * vehicle.ExitLeftMinDistance;
    if (Engine::SceneObject* model = player->RootModel()) model->SetActive(true);
    ResetCharacterHipsPlace();
    SwitchSkeletons(false, true);
    player->GetTransform().SetParent(nullptr, true);
    player->ForcedOutOfTheVehicle(Engine::Vec3::Zero, vehicle);
    // Set after he is detached and forced out, so that neither step shifts him from the place
    // beside the vehicle.
    player->GetTransform().SetPosition(beside);
    player->GetInOutVehicle(false, false, vehicle, true);
    player->ResetRotation();
    OnFootAgain(true);
    if (CameraManager* rig = CameraManager::Instance())
        rig->SetMode(rig->ActivateModeOnStart.Get(), false);
    Controls::SetControlsByType(ControlsType::Character);
    vehicle.GetOut();
    player->ProceedDriverStatus(vehicle, false, 0.0f);
    nearestVehicles.clear();
    LastDrivableVehicle.Reset();
    // Called after the reset, so both buttons vanish and no picture is chosen for the lost
    // vehicle. The ordinary exit would offer it again.
    SwitchInOutVehicleButtons(false, false, false);
    ExitFlags();
}

// ---------------------------------------------------------------------------------------------
// Steps

void PlayerInteractionsManager::Awake() {
    // A second one is left alone, not destroyed.
    if (!instance) instance = this;
}

void PlayerInteractionsManager::Start() {
    // Vehicles are chosen every 0.1 s instead of on each physics step. The callback may hold this
    // because the object owns the slow tick and so outlives it.
    slowUpdateProc = std::make_unique<SlowUpdateProc>(
        [this] {
            if (!inVehicle) ChooseVehicle();
        },
        0.1f);
    // Keeps the starting value, since LateUpdate overwrites TweakingTic during every blend.
    defoultTic = TweakingTic;
}

void PlayerInteractionsManager::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    // A vehicle destroyed under the hero without a word leaves him on foot all the same.
    if (inVehicle && !IsVehicleAvailable(LastDrivableVehicle.Get())) {
        // A vehicle that is inactive or about to be destroyed can still be reached and gets the
        // full exit. Once the reference is empty, only the flags can be cleared.
        if (DrivableVehicle* vehicle = LastDrivableVehicle.Get())
            VehicleLost(*vehicle);
        else
            ExitFlags();
    }
}

// Works only between the start of a ride and the hero's arrival at the entry point. If the vehicle
// or the hero disappears, the slide is given up.
void PlayerInteractionsManager::Update() {
    if (!MovePlayerToVehicle) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    if (!vehicle || !player) {
        MovePlayerToVehicle = false;
        return;
    }
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    // Point 3 is used when a living driver has to be pulled out, otherwise point 0. A motorbike
    // overrides both by side: a forced entry from the right uses point 1, not 3.
    size_t k = forceEnter ? 3 : 0;
    if (vehicle->GetVehicleType() == VehicleType::Motorbike)
        k = vehicle->PointOnTheLeft(player->GetTransform().Position()) ? 0 : 1;
    // Without such a point the slide ends at once. Left set, the flag would block the exit for
    // good.
    if (k >= points.size() || !points[k]) {
        MovePlayerToVehicle = false;
        return;
    }
    const Engine::Transform& target = *points[k];
    Engine::Transform& body = player->GetTransform();
    // Covers a share of what is left, so it slows towards the end: with a frame of 0.02 s and a
    // speed of 5 the share is 0.1, and 2 m become 1.8. The target is read each frame because it
    // moves with the vehicle.
    body.SetPosition(Vec3::Lerp(body.Position(), target.Position(),
                                Engine::Time::DeltaTime() * MovePlayerToVehicleSpeed));
    body.SetRotation(
        Engine::Quat::Slerp(body.Rotation(), target.Rotation(), RotatePlayerToVehicleSpeed));
    // The distance is squared, so 0.1 means about 0.32 units. The snap is needed because such a
    // slide never quite arrives by itself.
    if (Vec3::SqrMagnitude(body.Position() - target.Position()) < 0.1f) {
        body.SetPosition(target.Position());
        body.SetRotation(target.Rotation());
        MovePlayerToVehicle = false;
        // Switched off on arrival, or the walking agent could go on moving the body away from the
        // vehicle.
        if (Engine::NavMeshAgent* walker = player->agent.Get()) walker->SetEnabled(false);
    }
}

// Runs after the frame's other updates, so the blended pose is the one that is shown. It does
// nothing until the animation driver has set tweakStart.
void PlayerInteractionsManager::LateUpdate() {
    AnimationController* driver = animationController();
    if (!driver || !driver->tweakStart) return;
    // An enabled animator would write its own pose over the bones that are turned here.
    if (Engine::Animator* animator = driver->MainAnimator.Get()) animator->SetEnabled(false);
    // With a limit of 3 the blend ends on the first frame that finds more than 3 s on the timer.
    // That frame still goes on below and blends one last time.
    if (tweakTimer > tweakTimeOut) {
        driver->tweakStart = false;
        tweakTimer = 0.0f;
    } else {
        tweakTimer += Engine::Time::DeltaTime();
    }
    const DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    // Each vehicle sets its own pace; the value saved in Start is used only without one.
    TweakingTic = vehicle ? vehicle->ToSitPositionLerpTic : defoultTic;
    Engine::Transform* hips = characterHips.Get();
    Engine::Transform* seat = driverHips.Get();
    if (!hips || !seat) return;
    // Moves the hips to the seat first; the second call then turns them and the bones below,
    // copying rotations but no positions.
    MoveCharacterToSitPosition(*hips, *seat, TweakingTic);
    TweakingSkeleton(*hips, *seat, TweakingTic);
}

}  // namespace Game::Character
