// The humanoid's moves on foot beyond walking and running: sprinting, crouching, aiming on the
// move, landing, and climbing over obstacles and about on walls.
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidPoses.h"

namespace Engine {

using namespace HumanoidPoses;

namespace {

using Clip = std::shared_ptr<const AnimationClip>;

// The arms of the aim clip: the right one held out along the look, the left hand supporting it.
void AddAimArms(AnimationClip& clip) {
    // The angles don't depend on u, so the gun holds still whatever the legs do. The clip should
    // have no tracks for these four bones yet: AimGait removes the gait's own first, and SideStep
    // makes none.
    clip.AddBoneRotation(B::RightUpperArm, [](float) { return Vector3(-90, 0, 0); });
    clip.AddBoneRotation(B::RightLowerArm, [](float) { return Vector3(-5, 0, 0); });
    clip.AddBoneRotation(B::LeftUpperArm, [](float) { return Vector3(-75, -35, 25); });
    clip.AddBoneRotation(B::LeftLowerArm, [](float) { return Vector3(-40, 0, 0); });
}

// A walk forwards or backwards with the gun held on the look.
std::shared_ptr<AnimationClip> AimGait(const char* name, float speed) {
    // The clip can still be changed here; it becomes const when the getter stores it. speed is
    // signed, and a minus sends the root backwards. At 2 m/s the 0.9 s cycle covers 1.8 m.
    auto clip = Gait(name, 0.9f, {30.0f, 40.0f, 0.0f, 3.0f, speed});
    // Must come before AddAimArms: run after it, this would strip the aim pose along with the
    // gait's arms.
    std::erase_if(clip->Tracks, [](const ClipTrack& t) {
        return t.bone == B::LeftUpperArm || t.bone == B::RightUpperArm ||
               t.bone == B::LeftLowerArm || t.bone == B::RightLowerArm;
    });
    AddAimArms(*clip);
    return clip;
}

// Side steps: the leading leg reaches out, the other follows in; side -1 steps to the left.
std::shared_ptr<AnimationClip> SideStep(const char* name, float side) {
    // Each thigh swings between 0 and side * 18, so it doesn't cross the middle: with side -1,
    // wave 1 gives -18 and wave -1 gives 0. The phases set the legs half a cycle apart, so they
    // take turns. side is captured by copy, as the lambdas live on in the clip after this call.
    auto clip = Make(
        name, 0.8f, true,
        {{B::LeftUpperLeg,
          [side](float u) { return Vector3(-4, 0, side * 18 * (0.5f + 0.5f * Wave(u))); }},
         {B::RightUpperLeg,
          [side](float u) { return Vector3(-4, 0, side * 18 * (0.5f + 0.5f * Wave(u, 0.5f))); }},
         {B::LeftLowerLeg, [](float u) { return Vector3(6 + 25 * HalfWave(u, 0.25f), 0, 0); }},
         {B::RightLowerLeg, [](float u) { return Vector3(6 + 25 * HalfWave(u, 0.75f), 0, 0); }},
         {B::Spine, [side](float u) { return Vector3(3, 0, side * 2 * Wave(u)); }}});
    AddAimArms(*clip);
    AddBob(*clip, 0.015f);
    // +x is the character's right, so side -1 gives -2 m/s, which is 1.6 m to the left in each 0.8
    // s cycle.
    clip->RootVelocity = {side * 2.0f, 0, 0};
    return clip;
}

// On a wall, arms above the head and legs pushing in turn; dir -1 runs the climb backwards.
std::shared_ptr<AnimationClip> WallClimb(const char* name, float length, float dir) {
    // Left and right take the same swing with opposite signs: at wave 1 the arms are at -125 and
    // -175 and the thighs at -70 and -20, so the knee comes up on the side of the lowered hand; at
    // wave -1 the sides swap. dir changes the timing alone. The caller sets the root velocity, and
    // its sign must agree with dir, or the limbs work against the movement.
    return Make(
        name, length, true,
        {{B::LeftUpperArm, [=](float u) { return Vector3(-150 + 25 * Wave(dir * u), 0, -10); }},
         {B::RightUpperArm, [=](float u) { return Vector3(-150 - 25 * Wave(dir * u), 0, 10); }},
         {B::LeftLowerArm, [=](float u) { return Vector3(-30 - 20 * Wave(dir * u), 0, 0); }},
         {B::RightLowerArm, [=](float u) { return Vector3(-30 + 20 * Wave(dir * u), 0, 0); }},
         {B::LeftUpperLeg, [=](float u) { return Vector3(-45 - 25 * Wave(dir * u), 0, -10); }},
         {B::RightUpperLeg, [=](float u) { return Vector3(-45 + 25 * Wave(dir * u), 0, 10); }},
         {B::LeftLowerLeg, [=](float u) { return Vector3(70 + 20 * Wave(dir * u), 0, 0); }},
         {B::RightLowerLeg, [=](float u) { return Vector3(70 - 20 * Wave(dir * u), 0, 0); }}});
}

// Along a wall: the hand on the leading side reaches out, the feet follow; side -1 is left.
std::shared_ptr<AnimationClip> Shimmy(const char* name, float side) {
    // side both times the reach and turns it to the leading side. With side -1 and HalfWave at 1,
    // the left arm goes from -10 out to -35 and the right from 10 in to -15. The thighs do the
    // same with 15 for 25, their phases a quarter cycle off the arms'.
    auto clip = Make(
        name, 1.0f, true,
        {{B::LeftUpperArm,
          [=](float u) { return Vector3(-150, 0, -10 + side * 25 * HalfWave(side * u)); }},
         {B::RightUpperArm,
          [=](float u) { return Vector3(-150, 0, 10 + side * 25 * HalfWave(side * u, 0.5f)); }},
         {B::LeftLowerArm, [](float u) { return Vector3(-30 - 10 * Wave(u), 0, 0); }},
         {B::RightLowerArm, [](float u) { return Vector3(-30 + 10 * Wave(u), 0, 0); }},
         {B::LeftUpperLeg,
          [=](float u) { return Vector3(-45, 0, -10 + side * 15 * HalfWave(side * u, 0.25f)); }},
         {B::RightUpperLeg,
          [=](float u) { return Vector3(-45, 0, 10 + side * 15 * HalfWave(side * u, 0.75f)); }},
         {B::LeftLowerLeg, [](float) { return Vector3(70, 0, 0); }},
         {B::RightLowerLeg, [](float) { return Vector3(70, 0, 0); }}});
    clip->RootVelocity = {side * 1.0f, 0, 0};
    return clip;
}

}  // namespace

Clip HumanoidClips::Sprint() {
    // 7.5 m/s over 0.5 s is 3.75 m per cycle, a longer stride than Run's, hence the wider angles.
    static const Clip clip = Gait("Sprint", 0.5f, {60.0f, 110.0f, 60.0f, 18.0f, 7.5f});
    return clip;
}

Clip HumanoidClips::CrouchIdle() {
    // Knees bent deep, the back leaning over them, the hands ready.
    static const Clip clip = [] {
        // Thigh, knee and foot add up to zero (-70 + 100 - 30), so the soles stay level. Head
        // takes back 25 of the 35 degrees that Spine and Chest lean forward, which keeps the eyes
        // ahead.
        auto c = Make("CrouchIdle", 2.5f, true,
                      {{B::LeftUpperLeg, [](float) { return Vector3(-70, 0, -4); }},
                       {B::RightUpperLeg, [](float) { return Vector3(-70, 0, 4); }},
                       {B::LeftLowerLeg, [](float) { return Vector3(100, 0, 0); }},
                       {B::RightLowerLeg, [](float) { return Vector3(100, 0, 0); }},
                       {B::LeftFoot, [](float) { return Vector3(-30, 0, 0); }},
                       {B::RightFoot, [](float) { return Vector3(-30, 0, 0); }},
                       {B::Spine, [](float u) { return Vector3(30 + 2 * Wave(u), 0, 0); }},
                       {B::Chest, [](float) { return Vector3(5, 0, 0); }},
                       {B::Head, [](float) { return Vector3(-25, 0, 0); }},
                       {B::LeftUpperArm, [](float) { return Vector3(-25, 0, -8); }},
                       {B::RightUpperArm, [](float) { return Vector3(-25, 0, 8); }},
                       {B::LeftLowerArm, [](float) { return Vector3(-50, 0, 0); }},
                       {B::RightLowerArm, [](float) { return Vector3(-50, 0, 0); }}});
        // Bent legs reach less far down, so without this drop the feet would hang in the air. The
        // hips move between -0.36 and -0.34 m.
        AddHipsOffset(*c, [](float u) { return Vector3(0, -0.35f + 0.01f * Wave(u), 0); });
        return c;
    }();
    return clip;
}

Clip HumanoidClips::CrouchWalk() {
    static const Clip clip = [] {
        // Swings around nearly the same angles as CrouchIdle, so setting off and stopping change
        // the pose little. At wave 1 the thighs are at -92 and -48 and the upper arms at -10 and
        // -40: each arm swings against the leg on its own side.
        auto c =
            Make("CrouchWalk", 1.0f, true,
                 {{B::LeftUpperLeg, [](float u) { return Vector3(-70 - 22 * Wave(u), 0, -4); }},
                  {B::RightUpperLeg, [](float u) { return Vector3(-70 + 22 * Wave(u), 0, 4); }},
                  {B::LeftLowerLeg,
                   [](float u) { return Vector3(100 + 25 * HalfWave(u, 0.25f), 0, 0); }},
                  {B::RightLowerLeg,
                   [](float u) { return Vector3(100 + 25 * HalfWave(u, 0.75f), 0, 0); }},
                  {B::LeftFoot, [](float) { return Vector3(-30, 0, 0); }},
                  {B::RightFoot, [](float) { return Vector3(-30, 0, 0); }},
                  {B::Spine, [](float u) { return Vector3(30, 5 * Wave(u), 0); }},
                  {B::Head, [](float) { return Vector3(-25, 0, 0); }},
                  {B::LeftUpperArm, [](float u) { return Vector3(-25 + 15 * Wave(u), 0, -8); }},
                  {B::RightUpperArm, [](float u) { return Vector3(-25 - 15 * Wave(u), 0, 8); }},
                  {B::LeftLowerArm, [](float) { return Vector3(-50, 0, 0); }},
                  {B::RightLowerArm, [](float) { return Vector3(-50, 0, 0); }}});
        // Two bobs a cycle, one for each step: -0.335 m at u = 0, 0.5 and 1, and -0.365 m at 0.25
        // and 0.75. A whole number of bobs makes the ends meet, so the loop has no jump.
        AddHipsOffset(*c, [](float u) {
            return Vector3(0, -0.35f + 0.015f * std::cos(2.0f * TwoPi * u), 0);
        });
        c->RootVelocity = {0, 0, 1.2f};
        return c;
    }();
    return clip;
}

Clip HumanoidClips::AimWalkForward() {
    static const Clip clip = AimGait("AimWalkForward", 2.0f);
    return clip;
}

Clip HumanoidClips::AimWalkBack() {
    static const Clip clip = AimGait("AimWalkBack", -1.6f);
    return clip;
}

Clip HumanoidClips::StrafeLeft() {
    static const Clip clip = SideStep("StrafeLeft", -1.0f);
    return clip;
}

Clip HumanoidClips::StrafeRight() {
    static const Clip clip = SideStep("StrafeRight", 1.0f);
    return clip;
}

// Begins in its deepest pose, with the hips 0.3 m down, so the way down has to come from the blend
// into the clip. The empty last key is the upright pose.
Clip HumanoidClips::Land() {
    // Caught low on bent knees with the arms out, then up again.
    static const Clip clip =
        Keyed("Land", 0.3f, false,
              {{0.0f,
                Legs({-60, 0, -4}, {95, 0, 0}, {-35, 0, 0}) + Arms({-35, 0, -35}, {-20, 0, 0}) +
                    Bends{{B::Spine, {25, 0, 0}}},
                {0, -0.3f, 0}},
               {1.0f, {}}});
    return clip;
}

Clip HumanoidClips::SuperheroLanding() {
    // Down on the right knee with the right fist on the ground and the left arm out behind,
    // held a moment, then up.
    static const Clip clip = [] {
        // The left thigh and knee cancel (-95 + 95), leaving the shin upright over a flat foot;
        // the right ones add up to 95, which lays that shin back along the ground.
        const Bends pose{{B::LeftUpperLeg, {-95, 0, -8}},  {B::LeftLowerLeg, {95, 0, 0}},
                         {B::RightUpperLeg, {35, 0, 8}},   {B::RightLowerLeg, {60, 0, 0}},
                         {B::RightFoot, {30, 0, 0}},       {B::Spine, {40, 0, 0}},
                         {B::Chest, {15, 0, 0}},           {B::Head, {-35, 0, 0}},
                         {B::RightUpperArm, {-75, 0, 12}}, {B::RightLowerArm, {-10, 0, 0}},
                         {B::LeftUpperArm, {30, 0, -55}},  {B::LeftLowerArm, {-20, 0, 0}}};
        // The two equal keys are what holds the pose for 0.55 s; without the second, the rise
        // would start at once instead of taking the last 0.45 s.
        return Keyed("SuperheroLanding", 1.0f, false,
                     {{0.0f, pose, {0, -0.55f, 0}}, {0.55f, pose, {0, -0.55f, 0}}, {1.0f, {}}});
    }();
    return clip;
}

// The empty first and last keys let it join standing moves at both ends. The hips offsets just dip
// and tuck, so the caller's movement has to keep time with the keys: the knees are drawn up
// highest at 0.55, which is 0.495 s in.
Clip HumanoidClips::ClimbLow() {
    // Hands down on the top, the knees tucked through between them, down on the far side.
    static const Clip clip =
        Keyed("ClimbLow", 0.9f, false,
              {{0.0f, {}},
               {0.25f,
                Arms({-55, 0, -10}, {-20, 0, 0}) + Legs({-25, 0, 0}, {45, 0, 0}) +
                    Bends{{B::Spine, {35, 0, 0}}, {B::Head, {-20, 0, 0}}},
                {0, -0.1f, 0}},
               {0.55f,
                Arms({-20, 0, -10}, {-5, 0, 0}) + Legs({-100, 0, -5}, {125, 0, 0}, {-20, 0, 0}) +
                    Bends{{B::Spine, {30, 0, 0}}, {B::Head, {-15, 0, 0}}},
                {0, 0.05f, 0}},
               {0.8f,
                Arms({-30, 0, -20}) + Legs({-35, 0, 0}, {60, 0, 0}, {-20, 0, 0}) +
                    Bends{{B::Spine, {15, 0, 0}}},
                {0, -0.15f, 0}},
               {1.0f, {}}});
    return clip;
}

Clip HumanoidClips::ClimbMedium() {
    // A crouch, the hands up to the edge, hanging and pulling up, a push down on the edge with
    // the right knee onto it, and up onto the feet.
    static const Clip clip = Keyed(
        "ClimbMedium", 1.6f, false,
        {{0.0f, {}},
         {0.15f,
          Arms({-40, 0, -10}, {-20, 0, 0}) + Legs({-30, 0, 0}, {50, 0, 0}) +
              Bends{{B::Spine, {15, 0, 0}}},
          {0, -0.15f, 0}},
         {0.25f, Arms({-172, 0, -12}, {-5, 0, 0}) + Legs({-10, 0, 0}, {15, 0, 0}, {20, 0, 0}) +
                     Bends{{B::Spine, {-5, 0, 0}}, {B::Head, {-20, 0, 0}}}},
         {0.45f, Arms({-150, 0, -15}, {-70, 0, 0}) + Legs({-25, 0, 0}, {40, 0, 0}, {20, 0, 0}) +
                     Bends{{B::Spine, {10, 0, 0}}, {B::Head, {-15, 0, 0}}}},
         {0.62f,
          Arms({-10, 0, -25}, {-40, 0, 0}) + Bends{{B::Spine, {40, 0, 0}},
                                                   {B::Head, {-20, 0, 0}},
                                                   {B::RightUpperLeg, {-115, 0, 0}},
                                                   {B::RightLowerLeg, {130, 0, 0}},
                                                   {B::LeftUpperLeg, {-20, 0, 0}},
                                                   {B::LeftLowerLeg, {60, 0, 0}}},
          {0, 0.1f, 0}},
         {0.82f,
          Arms({-20, 0, -10}) + Bends{{B::Spine, {25, 0, 0}},
                                      {B::RightUpperLeg, {-70, 0, 0}},
                                      {B::RightLowerLeg, {90, 0, 0}},
                                      {B::LeftUpperLeg, {-10, 0, 0}},
                                      {B::LeftLowerLeg, {30, 0, 0}}},
          {0, -0.15f, 0}},
         {1.0f, {}}});
    return clip;
}

Clip HumanoidClips::WallHang() {
    // Close to the middle pose of WallClimb and Shimmy, so stopping on the wall hardly moves the
    // limbs. Both arms take the wave with the same sign, from -153 to -147, so they sway together
    // instead of climbing.
    static const Clip clip =
        Make("WallHang", 2.0f, true,
             {{B::LeftUpperArm, [](float u) { return Vector3(-150 + 3 * Wave(u), 0, -10); }},
              {B::RightUpperArm, [](float u) { return Vector3(-150 + 3 * Wave(u), 0, 10); }},
              {B::LeftLowerArm, [](float) { return Vector3(-30, 0, 0); }},
              {B::RightLowerArm, [](float) { return Vector3(-30, 0, 0); }},
              {B::LeftUpperLeg, [](float) { return Vector3(-40, 0, -10); }},
              {B::RightUpperLeg, [](float) { return Vector3(-50, 0, 10); }},
              {B::LeftLowerLeg, [](float) { return Vector3(70, 0, 0); }},
              {B::RightLowerLeg, [](float) { return Vector3(75, 0, 0); }},
              {B::Spine, [](float u) { return Vector3(5 + 1.5f * Wave(u), 0, 0); }}});
    return clip;
}

Clip HumanoidClips::WallClimbDown() {
    static const Clip clip = [] {
        auto c = WallClimb("WallClimbDown", 1.0f, -1.0f);
        c->RootVelocity = {0, -1.2f, 0};
        return c;
    }();
    return clip;
}

Clip HumanoidClips::WallShimmyLeft() {
    // Shimmy sets the root velocity from side itself, so nothing is added here, unlike in the two
    // wall climbs.
    static const Clip clip = Shimmy("WallShimmyLeft", -1.0f);
    return clip;
}

Clip HumanoidClips::WallShimmyRight() {
    static const Clip clip = Shimmy("WallShimmyRight", 1.0f);
    return clip;
}

// The climb up a wall is the shared shape run forwards.
Clip HumanoidClips::Climb() {
    static const Clip clip = [] {
        // Counterpart of WallClimbDown, with dir and the y velocity both positive. Keep length and
        // speed alike in the two, or going up and going down cover different distances per cycle.
        auto c = WallClimb("Climb", 1.0f, 1.0f);
        c->RootVelocity = {0, 1.2f, 0};
        return c;
    }();
    return clip;
}

}  // namespace Engine
