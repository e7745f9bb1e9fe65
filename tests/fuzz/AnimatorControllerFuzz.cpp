// Animator controller files, as a damaged disk or a modder leaves them: the reader refuses the
// text (a DataError) or the controller it gives is played on a humanoid skeleton for a few
// seconds, through every Int, Float and Bool parameter set from the text's own bytes, and every
// bone must stay finite. Any other way out is a fault.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"

namespace {

using namespace Engine;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void CheckFinite(const Transform& t) {
    if (!Finite(t.LocalPosition()) || !Finite(t.LocalRotation()) || !Finite(t.LocalScale())) {
        std::fprintf(stderr, "the pose of '%s' is not finite\n", t.GetSceneObject().Name().c_str());
        std::abort();
    }
    for (const Transform* child : t.Children()) CheckFinite(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = [] {
        Debug::SetConsoleEnabled(false);
        HumanoidClips::RegisterAll();
        auto* w = new World;
        w->AddSystem<AnimationSystem>();
        return w;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<AnimatorController> controller;
    try {
        controller = AnimatorController::FromJson(Json::Parse(text, "fuzz.json"), "fuzz.json");
    } catch (const DataError&) {
        return 0;
    }
    SceneObject* body = SceneObject::Create("Body");
    auto* animator = body->AddComponent<Animator>();
    animator->ApplyRootMotion = true;
    animator->SetAvatar(HumanoidSkeleton::Build(body->GetTransform()));
    animator->SetController(controller);
    // Each parameter is moved through values drawn from the text, a few times over.
    for (int round = 0; round < 4; ++round) {
        size_t i = 0;
        for (const AnimatorControllerParameter& p : controller->parameters) {
            const uint8_t byte = size ? data[(i++ * 31 + static_cast<size_t>(round)) % size] : 0;
            switch (p.type) {
                case AnimatorControllerParameterType::Float:
                    animator->SetFloat(p.name, (static_cast<float>(byte) - 128.0f) / 16.0f);
                    break;
                case AnimatorControllerParameterType::Int:
                    animator->SetInteger(p.name, static_cast<int>(byte % 8) - 2);
                    break;
                case AnimatorControllerParameterType::Bool:
                    animator->SetBool(p.name, byte & 1);
                    break;
                case AnimatorControllerParameterType::Trigger:
                    if (byte & 1) animator->SetTrigger(p.name);
                    break;
            }
        }
        world->RunFrames(30);
        CheckFinite(body->GetTransform());
    }
    DestroyImmediate(body);
    return 0;
}
