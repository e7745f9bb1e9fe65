// The stars of the win panel: hidden when the panel first shows, then as many shown as the
// level earned.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class WinnerStarsController : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> Stars;

    // Shows the first starsCount stars (all of them when there are fewer); stars already shown
    // stay shown.
    void SetStarts(int starsCount);

    void Awake() override;
};
