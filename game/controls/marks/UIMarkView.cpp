/*
 * Rewrites a mark's distance text only when its whole-metre value changes, and recolours the icon
 * every frame from the curve.
 */
#include "game/controls/marks/UIMarkView.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void UIMarkView::UpdateDistanceLabel(float distance) {
    // The cast drops the fraction, so 12.1 and 12.9 both read 12. As lastDistance starts at -1, a
    // first distance of 0 is still written.
    const int metres = static_cast<int>(distance);
    if (metres == lastDistance) return;
    lastDistance = metres;
    if (Engine::Text* label = m_DistanceLabel.Get()) label->SetText(std::to_string(metres) + " M");
}

void UIMarkView::Update() {
    SetIconColor(
        Engine::Color::Lerp(m_ColorA, m_ColorB, m_Curve.Evaluate(Engine::Time::UnscaledTime())));
}
