/*
 * Builds and searches a tree of groups kept in one flat list, root first and parents before
 * children. Paths and gains are worked out from the parent links on each call, so a changed volume
 * counts at the next query.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Debug.h"

namespace Engine {

std::string AudioMixerGroup::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

float AudioMixerGroup::EffectiveVolume() const {
    float v = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent) {
        if (g->Mute) return 0.0f;
        // A negative volume counts as 0, so two of them can't multiply into a positive gain; 0.5
        // under a root at 0.8 gives 0.4.
        v *= g->Volume < 0.0f ? 0.0f : g->Volume;
    }
    return v;
}

AudioMixer::AudioMixer(std::string name_, std::string rootGroup) : name(std::move(name_)) {
    groups.emplace_back(new AudioMixerGroup(*this, std::move(rootGroup), nullptr));
}

AudioMixerGroup* AudioMixer::AddGroup(std::string_view groupName, AudioMixerGroup* parent) {
    if (!parent) parent = &Root();
    if (&parent->GetAudioMixer() != this) {
        Debug::LogError(
            Format("Mixer group \"{0}\" can't hang under a group of another mixer", groupName));
        return nullptr;
    }
    for (auto& g : groups) {
        if (g->name != groupName) continue;
        if (g->parent == parent) return g.get();
        // The root has no parent, so reusing its name always ends here, with an empty path in the
        // message.
        Debug::LogError(Format("Mixer \"{0}\" already has a group named \"{1}\" under \"{2}\"",
                               name, groupName, g->parent ? g->parent->Path() : std::string()));
        return nullptr;
    }
    groups.emplace_back(new AudioMixerGroup(*this, std::string(groupName), parent));
    parent->children.push_back(groups.back().get());
    return groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (auto& g : groups)
        if (isPath ? g->Path() == nameOrPath : g->name == nameOrPath) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    // Paths include the ancestors' names, so the root's name matches the whole tree, as does an
    // empty text.
    for (auto& g : groups)
        if (g->Path().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

}  // namespace Engine
