// A built-in shader found by name, with its declared properties, keywords and blending.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Which of the renderer's programs draws with the shader.
enum class ShaderKind : uint8_t {
    Lit,
    Unlit,
    Sprite,
    Text,
    Particle,
    Sky,
    Blit,
    Crosshatch,
    Underwater,
    // A ring that grows from the middle of its quad to the edge as "_Progress" runs 0 to 1,
    // fading as it goes.
    Ring,
    // A lit box standing on its foot with rows of windows painted round its sides, so a building
    // needs no second shape for them. The colour's alpha is the height of a floor, the first
    // floor "_FirstFloor" up from the foot; the glass ("_WindowColor") fills "_WindowShare" of
    // each floor about its middle. A negative alpha turns the lights on in every "_LitEvery"-th
    // row from the second ("_LitWindowColor", shining by itself).
    Facade
};
enum class BlendMode : uint8_t { Opaque, Alpha, Additive };
enum class ShaderPropertyType : uint8_t { Float, Vector, Color, Texture };

// Standard render queues; above Transparent-500 a material is drawn back to front after the
// opaque geometry.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderProperty {
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Float;
    // Colours and vectors as they stand; floats in x. Textures: 1 = white, 0 = black.
    Vector4 value{0.0f};
};

class Shader {
public:
    // A built-in shader, or null for an unknown name.
    static Shader* Find(std::string_view name);
    static std::vector<std::string> BuiltInNames();

    // Stable number of a property name for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

    const std::string& Name() const { return name; }
    ShaderKind Kind() const { return kind; }
    BlendMode Blend() const { return blend; }
    bool ZWrite() const { return zWrite; }
    bool CullBack() const { return cullBack; }
    int DefaultRenderQueue() const { return renderQueue; }
    bool IsSupported() const { return true; }
    bool HasFog() const { return fog; }

    const std::vector<ShaderProperty>& Properties() const { return properties; }
    const ShaderProperty* FindProperty(int id) const;
    // The keywords this shader changes its program for, in the order of their bits.
    const std::vector<std::string>& Keywords() const { return keywords; }
    int KeywordBit(std::string_view keyword) const;

private:
    friend struct ShaderTable;
    std::string name;
    ShaderKind kind = ShaderKind::Unlit;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool cullBack = true;
    bool fog = true;
    int renderQueue = RenderQueue::Geometry;
    std::vector<ShaderProperty> properties;
    std::vector<std::string> keywords;
};

}  // namespace Engine
