/*
 * Builds the traffic lights of a layout in one of two ways, both under a shared container that is
 * emptied first, so a new run replaces the lights of the last one. One way copies a ready set to
 * road nodes with enough links; the other searches the loaded scenes for objects by name and fits
 * a copy of the workpiece over them. A separate cleanup removes dead references from the lights'
 * object lists.
 */
#include "game/traffic/lights/TrafficLightsGenerator.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/util/GameException.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/Node.h"

namespace Game::Traffic {

namespace {

// Every object of the loaded scenes with that name, in hierarchy order.
std::vector<Engine::SceneObject*> ObjectsNamed(const std::string& name) {
    std::vector<Engine::SceneObject*> found;
    std::vector<Engine::Transform*> stack;
    for (Engine::Scene* scene : Engine::World::Current().LoadedScenes()) {
        const std::vector<Engine::SceneObject*>& roots = scene->GetRootGameObjects();
        // The stack gives back the last item pushed, so roots and children go in reversed to come
        // out in hierarchy order. That order decides which copies get RedFirst.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            stack.push_back(&(*it)->GetTransform());
        while (!stack.empty()) {
            Engine::Transform* t = stack.back();
            stack.pop_back();
            if (t->GetSceneObject().Name() == name) found.push_back(&t->GetSceneObject());
            const auto& children = t->Children();
            for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
        }
    }
    return found;
}

}  // namespace

Engine::SceneObject& TrafficLightsGenerator::InitTrafficLightsContainer() {
    if (Engine::SceneObject* container = Engine::SceneObject::Find(TrafficLightsContainerName)) {
        // A copy of the list, since destroying a child changes the container's own list during the
        // loop.
        const std::vector<Engine::Transform*> children = container->GetTransform().Children();
        for (Engine::Transform* child : children)
            Engine::DestroyImmediate(&child->GetSceneObject());
        return *container;
    }
    return *Engine::SceneObject::Create(TrafficLightsContainerName);
}

void TrafficLightsGenerator::GenerateTrafficLightsPacks() const {
    Engine::SceneObject* nodes = VehicleNodesContainer.Get();
    // Thrown before the container is emptied, so a missing reference leaves the existing lights in
    // place.
    if (!nodes) throw Game::GameException("Vehicle nodes container not found!");
    Engine::SceneObject& container = InitTrafficLightsContainer();
    for (Node* node : nodes->GetComponentsInChildren<Node>(true)) {
        const size_t links = node->NodeLinks.size();
        // Two links or fewer make a road end or a plain stretch, not a crossing; three take the
        // triple set, and four or more the other one.
        if (links <= 2) continue;
        Engine::SceneObject* set =
            links == 3 ? TripleTrafficLights.Get() : FourthTrafficLights.Get();
        if (!set) continue;
        Engine::SceneObject* copy = Engine::Instantiate(*set, node->GetTransform().Position(),
                                                        Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                        &container.GetTransform());
        copy->SetName(node->Name() + "_" + copy->Name());
    }
}

void TrafficLightsGenerator::GenerateTrafficLightsOnWorkpiece() const {
    // Emptying comes before the search: copies from an earlier run hold a child of the searched
    // name and would otherwise be found as places for new lights.
    Engine::SceneObject& container = InitTrafficLightsContainer();
    Engine::SceneObject* workpiece = Workpiece.Get();
    if (!workpiece || WorkpieceName.empty()) return;
    bool redFirst = false;
    for (Engine::SceneObject* found : ObjectsNamed(WorkpieceName)) {
        // The workpiece's own child of that name is no place for a light.
        bool inWorkpiece = false;
        // Starts at the found object itself, so a workpiece that bears the name is skipped as
        // well.
        for (const Engine::Transform* t = &found->GetTransform(); t; t = t->Parent())
            inWorkpiece |= &t->GetSceneObject() == workpiece;
        if (inWorkpiece) continue;
        const Engine::Vector3 position = found->GetTransform().Position();
        const Engine::Quaternion rotation = found->GetTransform().Rotation();
        Engine::SceneObject* copy = Engine::Instantiate(*workpiece, &container.GetTransform());
        if (auto* light = copy->GetComponent<TrafficLight>()) light->RedFirst = redFirst;
        redFirst = !redFirst;
        // The copy goes where its own child of that name stands in the found object's place.
        Engine::Transform* anchor = copy->GetTransform().Find(WorkpieceName);
        const Engine::Vector3 local = anchor ? anchor->LocalPosition() : Engine::Vector3{0.0f};
        const Engine::Quaternion localRotation =
            anchor ? anchor->LocalRotation() : Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        // Solves for the copy's pose from its child's: turned * localRotation gives the found
        // rotation, and position - turned * local puts the child on the found position. Unrotated
        // and unscaled, a child at (2, 0, 0) and a find at (10, 0, 5) put the copy at (8, 0, 5).
        const Engine::Quaternion turned = rotation * glm::inverse(localRotation);
        copy->GetTransform().SetPositionAndRotation(position - turned * local, turned);
        found->SetActive(false);
    }
}

void TrafficLightsGenerator::ClearTrafficLightsLinks() {
    for (TrafficLight* light : Engine::World::Current().FindObjectsOfType<TrafficLight>(true))
        for (TrafficLight::LightObjects& entry : light->LightAndObjects)
            std::erase_if(entry.Objects,
                          [](const Engine::Ref<Engine::SceneObject>& o) { return !o.Get(); });
}

}  // namespace Game::Traffic
