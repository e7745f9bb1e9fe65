#include "content/scenes/Scenes.h"

namespace Content::Scenes {

void RegisterPhysicsShowcase() {}

}  // namespace Content::Scenes
