// Holds two bodies (or a body and the world) in their relative pose.
#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace Engine
