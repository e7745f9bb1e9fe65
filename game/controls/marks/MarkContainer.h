// One screen mark: the icon shown and the world object it follows.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/controls/marks/MarkDetails.h"
#include "game/controls/marks/UIMarkViewBase.h"

class MarkContainer {
public:
    // Takes the look of the details.
    MarkContainer(UIMarkViewBase* view, Engine::Transform* target, const MarkDetails& details);

    Engine::Ref<UIMarkViewBase> mark;
    // [Units: metres] Nearer than this the mark hides; 0 never hides.
    float MinDistanceView = 3.0f;
    // [Units: metres] Added to the target's position.
    Engine::Vector3 offset{0.0f};

    Engine::Transform* Target() const { return target.Get(); }
    void SetTarget(Engine::Transform* value) { target = value; }

    void SetupMark(const MarkDetails& details);
    // Forgets the target and destroys the icon.
    void Release();

private:
    Engine::Ref<Engine::Transform> target;
};
