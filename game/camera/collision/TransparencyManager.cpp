/*
 * Keeps a list of objects to be faded and moves the alpha of their shared materials a step each
 * frame. Nobody reports that an object is out of the way: each request resets its entry's timer,
 * and an entry whose timer runs out turns round and fades back. It leaves the list once its
 * starting alpha is reached, so that value must be captured before the first step changes the
 * material.
 */
#include "game/camera/collision/TransparencyManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/utils/CameraInstance.h"
#include "game/camera/utils/Math.h"

namespace Game::Character {

Engine::Ref<TransparencyManager> TransparencyManager::instance;

namespace {
// Gives the shared material, not a copy for this object; null without a mesh renderer or a
// material.
Engine::Material* MaterialOf(const Engine::SceneObject& obj) {
    const auto* renderer = obj.GetComponent<Engine::MeshRenderer>();
    return renderer ? renderer->SharedMaterial().get() : nullptr;
}
}  // namespace

TransparencyManager* TransparencyManager::Instance() {
    if (TransparencyManager* m = instance.Get()) return m;
    instance = Utils::CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
    return instance.Get();
}

void TransparencyManager::Awake() {
    instance = this;
    objects.reserve(16);
}

void TransparencyManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void TransparencyManager::UpdateObject(Engine::SceneObject& obj) {
    for (auto& [o, t] : objects) {
        if (o.Get() != &obj) continue;
        // A renewed request also turns round an object already on its way back, and its remembered
        // starting alpha stays as it was.
        t.fadeIn = true;
        t.fadeoutTimer = 0.0f;
        return;
    }
    // A material already being faded for another object is not at its own alpha.
    float original = GetAlpha(obj);
    // If a material that began at 1 has been faded to 0.6 for one object, a second object using it
    // must remember 1; with 0.6 it would later return the material to the wrong alpha.
    if (const Engine::Material* material = MaterialOf(obj))
        for (const auto& [o, t] : objects)
            if (o && MaterialOf(*o) == material) {
                original = t.originalAlpha;
                break;
            }
    objects.emplace_back(&obj, TransObject{original, true, 0.0f});
}

float TransparencyManager::GetAlpha(const Engine::SceneObject& obj) {
    const Engine::Material* material = MaterialOf(obj);
    return material ? material->GetColor().a : 1.0f;
}

void TransparencyManager::SetAlpha(Engine::SceneObject& obj, float alpha) {
    Engine::Material* material = MaterialOf(obj);
    if (!material) return;
    Engine::Color c = material->GetColor();
    c.a = alpha;
    material->SetColor(c);
}

// True on the way back as well, until the starting alpha is reached.
bool TransparencyManager::IsFading(const Engine::SceneObject& obj) const {
    for (const auto& entry : objects)
        if (entry.first.Get() == &obj) return true;
    return false;
}

void TransparencyManager::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (size_t i = 0; i < objects.size();) {
        auto& [ref, t] = objects[i];
        Engine::SceneObject* obj = ref.Get();
        if (!obj) {
            // The next entry slides into slot i, so the index must not advance.
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        t.fadeoutTimer += dt;
        // At 0.03 s a frame the timer reads 0.03, 0.06, 0.09 and 0.12 after the last request, so
        // the fourth step is the first to fade back.
        if (t.fadeoutTimer > fadeoutTimerMax) t.fadeIn = false;
        const float current = GetAlpha(*obj);
        if (t.fadeIn) {
            // The infinite limit leaves the speed uncapped, so the smoothing time alone sets the
            // pace.
            SetAlpha(*obj, Utils::Math::SmoothDamp(current, TransparencyMax, fadeVelocity,
                                                   TransparencyFadeIn,
                                                   std::numeric_limits<float>::infinity(), dt));
        } else {
            const float alpha =
                Utils::Math::SmoothDamp(current, t.originalAlpha, fadeVelocity, TransparencyFadeOut,
                                        std::numeric_limits<float>::infinity(), dt);
            if (std::fabs(alpha - t.originalAlpha) < AlphaTolerance) {
                // Writes the exact starting value, so the small remainder is not taken for the
                // object's own alpha at its next request.
                SetAlpha(*obj, t.originalAlpha);
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
            SetAlpha(*obj, alpha);
        }
        ++i;
    }
}

void TransparencyManager::OnApplicationQuit() {
    // The fades were written into shared materials, which would otherwise keep the half-faded
    // alpha.
    for (auto& [ref, t] : objects)
        if (Engine::SceneObject* obj = ref.Get()) SetAlpha(*obj, t.originalAlpha);
    objects.clear();
}

}  // namespace Game::Character
