// The occluder fading: a requested object fades to half transparency, stays while requests keep
// coming, fades back and leaves the list; objects of one material fade together; quitting gives
// every material its alpha back.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/utils/CameraInstance.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Game::Character::TransparencyManager;

namespace {

class TransparencyManagerTest : public Testing::WorldTest {
protected:
    SceneObject* Pane(const char* name, MaterialPtr material) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<MeshFilter>();
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }
    static MaterialPtr Glass(float alpha) {
        auto m = Material::Create("Standard");
        m->EnableKeyword("_ALPHABLEND_ON");
        m->SetColor({0.6f, 0.8f, 0.9f, alpha});
        return m;
    }
    // Frames of 1/60 s with a request before each one.
    void Requested(SceneObject& o, int frames) {
        for (int i = 0; i < frames; ++i) {
            fading->UpdateObject(o);
            Frames(1);
        }
    }
    // Frames until the object leaves the list; -1 past the limit.
    int FramesToRestore(const SceneObject& o, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!fading->IsFading(o)) return i;
        }
        return -1;
    }

    TransparencyManager* fading = TransparencyManager::Instance();
};

TEST_F(TransparencyManagerTest, TheManagerLivesUnderTheCameraRoot) {
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->GetSceneObject().Name(), "TransparencyManager");
    EXPECT_EQ(fading->GetTransform().Parent(),
              &Game::Character::Utils::CameraInstance::GetCameraRoot()->GetTransform());
    EXPECT_EQ(TransparencyManager::Instance(), fading);
}

TEST_F(TransparencyManagerTest, OneRequestFadesForATenthOfASecondThenTheAlphaComesBack) {
    SceneObject* pane = Pane("Pane", Glass(1.0f));
    Requested(*pane, 1);
    float lowest = 1.0f;
    int frames = 0;
    for (; frames < 600 && fading->IsFading(*pane); ++frames) {
        lowest = std::min(lowest, TransparencyManager::GetAlpha(*pane));
        Frames(1);
    }
    EXPECT_LT(lowest, 0.8f) << "faded toward half";
    EXPECT_GT(lowest, 0.5f) << "a tenth of a second is not long enough to reach it";
    EXPECT_LT(frames, 600) << "left the list";
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(*pane), 1.0f);
}

TEST_F(TransparencyManagerTest, WhileRequestedItStaysAtHalfAndFadesBackAfterTheLastRequest) {
    SceneObject* pane = Pane("Pane", Glass(1.0f));
    Requested(*pane, 60);
    EXPECT_NEAR(TransparencyManager::GetAlpha(*pane), 0.5f, 1e-3f);
    // Still faded a little after the last request; rising once 0.1 s have passed.
    Frames(5);
    EXPECT_NEAR(TransparencyManager::GetAlpha(*pane), 0.5f, 1e-3f);
    Frames(10);
    EXPECT_GT(TransparencyManager::GetAlpha(*pane), 0.55f);
    EXPECT_GT(FramesToRestore(*pane), 0);
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(*pane), 1.0f);
    EXPECT_EQ(fading->Count(), 0u);
}

TEST_F(TransparencyManagerTest, AHalfTransparentObjectStaysAtHalfAndLeavesOnTheFirstStepBack) {
    SceneObject* pane = Pane("Pane", Glass(0.5f));
    Requested(*pane, 30);
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(*pane), 0.5f);
    // Requests stop; the entry holds for 0.1 s, then the first step back finds it home.
    EXPECT_EQ(FramesToRestore(*pane), 6);
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(*pane), 0.5f);
}

TEST_F(TransparencyManagerTest, ObjectsOfOneMaterialFadeTogetherAndQuittingRestoresIt) {
    MaterialPtr shared = Glass(1.0f);
    SceneObject* a = Pane("A", shared);
    SceneObject* b = Pane("B", shared);
    Requested(*a, 30);
    EXPECT_NEAR(TransparencyManager::GetAlpha(*b), 0.5f, 1e-3f) << "b's material is a's";
    fading->UpdateObject(*b);
    world.SendApplicationQuit();
    EXPECT_FLOAT_EQ(shared->GetColor().a, 1.0f);
    EXPECT_EQ(fading->Count(), 0u);
}

// A second pane met while its material is already half faded must not take that half as its
// own alpha: the glass would stay see-through once both fade back.
TEST_F(TransparencyManagerTest, APaneMetWhileItsMaterialIsFadedReturnsItToTheMaterialsAlpha) {
    MaterialPtr shared = Glass(1.0f);
    SceneObject* a = Pane("A", shared);
    SceneObject* b = Pane("B", shared);
    Requested(*a, 30);
    for (int i = 0; i < 10; ++i) {
        fading->UpdateObject(*a);
        fading->UpdateObject(*b);
        Frames(1);
    }
    EXPECT_GT(FramesToRestore(*b), 0);
    EXPECT_EQ(fading->Count(), 0u);
    EXPECT_FLOAT_EQ(shared->GetColor().a, 1.0f);
}

// The finished first entry ends the pass: the second is stepped again only in the next frame.
TEST_F(TransparencyManagerTest, AFinishedEntryEndsTheFramesPass) {
    SceneObject* done = Pane("Done", Glass(0.5f));
    SceneObject* later = Pane("Later", Glass(1.0f));
    fading->UpdateObject(*done);
    fading->UpdateObject(*later);
    Frames(6);
    ASSERT_TRUE(fading->IsFading(*done));
    const float before = TransparencyManager::GetAlpha(*later);
    Frames(1);
    EXPECT_FALSE(fading->IsFading(*done));
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(*later), before) << "left alone this frame";
    Frames(1);
    EXPECT_NE(TransparencyManager::GetAlpha(*later), before);
}

TEST_F(TransparencyManagerTest, AnObjectWithoutMaterialIsLeftAloneAndAGoneOneDropsOut) {
    SceneObject* bare = SceneObject::Create("Bare");
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(*bare), 1.0f);
    TransparencyManager::SetAlpha(*bare, 0.2f);
    SceneObject* pane = Pane("Pane", Glass(1.0f));
    fading->UpdateObject(*pane);
    fading->UpdateObject(*bare);
    Destroy(pane);
    Frames(2);
    EXPECT_FALSE(fading->IsFading(*bare) && fading->Count() == 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

}  // namespace
