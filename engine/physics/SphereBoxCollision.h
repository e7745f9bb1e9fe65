// Contacts of a sphere against a box worked out directly instead of through Bullet's general
// convex test: the sensors that characters and cars carry are spheres, and overlap the ground,
// the walls and the cars' boxes all the time. Internal to the physics layer.
#pragma once

#include <btBulletCollisionCommon.h>

namespace Engine {

// Puts the pair test into the dispatcher for spheres against boxes, both orders.
void RegisterSphereBoxCollision(btCollisionDispatcher& dispatcher);
// The size of the pair test's record, for the configuration's pool.
int SphereBoxAlgorithmSize();

}  // namespace Engine
