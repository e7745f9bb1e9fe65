// The camera demos' health bar: an upright gauge drawn with the immediate-mode GUI.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace Game::Character {

class HealthBar : public Engine::Component {
public:
    // [Limits: 0..1] of the screen's width and height: the gauge's top left corner.
    float PosX = 0.02f;
    float PosY = 0.05f;
    Engine::TexturePtr HealthBarFull;
    Engine::TexturePtr HealthBarEmpty;

    static constexpr float Width = 50.0f;
    static constexpr float Height = 200.0f;

    static HealthBar* Instance() { return instance.Get(); }

    // [Units: health of 100] a negative value shows as a sliver.
    void SetHealth(float h) { health = h < 0.0f ? 0.1f : h; }
    float Health() const { return health; }
    // Where the full part is drawn on a screen of that size, in GUI pixels.
    Engine::Rect FullRect(float screenWidth, float screenHeight) const;

    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    static Engine::Ref<HealthBar> instance;
    float health = 100.0f;
};

}  // namespace Game::Character
