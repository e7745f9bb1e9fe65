// The ring that pulses round a highlighted map mark: it grows from the mark outwards once per
// cycle in the mark's own colour, so it fades when the mark is hidden. It runs on real time, so
// a paused game still shows it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace Engine {
class Renderer;
class SpriteRenderer;
}  // namespace Engine

class CircleHighlight : public Engine::Component {
public:
    static constexpr const char* ProgressProperty = "_Progress";
    static constexpr const char* ColorProperty = "_Color";

    // The ring's renderer, drawn with a ring shader that reads "_Progress" and "_Color".
    Engine::Ref<Engine::Renderer> m_Renderer;
    // The mark's sprite whose colour the ring copies; none keeps the ring's own colour.
    Engine::Ref<Engine::SpriteRenderer> m_ControlSpriteRender;
    Engine::MaterialPropertyBlock m_PropertyBlock;
    // [Units: cycles per second of real time] [Limits: >= 0]
    float m_Speed = 1.0f;
    // The share of a cycle the ring grows between two pictures of the map: the map is drawn
    // only when something on it changed, and a ring drawn anew each frame would cost a
    // picture a frame.
    static constexpr float RedrawStep = 1.0f / 16.0f;

    void Update() override;

private:
    float drawnProgress = -1.0f;
};
