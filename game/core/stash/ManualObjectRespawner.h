// A respawn point that places its object only after code activated it (quest bosses).
#pragma once

#include "game/core/stash/ObjectRespawner.h"

class ManualObjectRespawner : public ObjectRespawner {
public:
    bool Activated() const { return activated; }
    // Places the object at once when it is due.
    void Activate();
    // The object out stays.
    void Deactivate() { activated = false; }

protected:
    void SwitchOn() override;

private:
    bool activated = false;
};
