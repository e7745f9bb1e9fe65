/*
 * Update runs a timed log message and two rotations, each behind its own switch.
 */
#include "game/core/debug/TestUI.h"

#include "engine/core/Time.h"
#include "game/controls/log/InGameLogManager.h"

void TestUI::Update() {
    if (work) {
        // The timer starts at 0, so the first message goes out at once; switching work off freezes
        // the remaining wait.
        if (timer <= 0.0f) {
            InGameLogManager::Instance().RegisterNewMessage(MessageType::Gems, "geeeeems");
            timer = MessagePeriod;
        } else {
            timer -= Engine::Time::DeltaTime();
        }
    }
    if (rotate)
        if (Engine::Transform* t = UIObject.Get()) t->Rotate({0.0f, 0.0f, UIObjectTurn});
    if (rotateCanvas)
        if (Engine::Transform* t = UIObjectOnCanvas.Get())
            t->Rotate({0.0f, 0.0f, CanvasObjectTurn});
}
