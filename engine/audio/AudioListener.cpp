/*
 * Signs up with the current audio system while enabled; without a system both calls do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

void AudioListener::OnEnable() {
    if (AudioSystem* a = AudioSystem::Current()) a->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* a = AudioSystem::Current()) a->RemoveListener(*this);
}

}  // namespace Engine
