/*
 * Plays an NPC's spoken lines through the audio source fetched on waking. All kinds of phrase
 * share one quiet time, so a greeting can hold back an alarm. The parent NPC is looked up on first
 * need and decides only whether a greeting is fit.
 */
#include "game/npc/TalkingObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/npc/BaseNPC.h"

namespace Game::Enemy {

void TalkingObject::Awake() {
    audioSource = GetComponent<Engine::AudioSource>();
}

BaseNPC* TalkingObject::ParentNPC() {
    if (!parentNPC) parentNPC = GetComponentInParent<BaseNPC>();
    return parentNPC.Get();
}

bool TalkingObject::IsGreetingAvaible() {
    const BaseNPC* npc = ParentNPC();
    return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    const float now = Engine::Time::GetTime();
    if (now < nextAvaibleTalkTime) return;
    const Phrase* phrase = nullptr;
    for (const Phrase& p : Phrases)
        if (p.Type == type) {
            phrase = &p;
            break;
        }
    if (!phrase || phrase->Clips.empty()) return;
    const Engine::AudioClipPtr& clip = phrase->Clips[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int>(phrase->Clips.size())))];
    if (!clip) return;
    float length = clip->Length();
    // The quiet time runs either way: a 3 second clip chosen at time 10 blocks speech until 16 if
    // said, until 13 if not.
    if (Engine::Random::Value() <= phrase->ChanceToProc) {
        if (Engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
        length *= SuccessfulPhraseCooldownCounter;
    }
    nextAvaibleTalkTime = now + length;
}

}  // namespace Game::Enemy
