// What the human body adds to the game scene: the ragdoll of the humanoid skeleton and its
// wake-up driver, a crash-test dummy that a flying crate knocks into its ragdoll every few
// seconds and that gets up again, and a small pool of water.
#pragma once

namespace Content::Scenes {

// The shared ragdoll the humans hand over to, its pooled wake-up driver and chest sensor.
inline constexpr const char* HumanRagdollTemplate = "HumanRagdoll";
inline constexpr const char* RagdollWakeUperTemplate = "RagdollWakeUper";
inline constexpr const char* RagdollChestSensorTemplate = "RagdollChestSensor";

// Where the dummy stands, facing the camera, and the centre of the pool's water surface.
inline constexpr float DummyX = -3.0f, DummyZ = 8.0f;
inline constexpr float PoolX = 6.0f, PoolZ = 9.0f, PoolSurface = 0.45f;

void RegisterBodyTemplates();
void AddBodies();

}  // namespace Content::Scenes
