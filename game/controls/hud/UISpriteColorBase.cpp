/*
 * Gives a graphic a material built from m_Shader for as long as the component is enabled. OnEnable
 * checks the graphic and the shader, carries settings over from the material being replaced,
 * installs the new one and calls Initialize; from then on Update hands each frame to UpdateShader.
 * OnDisable clears the graphic's material and does not put the earlier one back.
 */
#include "game/controls/hud/UISpriteColorBase.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/ui/Graphic.h"

namespace {
constexpr const char* Prefix = "UISpriteColorBase.";

// Cuts out the first "UISpriteColorBase.": "UISpriteColorBase.Glow" becomes "Glow", while a name
// without the dot, such as the default TypeName, stays whole.
std::string ShortName(std::string name) {
    if (const size_t at = name.find(Prefix); at != std::string::npos)
        name.erase(at, std::char_traits<char>::length(Prefix));
    return name;
}

void CopyTexturePlacement(const Engine::Material& from, Engine::Material& to,
                          std::string_view texture) {
    to.SetTextureOffset(texture, from.GetTextureOffset(texture));
    to.SetTextureScale(texture, from.GetTextureScale(texture));
}
}  // namespace

// The refusals come before a material is made, so Update finds none and leaves UpdateShader
// uncalled.
void UISpriteColorBase::Refuse(const std::string& message) {
    Engine::Debug::LogWarning(message);
    SetEnabled(false);
}

void UISpriteColorBase::OnEnable() {
    graphic = GetComponent<Engine::Graphic>();
    Engine::Graphic* g = graphic.Get();
    if (!g) {
        Refuse(Engine::Format("'{0}' without UISpriteRenderer, disabled.", TypeName()));
        return;
    }
    if (!m_Shader) {
        Refuse(Engine::Format("Failed to load '{0}', {1} disabled.", "Shader", TypeName()));
        return;
    }
    if (!m_Shader->IsSupported()) {
        Refuse(Engine::Format("Shader '{0}' not supported, {1} disabled.", "Shader", TypeName()));
        return;
    }
    material = std::make_shared<Engine::Material>(m_Shader);
    material->Name = "UISprite/" + ShortName(TypeName());
    if (const Engine::MaterialPtr& previous = g->GetMaterial()) {
        if (previous->IsKeywordEnabled("PIXELSNAP_ON")) {
            material->EnableKeyword("PIXELSNAP_ON");
            material->SetFloat("PixelSnap", 1.0f);
        }
        material->SetColor(previous->GetColor());
        CopyTexturePlacement(*previous, *material, "_MainTex");
        if (previous->IsKeywordEnabled("_BumpMap")) {
            material->EnableKeyword("_BumpMap");
            CopyTexturePlacement(*previous, *material, "_BumpMap");
        }
    } else {
        material->SetColor(Engine::Color::White());
        material->SetTextureOffset("_MainTex", {0.0f, 0.0f});
        material->SetTextureScale("_MainTex", {1.0f, 1.0f});
    }
    // Installed before Initialize, so a subclass finds both the graphic and its finished material
    // there.
    g->SetMaterial(material);
    Initialize();
}

void UISpriteColorBase::Update() {
    if (graphic && material) UpdateShader();
}

void UISpriteColorBase::OnDisable() {
    // Goes by name, not by identity: a material called "UI/Default" stays, and one with another
    // name is cleared even if other code set it.
    if (Engine::Graphic* g = graphic.Get())
        if (const Engine::MaterialPtr& current = g->GetMaterial();
            current && current->Name != DefaultMaterialName)
            g->SetMaterial(nullptr);
    material.reset();
}
