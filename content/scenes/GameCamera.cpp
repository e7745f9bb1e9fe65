#include "content/scenes/GameCamera.h"

#include <cmath>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/json/JsonReader.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/modes/DeadCameraMode.h"
#include "game/camera/modes/EmptyCameraMode.h"
#include "game/camera/modes/FlyCameraMode.h"
#include "game/camera/modes/ThirdPersonCameraModeBIG.h"
#include "game/camera/modes/VehicleCameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/CameraInstance.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/touch/TouchControlsVisibility.h"
#include "game/traffic/MiniMap.h"

namespace Content::Scenes {

namespace {
using Engine::InputAxis;
using Engine::InputAxisType;
using Engine::JsonReader;
using Engine::KeyCode;
using Engine::SceneObject;

KeyCode Key(const JsonReader& r, const std::string& field, bool required) {
    if (!required && !r.Has(field)) return KeyCode::None;
    const std::string name = r.Get<std::string>(field);
    const auto key = Engine::KeyCodeFromName(name);
    if (!key) r.Fail(r.Path() + "." + field, "names no key: '" + name + "'");
    return *key;
}

// The file's limits: far above what a keyboard, a pad and a mouse can bind.
constexpr size_t MaxBindingsFileBytes = 64 * 1024;
constexpr size_t MaxAxesPerList = 128;
constexpr size_t MaxKeysPerButton = 8;
// [Units: per second] gravity and sensitivity of an axis.
constexpr float MaxAxisRate = 1000.0f;

float NonNegative(const JsonReader& r, const std::string& field, float fallback) {
    return r.GetInRange<float>(field, fallback, 0.0f, MaxAxisRate);
}

int AxisIndex(const JsonReader& r, int count) {
    const int axis = r.Get<int>("axis");
    if (axis < 0 || axis >= count)
        r.Fail(r.Path() + ".axis", "must be 0 to " + std::to_string(count - 1));
    return axis;
}

// Keys that go from -1 to 1, gliding at `sensitivity` units per second and back at `gravity`.
InputAxis KeyAxis(const JsonReader& r) {
    InputAxis a;
    a.Name = r.Get<std::string>("name");
    a.NegativeButton = Key(r, "negative", true);
    a.PositiveButton = Key(r, "positive", true);
    a.AltNegativeButton = Key(r, "altNegative", false);
    a.AltPositiveButton = Key(r, "altPositive", false);
    a.Gravity = NonNegative(r, "gravity", 3.0f);
    a.Sensitivity = NonNegative(r, "sensitivity", 3.0f);
    a.Dead = NonNegative(r, "dead", 0.001f);
    a.Snap = r.Get<bool>("snap", true);
    return a;
}

// A stick or the mouse: `axes` axes to choose from, and what moving it counts for.
InputAxis Analog(const JsonReader& r, InputAxisType type, int axes, float sensitivity) {
    InputAxis a;
    a.Name = r.Get<std::string>("name");
    a.Type = type;
    a.Axis = AxisIndex(r, axes);
    a.Sensitivity = NonNegative(r, "sensitivity", sensitivity);
    a.Invert = r.Get<bool>("invert", false);
    return a;
}

InputAxis Stick(const JsonReader& r) {
    InputAxis a = Analog(r, InputAxisType::JoystickAxis, 6, 1.0f);
    a.Dead = NonNegative(r, "dead", 0.19f);
    if (a.Dead >= 1.0f) r.Fail(r.Path() + ".dead", "must be below 1");
    return a;
}

// A button held by any of its keys: each pair of keys is one binding.
void Button(const JsonReader& r, std::vector<InputAxis>& out) {
    const std::string name = r.Get<std::string>("name");
    const JsonReader keys = r.Child("keys");
    const size_t count = keys.Size(MaxKeysPerButton);
    if (count == 0) r.Fail(keys.Path(), "lists no key");
    for (size_t i = 0; i < count; i += 2) {
        InputAxis a;
        a.Name = name;
        a.Gravity = a.Sensitivity = 1000.0f;
        a.Dead = 0.001f;
        for (size_t k = i; k < std::min(i + 2, count); ++k) {
            const std::string keyName = keys.At(k).As<std::string>();
            const auto key = Engine::KeyCodeFromName(keyName);
            if (!key) keys.Fail(keys.At(k).Path(), "names no key: '" + keyName + "'");
            (k == i ? a.PositiveButton : a.AltPositiveButton) = *key;
        }
        out.push_back(std::move(a));
    }
}

template <typename F>
void Each(const JsonReader& root, const char* list, F&& read) {
    if (!root.Has(list)) return;
    const JsonReader items = root.Child(list);
    const size_t count = items.Size(MaxAxesPerList);
    for (size_t i = 0; i < count; ++i) read(items.At(i));
}

// On a desktop the pointer is held in the window while the game runs, so the mouse turns the
// view; a pause, the full map, another window or the end of the scene frees it. While it is
// held, a click is the fire button and presses nothing on the screen.
class DesktopCursorLock : public Engine::Component {
public:
    void Update() override {
        // With the on-screen controls shown the mouse works them as a finger.
        Hold(focused && Engine::Time::TimeScale() > 0.0f && !Engine::Application::IsHeadless() &&
             !EditingLive() && !TouchControlsVisibility::Shown() && !::MiniMap::IsFullMapOpen());
    }
    void OnApplicationFocus(bool value) override { focused = value; }
    void OnDisable() override { Hold(false); }

private:
    void Hold(bool hold) {
        if (hold == held) return;
        held = hold;
        if (hold) {
            clicksTouch = Engine::Input::SimulateTouchWithMouse();
            Engine::Input::SetSimulateTouchWithMouse(false);
            Game::Character::Utils::CursorLocking::Lock();
        } else {
            Game::Character::Utils::CursorLocking::Unlock();
            Engine::Input::SetSimulateTouchWithMouse(clicksTouch);
        }
    }
    // The pointer works the "Live GUI" window while it is open.
    static bool EditingLive() {
        const CameraManager* rig = CameraManager::Instance();
        const auto* mode = rig ? rig->GetCurrentCameraMode() : nullptr;
        return mode && mode->EnableLiveGUI;
    }
    bool focused = true;
    bool held = false;
    bool clicksTouch = true;
};

#ifndef NDEBUG
// Debug builds: F9 opens and closes the active camera mode's "Live GUI" parameter window.
class LiveGuiKey : public Engine::Component {
public:
    void Update() override {
        if (!Engine::Input::GetKeyDown(KeyCode::F9)) return;
        if (CameraManager* rig = CameraManager::Instance())
            if (auto* mode = rig->GetCurrentCameraMode())
                mode->EnableLiveGUI = !mode->EnableLiveGUI;
    }
};
#endif

// The values of the on-foot view that differ while the mouse turns it, over the phone's.
constexpr const char* DesktopOnFootConfig = "Config/Desktop/ThirdPersonConfigBIG.json";

// Once the mouse turns the on-foot view (the window holding the pointer), it turns it for
// good, and the hero stands beside the crosshair, not on it, so that what lies ahead can be
// aimed at; the thumbs of a phone and the gamepad's stick keep the view that swings back behind
// the centred hero. The last of them used decides.
class DesktopOnFootTuning : public Engine::Component {
public:
    void Update() override {
        using Game::Character::Utils::CursorLocking;
        const auto moved = [](const char* x, const char* y) {
            return std::fabs(::Controls::GetAxis(x)) + std::fabs(::Controls::GetAxis(y)) > 1e-4f;
        };
        bool mouse = applied;
        if (!CursorLocking::IsLocked() || moved("Horizontal_R", "Vertical_R"))
            mouse = false;
        else if (moved("Mouse X", "Mouse Y"))
            mouse = true;
        if (mouse == applied) return;
        applied = mouse;
        auto* store = GetComponent<Game::Character::ThirdPersonConfigBIG>();
        auto* mode = GetComponent<Game::Character::Modes::ThirdPersonCameraModeBIG>();
        if (!store || !mode) return;
        if (mouse) {
            store->Deserialize(DataFile(DesktopOnFootConfig));
            store->Config::LoadDefault();
        } else {
            store->LoadDefault();
        }
        mode->AutoReset = !mouse;
    }

private:
    bool applied = false;
};

SceneObject* Child(SceneObject& parent, const char* name) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent.GetTransform(), false);
    return o;
}

void ApplyInputBindings() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input) return;
    const std::string path = DataFile("input_bindings.json");
    try {
        input->SetAxes(LoadInputBindings(path));
    } catch (const Engine::DataError& e) {
        if (auto shipped = ShippedInstead(path, e, ReadInputBindings))
            input->SetAxes(std::move(*shipped));
        else
            Engine::Debug::LogError(std::string(e.what()) + "; the platform's bindings stay");
    }
}
}  // namespace

std::vector<InputAxis> ReadInputBindings(const Engine::JsonValue& json, const std::string& source) {
    const JsonReader root(json, source);
    if (!json.is_object()) root.Fail("", "expected an object");
    std::vector<InputAxis> out;
    Each(root, "keyAxes", [&](const JsonReader& r) { out.push_back(KeyAxis(r)); });
    Each(root, "sticks", [&](const JsonReader& r) { out.push_back(Stick(r)); });
    Each(root, "mouse", [&](const JsonReader& r) {
        out.push_back(Analog(r, InputAxisType::MouseMovement, 3, 0.1f));
    });
    Each(root, "buttons", [&](const JsonReader& r) { Button(r, out); });
    if (out.empty()) root.Fail("", "binds nothing");
    return out;
}

std::vector<InputAxis> LoadInputBindings(const std::string& path) {
    return ReadInputBindings(Engine::Json::LoadFile(path, MaxBindingsFileBytes), path);
}

void AddGameCamera(const Engine::Color& background) {
    using namespace Game::Character;
    ApplyInputBindings();
    SceneObject* root = SceneObject::Create(Utils::CameraInstance::RootName);
    root->AddComponent<DesktopCursorLock>();
#ifndef NDEBUG
    root->AddComponent<LiveGuiKey>();
#endif

    // The hub first: the start mode asks for it while the rig wakes.
    SceneObject* input = Child(*root, "CameraInput");
    input->AddComponent<Input::ThirdPersonInput>();
    input->AddComponent<Input::InputManager>();

    Child(*root, "TransparencyManager")->AddComponent<TransparencyManager>();
    Child(*root, "CameraEffects")->AddComponent<Effects::EffectManager>();

    // The hero's view on foot, and the view of the fallen hero.
    SceneObject* onFoot = Child(*root, "ThirdPersonCamera");
    onFoot->AddComponent<ThirdPersonConfigBIG>();
    auto* walk = onFoot->AddComponent<Modes::ThirdPersonCameraModeBIG>();
    onFoot->AddComponent<DesktopOnFootTuning>();
    // The chase view of a ride, and the hero's view in flight.
    SceneObject* ride = Child(*root, "VehicleCamera");
    ride->AddComponent<CarConfig>();
    ride->AddComponent<Modes::VehicleCameraMode>();
    SceneObject* flight = Child(*root, "FlyCamera");
    flight->AddComponent<FlyConfig>();
    flight->AddComponent<Modes::FlyCameraMode>();
    SceneObject* dead = Child(*root, "DeadCamera");
    dead->AddComponent<DeadConfig>();
    dead->AddComponent<Modes::DeadCameraMode>();
    // Until the hero arrives, the view down the avenue.
    SceneObject* empty = Child(*root, "EmptyCamera");
    empty->AddComponent<EmptyConfig>();
    auto* still = empty->AddComponent<Modes::EmptyCameraMode>();

    SceneObject* hero = SceneObject::FindWithTag("Player");
    SceneObject* target = hero;
    if (!target) {
        target = SceneObject::Create("CameraTarget");
        target->GetTransform().SetPosition({0.0f, 9.0f, 120.0f});
    }

    // Last under the root: the modes beside it are there when it wakes. The collision wakes
    // before the rig, whose start mode asks for it.
    SceneObject* rig = Child(*root, "Camera");
    rig->SetTag("MainCamera");
    rig->GetTransform().SetPosition({0.0f, 14.0f, -22.0f});
    auto* camera = rig->AddComponent<Engine::Camera>();
    // The sky where the preset draws one, else the background.
    camera->ClearFlags = Engine::CameraClearFlags::Skybox;
    camera->BackgroundColor = background;
    // The streets lie at height 0: seen from the air they reach as far as from the pavement.
    camera->GroundHeight = 0.0f;
    // The map's picture, marks and routes under the streets are its own camera's.
    if (const int map = Engine::LayerMask::NameToLayer("MiniMap"); map >= 0)
        camera->CullingMask = ~Engine::LayerMask::Of(map).value;
    rig->AddComponent<Engine::AudioListener>();
    rig->AddComponent<CollisionConfig>();
    rig->AddComponent<Collision::CameraCollision>();
    auto* manager = rig->AddComponent<CameraManager>();
    manager->ActivateModeOnStart = hero ? static_cast<Modes::CameraMode*>(walk) : still;
    manager->CameraTarget = &target->GetTransform();
}

}  // namespace Content::Scenes
