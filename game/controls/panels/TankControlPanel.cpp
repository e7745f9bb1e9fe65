/*
 * Awake stores the panel in a static reference that Instance reads, so calling Instance before
 * Awake has run throws.
 */
#include "game/controls/panels/TankControlPanel.h"

#include "engine/ui/Image.h"
#include "game/core/util/GameException.h"

Engine::Ref<TankControlPanel> TankControlPanel::instance;

TankControlPanel& TankControlPanel::Instance() {
    if (TankControlPanel* p = instance.Get()) return *p;
    throw Game::GameException("TankControlPanel is not initialized");
}

void TankControlPanel::Awake() {
    instance = this;
}
