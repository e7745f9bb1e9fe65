// How hard a push (a super kick, an explosion) throws each kind of body.
#pragma once

struct ForceMultipliers {
    float none = 1.5f;
    float car = 2.0f;
    float motorcycle = 1.5f;
    float human = 5.0f;
    float ragdoll = 5.0f;
    // Pseudo-dynamic props.
    float PDO = 1.5f;
    float hevyVehicle = 0.3f;
};
