// A simple clip player for objects without an animator (props, doors): clips by name, one
// playing at a time, with its events.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/PoseBinding.h"
#include "engine/core/Component.h"

namespace Engine {

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    // The clip Play() plays; added to the clips by its name when set.
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& Clip() const { return defaultClip; }
    bool PlayAutomatically = true;
    float Speed = 1.0f;

    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(clips.size()); }

    // Starts a clip from its beginning; false when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds; the pose stays where it was.
    void Stop();
    bool IsPlaying() const { return playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip.
    float Time() const { return time; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    void Step(float deltaTime);
    void Bind();
    int Find(std::string_view name) const;

    std::vector<Entry> clips;
    std::shared_ptr<const AnimationClip> defaultClip;
    PoseBinding pose;
    bool bound = false;
    int playing = -1;
    float time = 0.0f;
    bool fresh = false;
    bool registered = false;
};

}  // namespace Engine
