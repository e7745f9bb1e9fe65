#include "content/scenes/MenuAdditions.h"

namespace Content::Scenes {

void AddBenchmarkLauncher(MenuParts&) {}
void AddQualitySettings(MenuParts&) {}
void AddMenuMusic(MenuParts&) {}

}  // namespace Content::Scenes
