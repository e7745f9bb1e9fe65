// The danger warning: one pulsing panel with one text that stays up while a danger lasts (flying
// too high, a vehicle drowning). The first text stays until the warning is taken down.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class DangerIndicator : public Engine::Component {
public:
    // The panel carries the image that pulses.
    Engine::Ref<Engine::SceneObject> Panel;
    Engine::Ref<Engine::Text> Text;
    // [Limits: 0 <= value] [Units: seconds, scaled] One fade from bright to faint or back.
    float Duration = 1.0f;
    // [Limits: 0 <= MinAlpha <= MaxAlpha <= 1] The panel's alpha at the ends of the pulse.
    float MaxAlpha = 1.0f;
    float MinAlpha = 0.0f;
    bool IsActive = false;

    // The registered indicator, or the first one in the scene; null when there is none.
    static DangerIndicator* Instance();

    // Shows the panel with the message; while it is up, a new message changes nothing.
    void Activate(std::string_view message);
    void Deactivate();

    // The panel image's alpha now.
    float CurrentAlpha() const { return alpha; }

    void Awake() override;
    void Update() override;

private:
    void FadeTo(float target);
    void ApplyAlpha();

    static Engine::Ref<DangerIndicator> instance;
    Engine::Ref<Engine::Image> panelImage;
    bool increase = true;
    float alpha = 1.0f;
    float fadeFrom = 1.0f, fadeTo = 1.0f;
    float fadeElapsed = 0.0f, fadeLength = 0.0f;
};
