// Base of everything a canvas draws: a colour over the element's rectangle and whether
// pointers hit it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Engine {

class RectTransform;
class UIDrawContext;

class Graphic : public Component {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    // Pointers stop at this element (it counts for the topmost element under a pointer).
    bool RaycastTarget = true;

    // A material of the element's own, for a recoloured look; none is the plain interface look.
    // Its "_Color" tints what is drawn.
    const MaterialPtr& GetMaterial() const { return material; }
    void SetMaterial(MaterialPtr value) { material = std::move(value); }

    RectTransform& GetRectTransform() const;
    // Whether a screen point hits the element.
    virtual bool Raycast(const Vector2& screenPoint) const;
    // Adds the element to the frame's draw list; alpha comes from the canvas groups above.
    virtual void Draw(UIDrawContext& context, float alpha) const;

    // A colour laid over the own colour by the controls (pressed, disabled, a hidden check
    // mark), so that the colour the game set stays as it is.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& c) { tint = c; }
    // The colour drawn: own colour times tint times the material's colour times the groups'
    // alpha.
    Color DrawColor(float alpha) const;

    void Awake() override;

protected:
    Color color = Color::White();

private:
    Color tint = Color::White();
    MaterialPtr material;
};

}  // namespace Engine
