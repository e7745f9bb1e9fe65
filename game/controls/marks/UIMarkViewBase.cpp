#include "game/controls/marks/UIMarkViewBase.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void UIMarkViewBase::Awake() {
    if (!m_Image) m_Image = GetComponent<Engine::Image>();
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<Engine::CanvasGroup>();
}

Engine::RectTransform& UIMarkViewBase::Rect() {
    if (!m_Rect) m_Rect = &Engine::RequireRectTransform(*this);
    return *m_Rect;
}

Engine::Color UIMarkViewBase::IconColor() const {
    const Engine::Image* image = m_Image.Get();
    return image ? image->GetColor() : Engine::Color::White();
}

void UIMarkViewBase::SetIconColor(const Engine::Color& color) {
    if (Engine::Image* image = m_Image.Get()) image->SetColor(color);
}

void UIMarkViewBase::SetIconSprite(Engine::SpritePtr sprite) {
    if (Engine::Image* image = m_Image.Get()) image->SetSprite(std::move(sprite));
}

void UIMarkViewBase::Hide(bool hidden) {
    if (Engine::CanvasGroup* group = m_CanvasGroup.Get()) group->Alpha = hidden ? 0.0f : 1.0f;
}

bool UIMarkViewBase::Hidden() const {
    const Engine::CanvasGroup* group = m_CanvasGroup.Get();
    return group && group->Alpha == 0.0f;
}
