// The front end through which the game asks for adverts; any code may call it, and every
// request is ignored while no advertising controller exists.
#pragma once

#include "engine/core/Component.h"

class AdsManager : public Engine::Component {
public:
    // A fullscreen advert, unspaced; returns at once.
    static void ShowFullscreenAd();
};
