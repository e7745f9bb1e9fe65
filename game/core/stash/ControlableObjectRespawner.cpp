/*
 * Swaps the template and backdates the loss time so that SwitchOn can place the new object
 * immediately.
 */
#include "game/core/stash/ControlableObjectRespawner.h"

#include "engine/core/Time.h"
#include "game/core/pool/PoolManager.h"

void ControlableObjectRespawner::SetNewObject(Engine::SceneObject* newObject,
                                              RespawnedObjectType newObjectType,
                                              bool instantReturn) {
    if (!newObject) return;
    if (Engine::SceneObject* out = ControlledObject(); out && instantReturn)
        PoolManager::Instance().ReturnToPool(out);
    ObjectPrefab = newObject;
    if (newObjectType != RespawnedObjectType::None) ObjectType = newObjectType;
    // Set after the return, whose callback may write the current time. At 100 s with RespawnTime
    // 60 it becomes -20, so due since 40.
    SetLostControllTime(Engine::Time::GetTime() - 2.0f * RespawnTime);
    if (IsActiveAndEnabled()) SwitchOn();
}
