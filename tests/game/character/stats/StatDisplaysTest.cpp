// The stat displays as a player reads them: the bar's fill, the number, the bar over a character
// with its percentage, the blink of a hidden bar, and the level-up effect.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/stats/CharacterStat.h"
#include "game/character/stats/LevelManager.h"
#include "game/character/stats/OnLevelUpEffectEnabler.h"
#include "game/character/stats/StatBar.h"
#include "game/character/stats/StatText.h"
#include "game/character/stats/WorldStatBar.h"
#include "tests/game/character/CombatFixture.h"

namespace {

using namespace Game::Character::Stats;

class StatDisplaysTest : public Testing::CombatTest {};

TEST_F(StatDisplaysTest, TheBarFillsItsShareAndTheTextShowsTheWholeNumber) {
    Engine::SceneObject* o = Engine::SceneObject::Create("HealthBar");
    auto* slider = o->AddComponent<Engine::Slider>();
    auto* bar = o->AddComponent<StatBar>();
    bar->fillAmountPercent = 0.8f;
    auto* text = Engine::SceneObject::Create("HealthText")->AddComponent<Engine::Text>();
    auto* number = text->GetSceneObject().AddComponent<StatText>();
    CharacterStat health{"Health", 200.0f, 0.0f};
    // The stat writes to whichever display this pointer names, so the test reuses one stat for the
    // bar and then for the number.
    health.StatDisplay = bar;
    // The current value comes first here and the maximum second: 50 of 200 is a share of 0.25,
    // which fillAmountPercent scales to 0.2 on the slider.
    health.Setup(50.0f, 200.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f * 0.8f);
    health.StatDisplay = number;
    health.Setup(123.4f, 200.0f);
    EXPECT_EQ(text->GetText(), "123");
    // Without a maximum the number is the raw value.
    number->max = 0.0f;
    number->SetCurrent(345.0f);
    EXPECT_EQ(text->GetText(), "345");
}

TEST_F(StatDisplaysTest, ADisplayWithoutItsWidgetSaysSoAndStops) {
    auto* bar = Engine::SceneObject::Create("Bar")->AddComponent<StatBar>();
    // The bar has no Slider on its object. The first write reports that once and disables the
    // component, while the call itself returns normally.
    bar->SetCurrent(10.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Can't find Slider"), 1);
    EXPECT_FALSE(bar->Enabled());
    auto* text = Engine::SceneObject::Create("Text")->AddComponent<StatText>();
    text->SetCurrent(10.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Can't find Text"), 1);
    EXPECT_FALSE(text->Enabled());
}

TEST_F(StatDisplaysTest, TheWorldBarShowsOnlyBetweenEmptyAndFull) {
    Engine::SceneObject* o = Engine::SceneObject::Create("WorldBar");
    Engine::SceneObject* front = Engine::SceneObject::Create("Front");
    front->GetTransform().SetParent(&o->GetTransform(), false);
    auto* label = front->AddComponent<Engine::TextMesh>();
    auto* bar = o->AddComponent<WorldStatBar>();
    // The front part is both what gets scaled and what gets hidden. The bar's own object stays
    // active, so it can show the front again on a later Setup.
    bar->SpriteFrontTrf = &front->GetTransform();
    world.RunFrames(1);
    struct Case {
        float current;
        bool shown;
        const char* text;
    };
    // The ends are exclusive: exactly 0 and exactly 100 hide the front, while 99.4 still shows it
    // although its label already drops the fraction.
    for (const Case c : {Case{37.0f, true, "37/100"}, Case{100.0f, false, "100/100"},
                         Case{0.0f, false, "0/100"}, Case{99.4f, true, "99/100"}}) {
        SCOPED_TRACE(c.current);
        // This Setup takes the maximum first and the current value second, the reverse of
        // CharacterStat::Setup above. Swapped arguments would still compile, since both are
        // floats.
        bar->Setup(100.0f, c.current);
        EXPECT_EQ(front->ActiveSelf(), c.shown);
        // Label and scale are checked for the hidden cases too: hiding the front does not skip
        // their update, so they are right when it shows again.
        EXPECT_EQ(label->Text, c.text);
        EXPECT_FLOAT_EQ(front->GetTransform().LocalScale().x, c.current / 100.0f);
    }
}

TEST_F(StatDisplaysTest, ABlinkAskedForWhileHiddenPlaysWhenTheBarShowsAgain) {
    Engine::SceneObject* o = Engine::SceneObject::Create("StaminaBar");
    // The object stays off until the slider and the flash child with its animator exist, so the
    // bar finds them all when it is switched on.
    o->SetActive(false);
    o->AddComponent<Engine::Slider>();
    Engine::SceneObject* flash = Engine::SceneObject::Create("Flash");
    flash->GetTransform().SetParent(&o->GetTransform(), false);
    auto* animator = flash->AddComponent<Engine::Animator>();
    flash->AddComponent<Engine::Image>();
    auto* bar = o->AddComponent<StatBar>();
    o->SetActive(true);
    EXPECT_EQ(bar->BlinkingAnimator.Get(), animator);
    o->SetActive(false);
    // A change that arrives while the object is inactive cannot play its blink, so it is
    // remembered in delayedBlink. Switching the object on uses the request up, and the flag is
    // cleared.
    bar->OnChanged(-5.0f);
    EXPECT_TRUE(bar->delayedBlink);
    o->SetActive(true);
    EXPECT_FALSE(bar->delayedBlink);
}

TEST_F(StatDisplaysTest, TheLevelUpEffectShowsOnFootOnly) {
    auto* interactions = Engine::SceneObject::Create("PlayerInteractions")
                             ->AddComponent<Game::Character::PlayerInteractionsManager>();
    Engine::SceneObject* effect = Engine::SceneObject::Create("Effect");
    Engine::SceneObject* o = Engine::SceneObject::Create("LevelUpEffect");
    // Effect has to be set before the component first becomes active, because activation is what
    // hides the effect.
    o->SetActive(false);
    o->AddComponent<OnLevelUpEffectEnabler>()->Effect = effect;
    o->SetActive(true);
    EXPECT_FALSE(effect->ActiveSelf());
    interactions->inVehicle = true;
    // 1100 is exactly the first threshold and 1210 the second, so each call raises one level and
    // leaves nothing over. The two level-ups differ only in whether the player sits in a vehicle.
    levels->AddExperience(1100, false);
    EXPECT_FALSE(effect->ActiveSelf());
    interactions->inVehicle = false;
    levels->AddExperience(1210, false);
    EXPECT_TRUE(effect->ActiveSelf());
}

}  // namespace
