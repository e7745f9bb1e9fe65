// The experience bar: the experience gathered towards the next level, as a bar and as "gathered
// / needed".
#pragma once

#include "engine/core/Object.h"
#include "game/controls/hud/PlayerInfoDisplayBase.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

class PlayerExperienceDisplay : public PlayerInfoDisplayBase {
public:
    Engine::Ref<Engine::Slider> SliderLink;
    Engine::Ref<Engine::Text> TextLink;

    PlayerInfoType GetInfoType() const override { return PlayerInfoType::Experience; }
    void Display() override;
};
