// What a graphic draws with: the frame's Dear ImGui draw list, in screen pixels with the origin
// at the top left, fed from canvas coordinates (origin at the bottom left).
#pragma once

#include <imgui.h>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class UIDrawContext {
public:
    UIDrawContext(ImDrawList* list, float screenHeight);

    ImDrawList* List() const { return list; }
    ImVec2 ToScreen(const Vector3& canvasPoint) const {
        return {canvasPoint.x, screenHeight - canvasPoint.y};
    }
    static ImU32 ToColor(const Color& c);
    // The GL name of a texture, or the font atlas (whose white pixel plain colours use).
    static ImTextureID TextureOf(const Texture* texture);

    // A textured quad over four corners (bottom left, top left, top right, bottom right) with
    // texture coordinates of a rectangle (min x, min y, max x, max y; y up as textures store
    // rows); without a texture a plain colour.
    void Quad(const Texture* texture, const ImVec2 corners[4], const Vector4& uv, ImU32 color);
    // A fan of triangles around points[0]; uvs per point.
    void Fan(const Texture* texture, const ImVec2* points, const ImVec2* uvs, int count,
             ImU32 color);
    // The built font closest to a pixel size.
    static ImFont* FontFor(float pixelSize);

private:
    ImDrawList* list;
    float screenHeight;
};

}  // namespace Engine
