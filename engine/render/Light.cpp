/*
 * Enters a light in the shared registry while it is enabled and derives its direction from its
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

namespace {
int& IndexOf(Light* l) {
    return l->registryIndex;
}
}  // namespace

// Also removes here, so the registry keeps no pointer to a destroyed light.
Light::~Light() {
    detail::RegistryRemove(detail::Registry().lights, registryIndex, IndexOf);
}
void Light::OnEnable() {
    detail::RegistryAdd(detail::Registry().lights, this, registryIndex);
}
void Light::OnDisable() {
    detail::RegistryRemove(detail::Registry().lights, registryIndex, IndexOf);
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

const std::vector<Light*>& Light::AllLights() {
    return detail::Registry().lights;
}

}  // namespace Engine
