// The hero's laser eyes in the game scene: the eyes in their own weapon slot, their beams, and
// the key (L) and HUD button ("EYES") that open and close them; Fire shoots them on stamina.
#pragma once

namespace Engine {
class Scene;
}

namespace Content::Scenes {

inline constexpr const char* LaserBeamTemplate = "LaserBeam";
// The virtual button of the key and of the HUD button.
inline constexpr const char* LaserEyesButton = "LaserEyes";

void RegisterLaserEyesTemplates();
// After the hero's weapons and the controls.
void AddLaserEyes(const Engine::Scene& scene);

}  // namespace Content::Scenes
