// The world's animation service: steps every enabled Animator and Animation after Update (or
// in the fixed step for animators that animate physics).
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace Engine {

class Animator;
class Animation;

class AnimationSystem : public WorldSystem {
public:
    // The system of the running world, or null when it has none.
    static AnimationSystem* Current();

    // After the path agents, which move the bodies the animators pose.
    int Order() const override { return -10; }
    void OnAfterUpdate() override;
    void OnFixedStep() override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(Animation& animation);
    void Unregister(Animation& animation);

    ~AnimationSystem() override;

private:
    template <typename T, typename F>
    void Each(std::vector<T*>& list, F&& step);

    std::vector<Animator*> animators;
    std::vector<Animation*> animations;
    int iterating = 0;
};

}  // namespace Engine
