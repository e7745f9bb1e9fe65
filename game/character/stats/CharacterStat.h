// A value between 0 and a maximum with an optional regeneration per second on the fixed step
// and an optional display that follows it: health, stamina, energy.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/character/stats/CharacterStatDisplay.h"
#include "game/core/util/SlowUpdateProc.h"

namespace Game::Character::Stats {

class CharacterStat {
public:
    // [Units: seconds] between display refreshes while regenerating.
    static constexpr int SlowUpdatePeriod = 1;

    std::string Name;
    float Max = 100.0f;
    // 0 until set up.
    float Current = 0.0f;
    // [Units: per second] 0 = none.
    float RegenPerSecond = 0.0f;
    // The amount per fixed step, worked out once; 0 = not yet. Its owner resets it to 0 to
    // have a changed rate or step length take effect.
    float regenStore = 0.0f;
    Engine::Ref<CharacterStatDisplay> StatDisplay;

    CharacterStat() = default;
    CharacterStat(std::string name, float max, float regenPerSecond)
        : Name(std::move(name)), Max(max), RegenPerSecond(regenPerSecond) {}

    float RegenModifier();
    // Full: current = maximum.
    void Setup() { Setup(Max, Max); }
    // A maximum above 0 replaces the old one; the current value is taken as it is.
    void Setup(float current, float max);
    // One regeneration step; the owner calls it every fixed step.
    void DoFixedUpdate();
    // Adds the amount, capped at the maximum and at 0; the display shows it and hears of it.
    void Change(float amount);
    // Adds the amount like Change; the display only shows the new value.
    void SetAmount(float amount);
    void Set(float value);
    void InitSlowUpdateProc();
    void SlowUpdate();

private:
    void Clamp();
    void Show();

    // The display refresh timer calls back into the stat it was made for: a copy of the stat
    // (or a stat assigned to) keeps its own, made when it first regenerates.
    struct OwnTimer {
        std::optional<SlowUpdateProc> proc;
        OwnTimer() = default;
        OwnTimer(const OwnTimer&) {}
        OwnTimer& operator=(const OwnTimer&) { return *this; }
    };
    OwnTimer slowUpdateProc;
};

}  // namespace Game::Character::Stats
