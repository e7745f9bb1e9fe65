/*
 * Installs rendering first, then input, interface and sound, passing both the same headless
 * choice.
 */
#include "content/Content.h"

#include "engine/core/World.h"

namespace Content {

void InstallPresentationSystems(Engine::World& world, bool headless) {
    InstallRenderSystems(world, headless);
    InstallInteractionSystems(world, headless);
}

}  // namespace Content
