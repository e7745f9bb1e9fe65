// The HUD's tooltip: a description shown diagonally beside the element it explains, towards
// the middle of the screen, for a while of real time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

class UIDescriptor : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Container;
    Engine::Ref<Engine::Text> DescriptionText;

    // The registered tooltip, or null.
    static UIDescriptor* Instance() { return instance.Get(); }

    // Moves the tooltip beside the target and shows the description for showedTime seconds of
    // real time (a paused game does not keep it up); a new one restarts the time.
    void ShowInfo(Engine::RectTransform& target, const std::string& description, float showedTime);
    void HideInfo();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine HideAfter(float seconds);

    static Engine::Ref<UIDescriptor> instance;
    Engine::Ref<Engine::RectTransform> myRectTransform;
    Engine::RoutineHandle hideTimer;
};
