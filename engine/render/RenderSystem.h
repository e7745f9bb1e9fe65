// The rendering service: draws every camera each frame, then the overlays (the user interface),
// then takes pending screenshots and presents. Headless it is a null renderer that draws nothing
// but still runs the overlay pass, so the interface logic runs the same.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace Engine {

class Window;
class RenderBackend;
class Texture;
class Camera;

// What the last frame cost, summed over all cameras.
struct RenderStats {
    int Cameras = 0;
    int DrawCalls = 0;
    // Instanced draws and the objects they drew.
    int InstancedBatches = 0;
    int Instances = 0;
    int Triangles = 0;
    // Renderers a camera looked at, and how many of them it left out (frustum, distance, layer).
    int Considered = 0;
    int Culled = 0;
    int Particles = 0;
};

class RenderSystem : public WorldSystem {
public:
    // Draws into the window's context; a null, closed or headless window gives the null renderer.
    explicit RenderSystem(Window* window);
    ~RenderSystem() override;

    // The render system of the running world, or null.
    static RenderSystem* Current();

    // True when frames are really drawn (a GL context exists).
    bool HasRenderer() const;
    Window* GetWindow() const { return window; }

    // Fired every frame after all cameras drew, with the GL context current, the default
    // framebuffer bound and its full viewport set, before screenshots and presenting. Headless
    // runs fire it too, with nothing bound. The user interface draws here.
    Event<> OverlayPass;

    // Batch objects of the same mesh and material into instanced draws (on by default).
    void SetInstancing(bool on) { instancing = on; }
    bool Instancing() const { return instancing; }
    // Present the frame at the end of OnRender (benchmarks and tests may turn it off).
    void SetPresentEnabled(bool on) { present = on; }

    const RenderStats& Stats() const { return stats; }

    // Waits for the GPU to finish the frame (timing).
    void Finish();
    // The pixels of the frame drawn last, after overlays: RGBA, rows from the top. False
    // when nothing is drawn.
    bool ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // Draws the camera into its texture at once, outside the frame, and reads that picture back
    // (RGBA, rows from the top); false without a texture or when nothing draws.
    bool DrawCameraPixels(Camera& camera, std::vector<uint8_t>& rgba, int& width, int& height);
    // The GL texture name of a texture, uploading it first; 0 with the null renderer.
    unsigned NativeTexture(const Texture& texture);

    void OnRender() override;
    // After every other service's OnRender.
    int Order() const override { return 1000; }

private:
    friend class Graphics;
    Window* window = nullptr;
    std::unique_ptr<RenderBackend> backend;
    RenderStats stats;
    bool instancing = true;
    bool present = true;
    std::vector<uint8_t> capture;
};

}  // namespace Engine
