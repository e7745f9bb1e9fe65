// The flattened, checked form of an AnimatorController that animators run on: states indexed
// across all layers, names resolved to indices, hashes computed once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace Engine {

struct CompiledCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;
    float threshold = 0.0f;
};

struct CompiledTransition {
    int destination = -1;  // -1: leave the machine (the layer's default state)
    std::vector<CompiledCondition> conditions;
    std::vector<int> triggers;  // trigger parameters the transition consumes when it fires
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool hasFixedDuration = true;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = true;
};

struct CompiledMotionPart {
    int clip = -1;
    float threshold = 0.0f;
    // The second coordinate of a clip of a two-parameter blend.
    float thresholdY = 0.0f;
};

struct CompiledState {
    int layer = 0;
    std::string fullPath;
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    std::vector<CompiledMotionPart> motion;
    int blendParameter = -1;
    // Set for two-parameter blends.
    int blendParameterY = -1;
    float speed = 1.0f;
    int speedParameter = -1;
    std::vector<CompiledTransition> transitions;
    // Groups holding the state, outermost first.
    std::vector<int> machines;
    const std::vector<StateMachineBehaviour::Factory>* behaviours = nullptr;
};

struct CompiledMachine {
    std::string fullPath;
    int fullPathHash = 0;
    const std::vector<StateMachineBehaviour::Factory>* behaviours = nullptr;
};

struct CompiledLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool iKPass = false;
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    int defaultState = -1;
    int firstState = 0;
    int stateCount = 0;
    std::vector<CompiledTransition> anyState;
};

struct CompiledController {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<int> parameterHashes;
    std::vector<CompiledLayer> layers;
    std::vector<CompiledState> states;
    std::vector<CompiledMachine> machines;
    // Every clip the states play, once each.
    std::vector<const AnimationClip*> clips;

    // Game code sets parameters by hash many times a frame: a small open table finds them.
    // Slots hold a parameter's index + 1 (0 is empty); a name given twice finds its first, the
    // earlier in the probe's path.
    std::vector<int> parameterSlots;
    void IndexParameters() {
        size_t size = 4;
        while (size < parameterHashes.size() * 2) size *= 2;
        parameterSlots.assign(size, 0);
        for (size_t i = 0; i < parameterHashes.size(); ++i) {
            size_t slot = static_cast<uint32_t>(parameterHashes[i]) & (size - 1);
            while (parameterSlots[slot] != 0) slot = (slot + 1) & (size - 1);
            parameterSlots[slot] = static_cast<int>(i) + 1;
        }
    }
    int FindParameter(int hash) const {
        if (parameterSlots.empty()) return -1;
        const size_t mask = parameterSlots.size() - 1;
        for (size_t slot = static_cast<uint32_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const int p = parameterSlots[slot];
            if (p == 0) return -1;
            if (parameterHashes[p - 1] == hash) return p - 1;
        }
    }
    // A state of the layer by full-path or short-name hash; -1 when none.
    int FindState(int layer, int hash) const;
};

}  // namespace Engine
