// The OpenGL ES 3.0 renderer: cameras with their clears, layers, viewports and target textures;
// opaque meshes batched by mesh and material into instanced draws; the sky; transparent
// geometry back to front; image effects; the render scale of the quality level.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Window;
class Light;

class GLRenderer : public RenderBackend {
public:
    explicit GLRenderer(Window& window);
    ~GLRenderer() override;

    bool Draws() const override { return true; }
    void RenderCameras(bool instancing, RenderStats& stats) override;
    void BeginOverlay() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool DrawCameraPixels(Camera& camera, std::vector<uint8_t>& rgba, int& width,
                          int& height) override;
    void Finish() override;
    void EndFrame() override;
    unsigned NativeTexture(const Texture& texture) override;
    void Blit(const Texture& source, RenderTexture& destination, Material* material) override;

private:
    struct UniformSlot {
        int property;
        GLint location;
        GLenum type;
        int unit;          // texture unit, for samplers
        bool scaleOffset;  // the "_ST" vector of a texture property
    };
    struct Program {
        GLuint id = 0;
        GLint viewProj = -1, invViewProj = -1, cameraPos = -1, fogColor = -1, fogParams = -1,
              fogAlongGround = -1;
        GLint sunDir = -1, sunColor = -1, ambient = -1;
        GLint lightPos = -1, lightColor = -1, lightDir = -1, lightCount = -1;
        std::vector<UniformSlot> slots;
        uint64_t passStamp = 0;
    };
    struct Target {
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
    };
    // One thing to draw with one material.
    struct DrawItem {
        Program* program;
        const Material* material;
        const Mesh* mesh;  // null for geometry made on the CPU
        int submesh;
        const MaterialPropertyBlock* block;  // null when only the colour differs
        const Texture* texture;              // replaces "_MainTex"
        uint32_t firstIndex;                 // CPU geometry
        uint32_t indexCount;
        Matrix4x4 model;
        Color color;
        float distance2;
        int queue;
        int sortingLayer;
        int sortingOrder;
        // A placement with a negative scale turns the winding around.
        bool mirrored;
    };
    // A run of opaque items drawn together (one item when not instanced).
    struct Batch {
        size_t begin;
        size_t end;
        float distance2;
        size_t firstInstance;
        bool instanced;
    };
    struct FrameLights {
        Vector3 sunDir{0, 1, 0};
        Vector3 sunColor{0.0f};
        int count = 0;
        Vector4 pos[4];
        Vector4 color[4];
        Vector4 dir[4];
    };

    Program* GetProgram(const Shader& shader, uint32_t keywordMask);
    // The program variant for a renderer's material.
    Program* ProgramFor(const Renderer& r, const Material& m, const Texture* mainTexture);
    void EnsureMesh(const Mesh& mesh);
    GLuint EnsureTexture(const Texture& texture);
    Target EnsureTarget(RenderTexture& texture);
    void ReleaseDeadResources();

    void RenderCamera(Camera& camera, const Target& target, bool instancing, RenderStats& stats);
    void DrawScene(Camera& camera, const Rect& viewport, bool instancing, RenderStats& stats);
    void CollectItems(Camera& camera, const Vector3& eye, const ViewInfo& view);
    void AddMeshItems(Renderer& r, const Mesh& mesh, const Matrix4x4& model, float distance2);
    void AddGeometryItem(Renderer& r, Material* material, uint32_t first, uint32_t count,
                         float distance2);
    // Into the buffers of the geometry made on the CPU, bound for drawing.
    void UploadDynamic(const GeometryBuffer& buffer);
    void DrawOpaque(bool instancing, RenderStats& stats);
    void DrawTransparent(RenderStats& stats);
    void DrawSky(Camera& camera, RenderStats& stats);
    // The frame's debug drawings (DebugDraw), over everything the camera drew.
    void DrawDebugLines(RenderStats& stats);
    void DrawItemAlone(const DrawItem& item, RenderStats& stats);

    void UseProgram(Program& p);
    void SetPassUniforms(Program& p);
    void BindMaterial(Program& p, const Material& m, const MaterialPropertyBlock* block,
                      const Texture* mainTexture);
    void SetState(BlendMode blend, bool zWrite, bool zTest, bool cullBack, bool mirrored = false);
    void SetInstanceConstants(const Matrix4x4& model, const Color& color);
    void GatherLights(const Vector3& eye);
    void DrawFullscreen(Program& p);

    Window& window;
    uint32_t generation;
    std::unordered_map<uint64_t, Program> programs;
    std::unordered_map<uint64_t, bool> failedPrograms;

    GLuint instanceBuffer = 0;
    GLuint dynamicVao = 0, dynamicVbo = 0, dynamicIbo = 0;
    GLuint emptyVao = 0;
    // Set when each of the last two frames was handed on, the older first. Frames can be
    // submitted far faster than a software rasteriser draws them: without a brake each one
    // queued holds its commands and vertex buffers, and memory grows without end.
    GLsync frames[2] = {nullptr, nullptr};
    bool warnedStuckFrame = false;
    Target sceneTarget;
    GLuint sceneColor = 0, sceneDepth = 0;
    Texture2DPtr particleTexture;

    // Per camera pass, reused every frame.
    std::vector<Camera*> cameras;
    std::vector<ImageEffect*> effects;
    std::vector<ImageEffect*> chain;
    detail::CullResult cull;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<Batch> batches;
    std::vector<float> instanceData;
    GeometryBuffer geometry;
    GeometryBuffer debugLines;
    std::vector<RenderVertex> uploadVertices;
    std::vector<uint32_t> uploadIndices;
    std::vector<Vector3> skinPositions, skinNormals;
    std::vector<detail::ReleasedHandles> released;
    std::vector<Light*> lightScratch;

    // The camera pass being drawn.
    Matrix4x4 viewProj{1.0f};
    Matrix4x4 invViewProj{1.0f};
    Vector3 eyePosition{0.0f};
    Vector4 fogParams{0.0f};
    Vector3 fogColor{0.0f};
    float fogAlongGround = 0.0f;
    Vector3 ambient{0.0f};
    FrameLights lights;
    uint64_t passStamp = 0;

    // GL state as last set.
    Program* currentProgram = nullptr;
    const void* boundMaterial = nullptr;
    uint64_t boundMaterialVersion = 0;
    const void* boundBlock = nullptr;
    const void* boundTexture = nullptr;
    int stateBlend = -1, stateZWrite = -1, stateZTest = -1, stateCull = -1, stateMirrored = -1;
};

}  // namespace Engine
