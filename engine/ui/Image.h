// A sprite, or a plain colour, over the element's rectangle; filled images show a part of it.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value) { sprite = std::move(value); }

    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin = 0;
    // The shown part of a filled image, 0 to 1.
    float FillAmount = 1.0f;
    bool FillClockwise = true;
    // Fits the sprite inside the rectangle without stretching it.
    bool PreserveAspect = false;

    void Draw(UIDrawContext& context, float alpha) const override;

private:
    SpritePtr sprite;
};

}  // namespace Engine
