// What a respawn point places.
#pragma once

enum class RespawnedObjectType : int {
    None = -1,
    Entity = 0,
    Pickup = 1,
    CollectionItem = 2,
};
