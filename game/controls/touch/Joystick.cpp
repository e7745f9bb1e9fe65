/*
 * Follows one finger and turns the thumb's offset from its base into two axis values. A press
 * claims the finger, drags go through Follow, and Release puts the stick back and writes the
 * resting output. Events from other fingers are ignored, because every handler checks the held
 * pointer first. Focus changes and disabling release the stick as well, so a deflection does not
 * outlast the touch.
 */
#include "game/controls/touch/Joystick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/flow/GameManager.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
std::string Text(const Vector2& v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "(%.3f, %.3f)", v.x, v.y);
    return buffer;
}
}  // namespace

// Keys must be in ascending x order, as the first key at or beyond x ends the search. With keys
// (0, 0), (0.5, 0.2) and (1, 1), x = 0.75 lies halfway along the last piece and gives 0.2 + 0.8 *
// 0.25 / 0.5 = 0.6. Without keys, x is returned unchanged.
float ResponseCurve::Evaluate(float x) const {
    if (Keys.empty()) return x;
    if (x <= Keys.front().first) return Keys.front().second;
    for (size_t i = 1; i < Keys.size(); ++i) {
        const auto& [x1, y1] = Keys[i];
        if (x > x1) continue;
        const auto& [x0, y0] = Keys[i - 1];
        return x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y1;
    }
    return Keys.back().second;
}

void Joystick::Awake() {
    if (Engine::RectTransform* t = Thumb.Get()) thumbStart = t->AnchoredPosition();
    if (Engine::RectTransform* b = Base.Get()) baseStart = b->AnchoredPosition();
}

void Joystick::OnEnable() {
    axes.Create(axesToUse, horizontalAxisName, verticalAxisName);
}

void Joystick::OnDisable() {
    // Written before the axes are removed, so they end at the resting value.
    Release();
    axes.Remove();
}

void Joystick::OnApplicationFocus(bool) {
    Release();
}

void Joystick::OnInitializePotentialDrag(Engine::PointerEventData& data) {
    data.UseDragThreshold = false;
}

void Joystick::OnPointerDown(Engine::PointerEventData& data) {
    if (!pointer.Take(data)) return;
    // A fixed stick deflects at once towards the press. A floating one lands centred under the
    // finger, so its output stays at rest until the first drag.
    if (StaticPosition) {
        Follow(data.Position);
        return;
    }
    for (Engine::RectTransform* t : {Thumb.Get(), Base.Get()})
        if (t) t->SetPosition({data.Position.x, data.Position.y, t->Position().z});
}

void Joystick::OnDrag(Engine::PointerEventData& data) {
    if (pointer.Is(data)) Follow(data.Position);
}

void Joystick::OnPointerUp(Engine::PointerEventData& data) {
    if (pointer.Is(data)) Release();
}

void Joystick::Follow(const Vector2& p) {
    Engine::RectTransform* thumb = Thumb.Get();
    Engine::RectTransform* base = Base.Get();
    if (!thumb || !base) return;
    // At least 1, since the offset is divided by it below.
    const float range = static_cast<float>(std::max(MovementRange, 1));
    const Vector3 b = base->Position();
    // An unused axis takes the base's own coordinate, so its offset comes out as 0.
    const Vector2 finger{axes.UseX() ? p.x : b.x, axes.UseY() ? p.y : b.y};
    const Vector2 baseLocal{base->LocalPosition()};
    const Vector2 raw = ToParentSpace(*base, finger) - baseLocal;
    Vector2 offset = raw;
    const float length = glm::length(offset);
    // Scaling both parts keeps the direction: with a range of 100, an offset of (150, 200) has
    // length 250 and becomes (60, 80), which gives shares of 0.6 and 0.8.
    if (length > range) offset *= range / length;
    const Vector2 thumbLocal = baseLocal + offset;
    thumb->SetLocalPosition({thumbLocal.x, thumbLocal.y, thumb->LocalPosition().z});
    // Rounding in the scaling could leave a part just past the range; this holds the shares within
    // -1..1.
    const Vector2 input{std::clamp(offset.x, -range, range), std::clamp(offset.y, -range, range)};
    const Vector2 v = input / range;
    // The curve sees only the size of each share, so one set of keys serves both directions.
    output = {Engine::Mathf::Sign(v.x) * InputModefaer.Evaluate(std::fabs(v.x)),
              Engine::Mathf::Sign(v.y) * InputModefaer.Evaluate(std::fabs(v.y))};
    axes.Set(output);
    if (DebugLog && Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log(Text(raw) + " -> " + Text(input) + " -> " + Text(output));
}

void Joystick::Release() {
    pointer.Clear();
    if (Engine::RectTransform* t = Thumb.Get()) t->SetAnchoredPosition(thumbStart);
    if (Engine::RectTransform* b = Base.Get()) b->SetAnchoredPosition(baseStart);
    // The resting output is the curve's value at 0, which is 0 with the default keys.
    const float rest = InputModefaer.Evaluate(0.0f);
    output = {rest, rest};
    axes.Set(output);
}
