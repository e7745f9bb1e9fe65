/*
 * Turns the game's requests into calls on the panel manager and reads of the virtual input,
 * keeping no state of its own. A vehicle kind is first mapped to a panel type and then goes the
 * same way as a type asked for directly. The manager is looked up at each call, and the request is
 * dropped when there is none.
 */
#include "game/controls/panels/Controls.h"

#include "engine/input/VirtualInput.h"
#include "game/controls/panels/ControlsPanelManager.h"

void Controls::SetControlsByVehicle(Game::Vehicle::VehicleType vehicleType) {
    using Game::Vehicle::VehicleType;
    switch (vehicleType) {
        case VehicleType::Car:
            return SetControlsByType(ControlsType::Car);
        // The two enums are matched by name, not by number: Motorbike leads to Moto, Bicycle to
        // Bike.
        case VehicleType::Motorbike:
            return SetControlsByType(ControlsType::Moto);
        case VehicleType::Bicycle:
            return SetControlsByType(ControlsType::Bike);
        case VehicleType::Tank:
            return SetControlsByType(ControlsType::Tank);
        case VehicleType::Copter:
            return SetControlsByType(ControlsType::Copter);
        case VehicleType::Mech:
            return SetControlsByType(ControlsType::Mech);
        // A kind newly added to the enum also ends here, without any message, until it gets a case
        // of its own.
        default:
            return;
    }
}

void Controls::SetControlsByType(ControlsType controlsType) {
    if (ControlsPanelManager* manager = ControlsPanelManager::Instance())
        manager->SwitchPanel(controlsType);
}

// The type is switched first, because the index picks among the sub-panels of the panel shown
// after that.
void Controls::SetControlsSubPanel(ControlsType controlsType, int index) {
    if (ControlsPanelManager* manager = ControlsPanelManager::Instance())
        manager->SwitchSubPanel(controlsType, index);
}

float Controls::GetAxis(std::string_view name) {
    return Engine::VirtualInput::GetAxis(name);
}

bool Controls::GetButton(std::string_view name) {
    return Engine::VirtualInput::GetButton(name);
}

bool Controls::GetButtonDown(std::string_view name) {
    return Engine::VirtualInput::GetButtonDown(name);
}

bool Controls::GetButtonUp(std::string_view name) {
    return Engine::VirtualInput::GetButtonUp(name);
}
