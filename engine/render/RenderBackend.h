// What the render system asks of a renderer: the GL one, or the null one of headless runs.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

struct RenderStats;
class Texture;
class RenderTexture;
class Material;
class Camera;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool Draws() const = 0;
    // Every camera, in order, into its target.
    virtual void RenderCameras(bool instancing, RenderStats& stats) = 0;
    // Binds the default framebuffer with its full viewport for the overlays.
    virtual void BeginOverlay() {}
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba;
        width = height = 0;
        return false;
    }
    // Draws the camera into its texture now, out of the frame, and reads the picture back (rows
    // from the top); false without a texture or where nothing draws.
    virtual bool DrawCameraPixels(Camera& camera, std::vector<uint8_t>& rgba, int& width,
                                  int& height) {
        (void)camera;
        (void)rgba;
        width = height = 0;
        return false;
    }
    virtual void Finish() {}
    // Called once the frame has been handed on (presented or not): keeps the number of frames
    // queued but not yet drawn bounded.
    virtual void EndFrame() {}
    virtual unsigned NativeTexture(const Texture&) { return 0; }
    virtual void Blit(const Texture& source, RenderTexture& destination, Material* material) {
        (void)source;
        (void)destination;
        (void)material;
    }
};

}  // namespace Engine
