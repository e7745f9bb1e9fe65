// Orders components by how near they are to the player, nearest first.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

template <typename T>
class DistanceComparer {
public:
    Engine::Vector3 playerPosition{0.0f};

    bool operator()(const T* a, const T* b) const { return SqrDistance(*a) < SqrDistance(*b); }

private:
    float SqrDistance(const T& c) const {
        const Engine::Vector3 d = c.GetTransform().Position() - playerPosition;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    }
};
