/*
 * Stores shader properties by id and lets a material override its shader's defaults. Reads look in
 * the material's own values first, then, for vectors, floats and colours, in the shader. Changes
 * to a material's properties, keywords or shader raise version. Keywords are kept by name, with a
 * bit mask derived for the current shader. MaterialPropertyBlock uses the same store but neither
 * falls back on a shader nor raises a version.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {

const ShaderValues::Entry* ShaderValues::Find(int id) const {
    for (const Entry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

// Keeps one entry per id. An existing one gets only a new type: its value, texture and scale and
// offset stay, so SetTexture does not disturb an offset set before.
ShaderValues::Entry& ShaderValues::Set(int id, ShaderPropertyType type) {
    for (Entry& e : entries) {
        if (e.id == id) {
            e.type = type;
            return e;
        }
    }
    Entry& e = entries.emplace_back();
    e.id = id;
    e.type = type;
    return e;
}

int Material::MainColorId() {
    static int id = Shader::PropertyToID("_Color");
    return id;
}
int Material::MainTexId() {
    static int id = Shader::PropertyToID("_MainTex");
    return id;
}

// A null shader becomes Standard. Other methods use shader without a check, so it has to stay
// non-null.
Material::Material(Shader* s) : shader(s ? s : Shader::Find("Standard")) {
    Name = shader->Name();
}

// Leaves version out, so the copy does not take over the source's count.
Material::Material(const Material& other)
    : Name(other.Name),
      shader(other.shader),
      values(other.values),
      keywords(other.keywords),
      keywordMask(other.keywordMask),
      renderQueue(other.renderQueue) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

void Material::SetShader(Shader* s) {
    if (!s) return;
    shader = s;
    // Keyword bits belong to a shader, so the mask made for the old one could select the wrong
    // bits in the new one.
    UpdateKeywordMask();
    ++version;
}

Color Material::GetColor(int id) const {
    Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(int id, const Color& c) {
    values.Set(id, ShaderPropertyType::Color).value = c.ToVector();
    ++version;
}

float Material::GetFloat(int id) const {
    return GetVector(id).x;
}

void Material::SetFloat(int id, float v) {
    // A float lives in x, where GetFloat reads it; the other parts are cleared.
    values.Set(id, ShaderPropertyType::Float).value = {v, 0, 0, 0};
    ++version;
}

Vector4 Material::GetVector(int id) const {
    if (const auto* e = values.Find(id)) return e->value;
    if (const auto* p = shader->FindProperty(id)) return p->value;
    return Vector4(0.0f);
}

void Material::SetVector(int id, const Vector4& v) {
    values.Set(id, ShaderPropertyType::Vector).value = v;
    ++version;
}

TexturePtr Material::GetTexture(int id) const {
    if (const auto* e = values.Find(id)) return e->texture;
    return nullptr;
}

void Material::SetTexture(int id, TexturePtr t) {
    values.Set(id, ShaderPropertyType::Texture).texture = std::move(t);
    ++version;
}

Vector4 Material::GetTextureScaleOffset(int id) const {
    if (const auto* e = values.Find(id)) return e->scaleOffset;
    // Scale in x and y, offset in z and w: this leaves texture coordinates unchanged.
    return {1, 1, 0, 0};
}

Vector2 Material::GetTextureOffset(int id) const {
    Vector4 st = GetTextureScaleOffset(id);
    return {st.z, st.w};
}

void Material::SetTextureOffset(int id, const Vector2& o) {
    auto& e = values.Set(id, ShaderPropertyType::Texture);
    e.scaleOffset.z = o.x;
    e.scaleOffset.w = o.y;
    ++version;
}

Vector2 Material::GetTextureScale(int id) const {
    Vector4 st = GetTextureScaleOffset(id);
    return {st.x, st.y};
}

void Material::SetTextureScale(int id, const Vector2& s) {
    auto& e = values.Set(id, ShaderPropertyType::Texture);
    e.scaleOffset.x = s.x;
    e.scaleOffset.y = s.y;
    ++version;
}

bool Material::HasProperty(int id) const {
    return values.Find(id) != nullptr || shader->FindProperty(id) != nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps the list free of duplicates, so DisableKeyword needs to erase only one, and leaves
    // version alone when nothing changes.
    if (IsKeywordEnabled(keyword)) return;
    keywords.emplace_back(keyword);
    UpdateKeywordMask();
    ++version;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords.begin(), keywords.end(), keyword);
    if (it == keywords.end()) return;
    keywords.erase(it);
    UpdateKeywordMask();
    ++version;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Material::UpdateKeywordMask() {
    keywordMask = 0;
    for (const std::string& k : keywords) {
        int bit = shader->KeywordBit(k);
        // A keyword the shader does not know has no bit but stays in the list, ready for a later
        // SetShader. Bits 0 and 2 give the mask 5.
        if (bit >= 0) keywordMask |= 1u << bit;
    }
}

int Material::GetRenderQueue() const {
    // A negative renderQueue means no explicit choice; then blending wins over alpha testing, and
    // the shader's default comes last.
    if (renderQueue >= 0) return renderQueue;
    if (IsKeywordEnabled("_ALPHABLEND_ON")) return RenderQueue::Transparent;
    if (IsKeywordEnabled("_ALPHATEST_ON")) return RenderQueue::AlphaTest;
    return shader->DefaultRenderQueue();
}

BlendMode Material::EffectiveBlend() const {
    if (shader->Blend() != BlendMode::Opaque) return shader->Blend();
    // A queue above Transparent - 500 makes an opaque shader blend even without the keyword;
    // exactly at that value it stays opaque.
    if (IsKeywordEnabled("_ALPHABLEND_ON") || GetRenderQueue() > RenderQueue::Transparent - 500)
        return BlendMode::Alpha;
    return BlendMode::Opaque;
}

bool Material::IsTransparent() const {
    return EffectiveBlend() != BlendMode::Opaque;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    values = other.values;
    keywords = other.keywords;
    renderQueue = other.renderQueue;
    // Rebuilt, not copied: the shader is left as it was and may number its keywords differently
    // from the other's.
    UpdateKeywordMask();
    ++version;
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) {
    values.Set(Shader::PropertyToID(name), ShaderPropertyType::Color).value = c.ToVector();
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float v) {
    values.Set(Shader::PropertyToID(name), ShaderPropertyType::Float).value = {v, 0, 0, 0};
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) {
    values.Set(Shader::PropertyToID(name), ShaderPropertyType::Vector).value = v;
}
void MaterialPropertyBlock::SetTexture(std::string_view name, TexturePtr t) {
    values.Set(Shader::PropertyToID(name), ShaderPropertyType::Texture).texture = std::move(t);
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const auto* e = values.Find(Shader::PropertyToID(name));
    // No shader stands behind a block, so an unset name reads as zero.
    return e ? e->value : Vector4(0.0f);
}
TexturePtr MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const auto* e = values.Find(Shader::PropertyToID(name));
    return e ? e->texture : nullptr;
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return values.Find(Shader::PropertyToID(name)) != nullptr;
}
bool MaterialPropertyBlock::OnlyColor() const {
    // An empty block passes too, since no entry contradicts.
    for (const auto& e : values.Entries())
        if (e.id != Material::MainColorId()) return false;
    return true;
}

}  // namespace Engine
