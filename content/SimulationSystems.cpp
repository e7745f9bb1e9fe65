#include "content/Content.h"

#include "engine/core/World.h"

namespace Content {

void InstallSimulationSystems(Engine::World&) {}

}  // namespace Content
