/*
 * Places one shared tooltip beside a target by making it the target's child, fills in its text and
 * starts a routine that hides it again. Awake must run before ShowInfo, which returns early
 * without the transform taken there. Showing, hiding and disabling all go through hideTimer, so a
 * new countdown replaces the old one.
 */
#include "game/controls/hud/UIDescriptor.h"

#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

Engine::Ref<UIDescriptor> UIDescriptor::instance;

void UIDescriptor::Awake() {
    instance = this;
    myRectTransform = &Engine::RequireRectTransform(*this);
}

void UIDescriptor::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void UIDescriptor::OnDisable() {
    HideInfo();
}

void UIDescriptor::ShowInfo(Engine::RectTransform& target, const std::string& description,
                            float showedTime) {
    Engine::RectTransform* own = myRectTransform.Get();
    if (!own) return;
    if (Engine::SceneObject* container = Container.Get()) container->SetActive(true);
    own->SetParent(&target, false);
    // Put at the target's own origin first, so the position read next tells which half of the
    // screen the target is in.
    own->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Towards the middle of the screen, so it never runs off the edge nearest the target.
    const Engine::Vector3 at = own->Position();
    const float up = at.y <= 0.5f * static_cast<float>(Engine::Screen::Height()) ? 1.0f : -1.0f;
    const float right = at.x <= 0.5f * static_cast<float>(Engine::Screen::Width()) ? 1.0f : -1.0f;
    const Engine::Vector2 half = 0.5f * own->Size();
    const Engine::Vector2 targetHalf = 0.5f * target.Size();
    // With centred pivots the two corners meet: a 200x100 tooltip on a 40x40 target moves 120
    // sideways and 70 up or down.
    own->SetLocalPosition({right * (half.x + targetHalf.x), up * (half.y + targetHalf.y), 0.0f});
    own->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Engine::Text* text = DescriptionText.Get()) text->SetText(description);
    StopRoutine(hideTimer);
    hideTimer = StartRoutine(HideAfter(showedTime));
}

void UIDescriptor::HideInfo() {
    if (Engine::SceneObject* container = Container.Get()) container->SetActive(false);
    StopRoutine(hideTimer);
    hideTimer = {};
}

Engine::Routine UIDescriptor::HideAfter(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    // Cleared first, so HideInfo does not try to stop the routine that is calling it.
    hideTimer = {};
    HideInfo();
}
