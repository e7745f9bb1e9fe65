/*
 * Builds a small lit scene that shows the engine's basic parts: primitives, materials, fog, a sun
 * and a camera. The stage is built first because the interaction part needs the capsule it
 * returns. Everything is made inside the registered callback, so registering alone creates no
 * objects.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/ShowcaseParts.h"

#include "content/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace Content::Scenes {

namespace {
using namespace Engine;

// Gives the primitive a material of its own, named after it, so recolouring one shape leaves the
// others as they are.
SceneObject* Shape(const char* name, PrimitiveType type, const Color& color,
                   const Vector3& position, const Vector3& scale) {
    SceneObject* o = CreatePrimitive(type);
    o->SetName(name);
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale(scale);
    auto material = Material::Create("Standard");
    material->Name = std::string(name) + " material";
    material->SetColor(color);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

// The lit 3D part: ground, boxes, the capsule the player steers, the sun and the camera.
SceneObject* BuildStage() {
    // Render settings are shared and not part of a scene object, so they are reset first and the
    // fog set after; the other way round the reset would undo it.
    RenderSettings::Reset();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor({0.80f, 0.86f, 0.93f, 1.0f});
    // Linear fog from 30 to 120 is about half thick at 75. It is full well before the far clip at
    // 200, so shapes fade out before they are cut off.
    RenderSettings::SetFogStartDistance(30.0f);
    RenderSettings::SetFogEndDistance(120.0f);

    // One unit thick and centred at -0.5, so its top is at y = 0. The boxes are raised by half
    // their height to stand on it, such as GreenBox, 2 high at y = 1.
    SceneObject* ground = Shape("Ground", PrimitiveType::Cube, {0.42f, 0.50f, 0.40f, 1.0f},
                                {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
    ground->SetLayer(LayerMask::NameToLayer("Terrain"));
    Shape("RedBox", PrimitiveType::Cube, {0.85f, 0.15f, 0.12f, 1.0f}, {-3.0f, 0.5f, 0.5f},
          {1.0f, 1.0f, 1.0f});
    Shape("GreenBox", PrimitiveType::Cube, {0.15f, 0.75f, 0.20f, 1.0f}, {0.0f, 1.0f, 3.0f},
          {1.2f, 2.0f, 1.2f});
    Shape("BlueBox", PrimitiveType::Cube, {0.15f, 0.30f, 0.90f, 1.0f}, {3.2f, 0.75f, 0.5f},
          {1.5f, 1.5f, 1.5f});
    Shape("YellowBox", PrimitiveType::Cube, {0.95f, 0.85f, 0.10f, 1.0f}, {-1.8f, 0.3f, -2.2f},
          {0.6f, 0.6f, 0.6f});
    SceneObject* capsule = Shape("Capsule", PrimitiveType::Capsule, {0.85f, 0.25f, 0.85f, 1.0f},
                                 {1.0f, 1.0f, -1.5f}, {1.0f, 1.0f, 1.0f});

    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->Type = LightType::Directional;
    light->LightColor = {1.0f, 0.96f, 0.88f, 1.0f};
    light->Intensity = 1.0f;

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 5.0f, -10.0f});
    // Aims from the camera's current position, so it has to come after SetPosition.
    cameraObject->GetTransform().LookAt(Vector3{0.0f, 0.8f, 0.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 60.0f;
    camera->FarClipPlane = 200.0f;
    return capsule;
}
}  // namespace

void RegisterEngineShowcase() {
    SceneManager::RegisterScene("EngineShowcase", [](Scene&) {
        SceneObject* capsule = BuildStage();
        // Interaction: keyboard and drag-pad walking of the capsule, the button with its label
        // and the looping sound.
        AddInteractionShowcase(*capsule);
        AddQuitOnEscape();
        AddWorldFloor(-20.0f);
    });
}

}  // namespace Content::Scenes
