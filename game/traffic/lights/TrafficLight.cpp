/*
 * Runs one light as a walk up and down its colour list, timed by the game clock. Waking halves the
 * end times and sums the pass; enabling works out from the clock which colour is due and how much
 * of it is left, so a light switched off and on again rejoins the rhythm. After that the fixed
 * step waits for the current length to run out, then moves one entry on or turns round at an end.
 * A colour's enum value doubles as its list index, so the list must keep the order Red, Yellow,
 * Green.
 */
#include "game/traffic/lights/TrafficLight.h"

#include <cmath>

#include "engine/core/DebugDraw.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace Game::Traffic {

bool TrafficLight::IsDebug = false;

// Changes the configured times in place, so a second run would halve them again; OnEnable needs
// the sum made here. Times of 10, 2 and 10 seconds become 5, 2 and 5, a pass of 12. A single entry
// is halved once.
void TrafficLight::Awake() {
    if (!LightAndObjects.empty()) {
        LightAndObjects.front().ActiveTime /= 2.0f;
        if (LightAndObjects.size() > 1) LightAndObjects.back().ActiveTime /= 2.0f;
    }
    cycleTime = 0.0f;
    for (const LightObjects& entry : LightAndObjects) cycleTime += entry.ActiveTime;
    for (const LightObjects& entry : LightAndObjects)
        for (const auto& o : entry.Objects)
            if (Engine::SceneObject* object = o.Get()) object->SetActive(false);
}

void TrafficLight::OnEnable() {
    if (LightAndObjects.empty()) return;
    // A cycle of no length has no phase: the light stays in its first state.
    if (!(cycleTime > 0.0f)) {
        ActivateLight(LightAndObjects.front().TrafficLight);
        return;
    }
    const double t = Engine::Time::GetTime();
    // At 20 s with a pass of 12 s, 20 / 12 floors to 1, an odd pass, and the phase below is 8 s.
    const bool evenCycle = static_cast<int64_t>(std::floor(t / cycleTime)) % 2 == 0;
    const float phaseTime = static_cast<float>(std::fmod(t, static_cast<double>(cycleTime)));
    float signalLength = 0.0f;
    bool localRedPhase = false;
    const TrafficLightColor color =
        CalculateCurrentColor(phaseTime, evenCycle, signalLength, localRedPhase);
    redPhase = localRedPhase;
    ActivateLight(color);
    // ActivateLight has just stored the colour's whole time, so the remainder must be written
    // after it.
    currentSignalLength = signalLength;
}

void TrafficLight::FixedUpdate() {
    if (!(cycleTime > 0.0f)) return;
    if (Engine::Time::GetTime() >= lastSignalChangeTime + currentSignalLength) NextSignal();
}

void TrafficLight::Update() {
    if (IsDebug) DrawDebug();
}

TrafficLight::TrafficLightColor TrafficLight::CalculateCurrentColor(float phaseTime, bool evenCycle,
                                                                    float& signalLength,
                                                                    bool& localRedPhase) const {
    // Without RedFirst the odd passes run from red to green and the even ones back; with it the
    // two are swapped.
    const bool forward = RedFirst == evenCycle;
    localRedPhase = forward;
    const int n = static_cast<int>(LightAndObjects.size());
    float start = 0.0f;
    for (int k = 0; k < n; ++k) {
        const LightObjects& entry = LightAndObjects[static_cast<size_t>(forward ? k : n - 1 - k)];
        const float end = start + entry.ActiveTime;
        // The walk ends at the pass's last entry even when rounding leaves the phase beyond it.
        if (phaseTime < end || k == n - 1) {
            // Walking 5, 2 and 5 s forward, phase 8 falls in green, which began at 7: 5 - (8 - 7)
            // leaves 4 s.
            signalLength = entry.ActiveTime - (phaseTime - start);
            return entry.TrafficLight;
        }
        start = end;
    }
    signalLength = 0.0f;
    return TrafficLightColor::None;
}

void TrafficLight::NextSignal() {
    // From green with redPhase set the next index is 3, outside a list of three: no lamp is
    // switched, the direction turns, and the following step leads to 1, yellow.
    const TrafficLightColor next = CalculateNextLightIndex();
    const int index = static_cast<int>(next);
    if (index >= 0 && index < static_cast<int>(LightAndObjects.size())) {
        ActivateLight(next);
        return;
    }
    // The pass's end: the end colour stays lit for its second half.
    redPhase = !redPhase;
    lastSignalChangeTime = Engine::Time::GetTime();
}

TrafficLight::TrafficLightColor TrafficLight::CalculateNextLightIndex() const {
    return static_cast<TrafficLightColor>(static_cast<int>(currentTrafficLight) +
                                          (redPhase ? 1 : -1));
}

void TrafficLight::ActivateLight(TrafficLightColor trafficLightType) {
    // Off comes before on, so an object shared by both colours, or a colour lit again, ends up
    // switched on.
    if (currentTrafficLight != TrafficLightColor::None)
        SetLightObjectsStatus(currentTrafficLight, false);
    float length = 0.0f;
    SetLightObjectsStatus(trafficLightType, true, length);
    currentSignalLength = length;
    currentTrafficLight = trafficLightType;
    lastSignalChangeTime = Engine::Time::GetTime();
}

void TrafficLight::SetLightObjectsStatus(TrafficLightColor trafficLightType, bool activate) {
    float ignored = 0.0f;
    SetLightObjectsStatus(trafficLightType, activate, ignored);
}

void TrafficLight::SetLightObjectsStatus(TrafficLightColor trafficLightType, bool activate,
                                         float& signalLength) {
    // Remains zero when no entry has the colour.
    signalLength = 0.0f;
    for (const LightObjects& entry : LightAndObjects) {
        if (entry.TrafficLight != trafficLightType) continue;
        signalLength = entry.ActiveTime;
        for (const auto& o : entry.Objects)
            if (Engine::SceneObject* object = o.Get()) object->SetActive(activate);
        return;
    }
}

void TrafficLight::DrawDebug() const {
    const int layer = Engine::LayerMask::NameToLayer(TrafficObstaclesLayerName);
    auto it = colorsByType.find(currentTrafficLight);
    const Engine::Color color = it != colorsByType.end() ? it->second : Engine::Color{1, 1, 1, 1};
    for (Engine::BoxCollider* box : GetComponentsInChildren<Engine::BoxCollider>()) {
        if (box->GetSceneObject().Layer() != layer) continue;
        const Engine::Transform& t = box->GetTransform();
        Engine::DebugDraw::DrawBox(t.TransformPoint(box->Center()), box->Size() * t.LossyScale(),
                                   color);
    }
}

}  // namespace Game::Traffic
