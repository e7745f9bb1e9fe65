/*
 * Loads controllers from JSON text, plays them, and checks that damaged documents are refused with
 * a message that names the source and the field. Two good documents serve as the base: a panel
 * driven by a bool, and a set of moves with a clip derived from the library and a two-parameter
 * blend. The playing tests parse a document, hand the result to an animator and read state, scale,
 * weights or velocity after some frames. The refusal tests make one text edit at a time in the
 * same documents, so changing the wording or spacing of a document also means checking the edits
 * that search in it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/animation/HumanoidClips.h"
#include "engine/json/JsonReader.h"
#include "tests/engine/animation/AnimFixture.h"

using namespace Engine;

namespace {

// A menu panel that opens and closes by its "Open" bool, with a click event while opening.
const char* PanelJson = R"({
  "name": "Panel",
  "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Pulse", "type": "Trigger"}],
  "clips": [
    {"name": "Opening", "length": 0.2,
     "tracks": [{"path": "", "property": "LocalScale", "keys": [[0, [0, 0, 1]], [0.2, [1, 1, 1]]]}],
     "events": [{"time": 0.1, "function": "Click", "int": 3}]},
    {"name": "Closing", "length": 0.2,
     "tracks": [{"path": "", "property": "LocalScale", "keys": [[0, [1, 1, 1]], [0.2, [0, 0, 1]]]}]}
  ],
  "layers": [{
    "name": "Base Layer",
    "stateMachine": {
      "defaultState": "Closed",
      "states": [
        {"name": "Closed", "clip": "Closing",
         "transitions": [{"to": "Opened", "conditions": [{"parameter": "Open", "mode": "If"}], "duration": 0}]},
        {"name": "Opened", "clip": "Opening", "tag": "Shown",
         "transitions": [{"to": "Closed", "conditions": [{"parameter": "Open", "mode": "IfNot"}], "duration": 0}]},
        {"name": "Walking", "clip": "Humanoid/Walk"}
      ]
    }
  }]
})";

// One edit of a good document that makes it bad, and what the refusal says.
struct Refusal {
    const char* name;
    // Replaced at its first occurrence and nowhere else, so text that repeats in the document
    // needs enough context around it to hit the intended place.
    const char* find;
    const char* replace;
    const char* message;
};

// Each edit of the good document is refused with a message naming the source and the field.
template <size_t N>
void ExpectRefused(const char* good, const std::string& source, const Refusal (&cases)[N]) {
    for (const Refusal& k : cases) {
        std::string text = good;
        size_t at = text.find(k.find);
        // Catches an edit that no longer matches the document, which would otherwise test the good
        // text. The assertion returns from the function, so the cases after it are not run.
        ASSERT_NE(at, std::string::npos) << k.name;
        text.replace(at, std::strlen(k.find), k.replace);
        try {
            // The result is thrown away because reaching the next line is already the failure. An
            // exception of another type is not caught here and fails the test by itself.
            AnimatorController::FromJson(Json::Parse(text), source);
            ADD_FAILURE() << k.name << " was accepted";
        } catch (const DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(source), std::string::npos) << what;
            EXPECT_NE(what.find(k.message), std::string::npos) << k.name << ": " << what;
        }
    }
}

class AnimatorControllerJsonTest : public Testing::AnimTest {
protected:
    // Both documents refer to "Humanoid/Walk", which has to be registered before FromJson looks
    // the name up.
    void SetUp() override { HumanoidClips::RegisterAll(); }
};

TEST_F(AnimatorControllerJsonTest, PanelOpensAndClosesByItsBool) {
    auto c = AnimatorController::FromJson(Json::Parse(PanelJson), "panel.json");
    Animator* a = Play(c, "SettingsPanel");
    auto* events = a->GetSceneObject().AddComponent<Testing::EventLog>();
    // A third of a second outlasts the 0.2 s closing clip, which the default state plays at the
    // start, so the panel rests at scale 0 before it is opened.
    Frames(20);
    EXPECT_TRUE(In(*a, "Closed"));
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    a->SetBool("Open", true);
    Frames(20);
    EXPECT_TRUE(In(*a, "Opened"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Shown"));
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // An assertion and not an expectation, because the next line reads the first call.
    ASSERT_EQ(events->Count("Click"), 1);
    EXPECT_EQ(std::get<int>(events->calls[0].arg), 3);
    a->SetBool("Open", false);
    Frames(20);
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    // No transition leads to this state; asking for it shows that a state with a library clip was
    // loaded along with the others.
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Walking")));
}

TEST_F(AnimatorControllerJsonTest, BadDocumentsAreRefusedNamingTheField) {
    // The "length" case carries a long search text because both clips are 0.2 s long: going on to
    // the first key's leading 1 skips Opening, whose first key starts with 0, and hits Closing,
    // hence clips[1]. The "bad mode" case finds the one IfNot, which belongs to Opened, hence
    // states[1].
    const Refusal cases[] = {
        {"unknown clip", "\"clip\": \"Closing\"", "\"clip\": \"Vanished\"",
         "unknown clip 'Vanished'"},
        {"unknown state", "\"to\": \"Opened\"", "\"to\": \"Shut\"", "unknown state 'Shut'"},
        {"unknown parameter", "\"parameter\": \"Open\", \"mode\": \"If\"",
         "\"parameter\": \"Shut\", \"mode\": \"If\"", "unknown parameter 'Shut'"},
        {"bad mode", "\"mode\": \"IfNot\"", "\"mode\": \"Maybe\"",
         "layers[0].stateMachine.states[1].transitions[0].conditions[0].mode"},
        {"bad type", "\"type\": \"Bool\"", "\"type\": \"Colour\"", "parameters[0].type"},
        {"length",
         "\"length\": 0.2,\n     \"tracks\": [{\"path\": \"\", \"property\": \"LocalScale\", "
         "\"keys\": [[0, [1",
         "\"length\": -1,\n     \"tracks\": [{\"path\": \"\", \"property\": \"LocalScale\", "
         "\"keys\": [[0, [1",
         "clips[1].length"},
        {"key order", "[[0, [0, 0, 1]], [0.2, [1, 1, 1]]]", "[[0.2, [0, 0, 1]], [0, [1, 1, 1]]]",
         "keys must be in time order"},
        {"vector", "[0.2, [1, 1, 1]]", "[0.2, [1, 1]]", "expected 3 numbers"},
        {"no layers", "\"layers\"", "\"tiers\"", "'layers' is missing"},
    };
    ExpectRefused(PanelJson, "panel.json", cases);
}

// Numbers the player can't step are refused when read: a threshold or a speed that overflows
// its cast to an integer, keys so far apart that a pose between them is not finite, a clip an age
// long, a blend weight above whole, and machines nested past any use.
TEST_F(AnimatorControllerJsonTest, AbsurdNumbersAndNestingAreRefusedNamingTheField) {
    // 3e38 still fits a float, whose largest value is about 3.4e38, so reading the number alone
    // would not stop it. Keys at -3e38 and 3e38 are each finite, but their difference of 6e38 is
    // not. The nesting case puts nine machines, a to i, one inside the other, one more than the
    // eight allowed.
    const Refusal cases[] = {
        {"a threshold of 1e30", "\"parameter\": \"Open\", \"mode\": \"If\"",
         "\"parameter\": \"Open\", \"mode\": \"If\", \"threshold\": 1e30",
         "conditions[0].threshold' must be -1000000 to 1000000"},
        {"a state speed of 3e38", "\"name\": \"Walking\",",
         "\"name\": \"Walking\", \"speed\": 3e38,", "states[2].speed' must be -100 to 100"},
        {"keys 3e38 apart", "[[0, [0, 0, 1]], [0.2, [1, 1, 1]]]",
         "[[0, [-3e38, 0, 1]], [0.2, [3e38, 1, 1]]]", "keys[0][1][0]' must be -100000 to 100000"},
        {"a key an age late", "[0.2, [1, 1, 1]]]}],\n     \"events\"",
         "[3e38, [1, 1, 1]]]}],\n     \"events\"", "keys[1][0]' must be -3600 to 3600"},
        {"a clip an age long",
         "\"length\": 0.2,\n     \"tracks\": [{\"path\": \"\", \"property\": "
         "\"LocalScale\", \"keys\": [[0, [1",
         "\"length\": 1e9,\n     \"tracks\": [{\"path\": \"\", \"property\": \"LocalScale\", "
         "\"keys\": [[0, [1",
         "clips[1].length' must be 0 to 3600"},
        {"a weight above whole", "\"name\": \"Base Layer\",",
         "\"name\": \"Base Layer\", \"weight\": 2,", "layers[0].weight' must be 0 to 1"},
        {"machines nested past any use", "\"defaultState\": \"Closed\",",
         "\"defaultState\": \"Closed\", \"stateMachines\": [{\"name\": \"a\", \"stateMachines\": "
         "[{\"name\": \"b\", \"stateMachines\": [{\"name\": \"c\", \"stateMachines\": [{\"name\": "
         "\"d\", \"stateMachines\": [{\"name\": \"e\", \"stateMachines\": [{\"name\": \"f\", "
         "\"stateMachines\": [{\"name\": \"g\", \"stateMachines\": [{\"name\": \"h\", "
         "\"stateMachines\": [{\"name\": \"i\"}]}]}]}]}]}]}]}]}],",
         "nests machines deeper than 8"},
    };
    ExpectRefused(PanelJson, "panel.json", cases);
}

// A quicker walk made from the library's with a footstep in the middle of each cycle, and a
// cling to a wall that blends hanging, climbing up and sideways by two parameters.
const char* MovesJson = R"({
  "name": "Moves",
  "parameters": [{"name": "Side", "type": "Float"}, {"name": "Up", "type": "Float"},
                 {"name": "OnWall", "type": "Bool"}],
  "clips": [
    {"name": "QuickWalk", "from": "Humanoid/Walk", "length": 0.5,
     "events": [{"time": 0.25, "function": "Step"}]},
    {"name": "Hang", "length": 1, "loop": true},
    {"name": "Up", "length": 1, "loop": true, "rootVelocity": [0, 2, 0]},
    {"name": "Right", "length": 1, "loop": true, "rootVelocity": [1, 0, 0]}
  ],
  "layers": [{
    "stateMachine": {
      "states": [
        {"name": "Walk", "clip": "QuickWalk",
         "transitions": [{"to": "Wall", "conditions": [{"parameter": "OnWall"}], "duration": 0}]},
        {"name": "Wall", "blendTree2D": {"parameterX": "Side", "parameterY": "Up", "children": [
          {"clip": "Hang", "position": [0, 0]}, {"clip": "Up", "position": [0, 1]},
          {"clip": "Right", "position": [1, 0]}]}}
      ]
    }
  }]
})";

TEST_F(AnimatorControllerJsonTest, ALibraryClipPlaysOverTheGivenLengthWithTheFilesEvents) {
    auto c = AnimatorController::FromJson(Json::Parse(MovesJson), "moves.json");
    Animator* a = Play(c);
    auto* events = a->GetSceneObject().AddComponent<Testing::EventLog>();
    Frames(2);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // The clip derived in the document takes its own length of 0.5 s in place of the library's 1
    // s.
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_TRUE(info.loop) << "looping as the library's walk does";
    // Playing a 1 s walk in 0.5 s has to double its root velocity, otherwise the feet would slide
    // over the ground.
    EXPECT_NEAR(a->Velocity().z, 2.0f * HumanoidClips::Walk()->RootVelocity.z, 1e-3f)
        << "the same ground in half the time";
    // 60 frames in all are 1 s, or two cycles of 0.5 s, with the step passed at 0.25 and 0.75 s.
    Frames(58);
    EXPECT_EQ(events->Count("Step"), 2) << "one step a cycle, two cycles a second";
    // The library's own clip is left as it was.
    EXPECT_FLOAT_EQ(HumanoidClips::Walk()->Length, 1.0f);
    // The library hands out a shared clip, so loading has to work on a copy. Otherwise the added
    // event would show up for whoever plays the walk next.
    EXPECT_TRUE(HumanoidClips::Walk()->Events.empty());
}

TEST_F(AnimatorControllerJsonTest, ATwoParameterBlendWeighsEachClipByItsPlace) {
    auto c = AnimatorController::FromJson(Json::Parse(MovesJson), "moves.json");
    Animator* a = Play(c);
    // The condition in the document gives no mode, and a true bool is enough to meet it.
    a->SetBool("OnWall", true);
    Frames(2);
    ASSERT_TRUE(In(*a, "Wall"));
    struct Case {
        float side, up;
        float hang, climb, right;
    };
    // Halfway from Hang to Up, at (0, 0.5), those two share the weight and Right gets none. The
    // point (0.5, 0.5) is equally far from all three places, so each gets a third. At (0, 2),
    // beyond Up, the outermost clip takes the whole weight and nothing is extrapolated.
    for (const Case k : {Case{0, 0, 1, 0, 0}, Case{0, 1, 0, 1, 0}, Case{1, 0, 0, 0, 1},
                         Case{0, 0.5f, 0.5f, 0.5f, 0},
                         Case{0.5f, 0.5f, 1 / 3.0f, 1 / 3.0f, 1 / 3.0f}, Case{0, 2.0f, 0, 1, 0}}) {
        a->SetFloat("Side", k.side);
        a->SetFloat("Up", k.up);
        Frames(1);
        float w[3] = {0, 0, 0};
        // Weights are summed into fixed slots, so neither the order of the list nor a clip missing
        // from it matters; a missing one stays at 0. Slot 2 takes whatever is neither Hang nor Up.
        for (const AnimatorClipInfo& clip : a->GetCurrentAnimatorClipInfo(0))
            w[clip.clip->Name == "Hang" ? 0 : clip.clip->Name == "Up" ? 1 : 2] += clip.weight;
        EXPECT_NEAR(w[0], k.hang, 1e-4f) << k.side << ", " << k.up;
        EXPECT_NEAR(w[1], k.climb, 1e-4f) << k.side << ", " << k.up;
        EXPECT_NEAR(w[2], k.right, 1e-4f) << k.side << ", " << k.up;
        // Up climbs at 2 m/s, so half its weight must give 1 m/s. The speed therefore follows the
        // same weights as the pose.
        EXPECT_NEAR(a->Velocity().y, 2.0f * k.climb, 1e-3f) << "root motion blends alike";
        EXPECT_NEAR(a->Velocity().x, 1.0f * k.right, 1e-3f);
    }
}

TEST_F(AnimatorControllerJsonTest, BadLibraryClipsAndBlendsAreRefusedNamingTheField) {
    // Each search text occurs once in the document. An event at 0.6 s falls past QuickWalk's 0.5
    // s, and a position with one number is too short for a blend by two parameters.
    const Refusal cases[] = {
        // A move waiting for an event its clip never reaches would never end.
        {"event past the end", "\"time\": 0.25", "\"time\": 0.6",
         "clips[0].events[0].time' lies outside the clip's length"},
        {"unknown library clip", "Humanoid/Walk", "Humanoid/Moonwalk",
         "clips[0].from' names unknown clip 'Humanoid/Moonwalk'"},
        {"no length", "\"length\": 0.5,", "\"length\": 0,", "clips[0].length' must be positive"},
        {"unknown blend parameter", "\"parameterY\": \"Up\"", "\"parameterY\": \"Down\"",
         "blends by unknown parameter 'Down'"},
        {"position", "\"position\": [1, 0]", "\"position\": [1]", "expected 2 numbers"},
    };
    ExpectRefused(MovesJson, "moves.json", cases);
}

}  // namespace
