/*
 * Combines the count of water volumes entered with a downward ray, and sorts the ray's hits by
 * layer into water and ground heights. Each check rebuilds the flags, but a height keeps its last
 * value when nothing new is found.
 */
#include "game/character/sensors/SurfaceSensor.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Character {

void SurfaceSensor::Awake() {
    WaterSensor::Awake();
    groundHeight = waterHeight;
    // The buffer is made once, so a check allocates nothing.
    surfaceRaycastHits.resize(MaxHits);
}

void SurfaceSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
    const Engine::Ray ray(GetTransform().Position() + TransformPositionOffset, Engine::Vec3::Down);
    // Water volumes are triggers: the ray has to see them.
    const int count = Engine::Physics::RaycastNonAlloc(ray, surfaceRaycastHits, CheckingRayLenght,
                                                       SurfaceLayerMask,
                                                       Engine::QueryTriggerInteraction::Collide);
    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    bool waterSeen = false;
    bool groundSeen = false;
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit& hit = surfaceRaycastHits[i];
        if (!hit.collider) continue;
        const float height = hit.point.y;
        if (hit.collider->GetSceneObject().Layer() == WaterLayerNumber) {
            // In water the height set by WaterEnter holds, and the ray does not overwrite it.
            if (!currSurfaceStatePack.InWater) {
                waterHeight = waterSeen ? std::max(waterHeight, height) : height;
                waterSeen = true;
            }
            currSurfaceStatePack.AboveWater = true;
        } else {
            // The highest hit wins, whatever order the hits come in. The first replaces the height
            // of the last check and the others can only raise it: with 5 stored, hits at 2 and 3
            // give 3.
            groundHeight = groundSeen ? std::max(groundHeight, height) : height;
            groundSeen = true;
            currSurfaceStatePack.AboveGround = true;
        }
    }
    if (currSurfaceStatePack.InWater) currSurfaceStatePack.AboveWater = false;
}

}  // namespace Game::Character
