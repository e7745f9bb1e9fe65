/*
 * Builds the GLSL ES 3.00 text of a shader variant by joining string pieces, and makes no GL calls
 * itself. A variant is a Shader plus a bit mask: Header turns both into a block of #defines, and
 * the bodies below select their code with #ifdef. VertexSource and FragmentSource put that same
 * block in front of their stage, so the two must be given the same shader and mask or the meaning
 * of the varyings no longer agrees. The uniform names in the strings are the interface to the
 * renderer and the materials, so renaming one here cuts it off from whoever sets it by name.
 */
#include "engine/render/gl/GLShaderSource.h"

namespace Engine::detail {

namespace {

// Scaling the normal by 1/s² and then by the model matrix leaves rotation times 1/s, which is the
// inverse transpose; the 1e-10 floor covers an axis scaled to zero. With WINDOW_ROWS the instance
// alpha is no opacity: its size is the storey height and a negative sign turns lit rows on, so
// v_Color gets alpha 1. The height assumes a mesh from -0.5 to 0.5 in y. With y scale 30,
// _FirstFloor 3, alpha -3 and _WindowShare 0.4, the top gets (30 - 3) / 3 - 0.2 = 8.8 and the
// bottom -1.2.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_InstanceColor;
uniform mat4 u_ViewProj;
uniform vec4 _MainTex_ST;
#ifdef WINDOW_ROWS
uniform float _WindowShare;
uniform float _FirstFloor;
uniform float _LitEvery;
#endif
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix, without inverting it.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                   dot(model[2].xyz, model[2].xyz));
    v_Normal = mat3(model) * (a_Normal / max(s2, vec3(1e-10)));
    v_WorldPos = world.xyz;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color * a_InstanceColor;
#ifdef WINDOW_ROWS
    // V counts the floors from the first row's sill, up the sides only; U is how often a row is
    // lit, 0 for none.
    float storey = max(abs(a_InstanceColor.a), 0.01);
    float up = (a_Position.y + 0.5) * length(model[1].xyz);
    float rows = (up - _FirstFloor) / storey - 0.5 * _WindowShare;
    v_UV = vec2(a_InstanceColor.a < 0.0 ? _LitEvery : 0.0, abs(a_Normal.y) > 0.5 ? -1.0 : rows);
    v_Color = vec4(a_Color.rgb * a_InstanceColor.rgb, 1.0);
#endif
    gl_Position = u_ViewProj * world;
}
)";

// Needs no vertex attributes: vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the
// corners in NDC are (-1,-1), (3,-1) and (-1,3), and v_UV runs from 0 to 1 over the visible part.
// Depth is 1.0, the far plane, so with depth testing on, a strict less-than test against a buffer
// cleared to 1 would reject it.
const char* kFullscreenVertex = R"(
out vec2 v_UV;
out vec2 v_NDC;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    v_NDC = p * 2.0 - 1.0;
    gl_Position = vec4(v_NDC, 1.0, 1.0);
}
)";

// GLSL ES has no default float precision in fragment shaders, so the precision line has to come
// before the first float. FogFactor returns how much of the surface colour remains: 1 is clear, 0
// is all fog. Linear fog from 10 to 50 at distance 30 gives (50 - 30) / 40 = 0.5; the 1e-4 floor
// avoids dividing by zero when start equals end.
const char* kFragmentCommon = R"(
precision highp float;
uniform vec3 u_CameraPos;
uniform vec3 u_FogColor;
uniform vec4 u_FogParams;  // start, end, density, mode (0 off, 1 linear, 2 exp, 3 exp2)
uniform float u_FogAlongGround;  // 1: the distance is measured along the ground, 0: from the eye
float FogFactor(vec3 worldPos) {
    float mode = u_FogParams.w;
    if (mode < 0.5) return 1.0;
    vec3 away = worldPos - u_CameraPos;
    away.y *= 1.0 - u_FogAlongGround;
    float d = length(away);
    float f;
    if (mode < 1.5) {
        f = (u_FogParams.y - d) / max(u_FogParams.y - u_FogParams.x, 1e-4);
    } else if (mode < 2.5) {
        f = exp(-u_FogParams.z * d);
    } else {
        float x = u_FogParams.z * d;
        f = exp(-x * x);
    }
    return clamp(f, 0.0, 1.0);
}
out vec4 o_Color;
)";

// A window row is glass where the fraction of v_UV.y is below _WindowShare; roofs and walls below
// the first row carry negative values and stay wall. With v_UV.x at 4, rows 1, 5 and 9 are lit,
// and they return early because they ignore scene light but still take fog. Lamp falloff is (1 -
// d² / range²)²: at half the range that is 0.75² = 0.5625, and it reaches zero exactly at the
// range. The normal is flipped on back faces, so the front-face winding must be set correctly for
// mirrored models.
const char* kLitFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _Cutoff;
uniform vec3 u_SunDir;    // towards the sun
uniform vec3 u_SunColor;
uniform vec3 u_Ambient;
uniform vec4 u_LightPos[4];    // xyz, 1 / range^2
uniform vec4 u_LightColor[4];  // rgb, cosine of the spot cone (-2 for point lights)
uniform vec4 u_LightDir[4];    // spot direction
uniform int u_LightCount;
#ifdef WINDOW_ROWS
uniform vec4 _WindowColor;
uniform vec4 _LitWindowColor;
uniform float _WindowShare;
#endif
void main() {
#ifdef NO_MAIN_TEXTURE
    vec4 albedo = v_Color;
#else
    vec4 albedo = texture(_MainTex, v_UV) * v_Color;
#endif
#ifdef WINDOW_ROWS
    float row = floor(v_UV.y);
    bool glass = v_UV.y >= 0.0 && v_UV.y - row < _WindowShare;
    if (glass && v_UV.x > 0.5 && abs(mod(row, v_UV.x) - 1.0) < 0.5) {
        o_Color = vec4(mix(u_FogColor, _LitWindowColor.rgb, FogFactor(v_WorldPos)), 1.0);
        return;
    }
    if (glass) albedo = _WindowColor;
#endif
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) discard;
#endif
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = u_Ambient + u_SunColor * max(dot(n, u_SunDir), 0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_LightCount) break;
        vec3 d = u_LightPos[i].xyz - v_WorldPos;
        float dist2 = max(dot(d, d), 1e-6);
        float att = clamp(1.0 - dist2 * u_LightPos[i].w, 0.0, 1.0);
        att *= att;
        vec3 l = d * inversesqrt(dist2);
        float cone = u_LightColor[i].w;
        if (cone > -1.5) att *= smoothstep(cone, cone + 0.05, dot(-l, u_LightDir[i].xyz));
        light += u_LightColor[i].rgb * max(dot(n, l), 0.0) * att;
    }
    vec3 c = albedo.rgb * light;
#ifdef _EMISSION
    c += _EmissionColor.rgb;
#endif
    c = mix(u_FogColor, c, FogFactor(v_WorldPos));
#ifdef _ALPHABLEND_ON
    o_Color = vec4(c, albedo.a);
#else
    o_Color = vec4(c, 1.0);
#endif
}
)";

// Unlit, sprites, text and particles: texture times colour; fog where the shader has it.
const char* kUnlitFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
void main() {
#ifdef NO_MAIN_TEXTURE
    vec4 c = v_Color;
#else
    vec4 c = texture(_MainTex, v_UV) * v_Color;
#endif
#ifdef SHADER_ADDITIVE
    c.rgb *= c.a * FogFactor(v_WorldPos);
#elif defined(SHADER_FOG)
    c.rgb = mix(u_FogColor, c.rgb, FogFactor(v_WorldPos));
#endif
    o_Color = c;
}
)";

const char* kRingFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform float _Progress;
void main() {
    float r = length(v_UV - 0.5) * 2.0;
    float band = 1.0 - smoothstep(0.0, 0.12, abs(r - _Progress));
    o_Color = vec4(v_Color.rgb, v_Color.a * band * (1.0 - _Progress));
}
)";

// The view ray comes from unprojecting the pixel at the near and far planes, so no camera position
// is needed. _Rotation turns only the clouds: the gradient depends on height alone, and the sun
// uses the unturned direction to stay in line with the scene light. Adding 0.12 to up keeps the
// cloud projection finite at the horizon, where the clouds are faded out as well. _SunSize is an
// angle in radians and must be above 0, since smoothstep is undefined when its two edges are
// equal.
const char* kSkyFragment = R"(
in vec2 v_UV;
in vec2 v_NDC;
uniform mat4 u_InvViewProj;
uniform vec3 u_SunDir;
uniform vec3 u_SunColor;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _CloudColor;
uniform float _SunSize;
uniform float _Rotation;
uniform float _Exposure;
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec4 far = u_InvViewProj * vec4(v_NDC, 1.0, 1.0);
    vec4 near = u_InvViewProj * vec4(v_NDC, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float a = radians(_Rotation);
    vec3 turned = vec3(cos(a) * dir.x - sin(a) * dir.z, dir.y, sin(a) * dir.x + cos(a) * dir.z);
    float up = turned.y;
    vec3 c;
    if (up >= 0.0) {
        c = mix(_HorizonColor.rgb, _SkyColor.rgb, pow(up, 0.45));
        vec2 p = turned.xz / (up + 0.12) * 1.6;
        float cloud = Noise(p) * 0.65 + Noise(p * 2.7) * 0.35;
        cloud = smoothstep(0.55, 0.85, cloud) * smoothstep(0.0, 0.25, up);
        c = mix(c, _CloudColor.rgb, cloud * _CloudColor.a);
    } else {
        c = mix(_HorizonColor.rgb, _GroundColor.rgb, smoothstep(0.0, 0.4, -up));
    }
    float sun = dot(dir, u_SunDir);
    float disc = smoothstep(cos(_SunSize * 1.2), cos(_SunSize), sun);
    c += u_SunColor * (disc * 4.0 + pow(max(sun, 0.0), 64.0) * 0.25);
    o_Color = vec4(c * _Exposure, 1.0);
}
)";

const char* kBlitFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
void main() { o_Color = texture(_MainTex, v_UV); }
)";

// Pen strokes over paper: darker tones get more directions of hatching.
const char* kCrosshatchFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float _TimeX;
uniform float _Distortion;
uniform vec4 _ScreenResolution;
void main() {
    vec3 src = texture(_MainTex, v_UV).rgb;
    float lum = dot(src, vec3(0.299, 0.587, 0.114));
    vec2 px = v_UV * max(_ScreenResolution.xy, vec2(1.0));
    px += vec2(sin(_TimeX * 3.0 + px.y * 0.05), cos(_TimeX * 2.0 + px.x * 0.05)) * 0.6;
    float spacing = max(_Distortion * 4.0, 3.0);
    float width = max(_Distortion * 0.5, 1.0);
    float ink = 0.0;
    if (lum < 0.85 && mod(px.x + px.y, spacing) < width) ink = 1.0;
    if (lum < 0.65 && mod(px.x - px.y, spacing) < width) ink = 1.0;
    if (lum < 0.45 && mod(px.x + px.y - spacing * 0.5, spacing) < width) ink = 1.0;
    if (lum < 0.25 && mod(px.x - px.y - spacing * 0.5, spacing) < width) ink = 1.0;
    vec3 paper = mix(vec3(1.0, 0.98, 0.93), src, 0.35);
    o_Color = vec4(mix(paper, src * 0.25, ink), 1.0);
}
)";

// Wavering, tinted view below the water surface.
const char* kUnderwaterFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _TimeX;
uniform float _Distortion;
uniform vec4 _ScreenResolution;
void main() {
    vec2 res = max(_ScreenResolution.xy, vec2(1.0));
    vec2 wave = vec2(sin(v_UV.y * 24.0 + _TimeX * 2.0), cos(v_UV.x * 18.0 + _TimeX * 1.7));
    vec2 uv = clamp(v_UV + wave * _Distortion / res, 0.0, 1.0);
    o_Color = vec4(texture(_MainTex, uv).rgb * _Color.rgb, 1.0);
}
)";

// The #version line must stay first, as GLSL ES accepts nothing but its own line ahead of it.
std::string Header(const Shader& shader, uint32_t mask) {
    std::string s = "#version 300 es\n";
    const auto& keywords = shader.Keywords();
    // Bit i stands for the keyword at index i, so mask 5 defines the first and third. The mask has
    // meaning only for this shader's own list, in this order.
    for (size_t i = 0; i < keywords.size(); ++i)
        if (mask & (1u << i)) s += "#define " + keywords[i] + "\n";
    // Blend mode and fog come from the shader and not from the mask, so a mask alone does not
    // identify a source text. The unlit body tests SHADER_ADDITIVE before SHADER_FOG: additive
    // geometry fades to black in fog, since mixing in the fog colour would add that colour to the
    // picture.
    if (shader.Blend() == BlendMode::Additive) s += "#define SHADER_ADDITIVE\n";
    if (shader.HasFog()) s += "#define SHADER_FOG\n";
    if (mask & UntexturedVariant) s += "#define NO_MAIN_TEXTURE\n";
    if (shader.Kind() == ShaderKind::Facade) s += "#define WINDOW_ROWS\n";
    return s;
}

// Decides which vertex stage a kind is linked with. The sky reads v_NDC, which only the fullscreen
// stage writes, and the lit body reads v_WorldPos and v_Normal, which only the mesh stage writes;
// a wrong answer here fails at link time.
bool Fullscreen(ShaderKind k) {
    return k == ShaderKind::Sky || k == ShaderKind::Blit || k == ShaderKind::Crosshatch ||
           k == ShaderKind::Underwater;
}

}  // namespace

// These kinds use a fragment body that honours NO_MAIN_TEXTURE, where leaving out the sample gives
// the same result as a plain white texture. Add a kind only if its body has that branch.
bool CanSkipTexture(ShaderKind kind) {
    return kind == ShaderKind::Lit || kind == ShaderKind::Unlit || kind == ShaderKind::Facade;
}

std::string VertexSource(const Shader& shader, uint32_t mask) {
    return Header(shader, mask) + (Fullscreen(shader.Kind()) ? kFullscreenVertex : kMeshVertex);
}

std::string FragmentSource(const Shader& shader, uint32_t mask) {
    // Kinds without a case below draw with the unlit body, so a new kind gets texture times colour
    // until it is given its own.
    const char* body = kUnlitFragment;
    switch (shader.Kind()) {
        case ShaderKind::Lit:
        case ShaderKind::Facade:
            body = kLitFragment;
            break;
        case ShaderKind::Sky:
            body = kSkyFragment;
            break;
        case ShaderKind::Blit:
            body = kBlitFragment;
            break;
        case ShaderKind::Crosshatch:
            body = kCrosshatchFragment;
            break;
        case ShaderKind::Underwater:
            body = kUnderwaterFragment;
            break;
        case ShaderKind::Ring:
            body = kRingFragment;
            break;
        default:
            break;
    }
    // The common part has to precede the body, which writes o_Color and may call FogFactor, both
    // declared there.
    return Header(shader, mask) + kFragmentCommon + body;
}

}  // namespace Engine::detail
