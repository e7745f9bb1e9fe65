// An NPC's voice: greetings, alarm, flight and attack phrases, each said with a chance; after a
// phrase, or a phrase not said, the NPC keeps quiet for a while.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class AudioSource;
}

namespace Game::Enemy {

class BaseNPC;

class TalkingObject : public Engine::Component {
public:
    // A phrase said keeps the NPC quiet for this many times its length.
    static constexpr float SuccessfulPhraseCooldownCounter = 2.0f;

    enum class PhraseType : int { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };
    struct Phrase {
        PhraseType Type = PhraseType::Greeting;
        // Empty slots say nothing.
        std::vector<Engine::AudioClipPtr> Clips;
        // [Limits: 0 <= value <= 1] the chance that a phrase is said when asked.
        float ChanceToProc = 1.0f;
    };

    std::vector<Phrase> Phrases;

    // Only an NPC under its simple walker greets: pedestrians on their way and fighters don't.
    bool IsGreetingAvaible();
    void TalkPhraseOfType(PhraseType type);
    // [Units: seconds of game time] before which the NPC says nothing.
    float NextAvaibleTalkTime() const { return nextAvaibleTalkTime; }

    void Awake() override;

private:
    BaseNPC* ParentNPC();

    float nextAvaibleTalkTime = 0.0f;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<BaseNPC> parentNPC;
};

}  // namespace Game::Enemy
