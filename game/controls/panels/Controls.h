// The controls facade the game calls: it switches the on-screen control panel by vehicle kind, by
// type and by sub-panel, and reads the named virtual axes and buttons that the on-screen widgets
// write and the desktop bindings feed.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/controls/panels/ControlsType.h"
#include "game/vehicles/VehicleType.h"

class Controls : public Engine::Component {
public:
    // The panel of the vehicle kind; boats, planes and other kinds keep the shown panel. Nothing
    // happens in a scene without a panel manager, as for the two below.
    static void SetControlsByVehicle(Game::Vehicle::VehicleType vehicleType);
    static void SetControlsByType(ControlsType controlsType);
    static void SetControlsSubPanel(ControlsType controlsType, int index);

    // The value of the named virtual axis in the current frame, 0 at rest.
    static float GetAxis(std::string_view name);
    // Held in the current frame.
    static bool GetButton(std::string_view name);
    // Pressed, and released, in the current frame.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};
