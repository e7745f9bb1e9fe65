// The input hub: one snapshot of intent per rendered frame in 19 slots, one per InputType, filled
// by the active preset. Everything that steers the hero, the camera or a vehicle reads the slots.
// The camera rig runs the hub's frame update, only while a camera mode is active.
#pragma once

#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "game/controls/input/GameInput.h"
#include "game/controls/input/Input.h"
#include "game/controls/input/InputType.h"

namespace Game::Character::Input {

class InputManager : public Engine::Component {
public:
    // [Units: seconds] The double-click window of the mouse-driven presets.
    static inline float DoubleClickTimeout = 0.25f;

    bool FilterInput = true;
    // The preset the scene asks for; a change switches presets at the next frame.
    Game::Character::Input::InputPreset InputPreset = InputPreset::ThirdPerson;
    // Running on a phone.
    bool MobileInput = false;
    // Set by every frame update.
    bool IsValid = false;
    // The presets on the hub's object, in component order, collected when it wakes.
    std::vector<Engine::Ref<GameInput>> GameInputs;

    // The hub; when none is registered, the one under the camera root, or a new object
    // "CameraInput" there with a new hub. Null outside a running world.
    static InputManager* Instance();

    // The slot itself; a type outside 0 to 18 throws std::out_of_range.
    Input& GetInput(InputType type);
    // The slot's value when it is valid, else the default. Asking a slot for another kind throws
    // std::bad_variant_access.
    template <typename T>
    T GetInput(InputType type, T defaultValue) {
        const Input& slot = GetInput(type);
        return slot.Valid ? std::get<T>(slot.Value) : defaultValue;
    }
    // The first preset of that kind becomes current; nothing changes when there is none.
    void SetInputPreset(Game::Character::Input::InputPreset preset);
    void EnableInputGroup(InputGroup group, bool status);
    void ResetInputArray();
    InputArray& GetInputArray() { return inputs; }
    GameInput* GetInputPresetCurrent() const { return currInput.Get(); }
    // The frame update: every slot cleared, then the preset fills them. A hub without a preset of
    // its InputPreset throws std::logic_error: the scene must put one on the hub's object.
    void GameUpdate();

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<InputManager> instance;
    InputArray inputs{};
    Engine::Ref<GameInput> currInput;
};

}  // namespace Game::Character::Input
