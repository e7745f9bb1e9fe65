/*
 * Holds one process-wide table of quality levels and the index of the current one. Readers get
 * references into that table, so Current() reflects a switch or an edit at the next call.
 * SetQualityLevel moves the index and tells subscribers, while SetLevel rewrites a row and Reset
 * restores the built-in rows, both without raising the event.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {
struct QualityState {
    std::array<QualityLevel, QualitySettings::LevelCount> levels;
    int current = 9;
    Event<int> changed;

    // Rows are matched to levels by position, so moving one changes what its index means.
    // DetailSize has no column and keeps the default from QualityLevel.
    QualityState() {
        // name, scale, particles, detail distance, fog, lights, sky
        struct Row {
            const char* name;
            float scale;
            int particles;
            float detail;
            bool fog;
            int lights;
            bool sky;
        };
        const Row rows[QualitySettings::LevelCount] = {
            {"Very Low", 0.5f, 250, 60.0f, false, 0, false},
            {"Low", 0.6f, 500, 100.0f, false, 0, false},
            {"Medium", 0.75f, 1000, 150.0f, true, 1, true},
            {"High", 1.0f, 2000, 250.0f, true, 2, true},
            {"Very High", 1.0f, 4000, 400.0f, true, 4, true},
            {"Ultra", 1.0f, 8000, 800.0f, true, 4, true},
            // The game's presets.
            {"Phone Low", 0.6f, 300, 60.0f, false, 0, false},
            {"Phone Mid", 0.8f, 1000, 150.0f, true, 1, true},
            {"Phone High", 1.0f, 2500, 300.0f, true, 2, true},
            {"Phone Ultra", 1.0f, 6000, 650.0f, true, 4, true},
        };
        for (int i = 0; i < QualitySettings::LevelCount; ++i) {
            QualityLevel& l = levels[i];
            l.Name = rows[i].name;
            l.RenderScale = rows[i].scale;
            l.ParticleBudget = rows[i].particles;
            l.DetailDistance = rows[i].detail;
            l.FogAllowed = rows[i].fog;
            l.PixelLightCount = rows[i].lights;
            l.ProceduralSky = rows[i].sky;
        }
    }
};
// Built on first use, so callers need no set-up step.
QualityState& State() {
    static QualityState s;
    return s;
}
}  // namespace

int QualitySettings::GetQualityLevel() {
    return State().current;
}

void QualitySettings::SetQualityLevel(int index, bool) {
    QualityState& s = State();
    // Clamped before it is stored, because Current() indexes the array unchecked: 12 becomes 9 and
    // -1 becomes 0. The event fires even if the index stays the same.
    s.current = std::clamp(index, 0, LevelCount - 1);
    s.changed.Invoke(s.current);
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> out;
    for (const QualityLevel& l : State().levels) out.push_back(l.Name);
    return out;
}

// The reference stays on its row: after a level switch, one obtained earlier still shows the old
// level.
const QualityLevel& QualitySettings::Current() {
    return State().levels[State().current];
}

const QualityLevel& QualitySettings::GetLevel(int index) {
    return State().levels[std::clamp(index, 0, LevelCount - 1)];
}

void QualitySettings::SetLevel(int index, const QualityLevel& level) {
    // Unlike GetLevel, a bad index is ignored here, so a stray call cannot overwrite the first or
    // last level.
    if (index < 0 || index >= LevelCount) return;
    QualityLevel& l = State().levels[index];
    l = level;
    l.RenderScale = std::clamp(l.RenderScale, 0.25f, 2.0f);
    l.PixelLightCount = std::clamp(l.PixelLightCount, 0, 4);
    // A budget of 0 makes every Spawn return null; a lowered budget stops new particles but
    // removes none already alive.
    l.ParticleBudget = std::max(0, l.ParticleBudget);
}

Event<int>& QualitySettings::Changed() {
    return State().changed;
}

void QualitySettings::Reset() {
    QualityState& s = State();
    QualityState fresh;
    // Copied field by field so that the subscribers held in changed survive.
    s.levels = fresh.levels;
    s.current = fresh.current;
}

}  // namespace Engine
