/*
 * Plays one clip at a time on an object and sends the clip's events. Play chooses an entry by name
 * and rewinds; each Step then advances the time, writes the pose and sends the events passed on
 * the way. The chosen entry is kept as an index, which stays valid because entries are added or
 * replaced but not removed.
 */
#include "engine/animation/Animation.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace Engine {

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    defaultClip = clip;
    if (clip && Find(clip->Name) < 0) AddClip(clip);
}

// An empty name means the clip's own. A known name has its clip replaced in place, so its index,
// and a playback that uses it, carries on.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->Name;
    int i = Find(name);
    if (i >= 0)
        clips[i].clip = std::move(clip);
    else
        clips.push_back({std::move(name), std::move(clip)});
    // The pose was bound to raw pointers of the old list; the next Step binds again before it uses
    // them.
    bound = false;
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    int i = Find(name);
    return i >= 0 ? clips[i].clip : nullptr;
}

// Clip and layer numbers are the same here, which is why Step can use the playing index for both.
void Animation::Bind() {
    std::vector<const AnimationClip*> list;
    std::vector<std::vector<int>> layers;
    for (size_t i = 0; i < clips.size(); ++i) {
        list.push_back(clips[i].clip.get());
        // One layer per clip, so a clip writes only what it animates.
        layers.push_back({static_cast<int>(i)});
    }
    pose.Bind(GetTransform(), nullptr, list, layers);
    bound = true;
}

bool Animation::Play() {
    if (!defaultClip) return false;
    return Play(Find(defaultClip->Name) >= 0 ? std::string_view(defaultClip->Name) : "");
}

// Playing the current clip again restarts it. An unknown name leaves the current playback alone.
bool Animation::Play(std::string_view name) {
    int i = Find(name);
    if (i < 0) {
        Debug::LogWarning("The animation state " + std::string(name) +
                          " could not be played because it couldn't be found!");
        return false;
    }
    playing = i;
    time = 0.0f;
    fresh = true;
    return true;
}

void Animation::Stop() {
    playing = -1;
    time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing >= 0 && clips[playing].name == name;
}

void Animation::OnEnable() {
    if (AnimationSystem* sys = AnimationSystem::Current()) {
        sys->Register(*this);
        registered = true;
    }
    if (PlayAutomatically && defaultClip && playing < 0) Play();
}

void Animation::OnDisable() {
    if (registered) {
        registered = false;
        if (AnimationSystem* sys = AnimationSystem::Current()) sys->Unregister(*this);
    }
    // Playback doesn't survive disabling: when enabled again, the default clip starts afresh if it
    // plays automatically.
    Stop();
}

void Animation::Step(float deltaTime) {
    if (playing < 0) return;
    if (!bound) Bind();
    const AnimationClip& clip = *clips[playing].clip;
    // Keeps the divisions below from dividing by zero for an empty clip.
    float length = std::max(clip.Length, 1e-4f);
    // Events count when they lie after the previous time, so the first step starts just below zero
    // to include an event at 0.
    float previous = fresh ? -1e-6f : time;
    fresh = false;
    time += deltaTime * Speed;
    bool ended = !clip.Loop && time >= length;
    if (ended) time = length;

    pose.BeginFrame();
    pose.BeginLayer();
    // The time of a looping clip keeps growing and is wrapped just for the pose, as the event
    // search needs the loops passed.
    pose.AddClip(playing, clip.Loop ? Mathf::Repeat(time, length) : time, 1.0f);
    pose.EndLayer(playing, 1.0f, AnimatorLayerBlendingMode::Override, true);
    pose.Write();

    // Events of every loop passed in this step, at most a few loops' worth.
    const int first = std::max(static_cast<int>(std::floor(previous / length)),
                               static_cast<int>(std::floor(time / length)) - 8);
    const int last = clip.Loop ? static_cast<int>(std::floor(time / length)) : 0;
    const int self = playing;
    for (int k = clip.Loop ? first : 0; k <= last; ++k)
        for (const AnimationEvent& e : clip.Events) {
            float at = k * length + e.time;
            if (at <= previous || at > time) continue;
            GetSceneObject().SendMessage(e.functionName, e.parameter);
            // A handler may stop playback or start another clip; the remaining events then no
            // longer apply, and the new state must not be overwritten below.
            if (playing != self) return;
        }
    if (ended) playing = -1;
}

}  // namespace Engine
