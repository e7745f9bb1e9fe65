// Places light sets at the crossings of the vehicle road graph, or in place of workpiece objects
// of a layout; an authoring tool that does nothing at play time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Traffic {

class TrafficLightsGenerator : public Engine::Component {
public:
    static constexpr const char* TrafficLightsContainerName = "Traffic Lights";

    // Holds the road nodes (at any depth).
    Engine::Ref<Engine::SceneObject> VehicleNodesContainer;
    // Light sets for crossings of four or more roads, and of three.
    Engine::Ref<Engine::SceneObject> FourthTrafficLights;
    Engine::Ref<Engine::SceneObject> TripleTrafficLights;
    // Objects of this name are replaced by copies of Workpiece.
    std::string WorkpieceName;
    Engine::Ref<Engine::SceneObject> Workpiece;

    // The object "Traffic Lights" emptied of its children, made when there is none.
    static Engine::SceneObject& InitTrafficLightsContainer();
    // A light set at every node of more than two links. Throws "Vehicle nodes container not
    // found!" without the container.
    void GenerateTrafficLightsPacks() const;
    // Every object named WorkpieceName becomes a copy of Workpiece whose child of that name takes
    // its place; the copies alternate RedFirst (false, true, ...), and the originals are switched
    // off.
    void GenerateTrafficLightsOnWorkpiece() const;
    // Drops the destroyed objects from the lists of every light in the scene.
    static void ClearTrafficLightsLinks();
};

}  // namespace Game::Traffic
