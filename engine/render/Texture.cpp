/*
 * Keeps texture pixels in main memory, describes render targets, lends out temporary ones and maps
 * sprites to texture coordinates. Changes to a texture's pixels or size raise its version, so
 * whoever remembers the number can tell that a copy is out of date. Code that writes to the pixel
 * data directly has to raise it too. The pixel rows run from the bottom of the picture upwards
 * after loading.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/render/RenderSystem.h"

namespace Engine {

unsigned Texture::NativeHandle() const {
    RenderSystem* rs = RenderSystem::Current();
    return rs ? rs->NativeTexture(*this) : 0;
}

namespace {
int BytesPerPixel(TextureFormat f) {
    return f == TextureFormat::Alpha8 ? 1 : 4;
}
// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps the cast within
// 0 to 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

// The format must be set before Resize, which sizes the data by it.
Texture2D::Texture2D(int w, int h, TextureFormat f, bool mips) : format(f), mipChain(mips) {
    Resize(w, h);
}

Texture2D::~Texture2D() {
    detail::ReleaseGpuHandles(detail::GpuKind::Texture, gpu);
}

// Drops the old picture and leaves every byte 0. Each side is at least 1, which GetPixel needs for
// its clamping.
void Texture2D::Resize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    data.assign(static_cast<size_t>(width) * height * BytesPerPixel(format), 0);
    ++version;
}

// Returns null on failure and gives the reason through error, which may be null.
std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "can't open " + path;
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto tex = std::make_shared<Texture2D>(1, 1);
    if (!tex->LoadImage(bytes.data(), bytes.size())) {
        if (error)
            *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "bad image");
        return nullptr;
    }
    tex->Name = path;
    return tex;
}

// Whatever channels the picture has, it is expanded to four, so even an Alpha8 texture becomes
// RGBA32. If decoding fails, the texture keeps its old pixels, size and version.
bool Texture2D::LoadImage(const uint8_t* bytes, size_t size) {
    int w = 0, h = 0, n = 0;
    // Pictures are stored top row first; the renderer wants the bottom row first.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    // Reset before the failure check, so that later loads on this thread aren't flipped whichever
    // way this one ends.
    stbi_set_flip_vertically_on_load_thread(0);
    if (!pixels) return false;
    format = TextureFormat::RGBA32;
    width = w;
    height = h;
    data.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    ++version;
    return true;
}

// One texture shared by all callers, made on first use; painting on it would change it for
// everyone.
const std::shared_ptr<Texture2D>& Texture2D::White() {
    static auto t = [] {
        auto tex = std::make_shared<Texture2D>(1, 1);
        tex->SetPixel(0, 0, Color::White());
        tex->Name = "white";
        return tex;
    }();
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::Black() {
    static auto t = [] {
        auto tex = std::make_shared<Texture2D>(1, 1);
        tex->SetPixel(0, 0, Color::Black());
        tex->Name = "black";
        return tex;
    }();
    return t;
}

// Pixels outside are ignored, whereas GetPixel takes the nearest edge pixel. In an RGBA texture 4
// wide, (1, 2) starts at byte (2 x 4 + 1) x 4 = 36. Alpha8 stores only the colour's alpha.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * width + x) * BytesPerPixel(format);
    if (format == TextureFormat::Alpha8) {
        data[i] = ToByte(c.a);
    } else {
        data[i] = ToByte(c.r);
        data[i + 1] = ToByte(c.g);
        data[i + 2] = ToByte(c.b);
        data[i + 3] = ToByte(c.a);
    }
    ++version;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    size_t i = (static_cast<size_t>(y) * width + x) * BytesPerPixel(format);
    if (format == TextureFormat::Alpha8) return {1, 1, 1, data[i] / 255.0f};
    return Color::FromBytes(data[i], data[i + 1], data[i + 2], data[i + 3]);
}

// The byte count must match the current size and format exactly, or nothing changes.
void Texture2D::SetPixels32(const std::vector<uint8_t>& rgba) {
    if (rgba.size() != data.size()) return;
    data = rgba;
    ++version;
}

// Fills this whole texture from the part of the source that starts at (x0, y0). Whole rows are
// copied when that part lies inside the source and the formats match. With a width of 4 and a
// source 16 wide, x0 = 12 still fits; 13 goes pixel by pixel, which converts formats and repeats
// the source's edge pixels beyond its border.
void Texture2D::CopyPixels(const Texture2D& source, int x0, int y0) {
    const bool inside = x0 >= 0 && y0 >= 0 && x0 + width <= source.width &&
                        y0 + height <= source.height && source.format == format;
    if (inside) {
        const size_t bpp = static_cast<size_t>(BytesPerPixel(format));
        const size_t row = static_cast<size_t>(width) * bpp;
        for (int y = 0; y < height; ++y) {
            const size_t from = (static_cast<size_t>(y0 + y) * source.width + x0) * bpp;
            std::copy_n(source.data.begin() + static_cast<std::ptrdiff_t>(from), row,
                        data.begin() + static_cast<std::ptrdiff_t>(row * y));
        }
    } else {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) SetPixel(x, y, source.GetPixel(x0 + x, y0 + y));
    }
    ++version;
}

RenderTexture::RenderTexture(int w, int h, int depth) : depthBits(depth) {
    Wrap = TextureWrapMode::Clamp;
    width = std::max(1, w);
    height = std::max(1, h);
}

RenderTexture::~RenderTexture() {
    detail::ReleaseGpuHandles(detail::GpuKind::RenderTarget, gpu);
}

void RenderTexture::SetSize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    // Setting the same size again leaves the version alone.
    if (w == width && h == height) return;
    width = w;
    height = h;
    ++version;
}

namespace {
struct TemporaryPool {
    std::vector<RenderTexturePtr> free;
};
TemporaryPool& Pool() {
    static TemporaryPool p;
    return p;
}
}  // namespace

// A match is taken out of the pool, so it isn't lent twice at once. It comes as its last user left
// it, with no settings reset.
RenderTexturePtr RenderTexture::GetTemporary(int w, int h, int depth) {
    auto& free = Pool().free;
    for (size_t i = 0; i < free.size(); ++i) {
        if (free[i]->Width() == w && free[i]->Height() == h && free[i]->DepthBits() == depth) {
            RenderTexturePtr t = free[i];
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
            return t;
        }
    }
    return std::make_shared<RenderTexture>(w, h, depth);
}

// The caller must stop using the texture, since the next GetTemporary of the same size and depth
// may hand it to someone else.
void RenderTexture::ReleaseTemporary(const RenderTexturePtr& texture) {
    if (!texture) return;
    auto& free = Pool().free;
    // A handful of sizes is all image effects use; beyond that the oldest goes.
    if (free.size() >= 8) free.erase(free.begin());
    free.push_back(texture);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

// For a 64 x 64 texture, a 32 x 32 rect at (16, 0) gives (0.25, 0, 0.75, 0.5). Without a texture
// the full range is returned.
Vector4 Sprite::UvRect() const {
    if (!texture) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width());
    float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.XMax() / w, rect.YMax() / h};
}

}  // namespace Engine
