/*
 * Keeps the on-screen controls hidden or shown through one CanvasGroup, with Apply copying the
 * flag to its alpha and pointer settings. Awake hides them and may show them at once; otherwise
 * Update waits for a touch or the desktop switch. Showing is one-way: Update and Show return early
 * once it is done. Off the phone, Show also takes the mouse buttons out of the key bindings.
 */
#include "game/controls/touch/TouchControlsVisibility.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace {
constexpr bool OnPhone =
#ifdef __ANDROID__
    true;
#else
    false;
#endif

bool IsMouseButton(Engine::KeyCode key) {
    const int k = static_cast<int>(key);
    return k >= static_cast<int>(Engine::KeyCode::Mouse0) &&
           k <= static_cast<int>(Engine::KeyCode::Mouse6);
}

// With the controls on the screen the mouse is a finger: a click on the stick must not also be
// the bindings' fire or aim button.
void UnbindMouseButtons() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input) return;
    // Edited as a copy and handed back only if a button was cleared.
    std::vector<Engine::InputAxis> bindings = input->Axes();
    bool changed = false;
    for (Engine::InputAxis& a : bindings) {
        if (a.Type != Engine::InputAxisType::KeyOrMouseButton) continue;
        for (Engine::KeyCode* key :
             {&a.PositiveButton, &a.AltPositiveButton, &a.NegativeButton, &a.AltNegativeButton})
            if (IsMouseButton(*key)) {
                *key = Engine::KeyCode::None;
                changed = true;
            }
    }
    if (changed) input->SetAxes(std::move(bindings));
}
}  // namespace

Engine::Ref<TouchControlsVisibility> TouchControlsVisibility::instance;

bool TouchControlsVisibility::Shown() {
    const TouchControlsVisibility* v = instance.Get();
    return v && v->shown;
}

void TouchControlsVisibility::Awake() {
    instance = this;
    shown = false;
    // Show may not be called below, so the hidden state is applied here first.
    Apply();
    if (OnPhone || ShowOnDesktop) Show();
}

void TouchControlsVisibility::Update() {
    if (shown) return;
    if (ShowOnDesktop) {
        Show();
        return;
    }
    const auto& touches = Engine::Input::Touches();
    if (std::any_of(touches.begin(), touches.end(), [](const Engine::Touch& t) {
            // A touch made from the mouse does not count, or a plain click would bring the
            // controls up.
            return t.Phase == Engine::TouchPhase::Began && !t.FromMouse;
        }))
        Show();
}

void TouchControlsVisibility::Show() {
    if (shown) return;
    shown = true;
    Apply();
    if (!OnPhone) UnbindMouseButtons();
}

void TouchControlsVisibility::Apply() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    // Added on demand, so the object needs no CanvasGroup of its own.
    if (!group) group = GetSceneObject().AddComponent<Engine::CanvasGroup>();
    group->Alpha = shown ? 1.0f : 0.0f;
    group->BlocksRaycasts = shown;
    group->Interactable = shown;
}
