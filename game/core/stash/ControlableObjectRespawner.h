// A respawn point whose template code may swap (the garage's place of the player's vehicle).
#pragma once

#include "game/core/stash/ObjectRespawner.h"

class ControlableObjectRespawner : public ObjectRespawner {
public:
    // A null template is ignored. The new one is due at once; an object out is returned first
    // when instantReturn is set.
    void SetNewObject(Engine::SceneObject* newObject, RespawnedObjectType newObjectType,
                      bool instantReturn);
    Engine::SceneObject* GetControlledObject() const { return ControlledObject(); }
};
