// Surface friction and bounciness of colliders, shared between the colliders that use it.
#pragma once

#include <memory>
#include <string>

namespace Engine {

// How the values of the two touching surfaces are combined. When the two differ, the mode
// that comes later in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string materialName) : name(std::move(materialName)) {}
    PhysicMaterial(std::string materialName, float dynamic, float staticValue, float bounce)
        : name(std::move(materialName)),
          dynamicFriction(dynamic),
          staticFriction(staticValue),
          bounciness(bounce) {}

    static std::shared_ptr<PhysicMaterial> Create(std::string name, float dynamicFriction,
                                                  float staticFriction, float bounciness) {
        return std::make_shared<PhysicMaterial>(std::move(name), dynamicFriction, staticFriction,
                                                bounciness);
    }
    // The values a collider without a material uses.
    static const PhysicMaterial& Default();

    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The friction and bounciness of a contact between surfaces of the two materials.
    static float CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b);
    static float CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
    static float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb);
};

}  // namespace Engine
