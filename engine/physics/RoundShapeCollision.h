// Contacts of round shapes (spheres and capsules) against boxes and of spheres against capsules,
// worked out directly instead of through Bullet's general convex test: walkers stand on ground
// boxes all the time, and the sensor spheres that characters and cars carry overlap the ground,
// the walls and the walkers. Internal to the physics layer.
#pragma once

#include <btBulletCollisionCommon.h>

namespace Engine {

// Puts the pair tests into the dispatcher, both orders of each pair.
void RegisterRoundShapeCollision(btCollisionDispatcher& dispatcher);
// The size of the pair test's record, for the configuration's pool.
int RoundShapeAlgorithmSize();

}  // namespace Engine
