/*
 * Assembles the car as a flat hierarchy: the chassis box and the four wheels become direct
 * children of the root, then the rigid body goes on the root itself, and pointers to body and
 * wheels are returned.
 */
#include "engine/physics/CarBodyBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

CarBody CarBodyBuilder::Build(SceneObject& root, const CarBodySettings& settings) {
    CarBody car;
    SceneObject* chassis = SceneObject::Create("Chassis");
    chassis->SetLayer(root.Layer());
    chassis->GetTransform().SetParent(&root.GetTransform(), false);
    chassis->GetTransform().SetLocalPosition({0.0f, settings.chassisHeight, 0.0f});
    chassis->AddComponent<BoxCollider>()->SetSize(settings.chassisSize);

    static const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        SceneObject* w = SceneObject::Create(names[i]);
        w->SetLayer(root.Layer());
        w->GetTransform().SetParent(&root.GetTransform(), false);
        // Even indices lie on the left and the first two in front, matching names and
        // CarBody::wheels: index 2 gets negative x and negative z, the rear left.
        float x = (i % 2 == 0) ? -settings.halfTrack : settings.halfTrack;
        float z = i < 2 ? settings.halfWheelbase : -settings.halfWheelbase;
        w->GetTransform().SetLocalPosition({x, settings.wheelTopHeight, z});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->SetRadius(settings.wheelRadius);
        wheel->SetSuspensionDistance(settings.suspensionDistance);
        wheel->SetSuspensionSpring({settings.spring, settings.damper, 0.5f});
        car.wheels[i] = wheel;
    }
    // The body sits on the root, where the parent walk in Collider::AttachedRigidbody can find it
    // from the chassis.
    car.body = root.AddComponent<Rigidbody>();
    car.body->SetMass(settings.mass);
    car.body->SetCenterOfMass(settings.centerOfMass);
    car.body->SetAngularDrag(0.1f);
    return car;
}

}  // namespace Engine
