// Drawing a texture through a material into a render texture (image effects).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

class Graphics {
public:
    // Copies the source into the destination.
    static void Blit(const Texture& source, RenderTexture& destination);
    // Draws the source, bound as the material's "_MainTex", through the material over the
    // whole destination. Nothing happens without a renderer.
    static void Blit(const Texture& source, RenderTexture& destination, Material* material);
};

}  // namespace Engine
