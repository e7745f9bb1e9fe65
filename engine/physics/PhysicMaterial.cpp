#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace Engine {

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial defaults("Default");
    return defaults;
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine ma,
                              PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

// The simulation has one friction per contact; the sliding (dynamic) value is the one that
// decides how things move, so it is the one used.
float PhysicMaterial::CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
}

float PhysicMaterial::CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

}  // namespace Engine
