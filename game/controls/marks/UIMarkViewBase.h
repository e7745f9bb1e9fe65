// The icon of a screen mark: a picture in a colour, hidden by its alpha (the object stays
// active, so showing it again costs nothing).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine

class UIMarkViewBase : public Engine::Component {
public:
    // Found on the icon's object when not set.
    mutable Engine::Ref<Engine::Image> m_Image;
    mutable Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;

    Engine::RectTransform& Rect();
    Engine::Color IconColor() const;
    void SetIconColor(const Engine::Color& color);
    void SetIconSprite(Engine::SpritePtr sprite);
    void Hide(bool hidden);
    bool Hidden() const;

    void Awake() override;

private:
    Engine::Image* Icon() const;
    Engine::CanvasGroup* Group() const;

    Engine::Ref<Engine::RectTransform> m_Rect;
};
