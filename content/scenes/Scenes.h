// Builders of the game's scenes.
#pragma once

namespace Content::Scenes {

// The scene of the first start: consent to the privacy policy.
inline constexpr const char* ConsentSceneName = "PrivacyConsent";

void RegisterConsent();
void RegisterMenu();
void RegisterGame();
// The device benchmark, run on the first menu visit of a device.
void RegisterPerformanceDetecting();
// Showcases of the engine layer: rendering, input, UI and sound; physics, paths, animation.
void RegisterEngineShowcase();
void RegisterPhysicsShowcase();
// The camera package's demonstration ground: its demo actors and camera modes.
inline constexpr const char* CameraDemoSceneName = "CameraDemo";
void RegisterCameraDemo();

// Every playable scene declares the height below which a body has left its world and is
// brought back.
void AddWorldFloor(float height);

}  // namespace Content::Scenes
