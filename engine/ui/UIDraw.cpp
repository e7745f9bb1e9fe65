/*
 * Turns colours, textures and shapes into entries of a Dear ImGui draw list. Quad uses the list's
 * ready-made calls, while Fan writes vertices and indices itself; both find their texture through
 * TextureOf, except for plain quads.
 */
#include "engine/ui/UIDraw.h"

#include <cmath>
#include <cstdint>

#include "engine/render/RenderSystem.h"
#include "engine/ui/UIFonts.h"

namespace Engine {

UIDrawContext::UIDrawContext(ImDrawList* l, float h) : list(l), screenHeight(h) {}

ImU32 UIDrawContext::ToColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)});
}

ImTextureID UIDrawContext::TextureOf(const Texture* texture) {
    if (!texture) return ImGui::GetIO().Fonts->TexID;
    RenderSystem* rs = RenderSystem::Current();
    // Without a render system the name is 0.
    const unsigned name = rs ? rs->NativeTexture(*texture) : 0u;
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name));
}

void UIDrawContext::Quad(const Texture* texture, const ImVec2 c[4], const Vector4& uv,
                         ImU32 color) {
    if (!texture) {
        list->AddQuadFilled(c[0], c[1], c[2], c[3], color);
        return;
    }
    // Texture rows run from the bottom, so the top corners take the larger v.
    list->AddImageQuad(TextureOf(texture), c[0], c[1], c[2], c[3], {uv.x, uv.y}, {uv.x, uv.w},
                       {uv.z, uv.w}, {uv.z, uv.y}, color);
}

void UIDrawContext::Fan(const Texture* texture, const ImVec2* points, const ImVec2* uvs, int count,
                        ImU32 color) {
    if (count < 3) return;
    const ImTextureID id = TextureOf(texture);
    // Plain fans take every vertex from the atlas's white pixel, so uvs is not read when there is
    // no texture.
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    list->PushTextureID(id);
    // The reservation must match what is written below: 5 points make 3 triangles, so 9 indices
    // and 5 vertices.
    list->PrimReserve((count - 2) * 3, count);
    // Read before the vertices are written, as each PrimWriteVtx moves the list's current index
    // on.
    const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    for (int i = 0; i < count; ++i) list->PrimWriteVtx(points[i], texture ? uvs[i] : white, color);
    for (int i = 1; i + 1 < count; ++i) {
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    list->PopTextureID();
}

ImFont* UIDrawContext::FontFor(float pixelSize) {
    return UIFonts::ForSize(pixelSize);
}

}  // namespace Engine
