/*
 * Turns a sprite into one quad in the object's local x-y plane; the bounds and the drawn quad come
 * from the same local rectangle, so they agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

// Needs a sprite. A size of 2 x 1 with pivot (0.5, 0.5) gives (-1, -0.5, 1, 0.5).
Vector4 SpriteRenderer::LocalRect() const {
    Vector2 size = sprite->Size();
    Vector2 lo = -sprite->Pivot() * size;
    return {lo.x, lo.y, lo.x + size.x, lo.y + size.y};
}

Bounds SpriteRenderer::GetBounds() const {
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    if (!sprite) return TransformBounds(Bounds(), m);
    Vector4 r = LocalRect();
    Bounds local({(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f, 0.0f}, {r.z - r.x, r.w - r.y, 0.0f});
    return TransformBounds(local, m);
}

const Texture* SpriteRenderer::GeometryTexture() const {
    return sprite ? sprite->GetTexture().get() : nullptr;
}

void SpriteRenderer::BuildGeometry(GeometryBuffer& out, const ViewInfo&) const {
    if (!sprite) return;
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    Vector4 r = LocalRect();
    Vector4 uv = sprite->UvRect();
    // Only the texture coordinates swap, so a flipped sprite keeps its place and bounds.
    if (FlipX) std::swap(uv.x, uv.z);
    if (FlipY) std::swap(uv.y, uv.w);
    // The w of 0 keeps the object's position out of the normal.
    Vector3 n = Vec3::Normalize(Vector3(m * Vector4(0, 0, -1, 0)));
    out.AddRect(m, r, uv, PackColor(color), n);
}

}  // namespace Engine
