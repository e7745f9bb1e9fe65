/*
 * Keeps two tables for the whole run: one gives each property name a number, the other holds the
 * built-in shaders with their default values. Both are made on first use. Filling the shader table
 * asks for the number of each property it declares, so the shader table depends on the name table
 * and not the other way round. After that the lookups only read the shaders, and the pointers they
 * return stay good because nothing here adds or removes one later.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace Engine {

namespace {
// Looks names up as they come, without a string built for each: names longer than the short
// string buffer ("_ScreenResolution") would otherwise allocate on every lookup of a frame.
struct NameHash {
    using is_transparent = void;
    // The map can be searched by string_view only because this type and std::equal_to<> are both
    // transparent; std::hash gives a string and a view of the same characters the same value, so
    // the search lands in the right bucket.
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
// Both containers grow together under the mutex and nothing is taken out: the name with number id
// stands at names[id - 1].
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // stable addresses for IDToName
};
PropertyNames& Names() {
    static PropertyNames n;
    return n;
}
}  // namespace

// The first name asked for gets 1, the next new one 2, and so on, so a number depends on the order
// of the calls and shouldn't be saved for another run. No name gets 0, the id a fresh
// ShaderProperty has. The lock covers both the search and the insertion; otherwise two threads
// could give one name two numbers.
int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    int id = static_cast<int>(n.names.size()) + 1;
    n.names.emplace_back(name);
    n.ids.emplace(n.names.back(), id);
    return id;
}

// The reference outlives the lock: a deque doesn't move its elements when it grows at the end, and
// a stored name isn't changed. An id of 0 or less, or one not given out yet, yields a shared empty
// string.
const std::string& Shader::IDToName(int id) {
    static const std::string none;
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    if (id <= 0 || id > static_cast<int>(n.names.size())) return none;
    return n.names[static_cast<size_t>(id - 1)];
}

// Fills in the private fields of Shader as its friend. The shaders sit in a deque so that the
// references held in the constructor, and the pointers Find returns, survive each later Add.
struct ShaderTable {
    std::deque<Shader> shaders;

    // Depth writing and back-face culling follow from the blending: both on for Opaque, both off
    // for Alpha and Additive. Fog stays on unless the caller turns it off afterwards.
    Shader& Add(const char* name, ShaderKind kind, BlendMode blend, int queue) {
        Shader& s = shaders.emplace_back();
        s.name = name;
        s.kind = kind;
        s.blend = blend;
        s.renderQueue = queue;
        s.zWrite = blend == BlendMode::Opaque;
        s.cullBack = blend == BlendMode::Opaque;
        return s;
    }
    // Appends without looking for an earlier entry of the same name; FindProperty would return the
    // first.
    static void Prop(Shader& s, const char* name, ShaderPropertyType type, Vector4 value) {
        s.properties.push_back({Shader::PropertyToID(name), type, value});
    }
    static void Colour(Shader& s, const char* name, Vector4 v) {
        Prop(s, name, ShaderPropertyType::Color, v);
    }
    static void Float(Shader& s, const char* name, float v) {
        Prop(s, name, ShaderPropertyType::Float, {v, 0, 0, 0});
    }
    static void Tex(Shader& s, const char* name, bool white = true) {
        Prop(s, name, ShaderPropertyType::Texture, {white ? 1.0f : 0.0f, 0, 0, 0});
    }

    // The order of the Add calls is the order in which BuiltInNames lists the shaders. The order
    // of the properties decides the numbers of names not asked for before.
    ShaderTable() {
        const Vector4 white{1, 1, 1, 1};
        Shader& standard =
            Add("Standard", ShaderKind::Lit, BlendMode::Opaque, RenderQueue::Geometry);
        Colour(standard, "_Color", white);
        Tex(standard, "_MainTex");
        Tex(standard, "_BumpMap");
        Colour(standard, "_EmissionColor", {0, 0, 0, 1});
        Float(standard, "_Cutoff", 0.5f);
        Float(standard, "_Glossiness", 0.5f);
        // The position is the bit number KeywordBit returns: "_EMISSION" 0, "_ALPHABLEND_ON" 1,
        // "_ALPHATEST_ON" 2. Reordering the list renumbers them.
        standard.keywords = {"_EMISSION", "_ALPHABLEND_ON", "_ALPHATEST_ON"};

        Shader& facade = Add("Building/Window Rows", ShaderKind::Facade, BlendMode::Opaque,
                             RenderQueue::Geometry);
        // The alpha is the height of a floor here, so white means floors 1 unit high with the
        // lights off; they need a negative alpha.
        Colour(facade, "_Color", white);
        Colour(facade, "_WindowColor", {0.17f, 0.23f, 0.32f, 1});
        Colour(facade, "_LitWindowColor", {0.98f, 0.86f, 0.55f, 1});
        Float(facade, "_WindowShare", 0.45f);
        Float(facade, "_FirstFloor", 1.0f);
        // With 3, the lit rows are the second, fifth, eighth and so on.
        Float(facade, "_LitEvery", 3.0f);

        Shader& color =
            Add("Unlit/Color", ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Geometry);
        Colour(color, "_Color", white);
        Shader& texture =
            Add("Unlit/Texture", ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Geometry);
        Colour(texture, "_Color", white);
        Tex(texture, "_MainTex");
        Shader& transparent =
            Add("Unlit/Transparent", ShaderKind::Unlit, BlendMode::Alpha, RenderQueue::Transparent);
        Colour(transparent, "_Color", white);
        Tex(transparent, "_MainTex");

        Shader& sprite =
            Add("Sprites/Default", ShaderKind::Sprite, BlendMode::Alpha, RenderQueue::Transparent);
        sprite.fog = false;
        Colour(sprite, "_Color", white);
        Tex(sprite, "_MainTex");
        Float(sprite, "PixelSnap", 0.0f);
        sprite.keywords = {"PIXELSNAP_ON"};

        // The two particle shaders differ only in name and blending.
        for (auto [name, blend] : {std::pair{"Particles/Standard Unlit", BlendMode::Alpha},
                                   std::pair{"Particles/Additive", BlendMode::Additive}}) {
            Shader& p = Add(name, ShaderKind::Particle, blend, RenderQueue::Transparent);
            Colour(p, "_Color", white);
            Colour(p, "_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
            Tex(p, "_MainTex");
        }

        Shader& text =
            Add("GUI/Text Shader", ShaderKind::Text, BlendMode::Alpha, RenderQueue::Transparent);
        text.fog = false;
        Colour(text, "_Color", white);
        Tex(text, "_MainTex");

        Shader& sky =
            Add("Skybox/Procedural", ShaderKind::Sky, BlendMode::Opaque, RenderQueue::Background);
        sky.fog = false;
        Colour(sky, "_SkyColor", {0.30f, 0.50f, 0.85f, 1});
        Colour(sky, "_HorizonColor", {0.80f, 0.86f, 0.93f, 1});
        Colour(sky, "_GroundColor", {0.36f, 0.34f, 0.32f, 1});
        Colour(sky, "_CloudColor", {1, 1, 1, 0.6f});
        Float(sky, "_SunSize", 0.04f);
        Float(sky, "_Rotation", 0.0f);
        Float(sky, "_Exposure", 1.0f);

        Shader& ring = Add("Map/CircleHighlight", ShaderKind::Ring, BlendMode::Alpha,
                           RenderQueue::Transparent);
        ring.fog = false;
        Colour(ring, "_Color", white);
        Float(ring, "_Progress", 0.0f);

        Shader& blit =
            Add("Hidden/BlitCopy", ShaderKind::Blit, BlendMode::Opaque, RenderQueue::Overlay);
        blit.fog = false;
        Tex(blit, "_MainTex");

        Shader& hatch = Add("PostEffect/Drawing_Crosshatch", ShaderKind::Crosshatch,
                            BlendMode::Opaque, RenderQueue::Overlay);
        hatch.fog = false;
        Tex(hatch, "_MainTex");
        Float(hatch, "_TimeX", 1.0f);
        Float(hatch, "_Distortion", 2.0f);
        // Width and height in x and y; declared through Prop because none of the helpers makes a
        // Vector property.
        Prop(hatch, "_ScreenResolution", ShaderPropertyType::Vector, {1280, 720, 0, 0});

        Shader& water = Add("PostEffect/Underwater", ShaderKind::Underwater, BlendMode::Opaque,
                            RenderQueue::Overlay);
        water.fog = false;
        Tex(water, "_MainTex");
        Colour(water, "_Color", {0.55f, 0.80f, 0.95f, 1});
        Float(water, "_TimeX", 1.0f);
        Float(water, "_Distortion", 2.0f);
        Prop(water, "_ScreenResolution", ShaderPropertyType::Vector, {1280, 720, 0, 0});
    }
};

namespace {
// Built on the first call, which locks the name table's mutex through PropertyToID. That mutex
// isn't recursive, so this must not be called while holding it.
ShaderTable& Table() {
    static ShaderTable t;
    return t;
}
}  // namespace

// Compares the whole name, case included. The result is the table's own entry, shared by everyone
// who asks for that name.
Shader* Shader::Find(std::string_view name) {
    for (Shader& s : Table().shaders)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> Shader::BuiltInNames() {
    std::vector<std::string> out;
    for (Shader& s : Table().shaders) out.push_back(s.name);
    return out;
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

// The result is an index, not a mask, and -1 for an unknown keyword must be ruled out before
// shifting by it.
int Shader::KeywordBit(std::string_view keyword) const {
    for (size_t i = 0; i < keywords.size(); ++i)
        if (keywords[i] == keyword) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
