// A stat shown as a bar floating over a character, turned to the camera, with its percentage:
// hidden while the stat is full or empty.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/character/stats/CharacterStatDisplay.h"

namespace Engine {
class SceneObject;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Game::Character::Stats {

class WorldStatBar : public CharacterStatDisplay {
public:
    Engine::Ref<Engine::Transform> CamTrf;
    // Its x scale is the share shown.
    Engine::Ref<Engine::Transform> SpriteFrontTrf;
    Engine::Ref<Engine::TextMesh> TextMesh;
    float percentage = 0.0f;
    std::string ofHundredString = "/100";
    // Switched together when the bar shows or hides; its direct children when left empty.
    std::vector<Engine::Ref<Engine::SceneObject>> Children;
    bool isSetActive = true;

    void SetStatBarActive(bool active);

    void UpdateDisplayValue() override;
    void OnChanged(float) override {}
    void Start() override;

private:
    std::string shown;
};

}  // namespace Game::Character::Stats
