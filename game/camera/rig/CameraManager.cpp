/*
 * Holds the registered camera modes in an array indexed by kind and passes engine callbacks to the
 * one in currMode. Awake fills the array and enters the start mode; after that, every change of
 * mode goes through the pointer form of SetMode, which also stores the old view for the blend.
 * LateUpdate depends on a strict order: the mode places the camera, the blend alters that pose,
 * and effects come last. While currMode is empty, the three update callbacks do nothing.
 */
#include "game/camera/rig/CameraManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/utils/Debug.h"
#include "game/controls/input/InputManager.h"

using Game::Character::Modes::CameraTransform;
using Game::Character::Modes::TypeName;
using Game::Character::Utils::Debug;

Engine::Ref<CameraManager> CameraManager::instance;
const Engine::Vector3 CameraManager::PointBounds{0.1f, 0.1f, 0.1f};

namespace {
// Rejects values outside the enum range before they can index cameraModes; the sign is tested
// before the cast, which would turn -1 into a huge index.
size_t Slot(CameraManager::ModeType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= Game::Character::Modes::TypeCount)
        throw std::out_of_range("Not a camera mode type: " + std::to_string(i));
    return static_cast<size_t>(i);
}
}  // namespace

// A failed search is not remembered, so each call looks again until a rig exists.
CameraManager* CameraManager::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<CameraManager>();
    }
    return instance.Get();
}

void CameraManager::Awake() {
    if (!CameraTarget) {
        Engine::Debug::LogWarning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = &Engine::SceneObject::Create("DummyTarget")->GetTransform();
    }
    instance = this;  // the newest one is the registered one
    // Slots and the active mode are emptied first: a slot still held by another mode would make
    // RegisterMode throw, and a stale currMode equal to the start mode would make SetMode return
    // early.
    for (auto& mode : cameraModes) mode.Reset();
    currMode.Reset();
    if (!ViewCamera) ViewCamera = GetComponent<Engine::Camera>();
    if (!ViewCamera) ViewCamera = Engine::Camera::Main();
    // Modes are looked for on the direct children of the rig's parent, that is, the rig's own
    // level. A rig without a parent registers none.
    if (Engine::Transform* parent = GetTransform().Parent()) {
        for (Engine::Transform* child : parent->Children())
            if (CameraMode* mode = child->GetSceneObject().GetComponent<CameraMode>())
                RegisterMode(*mode);
    }
    // Must follow registration, which deactivates every mode's object, the start mode's included.
    // With no mode active before, this entry cuts straight to the view without a blend.
    SetMode(ActivateModeOnStart.Get(), false);
}

void CameraManager::RegisterMode(CameraMode& mode) {
    Engine::Ref<CameraMode>& slot = cameraModes[Slot(mode.Type())];
    // Registering the same mode twice is accepted, though its object is deactivated again.
    if (slot && slot.Get() != &mode)
        throw std::invalid_argument("Camera Manager already contains a mode for '" +
                                    std::string(TypeName(mode.Type())) + "' mode type.");
    slot = &mode;
    Debug::SetActive(&mode.GetSceneObject(), false);
}

CameraManager::CameraMode* CameraManager::SetMode(CameraMode* mode, bool fastTranslation) {
    if (mode == currMode.Get()) return currMode.Get();
    FastTranslation = fastTranslation;
    if (CameraMode* old = currMode.Get()) {
        old->OnDeactivate();
        Debug::SetActive(&old->GetSceneObject(), false);
        if (const Engine::Camera* camera = ViewCamera.Get()) {
            // Taken before the new mode's Init, which may already turn the camera. A switch during
            // a blend starts from the half-blended pose, so the view does not jump.
            oldModeTransform = CameraTransform(*camera);
            // If the new mode is null, the blend waits, since LateUpdate does not advance it until
            // a mode is active.
            transition = true;
        }
    }
    currMode = mode;
    if (mode) {
        // The target is handed over before Init because a mode may start from it, as
        // VehicleCameraMode does with its filters.
        mode->SetCameraTarget(CameraTarget.Get());
        mode->Init();
        Debug::SetActive(&mode->GetSceneObject(), true);
        mode->OnActivate();
        mode->Reset();
    }
    return currMode.Get();
}

CameraManager::CameraMode* CameraManager::SetMode(ModeType type, bool fastTranslation) {
    // The lookup throws for a kind without a mode before the active one is touched.
    return SetMode(&GetCameraModeByType(type), fastTranslation);
}

CameraManager::CameraMode& CameraManager::GetCameraModeByType(ModeType type) const {
    const size_t i = Slot(type);
    if (CameraMode* mode = cameraModes[i].Get()) return *mode;
    throw std::out_of_range("Camera Manager not contains moode for '" +
                            std::string(TypeName(type)) + "' mode type.");
}

// Does nothing if the start mode is already active, so it does not restart that mode.
void CameraManager::ResetCameraMode() {
    SetMode(ActivateModeOnStart.Get(), false);
}

void CameraManager::SetCameraStatus(bool status) {
    if (Engine::Camera* camera = ViewCamera.Get()) camera->GetSceneObject().SetActive(status);
}

void CameraManager::SetDefaultConfiguration(ModeType type, std::string configuration) {
    CameraMode* mode = cameraModes[Slot(type)].Get();
    if (!mode)
        throw std::out_of_range("The given key '" + std::string(TypeName(type)) +
                                "' was not present in the dictionary.");
    // Only stores the name; VehicleCameraMode applies it in OnActivate, so a mode already running
    // keeps its configuration until it is entered again.
    mode->DefaultConfiguration = std::move(configuration);
}

void CameraManager::SetCameraTarget(Engine::Transform* target) {
    CameraTarget = target;
    // Only the active mode is told now; the others receive the target when SetMode enters them.
    if (CameraMode* mode = currMode.Get()) mode->SetCameraTarget(target);
}

void CameraManager::RegisterTransitionCallback(const OnTransitionFinished& callback) {
    finishedCallbak.Add(callback);
}

void CameraManager::UnregisterTransitionCallback(const OnTransitionFinished& callback) {
    finishedCallbak.Remove(callback);
}

bool CameraManager::IsInCameraFrustrum(const Engine::Vector3& point) const {
    const Engine::Camera* camera = ViewCamera.Get();
    if (!camera) return false;
    const Engine::FrustumPlanes planes = Engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    return Engine::GeometryUtility::TestPlanesAABB(planes, Engine::Bounds(point, PointBounds));
}

// Input first: the active mode reads this frame's slots.
void CameraManager::Update() {
    CameraMode* mode = currMode.Get();
    if (!mode) return;
    if (auto* input = Game::Character::Input::InputManager::Instance()) input->GameUpdate();
    mode->GameUpdate();
}

void CameraManager::LateUpdate() {
    CameraMode* mode = currMode.Get();
    if (!mode) return;
    // At zero delta time the mode leaves the camera alone, but a blend and the effects are still
    // called.
    if (Engine::Time::DeltaTime() > 0.0f) mode->PostUpdate();
    if (transition) {
        if (Engine::Camera* camera = ViewCamera.Get())
            transition =
                oldModeTransform.Interpolate(*camera, TransitionSpeed(), TransitionTimeMax());
        else
            transition = false;
        // Reached only while a blend was running, so callbacks fire once per blend, also when it
        // is dropped for lack of a camera.
        if (!transition && !finishedCallbak.Empty()) finishedCallbak.Invoke();
    }
    // On top of the placed and blended pose.
    if (auto* effects = Game::Character::Effects::EffectManager::Instance()) effects->PostUpdate();
}

void CameraManager::FixedUpdate() {
    if (CameraMode* mode = currMode.Get()) mode->FixedStepUpdate();
}
