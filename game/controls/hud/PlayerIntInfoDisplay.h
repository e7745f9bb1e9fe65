// One player value as a number after a fixed text ("$ 1200").
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/controls/hud/PlayerInfoDisplayBase.h"

namespace Engine {
class Text;
}

class PlayerIntInfoDisplay : public PlayerInfoDisplayBase {
public:
    PlayerInfoType InfoType = PlayerInfoType::Money;
    Engine::Ref<Engine::Text> TextLink;
    std::string BeforeText;

    PlayerInfoType GetInfoType() const override { return InfoType; }
    void Display() override;
};
