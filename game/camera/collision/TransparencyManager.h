// Fades the see-through objects that stand between the camera and its target to half
// transparency, and back once they are out of the way. The camera collision asks for each such
// object every step it meets it.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Game::Character {

class TransparencyManager : public Engine::Component {
public:
    // [Limits: 0 <= value <= 1] The alpha a requested object fades to.
    float TransparencyMax = 0.5f;
    // [Units: seconds] Smoothing time of the return to the starting alpha.
    float TransparencyFadeOut = 0.2f;
    // [Units: seconds] Smoothing time of the fade toward TransparencyMax.
    float TransparencyFadeIn = 0.1f;
    // [Units: seconds] How long an object stays faded after its last request.
    static constexpr float fadeoutTimerMax = 0.1f;
    // An alpha this close to the start counts as back: the smoothing only ever nears it.
    static constexpr float AlphaTolerance = 1e-4f;

    // The registered manager; on first use without one, a new object "TransparencyManager" under
    // the camera root with a new manager. Null outside a running world.
    static TransparencyManager* Instance();

    // Keeps the object faded for another 0.1 s. Its first request remembers its alpha, or, when
    // another listed object shares its material, the alpha that one started from.
    void UpdateObject(Engine::SceneObject& obj);
    // The alpha of the colour of the shared material of the object's mesh renderer; 1 without
    // one. Setting it changes that material, and so every object drawn with it.
    static float GetAlpha(const Engine::SceneObject& obj);
    static void SetAlpha(Engine::SceneObject& obj, float alpha);

    bool IsFading(const Engine::SceneObject& obj) const;
    size_t Count() const { return objects.size(); }

    void Awake() override;
    void OnDestroy() override;
    // One fading step per entry, in the order they came; an entry back at its starting alpha
    // leaves the list and ends the frame's pass.
    void Update() override;
    // Every object still listed gets its starting alpha back.
    void OnApplicationQuit() override;

private:
    struct TransObject {
        float originalAlpha = 1.0f;
        // Still requested.
        bool fadeIn = true;
        // [Units: seconds] Since the last request.
        float fadeoutTimer = 0.0f;
    };

    static Engine::Ref<TransparencyManager> instance;
    // The shared smoothing velocity of all faded objects.
    float fadeVelocity = 0.0f;
    std::vector<std::pair<Engine::Ref<Engine::SceneObject>, TransObject>> objects;
};

}  // namespace Game::Character
