// A screen mark's icon with its distance in metres beneath it, blinking between two colours
// (also while the game is paused).
#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/controls/marks/UIMarkViewBase.h"

namespace Engine {
class Text;
}

class UIMarkView : public UIMarkViewBase {
public:
    Engine::Ref<Engine::Text> m_DistanceLabel;
    Engine::Color m_ColorA = Engine::Color::White();
    Engine::Color m_ColorB = Engine::Color::White();
    // [Units: seconds of real time] The blend from A (0) to B (1).
    Engine::AnimationCurve m_Curve;

    // The whole metres followed by " M"; the text is only made when they change.
    void UpdateDistanceLabel(float distance);

    void Update() override;

private:
    int lastDistance = -1;
};
