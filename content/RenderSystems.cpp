#include "content/Content.h"

#include "engine/core/World.h"

namespace Content {

void InstallRenderSystems(Engine::World&, bool) {}

}  // namespace Content
