/*
 * Puts offers to the yes/no dialog, answers them with its click methods and checks which actions
 * ran, what is on screen and who holds the pause. The actions made by Record add a word to one
 * shared list, so both the choice and the order of answers can be read from it. The dialog stops
 * time when it opens over a running game and gives back the earlier scale when it closes, but
 * leaves a pause it did not start. Later tests cover an offer replacing another, an action that
 * opens a new offer and an action whose owner has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;

namespace {

class UniversalYesNoPanelTest : public Testing::SoundWorldTest {
protected:
    void SetUp() override {
        SoundWorldTest::SetUp();
        SceneObject* root = SceneObject::Create("YesNo");
        // The root stays inactive until its fields are set, so the panel wakes with its content,
        // texts and button in place.
        root->SetActive(false);
        panel = root->AddComponent<UniversalYesNoPanel>();
        content = SceneObject::Create("Content");
        header = SceneObject::Create("Header");
        panel->Content = content;
        panel->HeaderContent = header;
        panel->HeaderText = SceneObject::Create("HeaderText")->AddComponent<Text>();
        panel->MessageText = SceneObject::Create("MessageText")->AddComponent<Text>();
        panel->YesButton = SceneObject::Create("Yes")->AddComponent<Button>();
        // Hidden beforehand, so an active content object later means that an offer was displayed.
        content->SetActive(false);
        root->SetActive(true);
        owner = SceneObject::Create("owner");
    }
    // Makes an action tied to owner: it runs only while that object exists. The lambda keeps the
    // bare pointer, so answer must outlive the offer, as the string literals passed here do.
    UniversalYesNoPanel::Action Record(const char* answer) {
        return UniversalYesNoPanel::Action(owner, [this, answer] { answers.push_back(answer); });
    }

    UniversalYesNoPanel* panel = nullptr;
    SceneObject* content = nullptr;
    SceneObject* header = nullptr;
    SceneObject* owner = nullptr;
    std::vector<std::string> answers;
};

TEST_F(UniversalYesNoPanelTest, AnOfferShowsItsTextsAndPausesTheGameUntilItIsAnswered) {
    EXPECT_EQ(UniversalYesNoPanel::Instance(), panel);
    struct Case {
        const char* what;
        bool header;
        bool disableYes;
        bool yes;
    };
    for (Case c : {Case{"with a header, yes", true, false, true},
                   Case{"without a header, no", false, false, false},
                   Case{"yes disabled", true, true, false}}) {
        SCOPED_TRACE(c.what);
        answers.clear();
        // A scale other than 1 tells restoring from resetting: after the answer it must be 0.75
        // again, not plain 1.
        Time::SetTimeScale(0.75f);
        panel->DisplayOffer(c.header ? "New Game" : "", "Start?", Record("yes"), Record("no"),
                            c.disableYes);
        EXPECT_TRUE(content->ActiveSelf());
        // An empty header text hides the header object altogether, and the header's label is not
        // looked at in that case.
        EXPECT_EQ(header->ActiveSelf(), c.header);
        if (c.header) {
            EXPECT_EQ(panel->HeaderText->GetText(), "New Game");
        }
        EXPECT_EQ(panel->MessageText->GetText(), "Start?");
        EXPECT_EQ(panel->YesButton->Interactable(), !c.disableYes);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_TRUE(Sounds().GameSoundMuted());
        // True means the dialog itself stopped the time and so has to start it again when it
        // closes.
        EXPECT_TRUE(panel->TimeWasFrozen());
        if (c.yes)
            panel->YesClick();
        else
            panel->NoClick();
        EXPECT_EQ(answers, std::vector<std::string>{c.yes ? "yes" : "no"});
        EXPECT_FALSE(content->ActiveSelf());
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0.75f);
        EXPECT_FALSE(Sounds().GameSoundMuted());
    }
}

TEST_F(UniversalYesNoPanelTest, AnOfferMadeWhilePausedLeavesThePauseToItsOwner) {
    Time::SetTimeScale(0.0f);
    // The short form takes just a message and an action for yes. It shows no header, and a no
    // simply closes the dialog.
    panel->DisplayOffer("Sure?", Record("yes"));
    EXPECT_FALSE(header->ActiveSelf());
    // Time already stood still when the offer came, so the dialog does not count the pause as its
    // own and the scale stays 0 after the answer.
    EXPECT_FALSE(panel->TimeWasFrozen());
    panel->NoClick();
    EXPECT_TRUE(answers.empty()) << "the short form has no action for no";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

// The first caller hears no before the second offer takes the dialog: a caller that waits for
// its answer (a vehicle made immortal while its repair is offered) is never left waiting.
TEST_F(UniversalYesNoPanelTest, ASecondOfferAnswersTheFirstNoThenTakesItsPlaceAndItsPause) {
    panel->DisplayOffer("First", "one", Record("first yes"), Record("first no"), false);
    // The second offer arrives while the dialog's own pause holds the scale at 0. It must inherit
    // that pause; taken for somebody else's, it would be left in place and the game would stay
    // frozen after the answer.
    panel->DisplayOffer("", "two", Record("second yes"), {}, false);
    EXPECT_EQ(answers, std::vector<std::string>{"first no"});
    EXPECT_EQ(panel->MessageText->GetText(), "two");
    EXPECT_FALSE(header->ActiveSelf());
    EXPECT_TRUE(panel->TimeWasFrozen());
    panel->YesClick();
    EXPECT_EQ(answers, (std::vector<std::string>{"first no", "second yes"}));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the dialog's own pause ends";

    // An offer that was answered is not answered again by the next one.
    panel->DisplayOffer("Third", "three", Record("third yes"), Record("third no"), false);
    EXPECT_EQ(answers.size(), 2u);
    panel->NoClick();
    EXPECT_EQ(answers.back(), "third no");
}

// An answer whose action asks the next question (a purchase that needs confirming again) leaves
// that question on the screen, answered neither way, and the pause the dialog took with it.
TEST_F(UniversalYesNoPanelTest, AnAnswerThatAsksAgainLeavesTheNewQuestionUp) {
    // The action calls DisplayOffer while YesClick is still running. The dialog therefore has to
    // let go of the answered offer before it runs the action: otherwise the new offer would answer
    // the old one with "no buy", or the closing would hide the new question.
    panel->DisplayOffer("Buy", "Buy slot?",
                        UniversalYesNoPanel::Action(owner,
                                                    [this] {
                                                        answers.push_back("buy");
                                                        panel->DisplayOffer("Sure?",
                                                                            Record("sure"));
                                                    }),
                        Record("no buy"), false);
    panel->YesClick();
    EXPECT_EQ(answers, std::vector<std::string>{"buy"});
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_EQ(panel->MessageText->GetText(), "Sure?");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // The second answer closes the dialog and ends the pause begun by the first offer, so the
    // scale returns to 1 and not to the 0 that was in force when the second question was asked.
    panel->YesClick();
    EXPECT_EQ(answers, (std::vector<std::string>{"buy", "sure"}));
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(UniversalYesNoPanelTest, AnActionWhoseOwnerIsGoneDoesNotRun) {
    panel->DisplayOffer("Quit?", Record("yes"));
    // The owner goes while the question is still up. The click then skips the action but still
    // closes the dialog, so a vanished caller cannot leave it on the screen.
    DestroyImmediate(owner);
    panel->YesClick();
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(content->ActiveSelf());
}

}  // namespace
