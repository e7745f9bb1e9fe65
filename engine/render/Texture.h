// Pictures for materials: textures held in memory, render targets, and sprites cut from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"

namespace Engine {

enum class TextureFormat : uint8_t { RGBA32, Alpha8 };
enum class FilterMode : uint8_t { Point, Bilinear };
enum class TextureWrapMode : uint8_t { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string Name;
    FilterMode Filter = FilterMode::Bilinear;
    TextureWrapMode Wrap = TextureWrapMode::Repeat;

    int Width() const { return width; }
    int Height() const { return height; }
    virtual bool IsRenderTexture() const { return false; }
    // Changes with every edit of the content or size.
    uint64_t Version() const { return version; }
    // The GL texture name (uploaded on demand); 0 when nothing draws.
    unsigned NativeHandle() const;

    // Renderer-owned GPU state.
    mutable detail::GpuHandles gpu;

protected:
    Texture() = default;
    int width = 0;
    int height = 0;
    uint64_t version = 1;
};

class Texture2D : public Texture {
public:
    // Without a mip chain the renderer keeps the picture at its own size only: for pictures
    // drawn about that size, which then cost one upload and nothing more.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);
    ~Texture2D() override;

    // A PNG or JPEG file; null with a reason in error when it can't be read.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path,
                                                   std::string* error = nullptr);
    // One-pixel textures shared by materials without a picture.
    static const std::shared_ptr<Texture2D>& White();
    static const std::shared_ptr<Texture2D>& Black();

    TextureFormat Format() const { return format; }
    bool MipChain() const { return mipChain; }
    // Replaces the content by a decoded PNG or JPEG; the size follows the picture.
    bool LoadImage(const uint8_t* bytes, size_t size);
    // Rows from the bottom, as the renderer samples them.
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void SetPixels32(const std::vector<uint8_t>& rgba);
    // Fills the whole texture with the source's block of the same size whose lower left corner
    // is at (x, y), as sprites are cut from an atlas: rows copied at once when the block lies
    // inside a source of the same format, else pixel by pixel (edges repeat, formats convert).
    void CopyPixels(const Texture2D& source, int x, int y);
    void Resize(int width, int height);
    // Publishes the edits to the renderer.
    void Apply() { ++version; }
    // Bytes per pixel by format, rows from the bottom.
    const std::vector<uint8_t>& Data() const { return data; }
    std::vector<uint8_t>& MutableData() { return data; }

private:
    TextureFormat format;
    bool mipChain;
    std::vector<uint8_t> data;
};

// A texture a camera draws into (the maps draw with an orthographic camera into one).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    bool IsRenderTexture() const override { return true; }
    int DepthBits() const { return depthBits; }
    // Changes the size; the content is lost.
    void SetSize(int width, int height);

    // Pooled textures for image effects, kept between frames.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    int depthBits;
};

using TexturePtr = std::shared_ptr<Texture>;
using Texture2DPtr = std::shared_ptr<Texture2D>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// A rectangle of a texture drawn as a quad by sprite renderers and the user interface.
class Sprite {
public:
    // rect in pixels of the texture, pivot as a fraction of the rect.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    std::string Name;
    const TexturePtr& GetTexture() const { return texture; }
    const Rect& GetRect() const { return rect; }
    const Vector2& Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Size in world units.
    Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates of the rect: min and max.
    Vector4 UvRect() const;

private:
    TexturePtr texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
