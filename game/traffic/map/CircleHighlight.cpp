/*
 * Turns real time into a repeating progress from 0 to 1 for the ring's shader, and asks for a new
 * map picture when that progress has moved far enough.
 */
#include "game/traffic/map/CircleHighlight.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/traffic/MiniMap.h"

void CircleHighlight::Update() {
    Engine::Renderer* ring = m_Renderer.Get();
    if (!ring) return;
    ring->GetPropertyBlock(m_PropertyBlock);
    const float cycles = Engine::Time::UnscaledTime() * m_Speed;
    const float progress = cycles - std::floor(cycles);
    m_PropertyBlock.SetFloat(ProgressProperty, progress);
    if (const Engine::SpriteRenderer* control = m_ControlSpriteRender.Get())
        m_PropertyBlock.SetColor(ColorProperty, control->GetColor());
    ring->SetPropertyBlock(m_PropertyBlock);
    // The absolute difference also catches the wrap from near 1 back to 0.
    if (std::fabs(progress - drawnProgress) >= RedrawStep) {
        drawnProgress = progress;
        if (MiniMap* map = MiniMap::Instance()) map->SetDirty();
    }
}
