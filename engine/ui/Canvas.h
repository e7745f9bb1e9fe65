// The root of a screen-space user interface: it covers the screen, scaled so that a layout made
// for a reference resolution fits any screen, and draws over the 3D scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

class Canvas : public Component {
public:
    // Higher orders draw on top and take pointers first.
    int SortingOrder = 0;
    // The resolution the layout was made for; zero keeps one canvas unit per pixel.
    Vector2 ReferenceResolution{0.0f, 0.0f};
    // 0 scales by the width ratio, 1 by the height ratio, values between blend the two.
    float MatchWidthOrHeight = 0.0f;

    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // A canvas inside another one is part of it; only root canvases cover the screen.
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform() const;
    // Sizes and places the root rectangle for the screen.
    void FitScreen(int width, int height);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
