/*
 * Sets the sky's angle from total game time rather than by increments, so skipped steps cause no
 * drift.
 */
#include "game/camera/screen/SkyboxRotate.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

void SkyboxRotate::FixedUpdate() {
    if (const Engine::MaterialPtr& sky = Engine::RenderSettings::Skybox())
        sky->SetFloat("_Rotation", Engine::Time::GetTime() * DegreesPerSecond);
}
