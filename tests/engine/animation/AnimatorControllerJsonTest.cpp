#include <gtest/gtest.h>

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

class AnimatorControllerJsonTest : public Testing::AnimTest {
protected:
    void SetUp() override { HumanoidClips::RegisterAll(); }
};

TEST_F(AnimatorControllerJsonTest, PanelOpensAndClosesByItsBool) {
    auto c = AnimatorController::FromJson(Json::Parse(PanelJson), "panel.json");
    Animator* a = Play(c, "SettingsPanel");
    auto* events = a->GetSceneObject().AddComponent<Testing::EventLog>();
    Frames(20);
    EXPECT_TRUE(In(*a, "Closed"));
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    a->SetBool("Open", true);
    Frames(20);
    EXPECT_TRUE(In(*a, "Opened"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Shown"));
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    ASSERT_EQ(events->Count("Click"), 1);
    EXPECT_EQ(std::get<int>(events->calls[0].arg), 3);
    a->SetBool("Open", false);
    Frames(20);
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Walking")));
}

TEST_F(AnimatorControllerJsonTest, BadDocumentsAreRefusedNamingTheField) {
    struct Case {
        const char* name;
        const char* find;
        const char* replace;
        const char* message;
    };
    const Case cases[] = {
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
    for (const Case& k : cases) {
        std::string text = PanelJson;
        size_t at = text.find(k.find);
        ASSERT_NE(at, std::string::npos) << k.name;
        text.replace(at, std::strlen(k.find), k.replace);
        try {
            AnimatorController::FromJson(Json::Parse(text), "panel.json");
            ADD_FAILURE() << k.name << " was accepted";
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("panel.json"), std::string::npos) << what;
            EXPECT_NE(what.find(k.message), std::string::npos) << k.name << ": " << what;
        }
    }
}

}  // namespace
