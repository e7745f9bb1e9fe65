// A tree of named mixer groups, each with a volume that scales everything routed through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name; }
    // Names from the root down, joined by "/": "Master/Music".
    std::string Path() const;
    AudioMixerGroup* Parent() const { return parent; }
    const std::vector<AudioMixerGroup*>& Children() const { return children; }
    AudioMixer& GetAudioMixer() const { return *mixer; }

    // Linear gain of this group alone, 0 and up.
    float Volume = 1.0f;
    bool Mute = false;

    // The product of the volumes from this group up to the root; 0 when one of them is muted.
    float EffectiveVolume() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& m, std::string n, AudioMixerGroup* p)
        : name(std::move(n)), parent(p), mixer(&m) {}
    std::string name;
    AudioMixerGroup* parent;
    AudioMixer* mixer;
    std::vector<AudioMixerGroup*> children;
};

class AudioMixer {
public:
    // A mixer holds its root group from the start, named "Master" unless told otherwise.
    explicit AudioMixer(std::string name = "Mixer", std::string rootGroup = "Master");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return name; }
    AudioMixerGroup& Root() { return *groups.front(); }

    // A new child of the parent (the root when none is given). A name already used in the mixer
    // gives the existing group when it hangs under the same parent; under another parent it is
    // refused with an error (null), since groups are found by name.
    AudioMixerGroup* AddGroup(std::string_view groupName, AudioMixerGroup* parent = nullptr);
    // A group by its name or by its path ("Master/Music"); null when there is none.
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    // Every group whose path contains the text, in creation order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

private:
    std::string name;
    // Groups never move or go away while the mixer lives, so sources may point at them.
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
};

}  // namespace Engine
