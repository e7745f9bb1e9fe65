#include "content/scenes/Scenes.h"

namespace Content::Scenes {

void RegisterEngineShowcase() {}

}  // namespace Content::Scenes
