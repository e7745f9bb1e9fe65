// Textures drawn by components in OnGUI, in the immediate-mode GUI's space: pixels with the
// origin at the top left, through a transformation matrix (for rotated pictures). For panels,
// buttons and text in OnGUI use Dear ImGui directly.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class GUI {
public:
    // Stretches the texture over the rectangle, tinted by the GUI colour.
    static void DrawTexture(const Rect& position, const Texture* texture);
    static void DrawTexture(const Rect& position, const TexturePtr& texture) {
        DrawTexture(position, texture.get());
    }
    // Applied to everything drawn; identity at the start of every GUI frame.
    static const Matrix4x4& GetMatrix();
    static void SetMatrix(const Matrix4x4& m);
    static const Color& GetColor();
    static void SetColor(const Color& c);

    // Only inside OnGUI.
    static bool InFrame();

private:
    friend class UISystem;
    static void BeginFrame();
    static void EndFrame();
};

class GUIUtility {
public:
    // Turns what is drawn next around a point, by degrees clockwise on screen.
    static void RotateAroundPivot(float angle, const Vector2& pivotPoint);
};

}  // namespace Engine
