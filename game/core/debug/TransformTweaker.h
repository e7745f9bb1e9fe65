// A developer's tool that copies the placement of one transform onto another, optionally down
// through the children that share names, a set number of levels deep.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class TransformTweaker : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> TargetTransform;
    Engine::Ref<Engine::Transform> ChangeableTransform;
    bool recursive = false;
    // Position and rotation as local values; else as world values. Scale is always local.
    bool copyLocalValue = true;
    // [Limits: 0 <= value] How many expansions into children the copy may make.
    int howDeep = 1;
    bool copyPosition = true;
    bool copyRotation = true;
    bool copyScale = true;
    // Runs Tweak once when set, then goes off again.
    bool tweak = false;

    void Tweak();

    void Update() override;

private:
    void Copy(const Engine::Transform& from, Engine::Transform& to);
    int expansions = 0;
};
