// The keyboard and gamepad navigation of the user interface: which scope holds the focus, how
// arrows, the d-pad, the stick and Tab move it, submitting, and the ring that marks it.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
// [Units: seconds] A held direction moves once, then again after the delay and then at the
// interval, as a held key types.
constexpr float RepeatDelay = 0.4f;
constexpr float RepeatInterval = 0.12f;
// [Limits: 0 < value <= 1] How far a stick is pushed before it counts as a direction.
constexpr float StickThreshold = 0.5f;
// [Units: seconds] How long a submitted control shows its pressed look.
constexpr float SubmitFlash = 0.12f;

struct DirectionKeys {
    MoveDirection direction;
    KeyCode key;
    KeyCode pad;  // the gamepad's d-pad
};
constexpr DirectionKeys Directions[] = {
    {MoveDirection::Left, KeyCode::LeftArrow, KeyCode::JoystickButton12},
    {MoveDirection::Right, KeyCode::RightArrow, KeyCode::JoystickButton13},
    {MoveDirection::Up, KeyCode::UpArrow, KeyCode::JoystickButton10},
    {MoveDirection::Down, KeyCode::DownArrow, KeyCode::JoystickButton11},
};
// Enter, Space and the gamepad's A.
constexpr KeyCode SubmitKeys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space,
                                  KeyCode::JoystickButton0};

struct ScreenRect {
    Vector2 min, max;
    Vector2 Centre() const { return 0.5f * (min + max); }
    Vector2 Size() const { return max - min; }
};

ScreenRect RectOf(const Selectable& s) {
    Vector3 c[4];
    static_cast<const RectTransform&>(s.GetTransform()).GetWorldCorners(c);
    ScreenRect r{Vector2(c[0]), Vector2(c[0])};
    for (const Vector3& p : c) {
        r.min = glm::min(r.min, Vector2(p));
        r.max = glm::max(r.max, Vector2(p));
    }
    return r;
}

// The stick, and the keys of the named axes, as a direction; -1 when at rest.
int AxisDirection() {
    const float x = Input::HasAxis("Horizontal") ? Input::GetAxisRaw("Horizontal") : 0.0f;
    const float y = Input::HasAxis("Vertical") ? Input::GetAxisRaw("Vertical") : 0.0f;
    if (std::max(std::fabs(x), std::fabs(y)) < StickThreshold) return -1;
    if (std::fabs(x) >= std::fabs(y)) return x < 0.0f ? 0 : 1;
    return y > 0.0f ? 2 : 3;
}

bool IsUnder(const Component& c, const Component& root) {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (t == &root.GetTransform()) return true;
    return false;
}

// Reading order: rows from the top, left to right in a row.
bool ReadsBefore(const ScreenRect& a, const ScreenRect& b) {
    const float rowTolerance = 0.5f * std::min(a.Size().y, b.Size().y);
    if (std::fabs(a.Centre().y - b.Centre().y) > rowTolerance) return a.Centre().y > b.Centre().y;
    return a.Centre().x < b.Centre().x;
}

template <typename F>
void Guarded(const Selectable& s, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(Format("{0} (in the {1} of {2} on \"{3}\")", e.what(), what,
                                   typeid(s).name(), s.GetSceneObject().Name()));
    }
}
}  // namespace

bool UISystem::CanFocus(const Selectable& s, const FocusScope& scope) const {
    if (s.IsDestroyRequested() || !s.IsActiveAndEnabled() || !s.IsInteractable()) return false;
    if (!s.GetTransform().IsRectTransform() || !IsUnder(s, scope)) return false;
    const Vector2 size = RectOf(s).Size();
    return size.x > 0.0f && size.y > 0.0f;
}

FocusScope* UISystem::NavigatedScope() const {
    for (size_t i = scopes.size(); i-- > 0;) {
        FocusScope* scope = scopes[i];
        if (scope->IsDestroyRequested() || !scope->IsActiveAndEnabled()) continue;
        for (const Selectable* s : selectables)
            if (CanFocus(*s, *scope)) return scope;
    }
    return nullptr;
}

void UISystem::KeepFocusInScope() {
    FocusScope* scope = NavigatedScope();
    if (!scope) {
        focused = nullptr;
        return;
    }
    Selectable* f = focused.Get();
    if (f && CanFocus(*f, *scope)) {
        scope->lastFocused = f;
        return;
    }
    // Into the scope: where it was while it was shown, its first choice, or the first control
    // in reading order.
    for (Selectable* c : {scope->lastFocused.Get(), scope->FirstSelected.Get()}) {
        if (c && CanFocus(*c, *scope)) {
            focused = scope->lastFocused = c;
            return;
        }
    }
    Selectable* first = nullptr;
    for (Selectable* s : selectables)
        if (CanFocus(*s, *scope) && (!first || ReadsBefore(RectOf(*s), RectOf(*first)))) first = s;
    focused = scope->lastFocused = first;
}

void UISystem::SetFocus(Selectable* control) {
    FocusScope* scope = NavigatedScope();
    if (!control || !scope || !CanFocus(*control, *scope)) return;
    focused = scope->lastFocused = control;
}

void UISystem::Navigate() {
    ImGui::SetCurrentContext(imgui);
    KeepFocusInScope();
    // Keys typed into a debug panel are not navigation.
    if (ImGui::GetIO().WantCaptureKeyboard) {
        heldDirection = -1;
        return;
    }
    const float now = Time::UnscaledTime();
    int held = -1;
    bool pressed = false;
    for (int i = 0; i < 4 && !pressed; ++i) {
        const DirectionKeys& d = Directions[i];
        if (Input::GetKeyDown(d.key) || Input::GetKeyDown(d.pad)) {
            held = i;
            pressed = true;
        } else if (held < 0 && (Input::GetKey(d.key) || Input::GetKey(d.pad))) {
            held = i;
        }
    }
    if (held < 0) held = AxisDirection();
    bool move = false;
    if (held >= 0 && (pressed || held != heldDirection)) {
        move = true;
        nextRepeat = now + RepeatDelay;
    } else if (held >= 0 && now >= nextRepeat) {
        move = true;
        nextRepeat = now + RepeatInterval;
    }
    heldDirection = held;
    bool tab = Input::GetKeyDown(KeyCode::Tab);
    bool submit = false;
    for (KeyCode k : SubmitKeys) submit = submit || Input::GetKeyDown(k);
    // Without a focused control the keys belong to the game.
    if ((!move && !tab && !submit) || !focused) return;

    if (!focusVisible) {
        focusVisible = true;
        // The first move after the pointer only shows where the focus is.
        move = tab = false;
    }
    if (move) MoveFocus(Directions[held].direction);
    if (tab) TabFocus(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
    if (submit) Submit();
}

void UISystem::MoveFocus(MoveDirection direction) {
    Selectable* from = focused.Get();
    FocusScope* scope = NavigatedScope();
    if (!from || !scope) return;
    bool taken = false;
    Guarded(*from, "move", [&] { taken = from->OnMove(direction); });
    if (taken) return;

    const bool vertical = direction == MoveDirection::Up || direction == MoveDirection::Down;
    const bool positive = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const int axis = vertical ? 1 : 0, across = 1 - axis;
    const ScreenRect a = RectOf(*from);
    // The gap along the move to the candidate's near edge; negative when it does not lie that
    // way.
    auto gap = [&](const ScreenRect& b) {
        const float ahead =
            positive ? b.Centre()[axis] - a.Centre()[axis] : a.Centre()[axis] - b.Centre()[axis];
        if (ahead <= 0.5f) return -1.0f;
        return std::max(0.0f, positive ? b.min[axis] - a.max[axis] : a.min[axis] - b.max[axis]);
    };
    // Sideways the focus stays in its row when it can. Up and down it goes to the nearest row
    // that way, to the control nearest across there, so that down from a control goes to the
    // row below even when something further down lines up better.
    auto inRow = [&](const ScreenRect& b) {
        return b.min[across] < a.max[across] && b.max[across] > a.min[across];
    };
    bool rowOnly = false;
    float nearest = -1.0f;
    for (Selectable* s : selectables) {
        if (s == from || !CanFocus(*s, *scope)) continue;
        const ScreenRect b = RectOf(*s);
        const float g = gap(b);
        if (g < 0.0f) continue;
        const bool row = !vertical && inRow(b);
        if (row && !rowOnly) nearest = -1.0f;
        rowOnly = rowOnly || row;
        if (rowOnly && !row) continue;
        if (nearest < 0.0f || g < nearest) nearest = g;
    }
    if (nearest < 0.0f) return;
    const float rowTolerance = std::max(8.0f, 0.5f * a.Size()[axis]);
    Selectable* best = nullptr;
    float bestAcross = 0.0f, bestGap = 0.0f;
    for (Selectable* s : selectables) {
        if (s == from || !CanFocus(*s, *scope)) continue;
        const ScreenRect b = RectOf(*s);
        const float g = gap(b);
        if (g < 0.0f || g > nearest + rowTolerance || (rowOnly && !inRow(b))) continue;
        const float off = std::fabs(b.Centre()[across] - a.Centre()[across]);
        if (!best || off < bestAcross || (off == bestAcross && g < bestGap)) {
            best = s;
            bestAcross = off;
            bestGap = g;
        }
    }
    if (best) focused = scope->lastFocused = best;
}

void UISystem::TabFocus(bool backwards) {
    FocusScope* scope = NavigatedScope();
    if (!scope) return;
    order.clear();
    for (Selectable* s : selectables)
        if (CanFocus(*s, *scope)) order.push_back(s);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(), [](const Selectable* a, const Selectable* b) {
        return ReadsBefore(RectOf(*a), RectOf(*b));
    });
    const auto at = std::find(order.begin(), order.end(), focused.Get());
    const size_t n = order.size();
    size_t next = 0;
    if (at != order.end()) {
        const size_t i = static_cast<size_t>(at - order.begin());
        next = backwards ? (i + n - 1) % n : (i + 1) % n;
    }
    focused = scope->lastFocused = order[next];
}

void UISystem::Submit() {
    Selectable* s = focused.Get();
    if (!s) return;
    s->submittedUntil = Time::UnscaledTime() + SubmitFlash;
    Guarded(*s, "submit", [s] { s->OnSubmit(); });
}

void UISystem::DrawFocusRing(UIDrawContext& ctx) const {
    const Selectable* s = focused.Get();
    if (!focusVisible || !s || !s->IsActiveAndEnabled()) return;
    // The ring fades with the panel it marks.
    float alpha = 1.0f;
    for (const Item& item : items)
        if (item.graphic == s->TargetGraphic.Get()) alpha = item.alpha;
    const ScreenRect r = RectOf(*s);
    const auto& rt = static_cast<const RectTransform&>(s->GetTransform());
    const float scale = rt.Size().x > 0.0f ? r.Size().x / rt.Size().x : 1.0f;
    const float width = FocusRing.Width * scale;
    ImVec2 lo = ctx.ToScreen({r.min.x, r.max.y, 0.0f}), hi = ctx.ToScreen({r.max.x, r.min.y, 0.0f});
    ImDrawList* list = ctx.List();
    const ImDrawListFlags saved = list->Flags;
    list->Flags |= ImDrawListFlags_AntiAliasedLines;
    // The halo just outside the ring, then the ring.
    for (int pass = 0; pass < 2; ++pass) {
        const float out = FocusRing.Padding * scale + width * (pass == 0 ? 1.5f : 0.5f);
        const ImVec2 a{lo.x - out, lo.y - out}, b{hi.x + out, hi.y + out};
        const float radius = std::min(FocusRing.Radius * scale + out - width * 0.5f,
                                      0.5f * std::min(b.x - a.x, b.y - a.y));
        Color c = pass == 0 ? FocusRing.Halo : FocusRing.Ring;
        c.a *= alpha;
        list->AddRect(a, b, UIDrawContext::ToColor(c), std::max(radius, 0.0f), 0, width);
    }
    list->Flags = saved;
}

}  // namespace Engine
