#include "content/Content.h"

#include "engine/core/World.h"

namespace Content {

void InstallInteractionSystems(Engine::World&, bool) {}

}  // namespace Content
