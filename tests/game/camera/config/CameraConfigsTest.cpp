// The built-in parameter sets of every camera mode, key by key, as the game ships them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/camera/config/CameraConfigs.h"
#include "tests/game/camera/config/ConfigFixture.h"

using namespace Engine;
using namespace Game::Character;
using Testing::ConfigTest;

namespace {

// "Key Kind values" per parameter, joined by "; ".
std::string Describe(const Config::ParamSet& set) {
    std::ostringstream out;
    // Parameters are written in the set's own iteration order, so comparing two descriptions also
    // compares the order of the keys.
    for (const auto& [key, param] : set) {
        // Nothing has been written before the first parameter, so it gets no separator, and an
        // empty set gives an empty string.
        if (out.tellp() > 0) out << "; ";
        out << key << ' ' << ConfigValueName(param->Type());
        // The kind decides which cast is valid, so Type() has to agree with the real class of the
        // parameter. A kind without a case here would show only its key and kind name.
        switch (param->Type()) {
            case ConfigValue::Bool:
                out << ' ' << (static_cast<const BoolParam&>(*param).value ? "true" : "false");
                break;
            case ConfigValue::Range: {
                const auto& r = static_cast<const RangeParam&>(*param);
                // A range is written as value, minimum, maximum: "FOV Range 60 20 100" is a value
                // of 60 allowed from 20 to 100.
                out << ' ' << r.value << ' ' << r.min << ' ' << r.max;
                break;
            }
            case ConfigValue::Vector3: {
                const Vector3& v = static_cast<const Vector3Param&>(*param).value;
                out << ' ' << v.x << ' ' << v.y << ' ' << v.z;
                break;
            }
            case ConfigValue::Vector2: {
                const Vector2& v = static_cast<const Vector2Param&>(*param).value;
                out << ' ' << v.x << ' ' << v.y;
                break;
            }
            case ConfigValue::String:
                out << ' ' << static_cast<const StringParam&>(*param).value;
                break;
            case ConfigValue::Selection: {
                const auto& s = static_cast<const SelectionParam&>(*param);
                // The chosen index comes first and then every option, as in "Selection 0 Simple
                // Spherical Volumetric", so a reordered option list fails too.
                out << ' ' << s.index;
                for (const std::string& o : s.value) out << ' ' << o;
                break;
            }
        }
    }
    return out.str();
}

// What one configuration class is expected to hold. Only the modes that differ from "Default" need
// an entry in the map, which keeps the table short.
struct BuiltIn {
    const char* name;
    // Takes the running test because the configuration is created on an object in that test's
    // world.
    std::function<Config&(ConfigTest&)> make;
    // The expected modes in the order in which the class creates them.
    std::vector<std::string> modes;
    // "Default"; modes not listed in `others` hold the same.
    std::string defaults;
    std::map<std::string, std::string> others;
};

// The strings derived below are built from this one while the program starts. Namespace variables
// of one source file are initialised from top to bottom, so it has to stay above them.
const std::string OnFoot =
    "FOV Range 60 20 100; Distance Range 2 0 10; RotationSpeedX Range 8 0 10; "
    "RotationSpeedY Range 5 0 10; RotationYMax Range 80 0 80; RotationYMin Range -80 -80 0; "
    "TargetOffset Vector3 0 0 0; FollowCoef Range 1 0 10; Spring Range 0 0 1; "
    "DefaultYRotation Range 0 -80 80; AutoYRotation Range 0 0 1; DeadZone Vector2 0 0; "
    "Orthographic Bool false";

// Changes the first occurrence only and needs the text to be there: if find fails,
// std::string::replace throws std::out_of_range, and for the constants below that happens before
// any test runs.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Only the value is swapped and the limits stay: "FollowCoef Range 1 0 10" becomes "FollowCoef
// Range 0 0 10".
const std::string NoFollow = Replace(OnFoot, "FollowCoef Range 1", "FollowCoef Range 0");
// Starts from NoFollow, so the aiming modes have both the narrower view of 40 and no follow.
const std::string Aiming = Replace(NoFollow, "FOV Range 60", "FOV Range 40");
// The pitch is held between -50 and 50, while the limits of the parameters themselves stay at 80
// and -80.
const std::string NearWalls =
    Replace(Replace(NoFollow, "RotationYMax Range 80 0 80", "RotationYMax Range 50 0 80"),
            "RotationYMin Range -80 -80 0", "RotationYMin Range -50 -80 0");
// Default, Crouch, Sprint and Ragdoll are absent here and are therefore compared with OnFoot.
const std::map<std::string, std::string> OnFootOthers = {{"Aim", Aiming},
                                                         {"MeleeAim", Aiming},
                                                         {"WallClimb", NoFollow},
                                                         {"BigFoot", NoFollow},
                                                         {"MechSpider", NoFollow},
                                                         {"SuperFly", NoFollow},
                                                         {"SuperFlySprint", NoFollow},
                                                         {"SuperFlyNearWalls", NearWalls}};
const std::vector<std::string> OnFootModes = {
    "Default",   "Crouch",  "Aim",        "Sprint",   "Ragdoll",        "MeleeAim",
    "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"};

// Ends with a separator because more keys are always appended; AutoTurnKeys comes last in a
// description and so ends without one.
const std::string FollowKeys =
    "FOV Range 60 20 100; Distance Range 2 0 10; RotationSpeedX Range 8 0 10; "
    "RotationSpeedY Range 5 0 10; RotationYMax Range 80 0 80; RotationYMin Range -80 -80 0; "
    "TargetOffset Vector3 0 0 0; FollowCoef Range 1 0 10; Spring Range 0 0 1; ";
const std::string AutoTurnKeys =
    "WhenRotateSpeed Range 20 0 300; SpeedRollback Range 0.03 0.001 1; "
    "AutoResetTimeout Range 1 0 360; AutoTurnMinSpeed Range 5 0.1 720; "
    "AutoTurnMaxSpeed Range 180 1 720; AutoTurnAcceleration Range 1.1 1 10; AutoReset Bool true; "
    "Orthographic Bool false";

// Hides the concrete class behind one function type, so that a single table can hold all the
// configurations. Nothing is created until the test calls the function.
template <typename T>
std::function<Config&(ConfigTest&)> Of() {
    // The return type has to be spelled out: a deduced one would be a T by value, which cannot
    // serve as a Config reference.
    return [](ConfigTest& t) -> Config& { return t.Make<T>(); };
}

// An empty last member means that all modes of the class hold the same values, as with the four of
// CarConfig.
std::vector<BuiltIn> BuiltIns() {
    return {
        {"ThirdPersonConfigBIG", Of<ThirdPersonConfigBIG>(), OnFootModes, OnFoot, OnFootOthers},
        {"ThirdPersonConfig", Of<ThirdPersonConfig>(), OnFootModes, OnFoot, OnFootOthers},
        {"CarConfig",
         Of<CarConfig>(),
         {"Default", "Bike", "Tank", "Helicopter"},
         FollowKeys +
             "DefaultYRotation Range 0 -80 80; AutoYRotation Range 0 0 1; "
             "DeadZone Vector2 0 0; " +
             AutoTurnKeys,
         {}},
        {"FlyConfig",
         Of<FlyConfig>(),
         {"Default", "Glide"},
         FollowKeys + "AutoYRotation Range 0 0 1; DeadZone Vector2 0 0; " + AutoTurnKeys,
         {}},
        {"DeadConfig",
         Of<DeadConfig>(),
         {"Default"},
         "FOV Range 60 20 100; Distance Range 2 0 10; RotationSpeed Range 0.5 -10 10; "
         "Angle Range 50 0 80; TargetOffset Vector3 0 0 0; Collision Bool true; "
         "Orthographic Bool false",
         {}},
        {"CollisionConfig",
         Of<CollisionConfig>(),
         {"Default", "Transformer"},
         "MinDistance Range 0.5 0 10; ReturnSpeed Range 0.4 0 1; ClipSpeed Range 0.05 0 1; "
         "IgnoreCollisionTag String Player; TransparentCollisionTag String CameraTransparent; "
         "TargetSphereRadius Range 0.5 0 1; RaycastTolerance Range 0.5 0 1; "
         "TargetClipSpeed Range 0.1 0 1; ReturnTargetSpeed Range 0.1 0 1; "
         "SphereCastRadius Range 0.1 0 1; SphereCastTolerance Range 0.5 0 1; "
         "CollisionAlgorithm Selection 0 Simple Spherical Volumetric; ConeRadius Vector2 0.5 1; "
         "ConeSegments Range 3 3 10; HeadOffset Range 1.6 0 10; NearClipPlane Range 0.01 0 1",
         {}},
        {"FPSConfig",
         Of<FPSConfig>(),
         {"Default", "Crouch"},
         "FOV Range 60 20 100; RotationSpeedX Range 8 0 10; RotationSpeedY Range 5 0 10; "
         "RotationYMax Range 80 0 80; RotationYMin Range -80 -80 0; TargetOffset Vector3 0 0 0; "
         "Orthographic Bool false; HideTarget Bool true",
         {}},
        {"LookAtConfig",
         Of<LookAtConfig>(),
         {"Default"},
         "FOV Range 60 20 100; InterpolateTarget Bool true; Orthographic Bool false",
         {}},
        {"OrbitConfig",
         Of<OrbitConfig>(),
         {"Default"},
         "FOV Range 60 20 100; ZoomSpeed Range 2 0 10; RotationSpeedX Range 8 0 10; "
         "RotationSpeedY Range 5 0 10; PanSpeed Range 1 0 10; RotationYMax Range 90 0 90; "
         "RotationYMin Range -90 -90 0; DragLimits Bool false; DragLimitX Vector2 -10 10; "
         "DragLimitY Vector2 -10 10; DragLimitZ Vector2 -10 10; DisablePan Bool false; "
         "DisableZoom Bool false; DisableRotation Bool false; TargetInterpolation Range 0.5 0 1; "
         "Orthographic Bool false",
         {}},
        {"RPGConfig",
         Of<RPGConfig>(),
         {"Default", "Interior"},
         "FOV Range 60 20 100; Distance Range 10 0 100; DistanceMin Range 2 0 100; "
         "DistanceMax Range 50 0 100; ZoomSpeed Range 0.5 0 10; EnableZoom Bool true; "
         "DefaultAngleX Range 45 -180 180; EnableRotation Bool true; RotationSpeed Range 8 0 10; "
         "AngleY Range 50 0 85; AngleZoomMin Range 50 0 85; TargetOffset Vector3 0 0 0; "
         "Spring Range 0 0 1; DeadZone Vector2 0 0; Orthographic Bool false; "
         "OrthoMin Range 1 0 100; OrthoMax Range 50 0 100",
         {}},
        {"RTSConfig",
         Of<RTSConfig>(),
         {"Default"},
         "FOV Range 60 20 100; Distance Range 10 0 100; DistanceMin Range 2 0 100; "
         "DistanceMax Range 50 0 100; ZoomSpeed Range 0.5 0 10; EnableZoom Bool true; "
         "EnableRotation Bool true; DefaultAngleX Range 45 -180 180; RotationSpeed Range 8 0 10; "
         "GroundOffset Range 0 -100 100; AngleY Range 50 0 85; AngleZoomMin Range 50 0 85; "
         "FollowTargetY Bool true; DraggingMove Bool true; ScreenBorderMove Bool true; "
         "ScreenBorderOffset Range 10 1 500; ScreenBorderSpeed Range 1 0 10; KeyMove Bool true; "
         "MoveSpeed Range 1 0 10; MapCenter Vector2 0 0; MapSize Vector2 100 100; "
         "SoftBorder Range 5 0 20; DisableHorizontal Bool false; DisableVertical Bool false; "
         "DragMomentum Range 1 0 3; Orthographic Bool false; OrthoMin Range 1 0 100; "
         "OrthoMax Range 50 0 100",
         {}},
        {"DebugConfig",
         Of<DebugConfig>(),
         {"Default"},
         "FOV Range 60 20 100; Orthographic Bool false; RotationSpeedX Range 8 0 10; "
         "RotationSpeedY Range 5 0 10; MoveSpeed Range 0.5 0 1",
         {}},
        {"EmptyConfig", Of<EmptyConfig>(), {"Default"}, "Orthographic Bool false", {}},
    };
}

TEST_F(ConfigTest, EveryBuiltInSetHoldsItsKeysAndValuesInOrder) {
    for (const BuiltIn& b : BuiltIns()) {
        // Adds the class name to each failure message, since all classes run through the same
        // expectations.
        SCOPED_TRACE(b.name);
        Config& c = b.make(*this);
        EXPECT_EQ(c.ClassName(), b.name);
        std::vector<std::string> modes;
        for (const auto& [mode, set] : c.Params) modes.push_back(mode);
        // Comparing whole lists catches a missing, an extra and a misplaced mode alike.
        EXPECT_EQ(modes, b.modes);
        for (const auto& [mode, set] : c.Params) {
            const auto other = b.others.find(mode);
            EXPECT_EQ(Describe(set), other == b.others.end() ? b.defaults : other->second) << mode;
            // Each mode needs its own transition entry, because the result of Find is dereferenced
            // without a check.
            EXPECT_FLOAT_EQ(*c.Transitions.Find(mode), 0.25f) << mode;
        }
        EXPECT_EQ(c.GetCurrentMode(), "Default");
        // A fresh configuration already stands at the default values and does not glide toward
        // them.
        EXPECT_EQ(Describe(c.CurrentValues()), b.defaults);
    }
}

TEST_F(ConfigTest, TheModesOfAClassShareNoParameter) {
    CarConfig& c = Make<CarConfig>();
    // Were the modes built from the same parameter objects, the 90 written to Bike would also show
    // in Default and Tank.
    c.SetFloat("Bike", "FOV", 90.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("Default", "FOV"), 60.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("Tank", "FOV"), 60.0f);
}

TEST_F(ConfigTest, AimingOnFootNarrowsTheViewAndStopsTheFollowSwingWithinAQuarterSecond) {
    ThirdPersonConfigBIG& c = Make<ThirdPersonConfigBIG>();
    ASSERT_TRUE(c.SetCameraMode("Aim"));
    // Half of the 0.25 s transition. The view only has to lie strictly between 60 and 40, so the
    // test does not depend on the shape of the glide.
    c.Step(0.125f);
    EXPECT_GT(c.GetFloat("FOV"), 40.0f);
    EXPECT_LT(c.GetFloat("FOV"), 60.0f);
    // 0.125 is exact in binary, so the two steps add up to exactly 0.25 s and the glide has to be
    // at its end.
    c.Step(0.125f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 40.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("FollowCoef"), 0.0f);
}

TEST_F(ConfigTest, VehicleSetsChangeNoValueAndAFreshCollisionSetIsSimple) {
    CarConfig& car = Make<CarConfig>();
    const std::string values = Describe(car.CurrentValues());
    // Default comes last, when Helicopter is current, so that going back to it is a real change as
    // well.
    for (const char* mode : {"Bike", "Tank", "Helicopter", "Default"}) {
        ASSERT_TRUE(car.SetCameraMode(mode));
        // At 0.1 s the 0.25 s glide is still under way, so this also shows that gliding between
        // equal sets disturbs no value.
        car.Step(0.1f);
        EXPECT_EQ(Describe(car.CurrentValues()), values) << mode;
    }
    CollisionConfig& collision = Make<CollisionConfig>();
    EXPECT_EQ(collision.GetSelection("CollisionAlgorithm"), "Simple");
    EXPECT_FLOAT_EQ(collision.GetFloat("NearClipPlane"), 0.01f);
}

}  // namespace
