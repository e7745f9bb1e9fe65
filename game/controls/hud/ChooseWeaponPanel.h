// The weapon choice panel: the game waits while the player picks a weapon slot; not on offer
// while the player sits in a vehicle.
#pragma once

#include "engine/core/Component.h"

class ChooseWeaponPanel : public Engine::Component {
public:
    void OpenPanel();
    void ClosePanel();
};
