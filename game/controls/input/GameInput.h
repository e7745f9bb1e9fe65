// Base of the input presets: a preset fills the hub's slots for the frame from whatever input it
// reads. Presets sit on the hub's own scene object.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "game/controls/input/Input.h"
#include "game/controls/input/InputFilter.h"
#include "game/controls/input/InputType.h"

namespace Game::Character::Input {

using InputArray = std::array<Input, InputCount>;

class GameInput : public Engine::Component {
public:
    // The hub clears every slot before this preset fills them; set when the preset wakes.
    bool ResetInputArray = false;

    // The preset this component stands for.
    virtual InputPreset PresetType() const = 0;
    // Makes the filters and asks for the reset.
    void Awake() override;
    // Fills the slots for this frame.
    virtual void UpdateInput(InputArray& inputs) = 0;
    // The ground under a screen point (pixels from the lower left): the nearest hit of the ray
    // through the main camera that stops the camera; false, and the zero point, with none.
    static bool FindWaypointPosition(const Engine::Vector2& screenPoint, Engine::Vector3& point);

protected:
    // Stores the value and marks the slot valid when the slot is enabled; a disabled slot keeps
    // its old value and validity.
    template <typename T>
    static void SetInput(InputArray& inputs, InputType type, const T& value) {
        Input& slot = inputs[static_cast<size_t>(type)];
        if (!slot.Enabled) return;
        slot.Value = value;
        slot.Valid = true;
    }

    InputFilter mouseFilter{10, 0.5f};
    InputFilter padFilter{10, 0.6f};
    // [Units: seconds]
    float doubleClickTimeout = 0.25f;
};

}  // namespace Game::Character::Input
