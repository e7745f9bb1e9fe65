// The OpenGL ES 3 renderer: GPU resources, the cameras' pictures and the overlays' target.
//
// Sections:
//   Set-up                         context, shared programs, dead resources released
//   Resources                      meshes, textures and render targets on the GPU
//   Frame                          RenderCameras: the phases below
//   Collecting what to draw        visible renderers to opaque and ordered items
//   Drawing                        state, materials, batches, sky, blits, read-back
//
// A frame's phases:
//   1. resources of dead objects released, GL state forgotten (the overlays changed it)
//   2. the screen cleared (into a scaled target when the quality level asks for one)
//   3. per camera, in depth order: the view and its lights, the clear, culling, items
//      collected, opaque items (batched and instanced), the sky, transparent and ordered
//      items far to near, the debug drawings over the scene; image effects pass the picture on
//   4. a scaled picture blitted to the screen; GL errors reported
#include "engine/render/gl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Window.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLShaderSource.h"

namespace Engine {

using namespace detail;

namespace {

// One instance is 20 floats, 80 bytes: the 16 of the model matrix by columns, then the 4 of the
// colour. DrawOpaque writes this layout, divides by the same 20 to count instances, and
// SetInstanceArrays reads it back, so all three must change together.
constexpr GLsizei kInstanceStride = 20 * sizeof(float);
// Counts up from 1 with each renderer made, which leaves 0 free to mean that no renderer is alive,
// as the destructor reports it.
uint32_t nextGeneration = 1;

// Returns 0 on failure, with the driver's message in log, cut to the buffer's 2047 characters; the
// failed shader object is deleted here. On success log is left alone and the caller owns the
// shader.
GLuint Compile(GLenum type, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteShader(s);
    return 0;
}

// Works like Compile: 0 and a filled log on failure. The two shaders stay attached and still
// belong to the caller; deleting them after a successful link does not harm the program.
GLuint Link(GLuint vs, GLuint fs, std::string& log) {
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok) return id;
    char buf[2048];
    glGetProgramInfoLog(id, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteProgram(id);
    return 0;
}

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Mesh and CPU geometry share one vertex layout.
void SetVertexLayout() {
    // The pointers are recorded in whichever vertex array is bound, and refer to whichever buffer
    // is bound to GL_ARRAY_BUFFER at this moment, so both must be bound before the call.
    const GLsizei stride = sizeof(RenderVertex);
    glEnableVertexAttribArray(AttrPosition);
    glVertexAttribPointer(AttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(AttrNormal);
    glVertexAttribPointer(AttrNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
    glEnableVertexAttribArray(AttrUV);
    glVertexAttribPointer(AttrUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(AttrColor);
    // The colour is four bytes, normalised on the way to the shader: 255 arrives as 1.0 and 128 as
    // about 0.502.
    glVertexAttribPointer(AttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, color)));
    // A divisor of 1 advances the model columns and the instance colour once per instance instead
    // of once per vertex. It is set once here; SetInstanceArrays later just switches the arrays on
    // and off.
    for (GLuint i = 0; i < 5; ++i) glVertexAttribDivisor(AttrModel0 + i, 1);
}

// Switches the five per-instance attributes of the bound vertex array between the instance buffer
// and constant values. While they are off the shader sees what SetInstanceConstants last set. When
// enabling, the instance buffer must be bound to GL_ARRAY_BUFFER. For a batch starting at instance
// 3 the byte offset is 3 * 80 = 240, and matrix column 2 is read from 240 + 2 * 16 = 272.
void SetInstanceArrays(bool enabled, size_t byteOffset) {
    for (GLuint i = 0; i < 5; ++i) {
        if (!enabled) {
            glDisableVertexAttribArray(AttrModel0 + i);
            continue;
        }
        glEnableVertexAttribArray(AttrModel0 + i);
        glVertexAttribPointer(AttrModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(byteOffset + i * 4 * sizeof(float)));
    }
}

Vector3 Rgb(const Color& c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

Texture2DPtr MakeParticleTexture() {
    const int n = 64;
    auto t = std::make_shared<Texture2D>(n, n);
    t->Name = "default particle";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Takes the pixel's centre to the range -1 to 1: x = 0 gives about -0.984 and x = 63
            // about 0.984, so the spot is symmetric about the middle of the picture.
            float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            // Falls from 1 at the centre to 0 at the inscribed circle; the corners would go
            // negative and are clamped to 0. The smoothstep below then softens both ends: 0.5
            // stays 0.5, while 0.25 drops to about 0.156.
            float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, {1, 1, 1, a * a * (3.0f - 2.0f * a)});
        }
    return t;
}

template <typename F>
void GuardedEffect(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(Format("{0} (in OnRenderImage)", e.what()));
    } catch (...) {
        Debug::LogException("unknown exception (in OnRenderImage)");
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

GLRenderer::GLRenderer(Window& w) : window(w), generation(nextGeneration++) {
    // Set before any GPU object is made. Handles on meshes and textures carry the generation that
    // made them, and the Ensure methods drop those of another one, since their GL names mean
    // nothing in this context.
    SetLiveGpuGeneration(generation);
    if (const GLubyte* name = glGetString(GL_RENDERER))
        SystemInfo::SetGraphicsDeviceName(reinterpret_cast<const char*>(name));

    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVbo);
    glGenBuffers(1, &dynamicIbo);
    // The vertex array remembers the index buffer bound while it is bound itself. UploadDynamic
    // relies on this and binds the vertex buffer alone.
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo);
    SetVertexLayout();
    SetInstanceArrays(false, 0);
    // A vertex array with no attributes enabled, for DrawFullscreen, which draws without any
    // vertex buffer.
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);

    glFrontFace(GL_CW);  // front faces wind clockwise on screen
    // Less-or-equal rather than less, so that a sky at the far plane still passes where the depth
    // buffer holds its cleared value of 1.
    glDepthFunc(GL_LEQUAL);
    particleTexture = MakeParticleTexture();
}

// The GL context must still be current here, since everything is deleted through it. Dead
// resources are released while this generation is still the live one; only then is the live
// generation set to 0.
GLRenderer::~GLRenderer() {
    for (GLsync f : frames)
        if (f) glDeleteSync(f);
    for (auto& [key, p] : programs) glDeleteProgram(p.id);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &dynamicVbo);
    glDeleteBuffers(1, &dynamicIbo);
    glDeleteVertexArrays(1, &dynamicVao);
    glDeleteVertexArrays(1, &emptyVao);
    if (sceneTarget.framebuffer) glDeleteFramebuffers(1, &sceneTarget.framebuffer);
    if (sceneColor) glDeleteTextures(1, &sceneColor);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    ReleaseDeadResources();
    // Names still held by meshes and textures die with the context.
    SetLiveGpuGeneration(0);
}

// Deletes the GL names of objects that have died since the last call. Their release is put off to
// this point, where the renderer runs GL calls itself. The meaning of the three names depends on
// the kind and must match the order in which EnsureMesh, EnsureTexture and EnsureTarget fill them.
void GLRenderer::ReleaseDeadResources() {
    released.clear();
    TakeReleasedHandles(generation, released);
    for (const ReleasedHandles& r : released) {
        const GLuint* n = r.handles.names;
        switch (r.kind) {
            case GpuKind::Mesh:
                // For a mesh the names are vertex array, vertex buffer, index buffer. A zero name
                // was never made and is passed over.
                if (n[0]) glDeleteVertexArrays(1, &n[0]);
                if (n[1]) glDeleteBuffers(1, &n[1]);
                if (n[2]) glDeleteBuffers(1, &n[2]);
                break;
            case GpuKind::Texture:
                if (n[0]) glDeleteTextures(1, &n[0]);
                break;
            case GpuKind::RenderTarget:
                // For a render target the names are colour texture, framebuffer, depth
                // renderbuffer; the last stays 0 when the target was made without depth.
                if (n[0]) glDeleteTextures(1, &n[0]);
                if (n[1]) glDeleteFramebuffers(1, &n[1]);
                if (n[2]) glDeleteRenderbuffers(1, &n[2]);
                break;
        }
    }
}

// Builds a shader variant on first use and keeps it. Draw items and currentProgram hold the
// returned pointer, so an entry must stay in place as long as they may use it. Null means the
// variant does not build, and callers then skip the draw.
GLRenderer::Program* GLRenderer::GetProgram(const Shader& shader, uint32_t mask) {
    // The shader's address sits above eight bits of keyword mask: address 0x1000 with mask 0x03
    // gives 0x100003. Just the low eight bits tell variants apart, so a keyword bit above them
    // would make two variants share one program.
    uint64_t key =
        (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&shader)) << 8) | (mask & 0xff);
    if (auto it = programs.find(key); it != programs.end()) return &it->second;
    // A variant that failed once is remembered, so its error is logged a single time and the
    // compiler is not run again for each item in each frame.
    if (failedPrograms.count(key)) return nullptr;

    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(shader, mask), log);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, FragmentSource(shader, mask), log) : 0;
    GLuint id = vs && fs ? Link(vs, fs, log) : 0;
    // The linked program keeps what it needs, so the shader objects can go whether or not the link
    // succeeded.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!id) {
        Debug::LogError("Shader " + shader.Name() + " does not build: " + log);
        failedPrograms[key] = true;
        return nullptr;
    }

    Program p;
    p.id = id;
    // A uniform the variant does not use, or that the compiler removed, gets location -1.
    // SetPassUniforms tests for that before each upload.
    p.viewProj = glGetUniformLocation(id, "u_ViewProj");
    p.invViewProj = glGetUniformLocation(id, "u_InvViewProj");
    p.cameraPos = glGetUniformLocation(id, "u_CameraPos");
    p.fogColor = glGetUniformLocation(id, "u_FogColor");
    p.fogParams = glGetUniformLocation(id, "u_FogParams");
    p.fogAlongGround = glGetUniformLocation(id, "u_FogAlongGround");
    p.sunDir = glGetUniformLocation(id, "u_SunDir");
    p.sunColor = glGetUniformLocation(id, "u_SunColor");
    p.ambient = glGetUniformLocation(id, "u_Ambient");
    p.lightPos = glGetUniformLocation(id, "u_LightPos");
    p.lightColor = glGetUniformLocation(id, "u_LightColor");
    p.lightDir = glGetUniformLocation(id, "u_LightDir");
    p.lightCount = glGetUniformLocation(id, "u_LightCount");

    // Every other uniform is a material property of the same name.
    glUseProgram(id);
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
        std::string n(name, static_cast<size_t>(len));
        // Names starting with u_ belong to the renderer and gl_ ones to the language. Everything
        // left becomes a slot that BindMaterial fills from the material, so a pass uniform without
        // the u_ prefix would be taken for a material property.
        if (n.rfind("u_", 0) == 0 || n.rfind("gl_", 0) == 0) continue;
        UniformSlot slot{};
        slot.location = glGetUniformLocation(id, n.c_str());
        slot.type = type;
        slot.unit = -1;
        // A name ending in _ST holds the scale and offset of a texture. The ending is cut off so
        // that the slot refers to the texture's own property: _MainTex_ST is looked up as
        // _MainTex.
        slot.scaleOffset = EndsWith(n, "_ST");
        slot.property = Shader::PropertyToID(slot.scaleOffset ? n.substr(0, n.size() - 3) : n);
        if (type == GL_SAMPLER_2D) {
            // Texture units are handed out in the order the samplers are found. The unit number is
            // stored in the program object itself, so it is set once here and BindMaterial merely
            // binds textures to the units.
            slot.unit = unit++;
            glUniform1i(slot.location, slot.unit);
        }
        p.slots.push_back(slot);
    }
    // The program was made current without UseProgram, so the cached pointer no longer matches GL.
    // Forgetting it makes the next UseProgram bind for certain.
    currentProgram = nullptr;
    return &programs.emplace(key, std::move(p)).first->second;
}

// ---------------------------------------------------------------------------------------------
// Resources

void GLRenderer::EnsureMesh(const Mesh& mesh) {
    // Brings the mesh's GPU copy up to date with its Version: the objects are made on first use,
    // the content is sent again when the version differs. AddMeshItems calls this before it
    // records items, because the draw methods take the vertex array from the mesh without checking
    // it.
    GpuHandles& g = mesh.gpu;
    // Handles from an earlier renderer are forgotten, not deleted: in this context the same
    // numbers may name something else.
    if (g.generation != generation) g = GpuHandles{};
    if (g.names[0] == 0) {
        glGenVertexArrays(1, &g.names[0]);
        // Fills names[1] and names[2] at once: the vertex buffer and the index buffer.
        glGenBuffers(2, &g.names[1]);
        glBindVertexArray(g.names[0]);
        glBindBuffer(GL_ARRAY_BUFFER, g.names[1]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.names[2]);
        SetVertexLayout();
        g.generation = generation;
        g.version = 0;
    }
    if (g.version == mesh.Version()) return;
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.UVs();
    const auto& c = mesh.Colors();
    // The separate arrays of the mesh are woven into one vertex layout in a scratch list kept
    // between calls. Normals, texture coordinates and colours may be shorter than the positions;
    // the gaps are filled with up, zero and opaque white.
    uploadVertices.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        RenderVertex& rv = uploadVertices[i];
        rv.position = v[i];
        rv.normal = i < n.size() ? n[i] : Vec3::Up;
        rv.uv = i < uv.size() ? uv[i] : Vector2(0.0f);
        rv.color = i < c.size() ? PackColor(c[i]) : 0xffffffffu;
    }
    // The indices of all submeshes go into one buffer, back to back and in order. SubmeshOffset
    // finds a submesh again by adding up the sizes before it, so it depends on this order.
    uploadIndices.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& idx = mesh.Indices(s);
        uploadIndices.insert(uploadIndices.end(), idx.begin(), idx.end());
    }
    GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The mesh's own vertex array first: the index buffer binding belongs to it.
    glBindVertexArray(g.names[0]);
    glBindBuffer(GL_ARRAY_BUFFER, g.names[1]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(uploadVertices.size() * sizeof(RenderVertex)),
                 uploadVertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.names[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(uploadIndices.size() * sizeof(uint32_t)),
                 uploadIndices.data(), usage);
    g.version = mesh.Version();
}

// Returns the GL name with the content up to date, and leaves the texture bound to the active
// texture unit in every case. BindMaterial selects the unit first for this reason; a call at
// another moment replaces what that unit held.
GLuint GLRenderer::EnsureTexture(const Texture& texture) {
    if (texture.IsRenderTexture()) {
        // Render targets are drawn into through the renderer; their texture is ours to make.
        EnsureTarget(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(texture)));
        glBindTexture(GL_TEXTURE_2D, texture.gpu.names[0]);
        return texture.gpu.names[0];
    }
    GpuHandles& g = texture.gpu;
    if (g.generation != generation) g = GpuHandles{};
    if (g.names[0] == 0) {
        glGenTextures(1, &g.names[0]);
        g.generation = generation;
        // Texture versions start at 1, so 0 differs from a new texture's version and forces the
        // first upload.
        g.version = 0;
    }
    glBindTexture(GL_TEXTURE_2D, g.names[0]);
    // Filter and wrap mode are sent below together with the content. A change to them alone is not
    // seen here until the texture's version changes too, as Apply does.
    if (g.version == texture.Version()) return g.names[0];
    const auto& t2 = static_cast<const Texture2D&>(texture);
    // Rows are packed without padding. With GL's default alignment of 4, an Alpha8 picture 5
    // pixels wide would be read as 8 bytes per row, which skews the picture and runs past the end
    // of the data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t2.Format() == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t2.Width(), t2.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     t2.Data().data());
        // Sampled as white with the coverage in alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2.Width(), t2.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t2.Data().data());
    }
    bool point = texture.Filter == FilterMode::Point;
    // Making the chain costs far more than the upload under a software rasteriser.
    const bool mips = !point && t2.MipChain();
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // The mipmap filter may be chosen only when the chain was made: a texture that lacks its
    // smaller levels is incomplete under that filter and samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point  ? GL_NEAREST
                    : mips ? GL_LINEAR_MIPMAP_LINEAR
                           : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture.Wrap == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture.Version();
    return g.names[0];
}

// Makes or resizes the GPU side of a render texture and returns what is needed to draw into it.
// The storage is made anew whenever the version differs, so the old picture is lost then. It also
// changes the texture bound to the active unit.
GLRenderer::Target GLRenderer::EnsureTarget(RenderTexture& rt) {
    GpuHandles& g = rt.gpu;
    if (g.generation != generation) g = GpuHandles{};
    if (g.names[1] == 0 || g.version != rt.Version()) {
        GLint previous = 0;
        // The framebuffer bound by the caller is put back at the end, because a material may
        // sample a render texture for the first time in the middle of a pass, and the draw that
        // follows must still go to the pass's own target.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        if (g.names[0] == 0) glGenTextures(1, &g.names[0]);
        if (g.names[1] == 0) glGenFramebuffers(1, &g.names[1]);
        // Any positive number of depth bits gives the same 24-bit depth buffer; 0 gives none, and
        // depth testing then has no effect in that target.
        if (rt.DepthBits() > 0 && g.names[2] == 0) glGenRenderbuffers(1, &g.names[2]);
        glBindTexture(GL_TEXTURE_2D, g.names[0]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.Width(), rt.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        GLint filter = rt.Filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        GLint wrap = rt.Wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glBindFramebuffer(GL_FRAMEBUFFER, g.names[1]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.names[0], 0);
        if (g.names[2]) {
            glBindRenderbuffer(GL_RENDERBUFFER, g.names[2]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.Width(), rt.Height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      g.names[2]);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Debug::LogError("Render texture " + rt.Name + " can't be drawn into");
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        g.generation = generation;
        g.version = rt.Version();
    }
    return {g.names[1], rt.Width(), rt.Height()};
}

unsigned GLRenderer::NativeTexture(const Texture& texture) {
    return EnsureTexture(texture);
}

// ---------------------------------------------------------------------------------------------
// Frame

void GLRenderer::RenderCameras(bool instancing, RenderStats& stats) {
    // Errors left by others (the overlays) are theirs to report; ours are checked at the end.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Comes before anything is drawn, so that names freed since the last frame are gone before new
    // ones are made.
    ReleaseDeadResources();
    // The overlays of the last frame changed GL state behind our back.
    currentProgram = nullptr;
    boundMaterial = boundBlock = boundTexture = nullptr;
    // -1 matches neither 0 nor 1 nor any blend mode, so the first SetState of the frame sends
    // every piece of state whatever GL holds at that time.
    stateBlend = stateZWrite = stateZTest = stateCull = stateMirrored = -1;
    // Clears obey the scissor rectangle. Left on from the overlays, it would confine the black
    // clear below to their last rectangle.
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);

    // A minimised window can report a size of 0; at least one pixel keeps the target sizes and the
    // blit valid.
    int dw = std::max(1, window.DrawableWidth()), dh = std::max(1, window.DrawableHeight());
    float scale = QualitySettings::Current().RenderScale;
    Target screen{0, dw, dh};
    // A scale within 0.01 of 1 draws straight to the screen and saves the extra target and the
    // blit. Otherwise a 1920 by 1080 window at 0.75 is drawn at 1440 by 810.
    bool scaled = std::fabs(scale - 1.0f) > 0.01f;
    if (scaled) {
        int sw = std::max(1, static_cast<int>(std::lround(dw * scale)));
        int sh = std::max(1, static_cast<int>(std::lround(dh * scale)));
        // The scaled target is kept between frames; its storage is made again just when the size
        // changes, while the three GL names are reused.
        if (!sceneTarget.framebuffer || sceneTarget.width != sw || sceneTarget.height != sh) {
            if (!sceneTarget.framebuffer) {
                glGenFramebuffers(1, &sceneTarget.framebuffer);
                glGenTextures(1, &sceneColor);
                glGenRenderbuffers(1, &sceneDepth);
            }
            glBindTexture(GL_TEXTURE_2D, sceneColor);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sw, sh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sw, sh);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor,
                                   0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      sceneDepth);
            sceneTarget.width = sw;
            sceneTarget.height = sh;
        }
        screen = sceneTarget;
    }
    // Where no camera draws the screen is black, not last frame's picture.
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glViewport(0, 0, screen.width, screen.height);
    // Depth is cleared only while depth writes are on, and the last transparent item may have
    // turned them off.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    SortedCameras(cameras);
    for (Camera* cam : cameras) {
        // A camera with a texture of its own draws at that texture's size, untouched by the render
        // scale.
        Target t = cam->TargetTexture ? EnsureTarget(*cam->TargetTexture) : screen;
        RenderCamera(*cam, t, instancing, stats);
    }

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Stretches the picture to the window with linear filtering. A blit obeys the scissor test
        // as well, which DrawScene has switched off again at its end.
        glBlitFramebuffer(0, 0, sceneTarget.width, sceneTarget.height, 0, 0, dw, dh,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    static int reported = 0;
    // Reports at most five errors over the life of the process, so an error that returns each
    // frame does not flood the log.
    if (GLenum err = glGetError(); err != GL_NO_ERROR && reported < 5) {
        ++reported;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(err));
        Debug::LogError(Format("OpenGL error {0} while drawing the frame", code));
    }
}

void GLRenderer::RenderCamera(Camera& cam, const Target& target, bool instancing,
                              RenderStats& stats) {
    const Rect& r = cam.ViewportRect;
    // The edges are rounded, not the size, so that cameras side by side meet without gap or
    // overlap. On a target 101 wide, the left half gets pixels 0 to 51 and the right half starts
    // at 51 with a width of 50.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.XMax()), y1 = Mathf::Clamp01(r.YMax());
    int vx = static_cast<int>(std::lround(x0 * target.width));
    int vy = static_cast<int>(std::lround(y0 * target.height));
    int vw = static_cast<int>(std::lround(x1 * target.width)) - vx;
    int vh = static_cast<int>(std::lround(y1 * target.height)) - vy;
    // A viewport outside the target, or rounded to nothing, is skipped before it is counted, and
    // the target keeps its content.
    if (vw <= 0 || vh <= 0) return;
    ++stats.Cameras;

    cam.GetImageEffects(effects);
    if (effects.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        DrawScene(cam,
                  Rect(static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw),
                       static_cast<float>(vh)),
                  instancing, stats);
        return;
    }
    // Image effects take the camera's picture, each passing its result to the next.
    // An effect may draw with cameras of its own; keep this camera's list aside.
    std::swap(chain, effects);
    // The first picture needs a depth buffer, since the scene is drawn into it. The later ones are
    // made without one, as Blit does not test depth. They have the size of the viewport, so the
    // scene is drawn at the origin and placed when it is copied.
    RenderTexturePtr src = RenderTexture::GetTemporary(vw, vh, 24);
    Target st = EnsureTarget(*src);
    glBindFramebuffer(GL_FRAMEBUFFER, st.framebuffer);
    DrawScene(cam, Rect(0, 0, static_cast<float>(vw), static_cast<float>(vh)), instancing, stats);
    for (ImageEffect* e : chain) {
        RenderTexturePtr dst = RenderTexture::GetTemporary(vw, vh, 0);
        GuardedEffect([&] { e->OnRenderImage(*src, *dst); });
        // The source goes back to the pool once the effect has read it, so this chain holds no
        // more than two textures at a time however many effects it has.
        RenderTexture::ReleaseTemporary(src);
        src = dst;
    }
    // Bound again because the scene and the effects have drawn into other framebuffers. The
    // viewport alone places the copy inside the camera's part of the target.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(vx, vy, vw, vh);
    Program* copy = GetProgram(*Shader::Find("Hidden/BlitCopy"), 0);
    if (copy) {
        static MaterialPtr blit = Material::Create("Hidden/BlitCopy");
        UseProgram(*copy);
        // Forces a full bind. The cache compares addresses and the material's version, not what GL
        // has bound, and the effects or EnsureTarget may have replaced the texture on the unit
        // meanwhile.
        boundMaterial = nullptr;
        BindMaterial(*copy, *blit, nullptr, src.get());
        SetState(BlendMode::Opaque, false, false, false);
        DrawFullscreen(*copy);
        ++stats.DrawCalls;
    }
    RenderTexture::ReleaseTemporary(src);
    std::swap(chain, effects);
}

void GLRenderer::DrawScene(Camera& cam, const Rect& vp, bool instancing, RenderStats& stats) {
    int vx = static_cast<int>(vp.x), vy = static_cast<int>(vp.y);
    int vw = static_cast<int>(vp.width), vh = static_cast<int>(vp.height);
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear; the scissor does. Without it, a camera with a small
    // viewport would wipe the pictures of the cameras drawn before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);

    const Transform& t = cam.GetTransform();
    eyePosition = t.Position();
    viewProj = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
    invViewProj = glm::inverse(viewProj);
    // Marks the values computed around here as new. Each program compares its own stamp in
    // SetPassUniforms and takes them once per pass, at its first use, so they must all be set
    // before the first draw.
    ++passStamp;
    bool fog = cam.Fog && RenderSettings::Fog() && QualitySettings::Current().FogAllowed;
    fogParams = {RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance(),
                 RenderSettings::FogDensity(),
                 fog ? static_cast<float>(RenderSettings::GetFogMode()) : 0.0f};
    fogColor = Rgb(RenderSettings::FogColor());
    // Under the ground (in the water below it) the fog closes in from the eye all round.
    fogAlongGround =
        cam.GroundHeight && !cam.Orthographic && eyePosition.y > *cam.GroundHeight ? 1.0f : 0.0f;
    ambient = Rgb(RenderSettings::AmbientLight());
    GatherLights(eyePosition);

    const MaterialPtr& sky = RenderSettings::Skybox();
    // A skybox material counts only if its shader is of the sky kind. DrawSky relies on this check
    // and uses the material without testing for null.
    bool skyShader = sky && sky->GetShader()->Kind() == ShaderKind::Sky;
    bool drawSky = cam.ClearFlags == CameraClearFlags::Skybox && skyShader &&
                   QualitySettings::Current().ProceduralSky;
    Color clear = cam.BackgroundColor;
    if (cam.ClearFlags == CameraClearFlags::Skybox && skyShader)
        clear = sky->GetColor("_HorizonColor");
    glDepthMask(GL_TRUE);
    // Tells the state cache about the direct glDepthMask call above. If the two disagreed, a later
    // SetState could skip a change that is needed.
    stateZWrite = 1;
    switch (cam.ClearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(clear.r, clear.g, clear.b, clear.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    CullRenderers(cam, Time::FrameCount(), cull);
    stats.Considered += cull.considered;
    stats.Culled += cull.culled;

    ViewInfo view;
    view.position = eyePosition;
    view.forward = t.Forward();
    view.right = t.Right();
    view.up = t.Up();
    view.orthographic = cam.Orthographic;
    // Collects and uploads before anything is drawn: the items refer to ranges in the shared
    // dynamic buffers, which must hold this camera's geometry until DrawTransparent is done.
    CollectItems(cam, eyePosition, view);
    DrawOpaque(instancing, stats);
    // After the opaque items, so the depth test rejects the sky wherever they cover it, and before
    // the transparent ones, which must blend over it.
    if (drawSky) DrawSky(cam, stats);
    DrawTransparent(stats);
    DrawDebugLines(stats);
    glDisable(GL_SCISSOR_TEST);
}

// Fills the light values of one pass: the sun by itself, then the nearest point and spot lights
// within the quality level's budget. Starting from an empty FrameLights means nothing is carried
// over from the camera before.
void GLRenderer::GatherLights(const Vector3& eye) {
    lights = FrameLights{};
    if (Light* sun = RenderSettings::Sun()) {
        // Negated, so the shader gets the direction towards the sun rather than the one its light
        // travels.
        lights.sunDir = -sun->Direction();
        lights.sunColor = Rgb(sun->LightColor, sun->Intensity);
    }
    // Never more than 4, the length of the light arrays that SetPassUniforms uploads. A larger
    // budget would write past them.
    int budget = std::min(4, QualitySettings::Current().PixelLightCount);
    if (budget <= 0) return;
    lightScratch.clear();
    for (Light* l : Light::AllLights())
        if (l->Type != LightType::Directional && l->Intensity > 0.0f && l->Range > 0.0f)
            lightScratch.push_back(l);
    auto nearer = [&](Light* a, Light* b) {
        return Vec3::SqrMagnitude(a->GetTransform().Position() - eye) <
               Vec3::SqrMagnitude(b->GetTransform().Position() - eye);
    };
    size_t n = std::min<size_t>(static_cast<size_t>(budget), lightScratch.size());
    // Sorts just the first n to the front, which is all that is needed. Squared distances give the
    // same order as distances without the square root.
    std::partial_sort(lightScratch.begin(), lightScratch.begin() + static_cast<std::ptrdiff_t>(n),
                      lightScratch.end(), nearer);
    for (size_t i = 0; i < n; ++i) {
        const Light& l = *lightScratch[i];
        // The fourth component is one over the squared range: a range of 10 gives 0.01, so
        // multiplying by the squared distance gives 1 exactly at the edge of the light.
        lights.pos[i] = Vector4(l.GetTransform().Position(), 1.0f / (l.Range * l.Range));
        float cone = l.Type == LightType::Spot
                         ? std::cos(Mathf::Clamp(l.SpotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad)
                         : -2.0f;
        lights.color[i] = Vector4(Rgb(l.LightColor, l.Intensity), cone);
        lights.dir[i] = Vector4(l.Direction(), 0.0f);
    }
    lights.count = static_cast<int>(n);
}

// ---------------------------------------------------------------------------------------------
// Collecting what to draw

namespace {
// Picks the material of a submesh. An empty list gives the default material to submesh 0 alone, a
// null entry gives the default, and an index past the end gives null, which leaves the submesh
// undrawn. With two materials and three submeshes, the third is not drawn.
Material* MaterialFor(Renderer& r, int index) {
    const auto& mats = r.SharedMaterials();
    if (mats.empty()) return index == 0 ? r.DefaultMaterial() : nullptr;
    if (static_cast<size_t>(index) >= mats.size()) return nullptr;
    return mats[static_cast<size_t>(index)] ? mats[static_cast<size_t>(index)].get()
                                            : r.DefaultMaterial();
}

// The colour travels with each item as instance data rather than as a uniform, the property
// block's colour winning over the material's. Objects that differ only in colour can therefore
// share one instanced draw.
Color ItemColor(const Renderer& r, const Material& m) {
    const MaterialPropertyBlock* b = r.PropertyBlock();
    if (b)
        if (const auto* e = b->Values().Find(Material::MainColorId()))
            return {e->value.x, e->value.y, e->value.z, e->value.w};
    return m.GetColor(Material::MainColorId());
}

// A block that sets nothing but the colour is reported as null, because ItemColor has already
// taken its value. Any other block needs uniforms of its own and keeps the item out of instancing.
const MaterialPropertyBlock* UnbatchableBlock(const Renderer& r) {
    const MaterialPropertyBlock* b = r.PropertyBlock();
    return b && !b->OnlyColor() ? b : nullptr;
}
}  // namespace

// Turns the culled renderers into draw items. Plain meshes keep their own GPU buffers and refer to
// them; everything else appends vertices and indices to one shared buffer and remembers its range
// there. The buffer is uploaded once, after the loop, when its size is final.
void GLRenderer::CollectItems(Camera&, const Vector3& eye, const ViewInfo& view) {
    opaque.clear();
    transparent.clear();
    geometry.Clear();
    for (size_t i = 0; i < cull.visible.size(); ++i) {
        Renderer& r = *cull.visible[i];
        float d2 = Vec3::SqrMagnitude(cull.bounds[i].center - eye);
        switch (r.Kind()) {
            case RendererKind::Mesh: {
                Mesh* m = static_cast<MeshRenderer&>(r).GetMesh();
                if (m && m->VertexCount() > 0)
                    AddMeshItems(r, *m, r.GetTransform().LocalToWorldMatrix(), d2);
                break;
            }
            case RendererKind::SkinnedMesh: {
                auto& s = static_cast<SkinnedMeshRenderer&>(r);
                const Mesh* m = s.SharedMesh().get();
                if (!m || m->VertexCount() == 0) break;
                if (!s.IsSkinned()) {
                    AddMeshItems(r, *m, r.GetTransform().LocalToWorldMatrix(), d2);
                    break;
                }
                s.Skin(skinPositions, skinNormals);
                // Skinned vertices are appended behind those of earlier renderers, so the mesh's
                // indices are moved by this base: with 100 vertices already in the buffer, index 7
                // becomes 107. The vertices are added once and shared by all submeshes.
                uint32_t base = static_cast<uint32_t>(geometry.vertices.size());
                const auto& uv = m->UVs();
                const auto& col = m->Colors();
                for (size_t v = 0; v < skinPositions.size(); ++v)
                    geometry.vertices.push_back({skinPositions[v], skinNormals[v],
                                                 v < uv.size() ? uv[v] : Vector2(0.0f),
                                                 v < col.size() ? PackColor(col[v]) : 0xffffffffu});
                for (int sm = 0; sm < m->SubMeshCount(); ++sm) {
                    Material* mat = MaterialFor(r, sm);
                    const auto& idx = m->Indices(sm);
                    if (!mat || idx.empty()) continue;
                    uint32_t first = static_cast<uint32_t>(geometry.indices.size());
                    for (uint32_t k : idx) geometry.indices.push_back(base + k);
                    AddGeometryItem(r, mat, first, static_cast<uint32_t>(idx.size()), d2);
                }
                break;
            }
            default: {
                // The renderer appends as many indices as it likes; the range is found by
                // comparing the size before and after. A renderer that adds none gets no item.
                uint32_t first = static_cast<uint32_t>(geometry.indices.size());
                r.BuildGeometry(geometry, view);
                uint32_t count = static_cast<uint32_t>(geometry.indices.size()) - first;
                if (count > 0) AddGeometryItem(r, MaterialFor(r, 0), first, count, d2);
                break;
            }
        }
    }
    if (!geometry.indices.empty()) UploadDynamic(geometry);
}

void GLRenderer::UploadDynamic(const GeometryBuffer& buffer) {
    // The vertex array comes first because the index upload below goes to the index buffer
    // recorded in it. EnsureMesh may have left a mesh's vertex array bound, and that mesh's
    // indices would be overwritten instead. The array stays bound for callers such as
    // DrawDebugLines.
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(buffer.vertices.size() * sizeof(RenderVertex)),
                 buffer.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(buffer.indices.size() * sizeof(uint32_t)),
                 buffer.indices.data(), GL_STREAM_DRAW);
}

GLRenderer::Program* GLRenderer::ProgramFor(const Renderer& r, const Material& m,
                                            const Texture* mainTexture) {
    // Chooses the cheaper untextured variant when the item, the material and the property block
    // all lack a main texture. These are the same sources BindMaterial looks through, so a new
    // source of textures must be added in both places.
    uint32_t mask = m.KeywordMask();
    const int id = Material::MainTexId();
    const MaterialPropertyBlock* block = r.PropertyBlock();
    const ShaderValues::Entry* fromBlock = block ? block->Values().Find(id) : nullptr;
    if (CanSkipTexture(m.GetShader()->Kind()) && !mainTexture && !m.GetTexture(id) &&
        !(fromBlock && fromBlock->texture))
        mask |= UntexturedVariant;
    return GetProgram(*m.GetShader(), mask);
}

void GLRenderer::AddMeshItems(Renderer& r, const Mesh& mesh, const Matrix4x4& model, float d2) {
    // Uploads first: the items point at the mesh, and the draw methods use its vertex array as it
    // stands.
    EnsureMesh(mesh);
    for (int sm = 0; sm < mesh.SubMeshCount(); ++sm) {
        const auto& idx = mesh.Indices(sm);
        Material* mat = MaterialFor(r, sm);
        if (!mat || idx.empty()) continue;
        Program* p = ProgramFor(r, *mat, nullptr);
        if (!p) continue;
        DrawItem item{p,
                      mat,
                      &mesh,
                      sm,
                      UnbatchableBlock(r),
                      nullptr,
                      0,
                      static_cast<uint32_t>(idx.size()),
                      model,
                      ItemColor(r, *mat),
                      d2,
                      mat->GetRenderQueue(),
                      r.SortingLayer,
                      r.SortingOrder,
                      glm::determinant(glm::mat3(model)) < 0.0f};
        (mat->IsTransparent() ? transparent : opaque).push_back(item);
    }
}

void GLRenderer::AddGeometryItem(Renderer& r, Material* mat, uint32_t first, uint32_t count,
                                 float d2) {
    // Null comes from MaterialFor and means that this part is not drawn.
    if (!mat) return;
    Program* p = ProgramFor(r, *mat, r.GeometryTexture());
    if (!p) return;
    // The null mesh marks an item in the shared dynamic buffers, and first counts indices there,
    // not bytes. The model matrix is the identity, so the geometry must already be in world space.
    // Skinned meshes come through here too, and are drawn after the sky even when their material
    // is opaque.
    DrawItem item{p,
                  mat,
                  nullptr,
                  0,
                  UnbatchableBlock(r),
                  r.GeometryTexture(),
                  first,
                  count,
                  Matrix4x4(1.0f),
                  ItemColor(r, *mat),
                  d2,
                  mat->GetRenderQueue(),
                  r.SortingLayer,
                  r.SortingOrder,
                  false};
    // Lines, particles, sprites and text are drawn in the ordered pass with the transparent
    // things, so their sorting order holds whatever their material.
    transparent.push_back(item);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void GLRenderer::UseProgram(Program& p) {
    if (currentProgram == &p) return;
    glUseProgram(p.id);
    currentProgram = &p;
    // Material uniforms are stored per program, so what was bound for the last program says
    // nothing about this one.
    boundMaterial = boundBlock = boundTexture = nullptr;
}

void GLRenderer::SetPassUniforms(Program& p) {
    // The program must be current, since glUniform writes to the current one. Each program takes
    // the pass values once per stamp, however many items it draws. A Blit between passes sees the
    // values of the last pass.
    if (p.passStamp == passStamp) return;
    p.passStamp = passStamp;
    if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    if (p.invViewProj >= 0) glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, &invViewProj[0][0]);
    if (p.cameraPos >= 0) glUniform3fv(p.cameraPos, 1, &eyePosition.x);
    if (p.fogColor >= 0) glUniform3fv(p.fogColor, 1, &fogColor.x);
    if (p.fogParams >= 0) glUniform4fv(p.fogParams, 1, &fogParams.x);
    if (p.fogAlongGround >= 0) glUniform1f(p.fogAlongGround, fogAlongGround);
    if (p.sunDir >= 0) glUniform3fv(p.sunDir, 1, &lights.sunDir.x);
    if (p.sunColor >= 0) glUniform3fv(p.sunColor, 1, &lights.sunColor.x);
    if (p.ambient >= 0) glUniform3fv(p.ambient, 1, &ambient.x);
    if (p.lightCount >= 0) glUniform1i(p.lightCount, lights.count);
    if (p.lightPos >= 0) glUniform4fv(p.lightPos, 4, &lights.pos[0].x);
    if (p.lightColor >= 0) glUniform4fv(p.lightColor, 4, &lights.color[0].x);
    if (p.lightDir >= 0) glUniform4fv(p.lightDir, 4, &lights.dir[0].x);
}

void GLRenderer::BindMaterial(Program& p, const Material& m, const MaterialPropertyBlock* block,
                              const Texture* mainTexture) {
    // Skips the work for runs of items with the same material, block and texture. The material's
    // version catches edits, while blocks and textures are compared by address alone. Callers that
    // cannot rely on this set boundMaterial to null first.
    if (boundMaterial == &m && boundMaterialVersion == m.Version() && boundBlock == block &&
        boundTexture == mainTexture)
        return;
    boundMaterial = &m;
    boundMaterialVersion = m.Version();
    boundBlock = block;
    boundTexture = mainTexture;
    const Shader& shader = *m.GetShader();
    for (const UniformSlot& s : p.slots) {
        const ShaderValues::Entry* override = block ? block->Values().Find(s.property) : nullptr;
        if (s.scaleOffset) {
            // Scale and offset come from the material, even when the property block replaces the
            // texture itself.
            Vector4 st = m.GetTextureScaleOffset(s.property);
            glUniform4fv(s.location, 1, &st.x);
            continue;
        }
        if (s.type == GL_SAMPLER_2D) {
            const Texture* tex = nullptr;
            // The first source that has a texture wins: property block, the item's own texture,
            // material, then the soft spot for particles, then black or white by the shader's
            // default for the property. A sampler is thus given some texture in all cases.
            if (override && override->texture)
                tex = override->texture.get();
            else if (mainTexture && s.property == Material::MainTexId())
                tex = mainTexture;
            else if (const auto* e = m.Values().Find(s.property); e && e->texture)
                tex = e->texture.get();
            else if (shader.Kind() == ShaderKind::Particle && s.property == Material::MainTexId())
                tex = particleTexture.get();
            else if (const ShaderProperty* d = shader.FindProperty(s.property);
                     d && d->value.x < 0.5f)
                tex = Texture2D::Black().get();
            else
                tex = Texture2D::White().get();
            // The unit must be selected before EnsureTexture, which binds, and perhaps uploads, on
            // the active unit.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(s.unit));
            glBindTexture(GL_TEXTURE_2D, EnsureTexture(*tex));
            continue;
        }
        Vector4 v = override ? override->value : m.GetVector(s.property);
        switch (s.type) {
            case GL_FLOAT:
                glUniform1f(s.location, v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2fv(s.location, 1, &v.x);
                break;
            case GL_FLOAT_VEC3:
                glUniform3fv(s.location, 1, &v.x);
                break;
            case GL_FLOAT_VEC4:
                glUniform4fv(s.location, 1, &v.x);
                break;
            case GL_INT:
                glUniform1i(s.location, static_cast<int>(v.x));
                break;
            default:
                break;
        }
    }
    // Back to unit 0, so that textures bound outside this method touch that unit and no other.
    glActiveTexture(GL_TEXTURE0);
}

// Sends only what differs from the cached state, where -1 stands for unknown. Code that changes
// one of these GL settings directly must update the cached value as well, or a later call may
// leave out a change it needs.
void GLRenderer::SetState(BlendMode blend, bool zWrite, bool zTest, bool cullBack, bool mirrored) {
    if (static_cast<int>(mirrored) != stateMirrored) {
        stateMirrored = mirrored;
        // Mirroring reverses the winding of triangles on screen, so the other winding becomes the
        // front. Without this, back-face culling would remove the visible side of a mirrored
        // object.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    int b = static_cast<int>(blend);
    if (b != stateBlend) {
        stateBlend = b;
        if (blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (blend == BlendMode::Additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    if (static_cast<int>(zWrite) != stateZWrite) {
        stateZWrite = zWrite;
        glDepthMask(zWrite ? GL_TRUE : GL_FALSE);
    }
    if (static_cast<int>(zTest) != stateZTest) {
        stateZTest = zTest;
        if (zTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }
    if (static_cast<int>(cullBack) != stateCull) {
        stateCull = cullBack;
        if (cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
}

// Gives the per-instance attributes one value for the whole draw, so the same shader serves single
// and instanced items. It takes effect only while the arrays are off in the bound vertex array.
void GLRenderer::SetInstanceConstants(const Matrix4x4& model, const Color& color) {
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttrib4fv(AttrModel0 + i, &model[static_cast<int>(i)][0]);
    glVertexAttrib4f(AttrInstanceColor, color.r, color.g, color.b, color.a);
}

namespace {
// Items from the shared dynamic buffers have no mesh to repeat, and a property block needs its own
// uniforms; both are drawn alone.
bool Batchable(const auto& item) {
    return item.mesh && !item.block;
}
bool SameBatch(const auto& a, const auto& b) {
    return a.program == b.program && a.material == b.material && a.mesh == b.mesh &&
           a.submesh == b.submesh && a.mirrored == b.mirrored && Batchable(a) && Batchable(b);
}
// Byte offset of a submesh in the index buffer that EnsureMesh packed. With submeshes of 36, 12
// and 6 indices, the third starts at (36 + 12) * 4 = 192.
size_t SubmeshOffset(const Mesh& mesh, int submesh) {
    size_t offset = 0;
    for (int s = 0; s < submesh; ++s) offset += mesh.Indices(s).size();
    return offset * sizeof(uint32_t);
}
}  // namespace

void GLRenderer::DrawOpaque(bool instancing, RenderStats& stats) {
    // Batches by program, material and mesh; front to back inside each, and nearer batches
    // first, so hidden pixels are rejected before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // The pointers are compared only to bring equal items together; their order means nothing.
        // Every field that SameBatch compares must be a key here ahead of the distance, or a group
        // would be split into several batches.
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.submesh != b.submesh) return a.submesh < b.submesh;
        if (a.block != b.block) return a.block < b.block;
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.distance2 < b.distance2;
    });
    batches.clear();
    instanceData.clear();
    for (size_t i = 0; i < opaque.size();) {
        // The batch is the range from i up to but not including j. Without instancing, or for an
        // item with a block, it holds that one item, and the later sort puts it in order by its
        // own distance.
        size_t j = i + 1;
        bool instanced = instancing && Batchable(opaque[i]);
        if (instanced)
            while (j < opaque.size() && SameBatch(opaque[i], opaque[j])) ++j;
        // The first item is the nearest of its batch, so its distance stands for the batch. The
        // instance data is still without this batch's entries, so its size gives the start: after
        // a batch of 3 it holds 60 floats, and 60 / 20 = 3.
        batches.push_back({i, j, opaque[i].distance2, instanceData.size() / 20, instanced});
        if (instanced) {
            for (size_t k = i; k < j; ++k) {
                const DrawItem& it = opaque[k];
                const float* m = &it.model[0][0];
                instanceData.insert(instanceData.end(), m, m + 16);
                instanceData.insert(instanceData.end(),
                                    {it.color.r, it.color.g, it.color.b, it.color.a});
            }
        }
        i = j;
    }
    // All batches share one upload; each later reads its part through an offset. Sorting the
    // batches afterwards does no harm, as firstInstance moves along with its batch.
    if (!instanceData.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                     instanceData.data(), GL_STREAM_DRAW);
    }
    std::sort(batches.begin(), batches.end(),
              [](const Batch& a, const Batch& b) { return a.distance2 < b.distance2; });
    for (const Batch& batch : batches) {
        const DrawItem& it = opaque[batch.begin];
        if (!batch.instanced) {
            DrawItemAlone(it, stats);
            continue;
        }
        GLsizei count = static_cast<GLsizei>(batch.end - batch.begin);
        UseProgram(*it.program);
        SetPassUniforms(*it.program);
        BindMaterial(*it.program, *it.material, nullptr, nullptr);
        const Shader& sh = *it.material->GetShader();
        SetState(BlendMode::Opaque, sh.ZWrite(), true, sh.CullBack(), it.mirrored);
        glBindVertexArray(it.mesh->gpu.names[0]);
        // The vertex array does not remember this binding, and SetInstanceArrays needs it to point
        // the attributes at the instance data.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        SetInstanceArrays(true, batch.firstInstance * kInstanceStride);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(it.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(SubmeshOffset(*it.mesh, it.submesh)),
                                count);
        ++stats.DrawCalls;
        ++stats.InstancedBatches;
        stats.Instances += count;
        stats.Triangles += static_cast<int>(it.indexCount / 3) * count;
    }
}

// Draws one item, either from its mesh or from the dynamic buffers. DrawOpaque uses it for what it
// cannot instance and DrawTransparent for everything.
void GLRenderer::DrawItemAlone(const DrawItem& it, RenderStats& stats) {
    UseProgram(*it.program);
    SetPassUniforms(*it.program);
    BindMaterial(*it.program, *it.material, it.block, it.texture);
    const Shader& sh = *it.material->GetShader();
    BlendMode blend = it.material->EffectiveBlend();
    // Blended items leave the depth buffer alone, so they do not hide what is drawn behind them
    // later. Dynamic geometry is drawn from both sides, whatever the shader says.
    SetState(blend, blend == BlendMode::Opaque && sh.ZWrite(), true,
             sh.CullBack() && it.mesh != nullptr, it.mirrored);
    if (it.mesh) {
        glBindVertexArray(it.mesh->gpu.names[0]);
        // An instanced draw may have left the arrays on in this mesh's vertex array, perhaps in an
        // earlier frame; the constants below would then be ignored. The dynamic vertex array never
        // has them on.
        SetInstanceArrays(false, 0);
        SetInstanceConstants(it.model, it.color);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(SubmeshOffset(*it.mesh, it.submesh)));
    } else {
        glBindVertexArray(dynamicVao);
        SetInstanceConstants(it.model, it.color);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(it.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(it.firstIndex) * sizeof(uint32_t)));
    }
    ++stats.DrawCalls;
    stats.Triangles += static_cast<int>(it.indexCount / 3);
}

void GLRenderer::DrawTransparent(RenderStats& stats) {
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        // The render queue decides first, then layer and order; distance matters only between
        // items equal in all three. A sprite of order 2 is thus drawn over one of order 1 even if
        // it is farther away, as far as the depth test lets it.
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance2 > b.distance2;  // far first
    });
    for (const DrawItem& it : transparent) DrawItemAlone(it, stats);
}

void GLRenderer::DrawSky(Camera&, RenderStats& stats) {
    const MaterialPtr& sky = RenderSettings::Skybox();
    Program* p = GetProgram(*sky->GetShader(), sky->KeywordMask());
    if (!p) return;
    UseProgram(*p);
    SetPassUniforms(*p);
    BindMaterial(*p, *sky, nullptr, nullptr);
    // Only where nothing was drawn: the sky sits on the far plane.
    SetState(BlendMode::Opaque, false, true, false);
    DrawFullscreen(*p);
    ++stats.DrawCalls;
}

void GLRenderer::DrawDebugLines(RenderStats& stats) {
    const std::vector<DebugDraw::Line>& lines = DebugDraw::Lines();
    if (lines.empty()) return;
    static const MaterialPtr material = Material::Create("Sprites/Default");
    Program* p = GetProgram(*material->GetShader(), 0);
    if (!p) return;
    debugLines.Clear();
    for (const DebugDraw::Line& line : lines) {
        const uint32_t color = PackColor(line.color);
        // Add returns the new vertex's index, so each line contributes two vertices and two
        // indices, and pairs of indices are drawn as separate segments.
        debugLines.indices.push_back(debugLines.Add(line.from, Vector2(0.0f), color));
        debugLines.indices.push_back(debugLines.Add(line.to, Vector2(0.0f), color));
    }
    // The scene's own geometry of this camera is drawn: its buffers are free until the next.
    UploadDynamic(debugLines);
    UseProgram(*p);
    SetPassUniforms(*p);
    BindMaterial(*p, *material, nullptr, nullptr);
    // No depth test, so the lines show through the scene.
    SetState(BlendMode::Alpha, false, false, false);
    SetInstanceConstants(Matrix4x4(1.0f), Color::White());
    glDrawElements(GL_LINES, static_cast<GLsizei>(debugLines.indices.size()), GL_UNSIGNED_INT,
                   nullptr);
    ++stats.DrawCalls;
}

void GLRenderer::DrawFullscreen(Program&) {
    // No buffers are read here: the shader has to make the three corners from the vertex index,
    // and one triangle large enough covers the whole viewport.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws source through a material over all of destination, or copies it when material is null. It
// leaves destination's framebuffer bound and the scissor off, so a caller that goes on drawing
// elsewhere must bind its own target again, as RenderCamera does after its effects. If the shader
// does not build, destination is left unchanged.
void GLRenderer::Blit(const Texture& source, RenderTexture& destination, Material* material) {
    static MaterialPtr copy = Material::Create("Hidden/BlitCopy");
    Material& m = material ? *material : *copy;
    Program* p = GetProgram(*m.GetShader(), m.KeywordMask());
    if (!p) return;
    Target t = EnsureTarget(destination);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, t.width, t.height);
    UseProgram(*p);
    SetPassUniforms(*p);
    // EnsureTarget may just have bound destination's texture to the active unit, which the cache
    // does not know; clearing it makes sure that source is bound again.
    boundMaterial = nullptr;
    BindMaterial(*p, m, nullptr, &source);
    SetState(BlendMode::Opaque, false, false, false);
    DrawFullscreen(*p);
}

// Hands GL over to the overlays with neutral bindings and the window as target. The program is
// cleared past UseProgram, so the cached pointer is cleared too; the other cached state is
// forgotten when the next frame starts.
void GLRenderer::BeginOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, window.DrawableWidth(), window.DrawableHeight());
    glBindVertexArray(0);
    glUseProgram(0);
    currentProgram = nullptr;
}

bool GLRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = window.DrawableWidth();
    height = window.DrawableHeight();
    if (width <= 0 || height <= 0) return false;
    size_t row = static_cast<size_t>(width) * 4;
    // Rounds the byte count up to whole 32-bit words. EnsureMesh clears this list before it fills
    // it, so nothing is lost by using it here.
    uploadIndices.resize((row * height + 3) / 4);  // reused scratch
    auto* raw = reinterpret_cast<uint8_t*>(uploadIndices.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw);
    rgba.resize(row * height);
    // GL's rows run from the bottom.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw + row * static_cast<size_t>(height - 1 - y), row, rgba.data() + row * y);
    return true;
}

// Draws one camera into its own target texture outside the normal frame and reads the picture
// back, top row first. Returns false with a size of 0 when the camera has no usable target.
// Instancing is off and the statistics are thrown away.
bool GLRenderer::DrawCameraPixels(Camera& cam, std::vector<uint8_t>& rgba, int& width,
                                  int& height) {
    width = height = 0;
    RenderTexture* texture = cam.TargetTexture.get();
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return false;
    // Whatever drew last left its state behind, as at the start of a frame.
    currentProgram = nullptr;
    boundMaterial = boundBlock = boundTexture = nullptr;
    stateBlend = stateZWrite = stateZTest = stateCull = stateMirrored = -1;
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    const Target target = EnsureTarget(*texture);
    RenderStats stats;
    RenderCamera(cam, target, false, stats);
    width = target.width;
    height = target.height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    // Bound again for reading, because image effects may have left another framebuffer bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    rgba.resize(raw.size());
    // GL's rows run from the bottom.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + row * static_cast<size_t>(height - 1 - y), row,
                    rgba.data() + row * static_cast<size_t>(y));
    return true;
}

// Blocks until the GPU has completed all work, unlike EndFrame, which lets up to two frames stay
// queued.
void GLRenderer::Finish() {
    glFinish();
}

void GLRenderer::EndFrame() {
    // The frame before the last must be drawn before another is queued, so at most two are in
    // flight. A wait that never ends (a lost device) is given up on.
    GLsync oldest = frames[0];
    // The fences move up by one: after frames 1 and 2 the list holds both, and the end of frame 3
    // waits for frame 1 and leaves 2 and 3. In the first two calls the oldest entry is still null
    // and there is nothing to wait for.
    frames[0] = frames[1];
    if (oldest) {
        GLint status = GL_UNSIGNALED;
        glGetSynciv(oldest, GL_SYNC_STATUS, 1, nullptr, &status);
        if (status != GL_SIGNALED) {
            constexpr GLuint64 TwoSeconds = 2000000000ull;
            // No flush flag is needed, as the fence was already sent off by the glFlush that ended
            // its own frame.
            const GLenum state = glClientWaitSync(oldest, 0, TwoSeconds);
            if ((state == GL_TIMEOUT_EXPIRED || state == GL_WAIT_FAILED) && !warnedStuckFrame) {
                warnedStuckFrame = true;
                Debug::LogWarning("A frame took more than two seconds to draw; not waiting for it");
            }
        }
        glDeleteSync(oldest);
    }
    frames[1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Handed to the rasteriser now: presenting an offscreen surface flushes nothing.
    glFlush();
}

}  // namespace Engine
