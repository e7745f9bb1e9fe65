// One light of a crossing: lights one colour at a time by switching on that colour's objects
// (lamps, and for stopping traffic invisible boxes on the layer "TrafficPseudoObstacles"), back
// and forth through red, yellow, green, its phase taken from the game clock when enabled.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Traffic {

class TrafficLight : public Engine::Component {
public:
    enum class TrafficLightColor { None = -1, Red = 0, Yellow = 1, Green = 2 };

    struct LightObjects {
        TrafficLightColor TrafficLight = TrafficLightColor::Red;
        // [Units: seconds] lit in one pass; the end colours are halved when the light wakes,
        // since they are lit at the end of one pass and the start of the next.
        float ActiveTime = 0.0f;
        std::vector<Engine::Ref<Engine::SceneObject>> Objects;
    };

    static constexpr const char* TrafficObstaclesLayerName = "TrafficPseudoObstacles";
    // Draws the stopping boxes in the lit colour.
    static bool IsDebug;

    // Runs in the opposite phase to a light without it: how the directions of a crossing pair.
    bool RedFirst = false;
    // One entry per colour, in the order Red, Yellow, Green.
    std::vector<LightObjects> LightAndObjects;
    std::map<TrafficLightColor, Engine::Color> colorsByType{
        {TrafficLightColor::Red, {1.0f, 0.0f, 0.0f, 1.0f}},
        {TrafficLightColor::Yellow, {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
        {TrafficLightColor::Green, {0.0f, 1.0f, 0.0f, 1.0f}}};

    TrafficLightColor CurrentColor() const { return currentTrafficLight; }
    // [Units: seconds] left of the lit colour, at game time `now`.
    float Remaining(float now) const { return lastSignalChangeTime + currentSignalLength - now; }
    float CycleTime() const { return cycleTime; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ActivateLight(TrafficLightColor trafficLightType);
    void SetLightObjectsStatus(TrafficLightColor trafficLightType, bool activate);
    void SetLightObjectsStatus(TrafficLightColor trafficLightType, bool activate,
                               float& signalLength);
    TrafficLightColor CalculateCurrentColor(float phaseTime, bool evenCycle, float& signalLength,
                                            bool& localRedPhase) const;
    void NextSignal();
    TrafficLightColor CalculateNextLightIndex() const;
    void DrawDebug() const;

    float lastSignalChangeTime = 0.0f;
    TrafficLightColor currentTrafficLight = TrafficLightColor::Red;
    float currentSignalLength = 0.0f;
    bool redPhase = false;
    float cycleTime = 0.0f;
};

}  // namespace Game::Traffic
