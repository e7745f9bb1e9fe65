/*
 * Translates the game's virtual axes and buttons into slots: the view first, then the filtered
 * move, then the held buttons through a table.
 */
#include "game/controls/input/ThirdPersonInput.h"

#include <limits>

#include "game/camera/utils/CursorLocking.h"
#include "game/controls/panels/Controls.h"

namespace Game::Character::Input {

void ThirdPersonInput::UpdateInput(InputArray& inputs) {
    const Engine::Vector2 rotate{Controls::GetAxis(HorizontalR), Controls::GetAxis(VerticalR)};
    SetInput(inputs, InputType::Rotate, rotate);
    // The squared length is below the smallest positive float only when it is zero, so even a
    // deflection of 0.01 keeps the mouse out. The second write replaces the first.
    if (glm::dot(rotate, rotate) < std::numeric_limits<float>::denorm_min() &&
        Utils::CursorLocking::IsLocked())
        SetInput(inputs, InputType::Rotate,
                 Engine::Vector2{Controls::GetAxis(MouseX), Controls::GetAxis(MouseY)});
    SetInput(inputs, InputType::Reset, Controls::GetButton(Reset));
    padFilter.AddSample({Controls::GetAxis(Horizontal), Controls::GetAxis(Vertical)});
    SetInput(inputs, InputType::Move, padFilter.GetValue());

    struct Flag {
        InputType slot;
        const char* button;
    };
    // A new held button needs just a row here; the slot and button names may differ, as with
    // MeleeArm and Jab.
    static constexpr Flag Flags[] = {
        {InputType::Aim, Aim},
        {InputType::Fire, Fire},
        {InputType::Crouch, Crouch},
        {InputType::Walk, Walk},
        {InputType::Jump, Jump},
        {InputType::Sprint, Sprint},
        {InputType::MeleeArm, Jab},
        {InputType::MeleeFoot, Cross},
        {InputType::ShootRope, ShootRope},
        {InputType::Fly, Fly},
        {InputType::Action, Action},
    };
    for (const Flag& f : Flags) SetInput(inputs, f.slot, Controls::GetButton(f.button));
}

}  // namespace Game::Character::Input
