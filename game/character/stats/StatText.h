// A stat shown as a whole number.
#pragma once

#include "engine/core/Object.h"
#include "game/character/stats/CharacterStatDisplay.h"

namespace Engine {
class Text;
}

namespace Game::Character::Stats {

class StatText : public CharacterStatDisplay {
public:
    // The text on the same object; without one the display logs and switches itself off.
    Engine::Text* Text();

    void UpdateDisplayValue() override;
    void OnChanged(float) override {}

private:
    Engine::Ref<Engine::Text> text;
    bool textLooked = false;
};

}  // namespace Game::Character::Stats
