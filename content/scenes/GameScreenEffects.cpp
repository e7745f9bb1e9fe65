/*
 * Finds the game camera among the scene's roots, attaches the cross-hatch look to it, and puts the
 * turning sky and the underwater fog on a new object of their own.
 */
#include "content/scenes/GameScreenEffects.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/camera/screen/PostEffectDrawingCrosshatch.h"
#include "game/camera/screen/SkyboxRotate.h"
#include "game/camera/screen/UnderwaterEffect.h"
#include "game/camera/utils/CameraInstance.h"

namespace Content::Scenes {

// Call once per scene, after the camera's root exists: each successful call creates another
// "ScreenEffects" object.
void AddScreenEffects(Engine::Scene& scene) {
    Engine::SceneObject* camera = nullptr;
    // The loop doesn't stop at a match, so the last matching root that has a "Camera" wins.
    for (Engine::SceneObject* root : scene.GetRootGameObjects())
        if (root->Name() == Game::Character::Utils::CameraInstance::RootName)
            if (Engine::Transform* t = root->GetTransform().Find("Camera"))
                camera = &t->GetSceneObject();
    // Checked before anything is added, so a failed call leaves the scene unchanged.
    if (!camera || !camera->GetComponent<Engine::Camera>()) {
        Engine::Debug::LogError("The screen effects need the game camera");
        return;
    }
    // A look for special moments: the scene starts with it off.
    camera->AddComponent<PostEffectDrawingCrosshatch>()->SetEnabled(false);

    Engine::SceneObject* effects = Engine::SceneObject::Create("ScreenEffects");
    effects->AddComponent<SkyboxRotate>();
    auto* water = effects->AddComponent<UnderwaterEffect>();
    water->FogColor = {0.06f, 0.30f, 0.40f, 1.0f};
    water->FogStartDistance = UnderwaterFogDistance;
}

}  // namespace Content::Scenes
