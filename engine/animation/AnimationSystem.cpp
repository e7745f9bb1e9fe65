/*
 * Steps the registered animators and animations from the world's callbacks, choosing the delta
 * time by each animator's update mode. The two lists hold plain pointers that the system does not
 * own, so a component has to unregister before it goes. Both the lists and the iteration counter
 * are shared by stepping and unregistering.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace Engine {

// With the flag cleared, an animator disabled later no longer looks for a system to leave.
AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators)
        if (a) a->registered = false;
    for (Animation* a : animations)
        if (a) a->registered = false;
}

AnimationSystem* AnimationSystem::Current() {
    World* w = World::CurrentOrNull();
    return w ? w->GetSystem<AnimationSystem>() : nullptr;
}

// Entries that leave while the list is being stepped are nulled, and dropped afterwards.
template <typename T, typename F>
void AnimationSystem::Each(std::vector<T*>& list, F&& step) {
    // A counter rather than a flag, so a nested pass does not compact the list under the outer
    // one.
    ++iterating;
    // Indexing survives a reallocation when a step registers something; the newcomer is stepped in
    // this same pass.
    for (size_t i = 0; i < list.size(); ++i)
        if (T* item = list[i]) step(*item);
    if (--iterating == 0) std::erase(list, nullptr);
}

void AnimationSystem::OnAfterUpdate() {
    Each(animators, [](Animator& a) {
        if (a.UpdateMode == AnimatorUpdateMode::AnimatePhysics) return;
        a.Update(a.UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                                  : Time::DeltaTime());
    });
    Each(animations, [](Animation& a) { a.Step(Time::DeltaTime()); });
}

void AnimationSystem::OnFixedStep() {
    Each(animators, [](Animator& a) {
        if (a.UpdateMode == AnimatorUpdateMode::AnimatePhysics) a.Update(Time::FixedDeltaTime());
    });
}

namespace {
template <typename T>
void Add(std::vector<T*>& list, T& item) {
    // Registering twice leaves one entry, so nothing is stepped twice per pass.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <typename T>
void Remove(std::vector<T*>& list, T& item, bool iterating) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    if (iterating)
        *it = nullptr;
    else
        list.erase(it);
}
}  // namespace

void AnimationSystem::Register(Animator& animator) {
    Add(animators, animator);
}
void AnimationSystem::Unregister(Animator& animator) {
    Remove(animators, animator, iterating > 0);
}
void AnimationSystem::Register(Animation& animation) {
    Add(animations, animation);
}
void AnimationSystem::Unregister(Animation& animation) {
    Remove(animations, animation, iterating > 0);
}

}  // namespace Engine
