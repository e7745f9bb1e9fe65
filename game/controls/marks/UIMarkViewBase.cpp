/*
 * Changes a mark's picture, colour and visibility through an image and a canvas group that are
 * looked up on demand and then kept. Where one of them is missing, the setters do nothing and the
 * getters answer white and not hidden.
 */
#include "game/controls/marks/UIMarkViewBase.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void UIMarkViewBase::Awake() {
    Icon();
    Group();
}

// Looked up when first needed: a mark may be styled before its object wakes.
Engine::Image* UIMarkViewBase::Icon() const {
    // A failed lookup leaves the reference empty, so the next call searches again.
    if (!m_Image) m_Image = GetComponent<Engine::Image>();
    return m_Image.Get();
}

Engine::CanvasGroup* UIMarkViewBase::Group() const {
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<Engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

Engine::RectTransform& UIMarkViewBase::Rect() {
    if (!m_Rect) m_Rect = &Engine::RequireRectTransform(*this);
    return *m_Rect;
}

Engine::Color UIMarkViewBase::IconColor() const {
    const Engine::Image* image = Icon();
    return image ? image->GetColor() : Engine::Color::White();
}

void UIMarkViewBase::SetIconColor(const Engine::Color& color) {
    if (Engine::Image* image = Icon()) image->SetColor(color);
}

void UIMarkViewBase::SetIconSprite(Engine::SpritePtr sprite) {
    if (Engine::Image* image = Icon()) image->SetSprite(std::move(sprite));
}

void UIMarkViewBase::Hide(bool hidden) {
    if (Engine::CanvasGroup* group = Group()) group->Alpha = hidden ? 0.0f : 1.0f;
}

bool UIMarkViewBase::Hidden() const {
    const Engine::CanvasGroup* group = Group();
    // The exact comparison works because Hide writes exactly 0; an alpha of 0.01 counts as shown.
    return group && group->Alpha == 0.0f;
}
