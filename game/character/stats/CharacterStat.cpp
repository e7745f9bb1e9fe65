/*
 * Regenerates a value towards Max in fixed steps and shows it on an optional display. Changes
 * through Change, SetAmount and Set are clamped and shown at once, while regeneration refreshes
 * the display through a slower timed update.
 */
#include "game/character/stats/CharacterStat.h"

#include "engine/core/Time.h"

namespace Game::Character::Stats {

float CharacterStat::RegenModifier() {
    // Worked out on first use and kept: 5 per second at a 0.02 s step gives 0.1 a step. Zero marks
    // it as not yet worked out.
    if (regenStore == 0.0f) regenStore = RegenPerSecond * Engine::Time::FixedDeltaTime();
    return regenStore;
}

void CharacterStat::Setup(float current, float max) {
    // A max of zero or less keeps the present Max.
    if (max > 0.0f && max != Max) Max = max;
    Current = current;
    if (CharacterStatDisplay* display = StatDisplay.Get()) display->Setup(Max, Current);
}

void CharacterStat::DoFixedUpdate() {
    const float amount = RegenModifier();
    if (amount == 0.0f) return;
    InitSlowUpdateProc();
    if (Current >= Max) {
        Current = Max;
        return;
    }
    // Not capped here: the next step does it.
    Current += amount;
    slowUpdateProc.proc->ProceedOnFixedUpdate();
}

void CharacterStat::Change(float amount) {
    Current += amount;
    Clamp();
    if (CharacterStatDisplay* display = StatDisplay.Get()) {
        display->SetCurrent(Current);
        // The display gets the requested amount, even where the clamp cut it short.
        display->OnChanged(amount);
    }
}

void CharacterStat::SetAmount(float amount) {
    Current += amount;
    Clamp();
    Show();
}

void CharacterStat::Set(float value) {
    Current = value;
    Clamp();
    Show();
}

void CharacterStat::InitSlowUpdateProc() {
    if (!slowUpdateProc.proc)
        slowUpdateProc.proc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void CharacterStat::SlowUpdate() {
    Show();
}

void CharacterStat::Clamp() {
    if (Current > Max) Current = Max;
    if (Current < 0.0f) Current = 0.0f;
}

void CharacterStat::Show() {
    if (CharacterStatDisplay* display = StatDisplay.Get()) display->SetCurrent(Current);
}

}  // namespace Game::Character::Stats
