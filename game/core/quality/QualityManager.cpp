/*
 * Keeps the chosen preset in the profile, applies it to renderer, camera and fog when asked, and
 * tells listeners through updateQuality. ChangeQuality turns a preset into a level and a clip
 * plane; SetQuality then works in a fixed order: traffic counts, stored level and plane, an
 * immediate apply if one is due, the event. The profile is the shared state: fog, button states
 * and traffic counts are read back from it, so a value must be stored before the code that depends
 * on it runs.
 */
#include "game/core/quality/QualityManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/quality/WaitingPanelController.h"
#include "game/core/util/GameException.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/TrafficSlider.h"

namespace Game::GlobalComponent::Quality {

namespace {
// These strings are the keys of saved values; if one changes, an existing profile no longer finds
// its value and reads the default.
constexpr std::string_view QualityLevelName = "QualityLevel";
constexpr std::string_view FarClipPlaneName = "FarClipPlane";
constexpr std::string_view CountVehiclesName = "MaxCountVehicles";
constexpr std::string_view CountPedestriansName = "MaxCountPedestrians";
constexpr int DefaultCount = 5;

int ReadInt(std::string_view name, int fallback, int min, int max) {
    return BaseProfile::ResolveClamped<int32_t>(name, fallback, min, max);
}
void StoreInt(int value, std::string_view name) {
    BaseProfile::StoreValue<int32_t>(value, name);
}
}  // namespace

Engine::Event<> QualityManager::updateQuality;
Engine::Ref<QualityManager> QualityManager::instance;

QualityManager& QualityManager::Instance() {
    if (QualityManager* m = instance.Get()) return *m;
    throw Game::GameException("QualityManager is not initialized");
}

int QualityManager::QualityLevel() {
    // A level outside 6..9 is kept: it shows as Low.
    return ReadInt(QualityLevelName, LowQualityLevelIndex, std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::max());
}
void QualityManager::SetQualityLevel(int value) {
    StoreInt(value, QualityLevelName);
}
int QualityManager::FarClipPlane() {
    // The low preset's plane lies below the slider's range; a stored -50 would blank the world.
    return ReadInt(FarClipPlaneName, LowQualityClipPlane,
                   std::min(LowQualityClipPlane, MinFarClipPlane), MaxFarClipPlane);
}
void QualityManager::SetFarClipPlane(int value) {
    StoreInt(value, FarClipPlaneName);
}
int QualityManager::CountVehicles() {
    return ReadInt(CountVehiclesName, DefaultCount, MinCountVehicles, MaxCountVehicles);
}
int QualityManager::CountPedestrians() {
    return ReadInt(CountPedestriansName, DefaultCount, MinCountPedestrians, MaxCountPedestrians);
}

QualityLvls QualityManager::QualityLvl() {
    switch (QualityLevel()) {
        case MidQualityLevelIndex:
            return QualityLvls::Mid;
        case HighQualityLevelIndex:
            return QualityLvls::High;
        case UltraQualityLevelIndex:
            return QualityLvls::Ultra;
        default:
            return QualityLvls::Low;
    }
}

// The enum must be mapped, not cast to int: Ultra is 3, which the int overload would take as Low.
void QualityManager::ChangeQuality(QualityLvls lvl, bool setNow) {
    switch (lvl) {
        case QualityLvls::Low:
            return ChangeQuality(LowQualityLevelIndex, setNow);
        case QualityLvls::Mid:
            return ChangeQuality(MidQualityLevelIndex, setNow);
        case QualityLvls::High:
            return ChangeQuality(HighQualityLevelIndex, setNow);
        case QualityLvls::Ultra:
            return ChangeQuality(UltraQualityLevelIndex, setNow);
    }
}

void QualityManager::ChangeQuality(int level, bool setNow) {
    switch (level) {
        case MidQualityLevelIndex:
            return SetQuality(MidQualityLevelIndex, MidQualityClipPlane, setNow);
        case HighQualityLevelIndex:
            return SetQuality(HighQualityLevelIndex, HighQualityClipPlane, setNow);
        case UltraQualityLevelIndex:
            return SetQuality(UltraQualityLevelIndex, UltraQualityClipPlane, setNow);
        default:
            return SetQuality(LowQualityLevelIndex, LowQualityClipPlane, setNow);
    }
}

void QualityManager::ApplyNow(int level, int farClip) {
    Engine::QualitySettings::SetQualityLevel(level, true);
    // ChangeFog reads the stored level and plane, not the arguments of this method, so both must
    // be stored before ApplyNow runs.
    ChangeFog(false);
    if (CameraManager* rig = CameraManager::Instance())
        if (Engine::Camera* camera = rig->ViewCamera.Get())
            camera->FarClipPlane = static_cast<float>(farClip);
}

void QualityManager::SetQuality(int level, int farClip, bool change) {
    bool applyHere = false;
    // The lambda takes level and farClip by value, because the panel may run it after this method
    // has returned.
    if (change) {
        // Without a waiting panel in the scene the preset still has to reach the renderer; it
        // is applied once stored, as the deferred apply would find it.
        if (WaitingPanelController* waiting = WaitingPanelController::Instance())
            waiting->StartWaiting([level, farClip] { ApplyNow(level, farClip); });
        else
            applyHere = true;
    }
    ChangeTrafficDensity(level);
    {
        // The inner block ends the transaction right after the two writes, before ApplyNow and the
        // listeners read the values back.
        BaseProfile::Transaction together;
        SetQualityLevel(level);
        SetFarClipPlane(farClip);
    }
    if (applyHere) ApplyNow(level, farClip);
    // Listeners such as QualityButton read the level from the profile, so the event comes after
    // the store.
    if (!updateQuality.Empty()) updateQuality.Invoke();
}

void QualityManager::ChangeFog(bool disable) {
    if (QualityLevel() == LowQualityLevelIndex || disable) {
        Engine::RenderSettings::SetFog(false);
        return;
    }
    // Linear fog is complete at its end distance, so ending it at the clip plane hides the edge
    // where drawing stops.
    const int end = FarClipPlane();
    Engine::RenderSettings::SetFog(true);
    Engine::RenderSettings::SetFogMode(Engine::FogMode::Linear);
    Engine::RenderSettings::SetFogEndDistance(static_cast<float>(end));
    // Integer division: a plane of 250 starts the fog at 62.
    Engine::RenderSettings::SetFogStartDistance(static_cast<float>(end / 4));
}

void QualityManager::ChangeCameraCliping(float farClip) {
    // Cut to a whole number first, so that camera and profile get the same value: 312.7 becomes
    // 312 in both.
    const int clip = static_cast<int>(farClip);
    if (CameraManager* rig = CameraManager::Instance())
        if (Engine::Camera* camera = rig->ViewCamera.Get())
            camera->FarClipPlane = static_cast<float>(clip);
    // Stored before ChangeFog, which takes its distances from the profile.
    SetFarClipPlane(clip);
    ChangeFog(false);
}

void QualityManager::ChangeTrafficDensity(int qualityLevel) {
    // Low writes 3 over the stored counts, so a later change to Mid re-applies 3, not an earlier
    // 8.
    if (qualityLevel == LowQualityLevelIndex) {
        SetCountPedestrians(MinCountPedestrians);
        SetCountVehicles(MinCountVehicles);
    } else {
        SetCountPedestrians(CountPedestrians());
        SetCountVehicles(CountVehicles());
    }
}

void QualityManager::SetCountPedestrians(int value) {
    StoreInt(std::clamp(value, MinCountPedestrians, MaxCountPedestrians), CountPedestriansName);
    Game::Traffic::TrafficSlider::UpdteValue();
    // In the menu there is no traffic manager; the stored count is all that matters there.
    try {
        Game::Traffic::TrafficManager::Instance().MaxCountPedestrians = value;
    } catch (const Game::GameException&) {
    }
}

void QualityManager::SetCountVehicles(int value) {
    StoreInt(std::clamp(value, MinCountVehicles, MaxCountVehicles), CountVehiclesName);
    Game::Traffic::TrafficSlider::UpdteValue();
    // As with pedestrians, a GameException here is ignored because the count is already stored;
    // other exceptions pass through.
    try {
        Game::Traffic::TrafficManager::Instance().MaxCountVehicles = value;
    } catch (const Game::GameException&) {
    }
}

void QualityManager::Awake() {
    if (!instance) instance = this;  // a second one never replaces the first
}

void QualityManager::Start() {
    // SetQuality instead of ChangeQuality keeps a clip plane the player has moved: level 7 with a
    // plane of 300 stays at 300, where ChangeQuality would put back 250.
    SetQuality(QualityLevel(), FarClipPlane(), true);
}

}  // namespace Game::GlobalComponent::Quality
