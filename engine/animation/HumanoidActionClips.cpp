// The humanoid's actions: dying, blows and the ground smash, shooting and reloading, getting
// into and out of vehicles, the rope, gliding and swimming.
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidPoses.h"

namespace Engine {

using namespace HumanoidPoses;

namespace {
using Clip = std::shared_ptr<const AnimationClip>;

// Seated at a wheel: thighs forward, shins down, hands on the rim.
Bends Seated() {
    // Bends add up down the limb: thigh -90 and shin 90 leave the shin hanging straight, and the
    // foot's -10 lifts the toes a little.
    return Legs({-90, 0, -4}, {90, 0, 0}, {-10, 0, 0}) + Arms({-55, 0, -5}, {-45, 0, 0}) +
           Bends{{B::Spine, {-5, 0, 0}}};
}
// The four vehicle clips share this and Seated(), so one can end at the very hip height and pose
// where another begins.
constexpr Vector3 SeatedHips{0, -0.45f, 0};
}  // namespace

// Built on the first call and shared from then on: a function-local static is initialised once,
// even when threads race for it, and callers get a pointer to const. The other clips here work the
// same way. The last key stays down at -0.85 instead of returning to a stand, so the clip ends
// with the body lying.
Clip HumanoidClips::Death() {
    // The knees give, the body tips back and lies with the arms flung out.
    static const Clip clip = Lying("Death", 1.3f,
                                   {{0.0f, {0, 0, 0}, 0, 0, 0, 0, 0, 0, 6, -10},
                                    {0.3f, {0, -0.3f, 0}, 10, 20, 5, -40, 70, -20, 30, -20},
                                    {0.65f, {0, -0.6f, -0.2f}, -50, -10, -5, -20, 40, -60, 50, -10},
                                    {1.0f, {0, -0.85f, -0.3f}, -90, 0, 0, 0, 5, -20, 60, -10}});
    return clip;
}

// Key times run from 0 to 1 as shares of the length given after the name: 0.35 of 0.45 puts the
// blow at about 0.16. The empty keys at both ends add no bend, so the blow grows out of the stance
// and returns to it.
Clip HumanoidClips::MeleePunch() {
    // The right elbow has a zero bend, which makes the arm straight at the blow, while the left
    // stays folded at -100 as a guard.
    static const Clip clip = Keyed("MeleePunch", 0.45f, false,
                                   {{0.0f, {}},
                                    {0.35f,
                                     {{B::RightUpperArm, {-88, 0, 0}},
                                      {B::RightLowerArm, {0, 0, 0}},
                                      {B::LeftUpperArm, {-45, 0, -10}},
                                      {B::LeftLowerArm, {-100, 0, 0}},
                                      {B::Spine, {5, -25, 0}}}},
                                    {1.0f, {}}});
    return clip;
}

// MeleePunch mirrored: left and right change places and the y and z angles change sign, as the
// spine's -25 becomes 25. A change to one blow needs the same mirrored change in the other to keep
// them a pair.
Clip HumanoidClips::MeleeJab() {
    // The left fist straight out, the right held up at the chin.
    static const Clip clip = Keyed("MeleeJab", 0.45f, false,
                                   {{0.0f, {}},
                                    {0.35f,
                                     {{B::LeftUpperArm, {-88, 0, 0}},
                                      {B::LeftLowerArm, {0, 0, 0}},
                                      {B::RightUpperArm, {-45, 0, 10}},
                                      {B::RightLowerArm, {-100, 0, 0}},
                                      {B::Spine, {5, 25, 0}}}},
                                    {1.0f, {}}});
    return clip;
}

Clip HumanoidClips::MeleeKick() {
    // Thigh -95 and shin 5 add up to -90, a leg stretched out level. The spine leans back 15
    // against it and the standing knee gives by 15.
    static const Clip clip =
        Keyed("MeleeKick", 0.7f, false,
              {{0.0f, {}},
               {0.4f, Arms({-30, 0, -40}, {-30, 0, 0}) + Bends{{B::RightUpperLeg, {-95, 0, 0}},
                                                               {B::RightLowerLeg, {5, 0, 0}},
                                                               {B::LeftLowerLeg, {15, 0, 0}},
                                                               {B::Spine, {-15, 0, 0}}}},
               {1.0f, {}}});
    return clip;
}

// The blow falls between the keys at 0.3 and 0.55: the upper arm comes down 120 degrees, from -165
// to -45, and crosses from z 25 to -25 while the spine turns 40 degrees with it. Moving these two
// keys closer together makes the hit faster.
Clip HumanoidClips::MeleeSwing() {
    // Raised high on the right, brought down across the body.
    static const Clip clip = Keyed("MeleeSwing", 0.65f, false,
                                   {{0.0f, {}},
                                    {0.3f,
                                     {{B::RightUpperArm, {-165, 0, 25}},
                                      {B::RightLowerArm, {-40, 0, 0}},
                                      {B::Spine, {-5, 15, 0}}}},
                                    {0.55f,
                                     {{B::RightUpperArm, {-45, 0, -25}},
                                      {B::RightLowerArm, {-10, 0, 0}},
                                      {B::Spine, {20, -25, 0}}}},
                                    {1.0f, {}}});
    return clip;
}

Clip HumanoidClips::Smash() {
    // Arms up, a hop, and both fists down into the ground in a deep squat at the middle.
    static const Clip clip = [] {
        // Thigh -85, shin 110 and foot -25 add up to 0, which keeps the soles flat in the squat.
        // The head's -30 takes back part of the spine's 55, so the face is not turned straight to
        // the ground.
        const Bends impact = Arms({-75, 0, -8}, {-5, 0, 0}) +
                             Legs({-85, 0, -6}, {110, 0, 0}, {-25, 0, 0}) +
                             Bends{{B::Spine, {55, 0, 0}}, {B::Head, {-30, 0, 0}}};
        // The hips dip to -0.15, rise to 0.25 and drop to -0.5. That drop of 0.75 takes just 0.08
        // of the clip, which makes the landing hard. The impact pose stands in two keys, so the
        // squat is held from 0.5 to 0.75.
        return Keyed("Smash", 1.2f, false,
                     {{0.0f, {}},
                      {0.3f,
                       Arms({-175, 0, -15}, {-20, 0, 0}) + Legs({-35, 0, 0}, {55, 0, 0}) +
                           Bends{{B::Spine, {-10, 0, 0}}, {B::Head, {-15, 0, 0}}},
                       {0, -0.15f, 0}},
                      {0.42f,
                       Arms({-175, 0, -15}, {-20, 0, 0}) + Legs({-60, 0, 0}, {90, 0, 0}),
                       {0, 0.25f, 0}},
                      {0.5f, impact, {0, -0.5f, 0}},
                      {0.75f, impact, {0, -0.5f, 0}},
                      {1.0f, {}}});
    }();
    return clip;
}

// Small bends that peak a quarter of the way in and take the other three quarters to settle. Both
// end keys are empty, so shots in a row join without a jump.
Clip HumanoidClips::Shoot() {
    static const Clip clip = Keyed("Shoot", 0.2f, true,
                                   {{0.0f, {}},
                                    {0.25f,
                                     {{B::RightUpperArm, {-10, 0, 0}},
                                      {B::RightLowerArm, {-12, 0, 0}},
                                      {B::Spine, {-2, 0, 0}}}},
                                    {1.0f, {}}});
    return clip;
}

Clip HumanoidClips::Reload() {
    static const Clip clip = [] {
        // Used at both 0.3 and 0.7, which holds the hands down for 0.4 of the clip, or 0.48 of its
        // length of 1.2. Naming the pose once keeps the two keys equal; a difference would show as
        // a drift.
        const Bends down{{B::RightUpperArm, {45, 0, 0}},
                         {B::RightLowerArm, {-40, 0, 0}},
                         {B::LeftUpperArm, {40, 20, 0}},
                         {B::LeftLowerArm, {-30, 0, 0}},
                         {B::Head, {15, 0, 0}}};
        return Keyed("Reload", 1.2f, true, {{0.0f, {}}, {0.3f, down}, {0.7f, down}, {1.0f, {}}});
    }();
    return clip;
}

// A reach with the right arm, a stoop with the hips at -0.3, then the seat at -0.45. The last key
// equals the first key of InVehicle, so going on to that clip shows no step.
Clip HumanoidClips::GetInVehicle() {
    static const Clip clip =
        Keyed("GetInVehicle", 1.4f, false,
              {{0.0f, {}},
               {0.25f,
                {{B::RightUpperArm, {-55, 0, 25}},
                 {B::RightLowerArm, {-20, 0, 0}},
                 {B::Spine, {10, 0, 0}}}},
               {0.55f,
                Legs({-60, 0, 0}, {80, 0, 0}) + Arms({-40, 0, -5}, {-30, 0, 0}) +
                    Bends{{B::Spine, {45, 0, 0}}, {B::Head, {-20, 0, 0}}},
                {0, -0.3f, 0}},
               {1.0f, Seated(), SeatedHips}});
    return clip;
}

Clip HumanoidClips::InVehicle() {
    // Only the head moves, 8 degrees aside at the middle and back. Each key carries its own hip
    // offset, so SeatedHips is repeated in all three.
    static const Clip clip = Keyed("InVehicle", 2.0f, true,
                                   {{0.0f, Seated(), SeatedHips},
                                    {0.5f, Seated() + Bends{{B::Head, {0, 8, 0}}}, SeatedHips},
                                    {1.0f, Seated(), SeatedHips}});
    return clip;
}

// Leaves from the seated pose and passes through the same leg bends and hip height as the stoop of
// GetInVehicle: -60, 80 and -0.3.
Clip HumanoidClips::GetOutVehicle() {
    static const Clip clip =
        Keyed("GetOutVehicle", 1.2f, false,
              {{0.0f, Seated(), SeatedHips},
               {0.4f,
                Legs({-60, 0, 0}, {80, 0, 0}) + Bends{{B::Spine, {40, 0, 0}},
                                                      {B::RightUpperArm, {-50, 0, 30}},
                                                      {B::RightLowerArm, {-20, 0, 0}}},
                {0, -0.3f, 0}},
               {1.0f, {}}});
    return clip;
}

Clip HumanoidClips::JumpOutOfVehicle() {
    // Tucked into a ball, rolled once forwards over the shoulder, up.
    static const Clip clip = [] {
        const Bends tuck = Legs({-110, 0, 0}, {130, 0, 0}) + Arms({-60, 0, -10}, {-60, 0, 0}) +
                           Bends{{B::Spine, {50, 0, 0}}, {B::Head, {20, 0, 0}}};
        // The hips turn to 180 at the middle and 360 at three quarters. The last key keeps 360,
        // which is the same stance as 0: angles blended from 360 back to 0 would unroll him the
        // other way.
        return Keyed("JumpOutOfVehicle", 1.0f, false,
                     {{0.0f, Seated(), SeatedHips},
                      {0.25f, tuck, {0, -0.4f, 0}},
                      {0.5f, tuck + Bends{{B::Hips, {180, 0, 0}}}, {0, -0.5f, 0}},
                      {0.75f, tuck + Bends{{B::Hips, {360, 0, 0}}}, {0, -0.4f, 0}},
                      {1.0f, {{B::Hips, {360, 0, 0}}}}});
    }();
    return clip;
}

Clip HumanoidClips::RopeShoot() {
    // Declared before clip, whose initialiser reads it. It fills the last two keys, so the arm
    // stays up from 0.3 to the end instead of coming back to an empty key.
    static const Bends thrown{{B::RightUpperArm, {-155, 0, 10}},
                              {B::RightLowerArm, {0, 0, 0}},
                              {B::LeftUpperArm, {-20, 0, -25}},
                              {B::Spine, {-8, -15, 0}}};
    static const Clip clip =
        Keyed("RopeShoot", 0.45f, false, {{0.0f, {}}, {0.3f, thrown}, {1.0f, thrown}});
    return clip;
}

Clip HumanoidClips::RopeFlying() {
    // Make takes a function of u for each bone, and a function that ignores u holds its bone
    // still. The thighs use one wave with opposite signs around 15: where Wave gives 0.5, the left
    // is at 19 and the right at 11.
    static const Clip clip =
        Make("RopeFlying", 1.2f, true,
             {{B::RightUpperArm, [](float) { return Vector3(-172, 0, 5); }},
              {B::RightLowerArm, [](float) { return Vector3(-5, 0, 0); }},
              {B::LeftUpperArm, [](float u) { return Vector3(-30, 0, -50 + 8 * Wave(u)); }},
              {B::LeftLowerArm, [](float) { return Vector3(-30, 0, 0); }},
              {B::Spine, [](float) { return Vector3(-5, 0, 0); }},
              {B::LeftUpperLeg, [](float u) { return Vector3(15 + 8 * Wave(u), 0, -5); }},
              {B::RightUpperLeg, [](float u) { return Vector3(15 - 8 * Wave(u), 0, 5); }},
              {B::LeftLowerLeg, [](float) { return Vector3(30, 0, 0); }},
              {B::RightLowerLeg, [](float) { return Vector3(30, 0, 0); }}});
    return clip;
}

// From 0.2 to 0.6 the elbows fold to -110 and -100 and the spine goes from 10 forward to 20 back.
// The left leg, at 20, is the one behind, its knee bent by 15.
Clip HumanoidClips::RopeDrag() {
    // Both hands on the rope out in front, then a yank back with the weight on the back leg.
    static const Clip clip = Keyed("RopeDrag", 0.9f, false,
                                   {{0.0f, {}},
                                    {0.2f,
                                     {{B::RightUpperArm, {-90, 0, 0}},
                                      {B::LeftUpperArm, {-80, 0, 0}},
                                      {B::Spine, {10, 0, 0}}}},
                                    {0.6f,
                                     {{B::RightUpperArm, {-30, 0, 0}},
                                      {B::RightLowerArm, {-110, 0, 0}},
                                      {B::LeftUpperArm, {-20, 0, 0}},
                                      {B::LeftLowerArm, {-100, 0, 0}},
                                      {B::Spine, {-20, 0, 0}},
                                      {B::RightUpperLeg, {-25, 0, 0}},
                                      {B::LeftUpperLeg, {20, 0, 0}},
                                      {B::LeftLowerLeg, {15, 0, 0}}}},
                                    {1.0f, {}}});
    return clip;
}

// Starts much like RopeShoot, with the arm up at -150 against -155 there, but by 0.6 the arm has
// dropped to -20 and the spine and head bow forward.
Clip HumanoidClips::RopeFail() {
    static const Clip clip = Keyed(
        "RopeFail", 0.8f, false,
        {{0.0f, {}},
         {0.25f, {{B::RightUpperArm, {-150, 0, 10}}, {B::RightLowerArm, {-5, 0, 0}}}},
         {0.6f, {{B::RightUpperArm, {-20, 0, 10}}, {B::Spine, {10, 0, 0}}, {B::Head, {15, 0, 0}}}},
         {1.0f, {}}});
    return clip;
}

// Both arms add the wave with the same sign and so move together, while the thighs take it with
// opposite signs and pass each other. Outward is negative z on the left and positive on the right,
// so -85 and 85 spread the arms nearly level.
Clip HumanoidClips::Glide() {
    static const Clip clip =
        Make("Glide", 1.6f, true,
             {{B::LeftUpperArm, [](float u) { return Vector3(-10 + 3 * Wave(u), 0, -85); }},
              {B::RightUpperArm, [](float u) { return Vector3(-10 + 3 * Wave(u), 0, 85); }},
              {B::LeftLowerArm, [](float) { return Vector3(-5, 0, 0); }},
              {B::RightLowerArm, [](float) { return Vector3(-5, 0, 0); }},
              {B::Spine, [](float) { return Vector3(-12, 0, 0); }},
              {B::Head, [](float) { return Vector3(-30, 0, 0); }},
              {B::LeftUpperLeg, [](float u) { return Vector3(18 + 3 * Wave(u), 0, -6); }},
              {B::RightUpperLeg, [](float u) { return Vector3(18 - 3 * Wave(u), 0, 6); }},
              {B::LeftLowerLeg, [](float) { return Vector3(15, 0, 0); }},
              {B::RightLowerLeg, [](float) { return Vector3(15, 0, 0); }}});
    return clip;
}

// Where Wave gives 0.4, the upper arms are at (-10, 0, -66) and (-10, 0, 66), mirror images, and
// the thighs at -43 and -27. The knees read the half wave at 0.25 and 0.75, half a cycle apart, so
// they bend in turn.
Clip HumanoidClips::Swim() {
    // Treading water: the legs cycle, the arms scull out at the sides.
    static const Clip clip = Make(
        "Swim", 1.4f, true,
        {{B::LeftUpperLeg, [](float u) { return Vector3(-35 - 20 * Wave(u), 0, -10); }},
         {B::RightUpperLeg, [](float u) { return Vector3(-35 + 20 * Wave(u), 0, 10); }},
         {B::LeftLowerLeg, [](float u) { return Vector3(60 + 30 * HalfWave(u, 0.25f), 0, 0); }},
         {B::RightLowerLeg, [](float u) { return Vector3(60 + 30 * HalfWave(u, 0.75f), 0, 0); }},
         {B::LeftUpperArm,
          [](float u) { return Vector3(-20 + 25 * Wave(u), 0, -60 - 15 * Wave(u)); }},
         {B::RightUpperArm,
          [](float u) { return Vector3(-20 + 25 * Wave(u), 0, 60 + 15 * Wave(u)); }},
         {B::LeftLowerArm, [](float) { return Vector3(-30, 0, 0); }},
         {B::RightLowerArm, [](float) { return Vector3(-30, 0, 0); }},
         {B::Head, [](float) { return Vector3(-10, 0, 0); }}});
    return clip;
}

Clip HumanoidClips::SwimStroke() {
    // Breaststroke with the head up: the arms reach forward and sweep out and back, the legs
    // draw up and kick as the arms come in; the stroke carries him forward.
    static const Clip clip = [] {
        // Arms and legs use the same half wave, the legs shifted by 0.5. Where it gives 0 the arms
        // reach forward at -80 with the elbows at -10; where it gives 1 they are at -40, spread to
        // 65, with the elbows at -60. For the legs, 1 draws the thighs from 20 to -25 and bends
        // the knees from 10 to 90.
        auto c = Make(
            "SwimStroke", 1.2f, true,
            {{B::Spine, [](float) { return Vector3(-20, 0, 0); }},
             {B::Head, [](float) { return Vector3(-35, 0, 0); }},
             {B::LeftUpperArm,
              [](float u) { return Vector3(-80 + 40 * HalfWave(u), 0, -10 - 55 * HalfWave(u)); }},
             {B::RightUpperArm,
              [](float u) { return Vector3(-80 + 40 * HalfWave(u), 0, 10 + 55 * HalfWave(u)); }},
             {B::LeftLowerArm, [](float u) { return Vector3(-10 - 50 * HalfWave(u), 0, 0); }},
             {B::RightLowerArm, [](float u) { return Vector3(-10 - 50 * HalfWave(u), 0, 0); }},
             {B::LeftUpperLeg,
              [](float u) { return Vector3(20 - 45 * HalfWave(u, 0.5f), 0, -12); }},
             {B::RightUpperLeg,
              [](float u) { return Vector3(20 - 45 * HalfWave(u, 0.5f), 0, 12); }},
             {B::LeftLowerLeg, [](float u) { return Vector3(10 + 80 * HalfWave(u, 0.5f), 0, 0); }},
             {B::RightLowerLeg,
              [](float u) { return Vector3(10 + 80 * HalfWave(u, 0.5f), 0, 0); }}});
        // Set here while the clip can still be changed; the return hands it out as pointer to
        // const, the type the static holds.
        c->RootVelocity = {0, 0, 1.8f};
        return std::shared_ptr<const AnimationClip>(c);
    }();
    return clip;
}

}  // namespace Engine
