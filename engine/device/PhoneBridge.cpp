/*
 * Keeps the reported OS level and a count of background requests in two file-wide values; a
 * request is counted first, then minimises the main window if there is one.
 */
#include "engine/device/PhoneBridge.h"

#include "engine/device/Window.h"

namespace Engine {

namespace {
int apiLevel = PhoneBridge::DesktopApiLevel;
int movedToBack = 0;
}  // namespace

int PhoneBridge::ApiLevel() {
    return apiLevel;
}
void PhoneBridge::SetApiLevel(int level) {
    apiLevel = level;
}

void PhoneBridge::MoveTaskToBack() {
    ++movedToBack;
    if (Window* w = Window::Main()) w->Minimize();
}

int PhoneBridge::MoveTaskToBackCount() {
    return movedToBack;
}

void PhoneBridge::ResetForTests() {
    apiLevel = DesktopApiLevel;
    movedToBack = 0;
}

}  // namespace Engine
