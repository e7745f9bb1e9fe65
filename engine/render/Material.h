// Materials: a shader with named colour, float, vector and texture values and keywords; and the
// per-renderer blocks of values that override them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

// Named values by property id, shared by materials and property blocks.
class ShaderValues {
public:
    struct Entry {
        int id = 0;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 value{0.0f};
        TexturePtr texture;
        // Texture scale (xy) and offset (zw), the "_ST" vector of a texture property.
        Vector4 scaleOffset{1, 1, 0, 0};
    };

    const Entry* Find(int id) const;
    Entry& Set(int id, ShaderPropertyType type);
    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
};

class Material {
public:
    explicit Material(Shader* shader);
    // A copy with its own values (what a renderer's own material starts as).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // A material of the named built-in shader ("Standard" when the name is unknown).
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    std::string Name;

    Shader* GetShader() const { return shader; }
    void SetShader(Shader* s);

    // "_Color".
    Color GetColor() const { return GetColor(MainColorId()); }
    void SetColor(const Color& c) { SetColor(MainColorId(), c); }
    // "_MainTex".
    TexturePtr MainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(TexturePtr t) { SetTexture(MainTexId(), std::move(t)); }
    Vector2 MainTextureOffset() const { return GetTextureOffset(MainTexId()); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset(MainTexId(), o); }

    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetColor(std::string_view name, const Color& c) {
        SetColor(Shader::PropertyToID(name), c);
    }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetVector(std::string_view name, const Vector4& v) {
        SetVector(Shader::PropertyToID(name), v);
    }
    TexturePtr GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    void SetTexture(std::string_view name, TexturePtr t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    Vector2 GetTextureOffset(std::string_view name) const {
        return GetTextureOffset(Shader::PropertyToID(name));
    }
    void SetTextureOffset(std::string_view name, const Vector2& o) {
        SetTextureOffset(Shader::PropertyToID(name), o);
    }
    Vector2 GetTextureScale(std::string_view name) const {
        return GetTextureScale(Shader::PropertyToID(name));
    }
    void SetTextureScale(std::string_view name, const Vector2& s) {
        SetTextureScale(Shader::PropertyToID(name), s);
    }
    // Declared by the shader or set on this material.
    bool HasProperty(std::string_view name) const {
        return HasProperty(Shader::PropertyToID(name));
    }

    Color GetColor(int id) const;
    void SetColor(int id, const Color& c);
    float GetFloat(int id) const;
    void SetFloat(int id, float v);
    Vector4 GetVector(int id) const;
    void SetVector(int id, const Vector4& v);
    TexturePtr GetTexture(int id) const;
    void SetTexture(int id, TexturePtr t);
    Vector2 GetTextureOffset(int id) const;
    void SetTextureOffset(int id, const Vector2& o);
    Vector2 GetTextureScale(int id) const;
    void SetTextureScale(int id, const Vector2& s);
    Vector4 GetTextureScaleOffset(int id) const;
    bool HasProperty(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& ShaderKeywords() const { return keywords; }
    // The keywords the shader knows, as bits in the order of Shader::Keywords().
    uint32_t KeywordMask() const { return keywordMask; }

    // The shader's queue unless set; -1 goes back to the shader's.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue = queue; }
    // Drawn back to front after the opaque geometry, blended.
    bool IsTransparent() const;
    BlendMode EffectiveBlend() const;

    // Takes every value and keyword of the other material (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);
    const ShaderValues& Values() const { return values; }
    // Changes with every edit.
    uint64_t Version() const { return version; }

    static int MainColorId();
    static int MainTexId();

private:
    void UpdateKeywordMask();

    Shader* shader;
    ShaderValues values;
    std::vector<std::string> keywords;
    uint32_t keywordMask = 0;
    int renderQueue = -1;
    uint64_t version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

// Values set on one renderer over its materials' own, without copying the materials. A block
// that only changes "_Color" keeps the renderer in its material's instanced batch.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& c);
    void SetFloat(std::string_view name, float v);
    void SetVector(std::string_view name, const Vector4& v);
    void SetTexture(std::string_view name, TexturePtr t);
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    TexturePtr GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    void Clear() { values.Clear(); }
    bool IsEmpty() const { return values.Empty(); }
    // Nothing but "_Color" is set.
    bool OnlyColor() const;
    const ShaderValues& Values() const { return values; }

private:
    ShaderValues values;
};

}  // namespace Engine
