/*
 * Builds the parameter tables of the camera modes. Each LoadDefault empties the store, asks
 * NewMode for one set per mode name, has a builder fill it through Keys and closes with
 * FinishLoad, which applies the configuration text and makes "Default" the live mode. Keys writes
 * straight into the set the configuration owns, so the builders return no set. The order of keys
 * counts, because Config passes a key's position in one set to its lookups in the others.
 */
#include "game/camera/config/CameraConfigs.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Game::Character {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Adds fresh parameters (nothing shared between modes) to one mode's set, in table order.
class Keys {
public:
    // Keeps a reference, not a copy: a Keys passed by value still fills the same set.
    explicit Keys(Config::ParamSet& set) : set(set) {}
    // A key given twice ends up with the last parameter, since the assignment frees the one
    // before. Returning the object itself lets the calls chain.
    Keys& Range(std::string_view key, float value, float min, float max) {
        set[key] = std::make_unique<RangeParam>(value, min, max);
        return *this;
    }
    Keys& Bool(std::string_view key, bool value) {
        set[key] = std::make_unique<BoolParam>(value);
        return *this;
    }
    Keys& Vec3(std::string_view key, const Vector3& value) {
        set[key] = std::make_unique<Vector3Param>(value);
        return *this;
    }
    Keys& Vec2(std::string_view key, const Vector2& value) {
        set[key] = std::make_unique<Vector2Param>(value);
        return *this;
    }
    Keys& Text(std::string_view key, std::string value) {
        set[key] = std::make_unique<StringParam>(std::move(value));
        return *this;
    }
    // The index counts from zero: 0 with "Simple", "Spherical", "Volumetric" selects "Simple".
    Keys& Selection(std::string_view key, int index, std::vector<std::string> options) {
        set[key] = std::make_unique<SelectionParam>(index, std::move(options));
        return *this;
    }

private:
    // Owned by the configuration, so a Keys must not be kept beyond the building of its set.
    Config::ParamSet& set;
};

using Modes = std::initializer_list<const char*>;

// --- On foot ---------------------------------------------------------------------------------

struct OnFootMode {
    // Becomes the mode's key in the store. One row has to be "Default", because the live values
    // are first filled from that set and AddMode copies it.
    const char* name;
    // Starting values only. Follow gives the limits, so a new row should stay within them: fov 20
    // to 100, followCoef 0 to 10, rotationYMax 0 to 80, rotationYMin -80 to 0.
    float fov, followCoef, rotationYMax, rotationYMin;
};
// Aiming narrows the view; climbing, flying and the big bodies do not swing the view toward the
// stick; near walls the flight pitch is held within 50 degrees.
constexpr OnFootMode OnFootModes[] = {
    {"Default", 60, 1, 80, -80},
    {"Crouch", 60, 1, 80, -80},
    {"Aim", 40, 0, 80, -80},
    {"Sprint", 60, 1, 80, -80},
    {"Ragdoll", 60, 1, 80, -80},
    {"MeleeAim", 40, 0, 80, -80},
    {"WallClimb", 60, 0, 80, -80},
    {"BigFoot", 60, 0, 80, -80},
    {"MechSpider", 60, 0, 80, -80},
    {"SuperFly", 60, 0, 80, -80},
    {"SuperFlySprint", 60, 0, 80, -80},
    {"SuperFlyNearWalls", 60, 0, 50, -50},
};

// The follow keys every orbiting camera opens with; the on-foot sets vary four of them.
Keys& Follow(Keys& k, const OnFootMode& m = OnFootModes[0]) {
    // Without a row the first one applies, so the vehicle and flight cameras get FOV 60,
    // FollowCoef 1 and pitch limits of 80 and -80. A change to the "Default" row therefore reaches
    // them too.
    return k.Range("FOV", m.fov, 20, 100)
        .Range("Distance", 2, 0, 10)
        .Range("RotationSpeedX", 8, 0, 10)
        .Range("RotationSpeedY", 5, 0, 10)
        .Range("RotationYMax", m.rotationYMax, 0, 80)
        .Range("RotationYMin", m.rotationYMin, -80, 0)
        .Vec3("TargetOffset", {0, 0, 0})
        .Range("FollowCoef", m.followCoef, 0, 10)
        .Range("Spring", 0, 0, 1);
}

// The pitch return and the dead zone after the follow keys.
Keys& PitchAndDeadZone(Keys& k) {
    return k.Range("DefaultYRotation", 0, -80, 80)
        .Range("AutoYRotation", 0, 0, 1)
        .Vec2("DeadZone", {0, 0});
}

// For the "Aim" row this gives FOV 40 and FollowCoef 0, and all other keys equal those of
// "Default".
void OnFoot(Keys k, const OnFootMode& m) {
    Follow(k, m);
    PitchAndDeadZone(k).Bool("Orthographic", false);
}

// --- Vehicle and flight ----------------------------------------------------------------------

// The turn-behind keys after the dead zone.
void AutoTurn(Keys& k) {
    // Ends with "Orthographic", so Vehicle and Flight call it last and do not add that key
    // themselves.
    k.Range("WhenRotateSpeed", 20, 0, 300)
        .Range("SpeedRollback", 0.03f, 0.001f, 1)
        .Range("AutoResetTimeout", 1, 0, 360)
        .Range("AutoTurnMinSpeed", 5, 0.1f, 720)
        .Range("AutoTurnMaxSpeed", 180, 1, 720)
        .Range("AutoTurnAcceleration", 1.1f, 1, 10)
        .Bool("AutoReset", true)
        .Bool("Orthographic", false);
}

void Vehicle(Keys k) {
    Follow(k);
    PitchAndDeadZone(k);
    AutoTurn(k);
}

// The flight camera has no pitch return.
void Flight(Keys k) {
    // Adds these two keys by hand because PitchAndDeadZone would bring "DefaultYRotation" along,
    // which the built-in flight sets do not have.
    Follow(k).Range("AutoYRotation", 0, 0, 1).Vec2("DeadZone", {0, 0});
    AutoTurn(k);
}

// --- The others ------------------------------------------------------------------------------

void Dead(Keys k) {
    // One "RotationSpeed", which may be negative, stands where the follow sets have an X and a Y
    // speed, and "Angle" takes the place of the pitch limits.
    k.Range("FOV", 60, 20, 100)
        .Range("Distance", 2, 0, 10)
        .Range("RotationSpeed", 0.5f, -10, 10)
        .Range("Angle", 50, 0, 80)
        .Vec3("TargetOffset", {0, 0, 0})
        .Bool("Collision", true)
        .Bool("Orthographic", false);
}

// ViewCollision reads "MinDistance" and the two tags from here, the cone also "ConeRadius",
// "ConeSegments" and "RaycastTolerance". With 3 segments the rays stand at 0, 120 and 240 degrees;
// the upper limit of 10 equals the cone's maxRays, so raising it alone would add no rays.
void Collision(Keys k) {
    k.Range("MinDistance", 0.5f, 0, 10)
        .Range("ReturnSpeed", 0.4f, 0, 1)
        .Range("ClipSpeed", 0.05f, 0, 1)
        .Text("IgnoreCollisionTag", "Player")
        .Text("TransparentCollisionTag", "CameraTransparent")
        .Range("TargetSphereRadius", 0.5f, 0, 1)
        .Range("RaycastTolerance", 0.5f, 0, 1)
        .Range("TargetClipSpeed", 0.1f, 0, 1)
        .Range("ReturnTargetSpeed", 0.1f, 0, 1)
        .Range("SphereCastRadius", 0.1f, 0, 1)
        .Range("SphereCastTolerance", 0.5f, 0, 1)
        .Selection("CollisionAlgorithm", 0, {"Simple", "Spherical", "Volumetric"})
        .Vec2("ConeRadius", {0.5f, 1})
        .Range("ConeSegments", 3, 3, 10)
        .Range("HeadOffset", 1.6f, 0, 10)
        .Range("NearClipPlane", 0.01f, 0, 1);
}

// There is no "Distance", "Spring" or "DeadZone" in these sets; code shared with the follow
// cameras must not ask for them by key alone, as such a read throws.
void FirstPerson(Keys k) {
    k.Range("FOV", 60, 20, 100)
        .Range("RotationSpeedX", 8, 0, 10)
        .Range("RotationSpeedY", 5, 0, 10)
        .Range("RotationYMax", 80, 0, 80)
        .Range("RotationYMin", -80, -80, 0)
        .Vec3("TargetOffset", {0, 0, 0})
        .Bool("Orthographic", false)
        .Bool("HideTarget", true);
}

void LookAt(Keys k) {
    k.Range("FOV", 60, 20, 100).Bool("InterpolateTarget", true).Bool("Orthographic", false);
}

// The pitch may reach 90 degrees either way, where the follow sets stop at 80.
void Orbit(Keys k) {
    k.Range("FOV", 60, 20, 100)
        .Range("ZoomSpeed", 2, 0, 10)
        .Range("RotationSpeedX", 8, 0, 10)
        .Range("RotationSpeedY", 5, 0, 10)
        .Range("PanSpeed", 1, 0, 10)
        .Range("RotationYMax", 90, 0, 90)
        .Range("RotationYMin", -90, -90, 0)
        .Bool("DragLimits", false)
        .Vec2("DragLimitX", {-10, 10})
        .Vec2("DragLimitY", {-10, 10})
        .Vec2("DragLimitZ", {-10, 10})
        .Bool("DisablePan", false)
        .Bool("DisableZoom", false)
        .Bool("DisableRotation", false)
        .Range("TargetInterpolation", 0.5f, 0, 1)
        .Bool("Orthographic", false);
}

// The zoom keys the RPG and RTS cameras open with, and the orthographic keys they end with.
Keys& TopDownZoom(Keys& k) {
    // The start distance of 10 lies between "DistanceMin" 2 and "DistanceMax" 50. Each of the
    // three has its own range of 0 to 100, so keep them in order when changing one.
    return k.Range("FOV", 60, 20, 100)
        .Range("Distance", 10, 0, 100)
        .Range("DistanceMin", 2, 0, 100)
        .Range("DistanceMax", 50, 0, 100)
        .Range("ZoomSpeed", 0.5f, 0, 10)
        .Bool("EnableZoom", true);
}
void TopDownOrtho(Keys& k) {
    k.Bool("Orthographic", false).Range("OrthoMin", 1, 0, 100).Range("OrthoMax", 50, 0, 100);
}

void Rpg(Keys k) {
    TopDownZoom(k)
        .Range("DefaultAngleX", 45, -180, 180)
        .Bool("EnableRotation", true)
        .Range("RotationSpeed", 8, 0, 10)
        .Range("AngleY", 50, 0, 85)
        .Range("AngleZoomMin", 50, 0, 85)
        .Vec3("TargetOffset", {0, 0, 0})
        .Range("Spring", 0, 0, 1)
        .Vec2("DeadZone", {0, 0});
    TopDownOrtho(k);
}

void Rts(Keys k) {
    // "EnableRotation" and "DefaultAngleX" stand in the other order than in Rpg. That does no
    // harm, because a configuration copies and blends only between its own sets.
    TopDownZoom(k)
        .Bool("EnableRotation", true)
        .Range("DefaultAngleX", 45, -180, 180)
        .Range("RotationSpeed", 8, 0, 10)
        .Range("GroundOffset", 0, -100, 100)
        .Range("AngleY", 50, 0, 85)
        .Range("AngleZoomMin", 50, 0, 85)
        .Bool("FollowTargetY", true)
        .Bool("DraggingMove", true)
        .Bool("ScreenBorderMove", true)
        .Range("ScreenBorderOffset", 10, 1, 500)
        .Range("ScreenBorderSpeed", 1, 0, 10)
        .Bool("KeyMove", true)
        .Range("MoveSpeed", 1, 0, 10)
        .Vec2("MapCenter", {0, 0})
        .Vec2("MapSize", {100, 100})
        .Range("SoftBorder", 5, 0, 20)
        .Bool("DisableHorizontal", false)
        .Bool("DisableVertical", false)
        .Range("DragMomentum", 1, 0, 3);
    TopDownOrtho(k);
}

void DebugCamera(Keys k) {
    k.Range("FOV", 60, 20, 100)
        .Bool("Orthographic", false)
        .Range("RotationSpeedX", 8, 0, 10)
        .Range("RotationSpeedY", 5, 0, 10)
        .Range("MoveSpeed", 0.5f, 0, 1);
}

// Even this mode answers a read of "Orthographic", as every built-in set does except those of the
// collision configuration.
void Empty(Keys k) {
    k.Bool("Orthographic", false);
}

}  // namespace

// Every class: fresh sets in table order, then the text, then the base.
#define OVERCITY_BUILT_IN_SETS(Class, Build, ...)                               \
    void Class::LoadDefault() {                                                 \
        ClearSets();                                                            \
        for (const char* mode : Modes{__VA_ARGS__}) Build(Keys(NewMode(mode))); \
        FinishLoad();                                                           \
    }

// The names after the builder are the modes. "Default" comes first in each list, as Step takes its
// keys from the first set. All modes of one class start with equal values: "Tank" differs from
// "Bike" only once the configuration text or a setter changes it.
OVERCITY_BUILT_IN_SETS(CarConfig, Vehicle, "Default", "Bike", "Tank", "Helicopter")
OVERCITY_BUILT_IN_SETS(FlyConfig, Flight, "Default", "Glide")
OVERCITY_BUILT_IN_SETS(DeadConfig, Dead, "Default")
OVERCITY_BUILT_IN_SETS(CollisionConfig, Collision, "Default", "Transformer")
OVERCITY_BUILT_IN_SETS(FPSConfig, FirstPerson, "Default", "Crouch")
OVERCITY_BUILT_IN_SETS(RPGConfig, Rpg, "Default", "Interior")
OVERCITY_BUILT_IN_SETS(RTSConfig, Rts, "Default")
OVERCITY_BUILT_IN_SETS(OrbitConfig, Orbit, "Default")
OVERCITY_BUILT_IN_SETS(LookAtConfig, LookAt, "Default")
OVERCITY_BUILT_IN_SETS(DebugConfig, DebugCamera, "Default")
OVERCITY_BUILT_IN_SETS(EmptyConfig, Empty, "Default")
#undef OVERCITY_BUILT_IN_SETS

void ThirdPersonConfigBIG::LoadDefault() {
    // Written out instead of using the macro, since the builder needs the whole table row and not
    // just the name. Clearing first also drops modes added since the last load.
    ClearSets();
    for (const OnFootMode& m : OnFootModes) OnFoot(Keys(NewMode(m.name)), m);
    // Has to come last: it gives a transition length to each mode present and copies the finished
    // "Default" set into the live values.
    FinishLoad();
}

// Uses the same table as ThirdPersonConfigBIG, so a changed row reaches both. The parameters
// themselves are separate objects, and a setter on one configuration leaves the other alone.
void ThirdPersonConfig::LoadDefault() {
    ClearSets();
    for (const OnFootMode& m : OnFootModes) OnFoot(Keys(NewMode(m.name)), m);
    FinishLoad();
}

}  // namespace Game::Character
