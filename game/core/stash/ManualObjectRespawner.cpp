/*
 * Gates the inherited placement behind a flag that activation sets first.
 */
#include "game/core/stash/ManualObjectRespawner.h"

void ManualObjectRespawner::Activate() {
    activated = true;
    ObjectRespawner::SwitchOn();
}

void ManualObjectRespawner::SwitchOn() {
    if (activated) ObjectRespawner::SwitchOn();
}
