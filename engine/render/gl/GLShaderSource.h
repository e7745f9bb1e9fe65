// GLSL ES 3.00 sources of the built-in shaders.
#pragma once

#include <string>

#include "engine/render/Shader.h"

namespace Engine::detail {

// A program bit of our own beside the material keywords: lit and unlit materials without a
// texture skip sampling one.
inline constexpr uint32_t UntexturedVariant = 1u << 7;
bool CanSkipTexture(ShaderKind kind);

// Full sources with the version line and one #define per enabled keyword.
std::string VertexSource(const Shader& shader, uint32_t keywordMask);
std::string FragmentSource(const Shader& shader, uint32_t keywordMask);

// Vertex attribute locations shared by every program.
enum AttributeLocation : unsigned {
    AttrPosition = 0,
    AttrNormal = 1,
    AttrUV = 2,
    AttrColor = 3,
    // Per-instance: the model matrix in four columns, then the colour.
    AttrModel0 = 4,
    AttrInstanceColor = 8,
};

}  // namespace Engine::detail
