/*
 * Keeps the input slots and lets one preset at a time fill them. Waking registers the hub, numbers
 * the slots, collects the presets on its object, picks one and opens all slots for writing. From
 * then on each GameUpdate first clears the slots if the current preset asks for it, then switches
 * presets if InputPreset changed, then hands the slot array to the preset.
 */
#include "game/controls/input/InputManager.h"

#include <string>

#include "engine/core/World.h"
#include "game/camera/utils/CameraInstance.h"
#include "game/controls/input/InputWrapper.h"

namespace Game::Character::Input {

Engine::Ref<InputManager> InputManager::instance;

InputManager* InputManager::Instance() {
    if (InputManager* hub = instance.Get()) return hub;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    instance = Utils::CameraInstance::CreateInstance<InputManager>("CameraInput");
    return instance.Get();
}

void InputManager::Awake() {
    instance = this;
    for (int i = 0; i < InputCount; ++i) {
        // A fresh slot is disabled, so the closing EnableInputGroup call is what opens it for
        // writing.
        inputs[static_cast<size_t>(i)] = Input{};
        inputs[static_cast<size_t>(i)].Type = static_cast<InputType>(i);
    }
    GameInputs.clear();
    for (GameInput* preset : GetComponents<GameInput>()) GameInputs.emplace_back(preset);
    SetInputPreset(InputPreset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::OnDestroy() {
    // A hub that woke later may have taken over the registration; it must survive this one's end.
    if (instance.Get() == this) instance.Reset();
}

Input& InputManager::GetInput(InputType type) {
    const auto i = static_cast<size_t>(type);
    // A negative type turns into a huge unsigned index, so this one test catches both ends.
    if (i >= inputs.size())
        throw std::out_of_range("No input slot " + std::to_string(static_cast<int>(type)));
    return inputs[i];
}

void InputManager::SetInputPreset(Game::Character::Input::InputPreset preset) {
    for (const Engine::Ref<GameInput>& p : GameInputs) {
        GameInput* candidate = p.Get();
        if (candidate && candidate->PresetType() == preset) {
            currInput = candidate;
            InputPreset = preset;
            return;
        }
    }
}

void InputManager::EnableInputGroup(InputGroup group, bool status) {
    // This range is empty, so None falls through the loop untouched.
    int first = 0, last = -1;
    switch (group) {
        case InputGroup::CameraMove:
            first = static_cast<int>(InputType::Pan);
            last = static_cast<int>(InputType::Aim);
            break;
        case InputGroup::Character:
            first = static_cast<int>(InputType::Fire);
            last = static_cast<int>(InputType::Action);
            break;
        case InputGroup::All:
            last = InputCount - 1;
            break;
        case InputGroup::None:
            break;
    }
    for (int i = first; i <= last; ++i) inputs[static_cast<size_t>(i)].Enabled = status;
}

void InputManager::ResetInputArray() {
    for (Input& slot : inputs) slot.Valid = false;
}

void InputManager::GameUpdate() {
    InputWrapper::Mobile = MobileInput;
    IsValid = true;
    GameInput* preset = currInput.Get();
    if (preset && preset->ResetInputArray) ResetInputArray();
    // A switch that finds no match leaves currInput alone, so the earlier preset goes on filling
    // the slots and the search repeats next frame.
    if (!preset || preset->PresetType() != InputPreset) {
        SetInputPreset(InputPreset);
        preset = currInput.Get();
    }
    if (!preset)
        throw std::logic_error("The input hub on \"" + GetSceneObject().Name() +
                               "\" has no input preset to fill its slots");
    preset->UpdateInput(inputs);
}

}  // namespace Game::Character::Input
