// The user-interface service: lays out the canvases, routes touches and the mouse to the
// elements under them (press, release, click, enter, exit, drag), moves the focus of the
// keyboard and gamepad navigation through the controls of the shown focus scope, and runs one
// Dear ImGui frame per rendered frame in the renderer's overlay pass: the canvases, the focus
// ring, then the OnGUI of components (debug panels). Headless the same frame is built without
// drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

struct ImGuiContext;

namespace Engine {

class Canvas;
class FocusScope;
class Graphic;
class RenderSystem;
class UIDrawContext;
struct Touch;

// How the focused control is marked: a light ring with a dark halo, so that it reads on light
// and dark faces alike.
struct FocusRingStyle {
    Color Ring{1.0f, 1.0f, 1.0f, 1.0f};
    Color Halo{0.0f, 0.0f, 0.0f, 0.55f};
    // [Units: canvas units] Thickness of the ring; the halo is as thick again outside it.
    float Width = 4.0f;
    // [Units: canvas units] Gap between the control's rectangle and the ring.
    float Padding = 6.0f;
    // [Units: canvas units] Corner radius, at most half the ring's shorter side.
    float Radius = 28.0f;
};

class UISystem : public WorldSystem {
public:
    explicit UISystem(bool headless);
    ~UISystem() override;

    // The user interface of the running world, or null.
    static UISystem* Current();

    void OnFrameBegin() override;
    void OnRender() override;
    // After input, before everything else.
    int Order() const override { return -90; }

    // One immediate-mode frame; the renderer's overlay pass calls it (with its GL context
    // current), or OnRender when no renderer runs one.
    void Overlay();

    // The topmost element under a screen point that takes pointers, or null.
    SceneObject* Raycast(const Vector2& screenPoint);

    int PixelDragThreshold = 10;
    FocusRingStyle FocusRing;
    // Headless, the canvases, the focus ring and the notice go into the immediate-mode lists
    // only when this is set (to look at what would be drawn): no one sees them otherwise. The
    // controls' states, the layout and the OnGUI panels run either way; without any OnGUI
    // panel, the immediate-mode frame itself is left out.
    bool DrawListsWhenHeadless = false;
    // Drawn, or headless with the lists asked for.
    bool DrawsLists() const { return !headless || DrawListsWhenHeadless; }

    // The control the keyboard and gamepad work, or null.
    Selectable* Focused() const { return focused.Get(); }
    // Moves the focus to a control of the navigated scope; others are refused.
    void SetFocus(Selectable* control);
    // The focus is shown while the keyboard or a gamepad is in use, and hidden once a pointer
    // takes over.
    bool FocusVisible() const { return focusVisible; }

    // A line for the player over everything for a few seconds, such as a link that could not
    // be opened (which the user interface tells by itself).
    void ShowNotice(std::string text, float seconds = 5.0f);
    // The notice on the screen now, or empty.
    const std::string& Notice() const;

private:
    friend class Canvas;
    friend class FocusScope;
    friend class Selectable;
    friend class EventSystem;

    struct Item {
        Graphic* graphic;
        float alpha;
        bool raycast;
    };

    void HookRenderer();
    void LayoutCanvases();
    void Collect();
    // The topmost element at or under the object that takes pointers at the point.
    SceneObject* HitTest(SceneObject& object, bool blocks, const Vector2& screenPoint);
    void Visit(SceneObject& object, float alpha, bool blocks);
    void RoutePointers();
    void RouteTouch(const Touch& touch);
    // Whether a screen point lies on a window of the immediate-mode GUI.
    bool OverDebugPanel(const Vector2& point) const;
    void Press(PointerEventData& data, const Ref<SceneObject>& hit);
    void Release(PointerEventData& data, const Ref<SceneObject>& hit, bool canceled);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, const Ref<SceneObject>& entered);
    PointerEventData& PointerData(int pointerId);
    void FreePointerData(int pointerId);
    PointerEventData* FindPointerData(int pointerId);
    void RouteMouseHover();
    void FeedImGui();
    void DrawCanvases();

    // Navigation (UISystemNavigation.cpp).
    void Navigate();
    FocusScope* NavigatedScope() const;
    bool CanFocus(const Selectable& s, const FocusScope& scope) const;
    // The focus on a control of the navigated scope, or nowhere when there is none.
    void KeepFocusInScope();
    void MoveFocus(MoveDirection direction);
    void TabFocus(bool backwards);
    void Submit();
    void DrawFocusRing(UIDrawContext& context) const;
    void DrawNotice() const;

    bool headless;
    ImGuiContext* imgui = nullptr;
    bool glReady = false;
    bool inFrame = false;
    // A window of the immediate-mode interface was up in its last frame.
    bool panelsShown = false;
    RenderSystem* hooked = nullptr;
    Callback<> overlayCallback;

    std::vector<Canvas*> canvases;
    std::vector<Canvas*> roots;
    std::vector<Selectable*> selectables;
    std::vector<Item> items;
    std::vector<std::unique_ptr<PointerEventData>> pointers;
    std::vector<bool> pointerInUse;
    // The mouse as a pointer over the elements while no button holds it down as a touch.
    PointerEventData mouseHover;
    Vector2 lastMousePosition{-1.0f};

    std::vector<FocusScope*> scopes;
    Ref<Selectable> focused;
    bool focusVisible = true;
    // The held direction of navigation (-1 none) and when it moves again.
    int heldDirection = -1;
    float nextRepeat = 0.0f;
    std::vector<Selectable*> order;  // reused by Tab

    std::string notice;
    float noticeUntil = -1.0f;  // unscaled time
};

}  // namespace Engine
