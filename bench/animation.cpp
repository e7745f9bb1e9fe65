// 200 humanoid animators (skeleton, locomotion controller, look-at pass) updated per frame.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Must sit beside an Animator, whose pointer it uses directly. Weights and target are constant, so
// each call asks for the same look-at.
struct LookAtCamera : Component {
    void OnAnimatorIK(int) override {
        Animator* a = GetComponent<Animator>();
        a->SetLookAtWeight(1.0f, 0.2f, 1.0f);
        a->SetLookAtPosition({0, 1.7f, 50});
    }
};

void TwoHundredAnimators(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    world.AddSystem<AnimationSystem>();
    const bool lookAt = state.range(0) != 0;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = SceneObject::Create("npc");
        // Rows of 20, two units apart: animator 45 stands at x = 10, z = 4.
        o->GetTransform().SetPosition({(i % 20) * 2.0f, 0, (i / 20) * 2.0f});
        auto avatar = HumanoidSkeleton::Build(o->GetTransform());
        auto* a = o->AddComponent<Animator>();
        a->SetAvatar(avatar);
        a->SetController(HumanoidClips::LocomotionController());
        // Spreads the parameter over 0, 0.25, 0.5, 0.75 and 1, with 40 animators on each value.
        a->SetFloat("Forward", (i % 5) * 0.25f);
        if (lookAt) o->AddComponent<LookAtCamera>();
    }
    // One frame ahead of the timed loop keeps first-frame work out of the measurement.
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    // Makes the reported rate count animators, not frames.
    state.SetItemsProcessed(state.iterations() * 200);
}
// Runs once without and once with the look-at component; the difference between the two times is
// what the look-at adds.
BENCHMARK(TwoHundredAnimators)->Arg(0)->Arg(1)->ArgName("lookAt")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
