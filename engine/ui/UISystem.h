// The user-interface service: lays out the canvases, routes touches to the elements under them
// (press, release, click, enter, exit, drag), and runs one Dear ImGui frame per rendered frame
// in the renderer's overlay pass: the canvases, then the OnGUI of components (debug panels).
// Headless the same frame is built without drawing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"

struct ImGuiContext;

namespace Engine {

class Canvas;
class Graphic;
class Selectable;
class RenderSystem;
struct Touch;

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

private:
    friend class Canvas;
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
    void FeedImGui();
    void DrawCanvases();

    bool headless;
    ImGuiContext* imgui = nullptr;
    bool glReady = false;
    bool inFrame = false;
    RenderSystem* hooked = nullptr;
    Callback<> overlayCallback;

    std::vector<Canvas*> canvases;
    std::vector<Canvas*> roots;
    std::vector<Selectable*> selectables;
    std::vector<Item> items;
    std::vector<std::unique_ptr<PointerEventData>> pointers;
    std::vector<bool> pointerInUse;
};

}  // namespace Engine
