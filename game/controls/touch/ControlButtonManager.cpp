/*
 * Owns a virtual axis while enabled. Removal uses the name saved at creation, so editing AxisName
 * meanwhile does not matter.
 */
#include "game/controls/touch/ControlButtonManager.h"

#include "engine/input/VirtualInput.h"

void ControlButtonManager::OnEnable() {
    createdName = AxisName;
    Engine::VirtualInput::CreateAxis(createdName, true);
    created = true;
}

void ControlButtonManager::OnDisable() {
    if (created) Engine::VirtualInput::RemoveAxis(createdName);
    created = false;
}

void ControlButtonManager::SetAxis(float value) {
    if (created) Engine::VirtualInput::SetAxis(createdName, value);
}
