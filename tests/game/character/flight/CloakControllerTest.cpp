// The hero's cloak: gone the frame after he sits in a vehicle, back when he is out, and its
// cloth restarted the asked number of frames after it comes on.
#include <gtest/gtest.h>

#include "engine/animation/Cloth.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "game/character/flight/CloakController.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// The tests hang a small cloth on a hero's child object and step frames to see when the cloak's
// components switch it. CloakController turns the cloth's whole object off and on by the vehicle
// flag, while CloakResetter sits on that object and turns only the cloth component off for a
// number of frames. Both need a frame to start before their effect can be checked.
class CloakTest : public Testing::WorldTest {
protected:
    Cloth& Cape(SceneObject& wearer) {
        SceneObject* cape = SceneObject::Create("Cloak");
        cape->GetTransform().SetParent(&wearer.GetTransform(), false);
        auto* cloth = cape->AddComponent<Cloth>();
        cloth->Build(3, 4, 0.5f, 1.0f);
        return *cloth;
    }
};

TEST_F(CloakTest, ItHidesInAVehicleAndShowsOnFoot) {
    auto* interactions = SceneObject::Create("PlayerInteractions")
                             ->AddComponent<Game::Character::PlayerInteractionsManager>();
    SceneObject* hero = SceneObject::Create("Hero");
    Cloth& cloth = Cape(*hero);
    auto* cloak = hero->AddComponent<CloakController>();
    cloak->cloth = &cloth;
    Frames(2);
    EXPECT_TRUE(cloth.GetSceneObject().ActiveSelf());

    interactions->sitInVehicle = true;
    Frames(1);
    EXPECT_FALSE(cloth.GetSceneObject().ActiveSelf()) << "hidden on the next frame";
    // The flag is read one frame after the cape's object has gone.
    Frames(1);
    EXPECT_TRUE(cloak->isHiden);

    interactions->sitInVehicle = false;
    Frames(1);
    EXPECT_TRUE(cloth.GetSceneObject().ActiveSelf()) << "shown again on foot";
}

TEST_F(CloakTest, TheResetterRestartsTheClothItsFramesAfterComingOn) {
    SceneObject* hero = SceneObject::Create("Hero");
    Cloth& cloth = Cape(*hero);
    auto* resetter = cloth.GetSceneObject().AddComponent<CloakResetter>();
    // Without this the resetter would not write the line that is counted at the end.
    resetter->DebugLog = true;
    resetter->Frames = 2;
    Frames(1);  // it starts and takes the cloth on its object
    // Capturing starts after the first frame, so a line logged while the resetter starts is not
    // counted.
    LogCapture log;
    // Off and on again begins a new count, with the cloth disabled at once.
    resetter->SetEnabled(false);
    resetter->SetEnabled(true);
    EXPECT_FALSE(cloth.Enabled());
    Frames(1);
    EXPECT_FALSE(cloth.Enabled()) << "one frame of two gone";
    Frames(1);
    EXPECT_TRUE(cloth.Enabled()) << "on the second frame after";
    EXPECT_TRUE(resetter->reseted);
    EXPECT_EQ(log.Count(LogLevel::Info, "Cloak reseted"), 1);
}

}  // namespace
