/*
 * Scrolls credits built from given lines and a few music clips, and checks which lines appear,
 * when they come and when they go. The fixture prepares the line template, the background music
 * and the radio before Credits() builds the manager. Activating the manager completes the list and
 * puts up the first line; after that the tests step frames and read the texts through Shown().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/core/menu/CreditsManager.h"
#include "tests/game/core/sound/SoundSceneFixture.h"

using namespace Engine;
using Game::GlobalComponent::CreditsManager;
using Game::GlobalComponent::RadioManager;

namespace {

class CreditsManagerTest : public Testing::SoundSceneTest {
protected:
    void SetUp() override {
        SoundSceneTest::SetUp();
        Template::Register("CreditsLine", [](SceneObject& root) {
            root.AddComponent<RectTransform>()->SetSizeDelta({400.0f, 20.0f});
            root.AddComponent<Text>();
        });
        BackgroundMusic& music = Music({Clip("Theme", 30.0f), Clip("Night Drive", 30.0f)});
        music.GetAudioSource()->SetClip(music.Clips[0]);

        SceneObject* radioTemplate = SceneObject::Create("RadioTemplate");
        // Switched off before the component is added, because this radio serves as a prefab and is
        // not meant to run in the scene.
        radioTemplate->SetActive(false);
        radio = radioTemplate->AddComponent<RadioManager>();
        radio->Stations.resize(2);
        // Theme is also in the background music, yet the finished list must hold it once.
        radio->Stations[0].AudioClips = {Clip("Theme", 10.0f), Clip("Harbour Funk", 10.0f)};
        radio->Stations[1].AudioClips = {Clip("Static Love", 10.0f)};
    }

    CreditsManager& Credits(std::vector<std::string> lines) {
        SceneObject* o = SceneObject::Create("Credits");
        // The fields are filled while the object is off, since activation reads them. The first
        // test sees the complete list without running a frame.
        o->SetActive(false);
        credits = o->AddComponent<CreditsManager>();
        credits->CreditsLines = std::move(lines);
        credits->ScrollSpeed = 2.0f;
        credits->TextSample = Template::Get("CreditsLine")->GetComponent<Text>();
        credits->CreditsPanel = SceneObject::Create("CreditsPanel");
        // The anchors set the path: 300 units at 2 a step are 150 steps, which at 0.02 s each make
        // the 3 s life of a line.
        for (auto [ref, y] : {std::pair{&credits->StartTextPosition, 0.0f},
                              std::pair{&credits->EndTextPosition, 300.0f}}) {
            SceneObject* anchor = SceneObject::Create("Anchor");
            RectTransform* rt = anchor->AddComponent<RectTransform>();
            rt->SetPosition({0.0f, y, 0.0f});
            *ref = rt;
        }
        credits->RadioManagerPrefub = radio;
        o->SetActive(true);
        return *credits;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (Text* t : credits->Lines()) out.push_back(t->GetText());
        return out;
    }

    RadioManager* radio = nullptr;
    CreditsManager* credits = nullptr;
};

TEST_F(CreditsManagerTest, TheMusicInUseIsAppendedOnceExceptTheClipThatIsPlaying) {
    Credits({"Overcity", "Made with care"});
    const std::vector<std::string> expected = {"Overcity",     "Made with care", " ",
                                               "Used music:",  "Theme",          "Night Drive",
                                               "Harbour Funk", "Static Love",    " "};
    EXPECT_EQ(credits->CreditsLines, expected);
}

TEST_F(CreditsManagerTest, LinesFollowEachOtherUpThePanelFadeOutAndRestartAfterAPause) {
    Credits({"A", "B"});
    // 2 units a frame and a line height of 20: a new line every 11 frames. The 300 units to
    // the end take 3 s of fixed-step time, the life of a line.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A"}));
    Frames(11);
    EXPECT_EQ(Shown().size(), 1u);
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
    Text* first = credits->Lines().front();
    // Twelve frames at 2 units give 24, and 0.2 s out of 3 s leaves an alpha of about 0.93.
    EXPECT_NEAR(first->GetTransform().Position().y, 24.0f, 0.01f);
    EXPECT_NEAR(first->GetColor().a, 1.0f - (12.0f / 60.0f) / 3.0f, 0.01f);

    // Nine lines in all (two, the music block of seven), then a pause of 3 s.
    Frames(11 * 7);
    // Line two came by frame 12, so seven more at 11 frames apart bring the ninth by frame 89.
    EXPECT_EQ(Shown().size(), 9u);
    EXPECT_EQ(Shown().back(), " ");
    Frames(60);
    EXPECT_EQ(Shown().size(), 9u) << "waiting after the last line";
    // The oldest line goes when its alpha falls below 0.1, 2.7 s after it came.
    Frames(20);
    // This is frame 169. The first line ends near frame 162 and the second, 12 frames younger,
    // near 174, so just one has gone.
    EXPECT_EQ(Shown().size(), 8u);
    EXPECT_EQ(Shown().front(), "B");
    // The pause outlasts every line; the credits start again all the same.
    Frames(99);
    // By frame 268 the last line, up since about frame 89, has outlived its 162 frames, while the
    // pause of 180 frames is only now ending.
    EXPECT_TRUE(Shown().empty());
    // A few frames of slack, so the test does not hang on the exact frame of the restart.
    for (int i = 0; i < 5 && Shown().empty(); ++i) Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A"}));

    credits->GetSceneObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(credits->Lines().empty());
    // This searches the world, so a text dropped from the list but left in the scene would still
    // be counted.
    EXPECT_EQ(world.FindObjectsOfType<Text>().size(), 0u);
}

}  // namespace
