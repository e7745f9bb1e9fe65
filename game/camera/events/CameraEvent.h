// A trigger volume in the level that changes the camera while the player is inside it: it plays
// an effect, changes a parameter of the active mode, switches the mode's parameter set or sends
// a message to a scene object, and can restore the old state when the player leaves or after a
// time-out. The first collider marked CameraTrigger to enter owns it until it leaves.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/camera/config/Param.h"
#include "game/camera/effects/CameraEffects.h"
#include "game/camera/events/Events.h"
#include "game/camera/modes/Modes.h"

namespace Engine {
class Collider;
}

namespace Game::Character {
class Config;
}

namespace Game::Character::Events {

class CameraEvent : public Engine::Component {
public:
    // A parameter gliding along the smooth step from t0 to t1 over `time` seconds, written into
    // its key of its set of the active mode's store.
    template <typename T>
    struct Tween {
        std::string mode;
        std::string key;
        // [Units: seconds]
        float time = 0.0f;
        // [Units: seconds] Left to run.
        float timeout = 0.0f;
        T t0{};
        T t1{};
        void Interpolate(Config& store, float t) const;
    };
    using FloatTween = Tween<float>;
    using Vector2Tween = Tween<Engine::Vector2>;
    using Vector3Tween = Tween<Engine::Vector3>;
    using ITween = std::variant<FloatTween, Vector2Tween, Vector3Tween>;
    // A value saved for the restore: a set name, a key, a parameter's value or a mode kind.
    using SavedValue = std::variant<std::monostate, bool, float, Engine::Vector2, Engine::Vector3,
                                    std::string, Modes::Type>;

    EventType Type = EventType::Effect;
    Modes::Type CameraMode = Modes::Type::ThirdPersonBig;
    // The key, set or message name; the text or option of a String or Selection parameter, or the
    // message sent on the restore.
    std::string StringParam0;
    std::string StringParam1;
    ConfigValue ConfigParamValueType = ConfigValue::Range;
    bool ConfigParamBool = false;
    std::string ConfigParamString;
    float ConfigParamFloat = 0.0f;
    Engine::Vector2 ConfigParamVector2{0.0f};
    Engine::Vector3 ConfigParamVector3{0.0f};
    CameraEffects::Type CameraEffect = CameraEffects::Type::Stomp;
    Engine::Ref<Engine::SceneObject> CustomObject;
    bool RestoreOnExit = false;
    // Range, Vector2 and Vector3 values glide over SmoothTimeout instead of changing at once.
    bool SmoothFloatParams = false;
    // [Units: seconds]
    float SmoothTimeout = 1.0f;
    bool LookAtFrom = false;
    bool LookAtTo = false;
    Engine::Ref<Engine::Transform> LookAtFromObject;
    Engine::Ref<Engine::Transform> LookAtToObject;
    bool RestoreOnTimeout = false;
    // [Units: seconds]
    float RestoreTimeout = 1.0f;
    bool RestoreConfiguration = false;
    std::string RestoreConfigurationName;

    void OnTriggerEnter(Engine::Collider& other) override;
    // The event exits, not on time-out.
    void OnTriggerExit(Engine::Collider& other) override;
    // The running tweens, then the time-out while a collider is inside.
    void Update() override;

    // The collider that owns the event, or null.
    Engine::Collider* Owner() const { return cameraTrigger.Get(); }
    size_t RunningTweens() const { return tweens.size(); }

private:
    void Exit(bool onTimeout, const Engine::Collider* leaving);
    void Apply();
    void Restore();
    void SaveAndWrite(Config& store);
    void WriteBack(Config& store);
    // Writes or glides a Range, Vector2 or Vector3 value into the set.
    template <typename T>
    void Put(Config& store, const std::string& mode, const std::string& key, const T& from,
             const T& to);

    std::vector<ITween> tweens;
    Engine::Ref<Engine::Collider> cameraTrigger;
    // Per kind: the key, the set name or the mode kind; the old value; the set name.
    SavedValue oldParam0;
    SavedValue oldParam1;
    SavedValue oldParam2;
    // [Units: seconds]
    float restorationTimeout = 0.0f;
    bool paramChanged = false;
};

}  // namespace Game::Character::Events
