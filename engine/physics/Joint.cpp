/*
 * Keeps the settings of a joint and leaves its forming to the physics scene. Enabling adds the
 * joint to the current scene, and disabling or destroying it takes it out. Setters that affect the
 * constraint store the value and report the change through Rebuild, which does nothing while the
 * joint is in no scene.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (scene) scene->RemoveJoint(*this);
}

Rigidbody* Joint::ConnectedBody() const {
    return connectedBody.Get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    // The old zero angle was measured against the former partner.
    hasReference = false;
    Rebuild();
}

void Joint::CaptureReferencePose() {
    Rigidbody* partner = connectedBody.Get();
    Quaternion partnerRotation = partner ? partner->GetTransform().Rotation() : Quat::Identity;
    // Own rotation as seen from the partner: 120 degrees against 90 about the same axis gives 30.
    // Without a partner it is the world rotation.
    referenceRotation = glm::normalize(Quat::Inverse(partnerRotation) * GetTransform().Rotation());
    hasReference = true;
}

void Joint::SetAnchor(const Vector3& value) {
    anchor = value;
    Rebuild();
}

void Joint::SetAxis(const Vector3& value) {
    axis = value;
    Rebuild();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor = value;
    Rebuild();
}

void Joint::SetConnectedAnchor(const Vector3& value) {
    connectedAnchor = value;
    // Left on, automatic placement would replace the given anchor when the joint forms.
    autoConfigureConnectedAnchor = false;
    Rebuild();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision = value;
    Rebuild();
}

std::unique_ptr<btTypedConstraint> Joint::CreateSecondConstraint(btRigidBody&, btRigidBody&,
                                                                 const btTransform&,
                                                                 const btTransform&) {
    return nullptr;
}

void Joint::Rebuild() {
    if (scene) scene->JointChanged(*this);
}

void Joint::OnEnable() {
    if (PhysicsScene* s = PhysicsScene::Current()) s->AddJoint(*this);
}

void Joint::OnDisable() {
    if (scene) scene->RemoveJoint(*this);
}

}  // namespace Engine
