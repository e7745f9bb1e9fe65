/*
 * Runs the end of each frame on top of a backend picked once, at construction: GL for an open
 * window, otherwise a null renderer. OnRender takes the frame through cameras, overlays,
 * screenshots and presenting, in that order, and fills the statistics on the way. The remaining
 * calls pass through to the backend, and Graphics::Blit reaches it through the current render
 * system.
 */
#include "engine/render/RenderSystem.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Window.h"
#include "engine/render/Culling.h"
#include "engine/render/Graphics.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/gl/GLRenderer.h"

namespace Engine {

namespace {
RenderSystem* current = nullptr;

// Keeps an exception from a callback inside this call: it is logged with its place, and the rest
// of the frame goes on.
template <typename F>
void Guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(Format("{0} (in {1})", e.what(), where));
    } catch (...) {
        Debug::LogException(Format("unknown exception (in {0})", where));
    }
}

// Headless: nothing is drawn, but cameras still see (renderers know whether they are visible)
// and image effects still get their callback, so the game's logic runs the same.
class NullRenderer : public RenderBackend {
public:
    bool Draws() const override { return false; }

    // Culls for each camera and counts the outcome, but DrawCalls and Triangles stay 0. The member
    // lists are reused between cameras and frames.
    void RenderCameras(bool, RenderStats& stats) override {
        detail::SortedCameras(cameras);
        for (Camera* cam : cameras) {
            int w = cam->PixelWidth(), h = cam->PixelHeight();
            // A camera without area is left out of the count and runs no effects.
            if (w <= 0 || h <= 0) continue;
            ++stats.Cameras;
            detail::CullRenderers(*cam, Time::FrameCount(), cull, false);
            stats.Considered += cull.considered;
            stats.Culled += cull.culled;
            cam->GetImageEffects(effects);
            if (effects.empty()) continue;
            RenderTexturePtr src = RenderTexture::GetTemporary(w, h, 24);
            for (ImageEffect* e : effects) {
                // Each effect reads what the one before it wrote: src is given back and dst
                // becomes the next src. At most two temporaries are held at a time, and the last
                // is released after the loop. An effect that throws does not break the chain.
                RenderTexturePtr dst = RenderTexture::GetTemporary(w, h, 0);
                Guarded("OnRenderImage", [&] { e->OnRenderImage(*src, *dst); });
                RenderTexture::ReleaseTemporary(src);
                src = dst;
            }
            RenderTexture::ReleaseTemporary(src);
        }
    }

private:
    std::vector<Camera*> cameras;
    std::vector<ImageEffect*> effects;
    detail::CullResult cull;
};
}  // namespace

// The window is kept as a plain pointer that the destructor still uses, so it must outlive this
// object.
RenderSystem::RenderSystem(Window* w) : window(w) {
    if (current) Debug::LogWarning("A second render system replaces the current one");
    current = this;
    if (window && window->IsOpen()) {
        // The context has to be current before the GL renderer is built.
        window->MakeCurrent();
        backend = std::make_unique<GLRenderer>(*window);
    } else {
        backend = std::make_unique<NullRenderer>();
        SystemInfo::SetGraphicsDeviceName("Null Device");
    }
}

RenderSystem::~RenderSystem() {
    // The backend's GL resources can be freed only with their context current, hence this before
    // the reset.
    if (window && window->IsOpen()) window->MakeCurrent();
    backend.reset();
    // If a newer system has already taken over, it stays current when the older one is destroyed.
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

bool RenderSystem::HasRenderer() const {
    return backend->Draws();
}

void RenderSystem::OnRender() {
    if (window && window->IsOpen()) window->MakeCurrent();
    stats = RenderStats{};
    backend->RenderCameras(instancing, stats);
    // Counts live particles in all stores, whether or not a camera saw them.
    stats.Particles = ParticleBuffer::LiveCount();
    backend->BeginOverlay();
    Guarded("the overlay pass", [&] { OverlayPass.Invoke(); });
    // Read after the overlays so they appear in the picture, and before Present, since the back
    // buffer's content is undefined after a swap. If nothing can be read, the requests are
    // completed with null and a 0 by 0 size.
    if (ScreenCapture::PendingCount() > 0) {
        int w = 0, h = 0;
        if (backend->ReadPixels(capture, w, h))
            ScreenCapture::CompletePending(capture.data(), w, h);
        else
            ScreenCapture::CompletePending(nullptr, 0, 0);
    }
    if (present && window) window->Present();
    backend->EndFrame();
}

void RenderSystem::Finish() {
    backend->Finish();
}

bool RenderSystem::ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return backend->ReadPixels(rgba, width, height);
}

bool RenderSystem::DrawCameraPixels(Camera& camera, std::vector<uint8_t>& rgba, int& width,
                                    int& height) {
    // This may be called outside OnRender, when another context could be current.
    if (window && window->IsOpen()) window->MakeCurrent();
    return backend->DrawCameraPixels(camera, rgba, width, height);
}

unsigned RenderSystem::NativeTexture(const Texture& texture) {
    return backend->NativeTexture(texture);
}

void Graphics::Blit(const Texture& source, RenderTexture& destination) {
    Blit(source, destination, nullptr);
}

void Graphics::Blit(const Texture& source, RenderTexture& destination, Material* material) {
    // Does nothing without a render system; the null renderer inherits an empty Blit, so headless
    // the destination is left as it was.
    if (RenderSystem* rs = RenderSystem::Current())
        rs->backend->Blit(source, destination, material);
}

}  // namespace Engine
