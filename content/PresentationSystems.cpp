#include "content/Content.h"

#include "engine/core/World.h"

namespace Content {

void InstallPresentationSystems(Engine::World&, bool) {}

}  // namespace Content
