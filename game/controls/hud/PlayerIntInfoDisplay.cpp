/*
 * Writes BeforeText and the number as one string; zero prints "0".
 */
#include "game/controls/hud/PlayerIntInfoDisplay.h"

#include "engine/ui/Text.h"

void PlayerIntInfoDisplay::Display() {
    if (Engine::Text* text = TextLink.Get()) text->SetText(BeforeText + std::to_string(InfoValue));
}
