// The base of interface pictures drawn with a material of their own (recoloured looks): it gives
// its element a material made from its shader, carrying over what the element's material had,
// and lets the kind update it every frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {
class Graphic;
}

class UISpriteColorBase : public Engine::Component {
public:
    static constexpr const char* DefaultMaterialName = "UI/Default";

    Engine::Shader* m_Shader = nullptr;

    Engine::Graphic* uispriteRenderer() const { return graphic.Get(); }
    Engine::Material* Material() const { return material.get(); }

    // After the material is made.
    virtual void Initialize() {}
    // Every frame while the element and the material exist.
    virtual void UpdateShader() {}
    // The kind's name, which names its material "UISprite/" + it.
    virtual std::string TypeName() const { return "UISpriteColorBase"; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refuse(const std::string& message);

    Engine::Ref<Engine::Graphic> graphic;
    Engine::MaterialPtr material;
};
