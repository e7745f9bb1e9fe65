/*
 * Keeps named axes and buttons in the current InputSystem, where writers set them and readers look
 * them up by name with a linear search. Axes are counted by holders and stay in the list at zero
 * holders, while buttons are added on first press or release. Button edges are stored as frame
 * numbers, which the reads compare with the previous frame. Without a current InputSystem, writes
 * do nothing and reads give 0 or false.
 */
#include "engine/input/VirtualInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace Engine {

// An entry whose holders fell to 0 counts as absent here, though it still sits in the list.
InputSystem::VirtualAxisEntry* InputSystem::FindVirtualAxis(std::string_view name) {
    for (VirtualAxisEntry& a : virtualAxes)
        if (a.holders > 0 && a.name == name) return &a;
    return nullptr;
}

const InputSystem::VirtualButtonEntry* InputSystem::FindVirtualButton(std::string_view name) const {
    for (const VirtualButtonEntry& b : virtualButtons)
        if (b.name == name) return &b;
    return nullptr;
}

InputSystem::VirtualButtonEntry& InputSystem::VirtualButton(std::string_view name) {
    for (VirtualButtonEntry& b : virtualButtons)
        if (b.name == name) return b;
    virtualButtons.push_back({std::string(name)});
    return virtualButtons.back();
}

void VirtualInput::CreateAxis(std::string_view name, bool mirrorsPlatformAxis) {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    if (auto* a = s->FindVirtualAxis(name)) {
        // A further creator changes neither the current value nor the mirror flag, so the first
        // creator's choice stands.
        a->holders++;
        return;
    }
    // Removed entries are reused, so widgets that come and go allocate nothing once warm.
    for (auto& a : s->virtualAxes) {
        if (a.holders == 0 && a.name == name) {
            a = {a.name, 0.0f, 1, mirrorsPlatformAxis};
            return;
        }
    }
    s->virtualAxes.push_back({std::string(name), 0.0f, 1, mirrorsPlatformAxis});
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    if (auto* a = s->FindVirtualAxis(name)) a->value = value;
}

void VirtualInput::RemoveAxis(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    if (auto* a = s->FindVirtualAxis(name)) {
        // Zeroed only with the last hold; until then the remaining holders keep the last value
        // written.
        if (--a->holders == 0) a->value = 0.0f;
    }
}

bool VirtualInput::AxisExists(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    return s && s->FindVirtualAxis(name);
}

void VirtualInput::SetButtonDown(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    auto& b = s->VirtualButton(name);
    // Repeated presses while held must not move downFrame, or the down edge would show again.
    if (b.held) return;
    b.held = true;
    b.downFrame = Time::FrameCount();
}

void VirtualInput::SetButtonUp(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    auto& b = s->VirtualButton(name);
    if (!b.held) return;
    b.held = false;
    b.upFrame = Time::FrameCount();
}

float VirtualInput::GetAxis(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    if (!s) return 0.0f;
    const bool platform = Input::HasAxis(name);
    if (auto* a = s->FindVirtualAxis(name)) {
        // An unmirrored axis at rest returns its own 0 and so hides the platform's axis; a
        // mirrored one falls through to it.
        if (a->value != 0.0f || !a->mirrors || !platform) return a->value;
    }
    return platform ? Input::GetAxis(name) : 0.0f;
}

bool VirtualInput::ReadButton(std::string_view name, ButtonRead read) {
    InputSystem* s = InputSystem::Current();
    if (!s) return false;
    // A press in frame 10 stores downFrame 10 and reads as down throughout frame 11. If the
    // release also falls in frame 10, both edges show in frame 11 although held is already false.
    const int64_t last = Time::FrameCount() - 1;
    if (const auto* b = s->FindVirtualButton(name)) {
        const bool virtualState = read == ButtonRead::Held   ? b->held
                                  : read == ButtonRead::Down ? b->downFrame == last
                                                             : b->upFrame == last;
        if (virtualState) return true;
    }
    // An idle virtual button doesn't hide the platform's button; names without a binding stop
    // here.
    if (!Input::HasAxis(name)) return false;
    return read == ButtonRead::Held   ? Input::GetButton(name)
           : read == ButtonRead::Down ? Input::GetButtonDown(name)
                                      : Input::GetButtonUp(name);
}

bool VirtualInput::GetButton(std::string_view name) {
    return ReadButton(name, ButtonRead::Held);
}
bool VirtualInput::GetButtonDown(std::string_view name) {
    return ReadButton(name, ButtonRead::Down);
}
bool VirtualInput::GetButtonUp(std::string_view name) {
    return ReadButton(name, ButtonRead::Up);
}

}  // namespace Engine
