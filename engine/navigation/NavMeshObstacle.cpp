/*
 * Enters the obstacle in the world's navigation system while it is enabled; the carving happens
 * later, in the system's step, once its rest timer allows.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/navigation/NavigationSystem.h"

namespace Engine {

void NavMeshObstacle::OnEnable() {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav) return;
    lastCenter = GetTransform().TransformPoint(Center);
    stillTime = 0.0f;
    nav->Register(*this);
    registered = true;
}

void NavMeshObstacle::OnDisable() {
    if (!registered) return;
    registered = false;
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->Unregister(*this);
}

}  // namespace Engine
