/*
 * Ties a change of the camera to one owning collider. Entry claims ownership and runs Apply, which
 * saves what a later restore needs; a trigger exit or the time-out goes through Exit, which
 * decides whether Restore runs. Parameter changes pass through SaveAndWrite on the way in and
 * WriteBack on the way out. Both use Put for numbers, which writes at once or queues a tween that
 * Update advances.
 */
#include "game/camera/events/CameraEvent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/camera/config/Config.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/events/CameraTrigger.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/Interpolation.h"

namespace Game::Character::Events {

using Engine::Vector2;
using Engine::Vector3;

namespace {
Modes::CameraMode* ActiveMode() {
    CameraManager* rig = CameraManager::Instance();
    return rig ? rig->GetCurrentCameraMode() : nullptr;
}

// Looked up at each use and never kept, so tweens and restores go to the store of whichever mode
// is active at that moment.
Config* ActiveStore() {
    Modes::CameraMode* mode = ActiveMode();
    return mode ? mode->Configuration() : nullptr;
}

// The overloads give the Tween and Put templates one name to call for each value type.
void Set(Config& store, const std::string& mode, const std::string& key, float v) {
    store.SetFloat(mode, key, v);
}
void Set(Config& store, const std::string& mode, const std::string& key, const Vector2& v) {
    store.SetVector2(mode, key, v);
}
void Set(Config& store, const std::string& mode, const std::string& key, const Vector3& v) {
    store.SetVector3(mode, key, v);
}
}  // namespace

template <typename T>
void CameraEvent::Tween<T>::Interpolate(Config& store, float t) const {
    Set(store, mode, key, Utils::Interpolation::LerpS(t0, t1, t));
}

void CameraEvent::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetSceneObject().GetComponent<CameraTrigger>()) {
        // A second marked collider must not run Apply again: it would save the already changed
        // value as the old one.
        if (cameraTrigger) return;
        cameraTrigger = &other;
        Apply();
    }
    if (RestoreOnTimeout) restorationTimeout = RestoreTimeout;
}

void CameraEvent::OnTriggerExit(Engine::Collider& other) {
    Exit(false, &other);
}

void CameraEvent::Update() {
    const float dt = Engine::Time::DeltaTime();
    // With no store the tweens still run down their time but write nothing.
    Config* store = tweens.empty() ? nullptr : ActiveStore();
    for (size_t i = 0; i < tweens.size(); ++i) {
        const bool done = std::visit(
            [&](auto& tween) {
                tween.timeout -= dt;
                // The share of the time already run: with time 2 and 0.5 left, 1 - 0.25 = 0.75. A
                // time of 0 gives 1 at once, which also avoids the division.
                const float t = 1.0f - Engine::Mathf::Clamp01(
                                           tween.time > 0.0f ? tween.timeout / tween.time : 0.0f);
                if (store) tween.Interpolate(*store, t);
                // Done only below zero, where t is clamped to 1, so the final value has been
                // written before the tween is erased.
                return tween.timeout < 0.0f;
            },
            tweens[i]);
        if (done) {
            tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase moves the later tweens down one index, so the loop ends here and they go
            // on next frame.
            break;
        }
    }
    // The countdown runs only while a collider owns the event.
    if (cameraTrigger && RestoreOnTimeout) {
        restorationTimeout -= dt;
        if (restorationTimeout < 0.0f) Exit(true, nullptr);
    }
}

void CameraEvent::Apply() {
    switch (Type) {
        case EventType::Effect:
            if (auto* effects = Effects::EffectManager::Instance())
                if (Effects::CameraEffect* effect = effects->Create(CameraEffect)) effect->Play();
            break;
        case EventType::ConfigParam:
            // An empty key saves and writes nothing.
            if (Config* store = ActiveStore(); store && !StringParam0.empty()) SaveAndWrite(*store);
            break;
        case EventType::ConfigMode:
            if (Config* store = ActiveStore(); store && !StringParam0.empty()) {
                oldParam0 = store->GetCurrentMode();
                // Stays false when the set is already the current one, so that Restore does not
                // undo a switch this event never made.
                paramChanged = false;
                if (store->GetCurrentMode() != StringParam0)
                    paramChanged = store->SetCameraMode(StringParam0);
            }
            break;
        case EventType::LookAt: {
            // An end that is asked for but has no object cancels the event before anything is
            // saved.
            if (LookAtFrom && !LookAtFromObject) break;
            if (LookAtTo && !LookAtToObject) break;
            const Modes::CameraMode* mode = ActiveMode();
            // Only the mode's kind is kept; Restore uses it to choose whose default set to change.
            if ((LookAtFrom || LookAtTo) && mode) oldParam0 = mode->Type();
            break;
        }
        case EventType::CustomMessage:
            if (Engine::SceneObject* target = CustomObject.Get(); target && !StringParam0.empty())
                target->SendMessage(StringParam0);
            break;
    }
}

// `from` matters only when gliding; a direct write goes straight to `to`. A glide writes nothing
// here, its first value comes with the next pass of Update over the tweens.
template <typename T>
void CameraEvent::Put(Config& store, const std::string& mode, const std::string& key, const T& from,
                      const T& to) {
    if (!SmoothFloatParams) {
        Set(store, mode, key, to);
        return;
    }
    Tween<T> tween;
    tween.mode = mode;
    tween.key = key;
    // Both start equal, so the glide begins at t = 0.
    tween.time = tween.timeout = SmoothTimeout;
    tween.t0 = from;
    tween.t1 = to;
    tweens.emplace_back(std::move(tween));
}

void CameraEvent::SaveAndWrite(Config& store) {
    const std::string mode = store.GetCurrentMode();
    const std::string& key = StringParam0;
    // The set's name is saved with the key, so WriteBack reaches the same set even if another has
    // become current since.
    oldParam2 = mode;
    oldParam0 = key;
    switch (ConfigParamValueType) {
        case ConfigValue::Bool:
            // In every case the old value is read before the new one is written or queued.
            oldParam1 = store.GetBool(mode, key);
            store.SetBool(mode, key, ConfigParamBool);
            break;
        case ConfigValue::Range: {
            const float old = store.GetFloat(mode, key);
            oldParam1 = old;
            Put(store, mode, key, old, ConfigParamFloat);
            break;
        }
        case ConfigValue::Vector3: {
            const Vector3 old = store.GetVector3(mode, key);
            oldParam1 = old;
            Put(store, mode, key, old, ConfigParamVector3);
            break;
        }
        case ConfigValue::Vector2: {
            const Vector2 old = store.GetVector2(mode, key);
            oldParam1 = old;
            Put(store, mode, key, old, ConfigParamVector2);
            break;
        }
        case ConfigValue::String: {
            const std::string* old = store.GetString(mode, key);
            // A missing string is saved as monostate, which WriteBack takes to mean there is
            // nothing to put back.
            oldParam1 = old ? SavedValue(*old) : SavedValue();
            store.SetString(mode, key, StringParam1);
            break;
        }
        case ConfigValue::Selection: {
            const std::string* old = store.GetSelection(mode, key);
            oldParam1 = old ? SavedValue(*old) : SavedValue();
            store.SetSelection(mode, key, std::string_view(StringParam1));
            break;
        }
    }
}

void CameraEvent::Exit(bool onTimeout, const Engine::Collider* leaving) {
    // On an exit only the owner's own leaving counts. With RestoreOnTimeout alone, the owner stays
    // set after leaving so that the countdown in Update can finish.
    const bool restore =
        onTimeout ? RestoreOnTimeout : RestoreOnExit && leaving && leaving == cameraTrigger.Get();
    // With neither restore flag there is nothing to wait for, so the event is freed for the next
    // entry without a restore.
    if (!RestoreOnTimeout && !RestoreOnExit) cameraTrigger.Reset();
    if (!restore) return;
    // Released before the restore, which also stops the countdown in Update.
    cameraTrigger.Reset();
    Restore();
}

void CameraEvent::Restore() {
    switch (Type) {
        case EventType::ConfigParam:
            if (Config* store = ActiveStore()) WriteBack(*store);
            break;
        case EventType::ConfigMode: {
            Config* store = ActiveStore();
            const auto* saved = std::get_if<std::string>(&oldParam0);
            // Switches back only if this event made the switch and the saved set is not already
            // current.
            if (store && paramChanged && saved && *saved != store->GetCurrentMode())
                store->SetCameraMode(*saved);
            break;
        }
        case EventType::LookAt: {
            // Null when Apply saved no mode kind, and then no default set is changed.
            const auto* saved = std::get_if<Modes::Type>(&oldParam0);
            if (saved && RestoreConfiguration && !RestoreConfigurationName.empty())
                if (CameraManager* rig = CameraManager::Instance())
                    rig->SetDefaultConfiguration(*saved, RestoreConfigurationName);
            break;
        }
        case EventType::CustomMessage:
            if (Engine::SceneObject* target = CustomObject.Get()) target->SendMessage(StringParam1);
            break;
        // Apply saves nothing for an effect, so there is nothing to undo.
        case EventType::Effect:
            break;
    }
}

// The type held in oldParam1 chooses the setter, and monostate stops the write.
void CameraEvent::WriteBack(Config& store) {
    const auto* key = std::get_if<std::string>(&oldParam0);
    const auto* mode = std::get_if<std::string>(&oldParam2);
    if (!key || !mode || std::holds_alternative<std::monostate>(oldParam1)) return;
    if (const bool* b = std::get_if<bool>(&oldParam1)) {
        store.SetBool(*mode, *key, *b);
    } else if (const float* f = std::get_if<float>(&oldParam1)) {
        // The glide starts from the value as it is now: leaving while a glide from 1 to 3 stands
        // at 2 returns from 2 to 1 without a jump.
        Put(store, *mode, *key, store.GetFloat(*mode, *key), *f);
    } else if (const Vector3* v3 = std::get_if<Vector3>(&oldParam1)) {
        Put(store, *mode, *key, store.GetVector3(*mode, *key), *v3);
    } else if (const Vector2* v2 = std::get_if<Vector2>(&oldParam1)) {
        Put(store, *mode, *key, store.GetVector2(*mode, *key), *v2);
    } else if (const std::string* text = std::get_if<std::string>(&oldParam1)) {
        // Texts and options are both saved as std::string, so the configured type has to tell them
        // apart.
        if (ConfigParamValueType == ConfigValue::Selection)
            store.SetSelection(*mode, *key, std::string_view(*text));
        else
            store.SetString(*mode, *key, *text);
    }
}

}  // namespace Game::Character::Events
