// The user interface service. Sections: layout and the frame's elements; pointer routing
// (touches, the mouse's hover) and the notice; the immediate-mode frame; what the routing
// knows, for the game. Navigation is in UISystemNavigation.cpp.
// A frame: OnFrameBegin lays out, routes the pointers, then the keys and the gamepad; Overlay
// lays out again, puts the controls' looks on, draws the canvases, the focus ring and the
// notice, then runs the OnGUI panels.
#include "engine/ui/UISystem.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstdarg>
#include <cstdio>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ElementKind.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIFonts.h"

namespace Engine {

namespace {
UISystem* current = nullptr;

// The first object from start upwards with an enabled component that takes the event.
template <typename H>
SceneObject* GetEventHandler(SceneObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        SceneObject& o = t->GetSceneObject();
        for (int i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            if (!c->IsDestroyRequested() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c))
                return &o;
        }
    }
    return nullptr;
}

// Calls the handler on every enabled component of the target that takes the event; a handler
// that throws is logged and the others still run, as for every callback. A handler may destroy
// the target (a close button taking its panel with it) or its own component at once, so both
// are held weakly and looked at again after every call.
template <typename H>
bool Execute(SceneObject* target, PointerEventData& data, void (H::*handler)(PointerEventData&)) {
    const Ref<SceneObject> held = target;
    bool any = false;
    for (int i = 0; held && i < held->ComponentCount(); ++i) {
        Component* c = held->GetComponentAt(i);
        if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        if (!h) continue;
        any = true;
        const Ref<Component> self = c;
        const char* type = typeid(*c).name();
        try {
            (h->*handler)(data);
        } catch (const std::exception& e) {
            Debug::LogException(Format("{0} (in a pointer event of {1} on \"{2}\")", e.what(), type,
                                       held ? held->Name() : "a destroyed object"));
        }
        // Its own component gone: the next one has moved into its place.
        if (!self && held) --i;
    }
    return any;
}

// Finds the handler object from the element up and runs the event there.
template <typename H>
Ref<SceneObject> ExecuteHierarchy(SceneObject* start, PointerEventData& data,
                                  void (H::*handler)(PointerEventData&)) {
    const Ref<SceneObject> target = GetEventHandler<H>(start);
    Execute(target.Get(), data, handler);
    return target;
}

SceneObject* ParentObject(SceneObject& o) {
    Transform* p = o.GetTransform().Parent();
    return p ? &p->GetSceneObject() : nullptr;
}

SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = &a->GetTransform(); ta; ta = ta->Parent())
        for (Transform* tb = &b->GetTransform(); tb; tb = tb->Parent())
            if (ta == tb) return &ta->GetSceneObject();
    return nullptr;
}

void LogRecovery(void*, const char* fmt, ...) {
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    Debug::LogWarning(Format("An OnGUI panel was left open: {0}", buffer));
}
}  // namespace

UISystem::UISystem(bool headless_) : headless(headless_) {
    IMGUI_CHECKVERSION();
    imgui = ImGui::CreateContext(UIFonts::Atlas());
    ImGui::SetCurrentContext(imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    const std::pair<ImGuiKey_, KeyCode> keys[] = {
        {ImGuiKey_Tab, KeyCode::Tab},
        {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
        {ImGuiKey_RightArrow, KeyCode::RightArrow},
        {ImGuiKey_UpArrow, KeyCode::UpArrow},
        {ImGuiKey_DownArrow, KeyCode::DownArrow},
        {ImGuiKey_PageUp, KeyCode::PageUp},
        {ImGuiKey_PageDown, KeyCode::PageDown},
        {ImGuiKey_Home, KeyCode::Home},
        {ImGuiKey_End, KeyCode::End},
        {ImGuiKey_Insert, KeyCode::Insert},
        {ImGuiKey_Delete, KeyCode::Delete},
        {ImGuiKey_Backspace, KeyCode::Backspace},
        {ImGuiKey_Space, KeyCode::Space},
        {ImGuiKey_Enter, KeyCode::Return},
        {ImGuiKey_Escape, KeyCode::Escape},
        {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
        {ImGuiKey_A, KeyCode::A},
        {ImGuiKey_C, KeyCode::C},
        {ImGuiKey_V, KeyCode::V},
        {ImGuiKey_X, KeyCode::X},
        {ImGuiKey_Y, KeyCode::Y},
        {ImGuiKey_Z, KeyCode::Z},
    };
    for (auto [key, code] : keys) io.KeyMap[key] = static_cast<int>(code);
    ImGui::StyleColorsDark();

    canvases.reserve(8);
    roots.reserve(8);
    selectables.reserve(64);
    items.reserve(256);
    mouseHover.PointerId = -1;
    if (current) Debug::LogWarning("A second user interface replaces the current one");
    current = this;
    HookRenderer();
}

UISystem::~UISystem() {
    // The renderer goes before us; only a renderer that is still there is unhooked.
    if (hooked && RenderSystem::Current() == hooked) hooked->OverlayPass.Remove(overlayCallback);
    ImGui::SetCurrentContext(imgui);
    if (glReady) {
        if (Window* w = Window::Main()) w->MakeCurrent();
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(imgui);
    if (current == this) current = nullptr;
}

UISystem* UISystem::Current() {
    return current;
}

void UISystem::HookRenderer() {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs || rs == hooked) return;
    hooked = rs;
    overlayCallback = Callback<>([this] { Overlay(); });
    rs->OverlayPass.Add(overlayCallback);
}

// ---------------------------------------------------------------------------------------------
// Layout and the frame's elements

void UISystem::LayoutCanvases() {
    roots.clear();
    for (Canvas* c : canvases)
        if (c->IsRootCanvas()) roots.push_back(c);
    // Insertion sort: stable, and no buffer to allocate every frame for a handful of canvases.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->SortingOrder < roots[j - 1]->SortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    const int w = Screen::Width(), h = Screen::Height();
    for (Canvas* c : roots) {
        c->FitScreen(w, h);
        c->GetRectTransform().RefreshMarked();
    }
}

void UISystem::Collect() {
    items.clear();
    for (Canvas* c : roots)
        if (c->IsActiveAndEnabled()) Visit(c->GetSceneObject(), 1.0f, true);
}

void UISystem::Visit(SceneObject& o, float alpha, bool blocks) {
    if (!o.ActiveInHierarchy() || o.IsDestroyRequested()) return;
    // One pass over the components (the transform, always first, is skipped); a group met after
    // a graphic of the same object still applies to it.
    const size_t first = items.size();
    for (int i = 1; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c->Enabled() || c->IsDestroyRequested()) continue;
        const ElementKind kind = KindOf(*c);
        if (kind == ElementKind::Graphic) {
            auto* g = static_cast<Graphic*>(c);
            items.push_back({g, alpha, blocks && g->RaycastTarget});
        } else if (kind == ElementKind::Group) {
            auto* group = static_cast<CanvasGroup*>(c);
            if (group->IgnoreParentGroups) {
                alpha = group->Alpha;
                blocks = group->BlocksRaycasts;
            } else {
                alpha *= group->Alpha;
                blocks = blocks && group->BlocksRaycasts;
            }
            for (size_t k = first; k < items.size(); ++k) {
                items[k].alpha = alpha;
                items[k].raycast = blocks && items[k].graphic->RaycastTarget;
            }
        }
    }
    for (Transform* child : o.GetTransform().Children())
        Visit(child->GetSceneObject(), alpha, blocks);
}

SceneObject* UISystem::Raycast(const Vector2& point) {
    // Walked afresh every time, from the top: handlers between two pointers may have changed
    // the elements. Their placement needs no pass here: a rectangle brings itself up to date
    // when read.
    for (size_t i = roots.size(); i-- > 0;)
        if (roots[i]->IsActiveAndEnabled())
            if (SceneObject* hit = HitTest(roots[i]->GetSceneObject(), true, point)) return hit;
    return nullptr;
}

SceneObject* UISystem::HitTest(SceneObject& o, bool blocks, const Vector2& point) {
    if (!o.ActiveInHierarchy() || o.IsDestroyRequested()) return nullptr;
    // The drawing order backwards: what lies under the element first, then its own graphics
    // from the last. Its groups, in their order, apply to both.
    bool targets = false;
    for (int i = 1; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c->Enabled() || c->IsDestroyRequested()) continue;
        const ElementKind kind = KindOf(*c);
        if (kind == ElementKind::Graphic) {
            targets = targets || static_cast<Graphic*>(c)->RaycastTarget;
        } else if (kind == ElementKind::Group) {
            auto* group = static_cast<CanvasGroup*>(c);
            blocks =
                group->IgnoreParentGroups ? group->BlocksRaycasts : blocks && group->BlocksRaycasts;
        }
    }
    const auto& children = o.GetTransform().Children();
    for (size_t i = children.size(); i-- > 0;)
        if (SceneObject* hit = HitTest(children[i]->GetSceneObject(), blocks, point)) return hit;
    if (!blocks || !targets) return nullptr;
    for (int i = o.ComponentCount(); i-- > 1;) {
        Component* c = o.GetComponentAt(i);
        if (!c->Enabled() || c->IsDestroyRequested() || KindOf(*c) != ElementKind::Graphic)
            continue;
        auto* g = static_cast<Graphic*>(c);
        if (g->RaycastTarget && g->Raycast(point)) return &o;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pointer routing

void UISystem::OnFrameBegin() {
    HookRenderer();
    for (const std::string& link : Device::TakeFailedLinks())
        ShowNotice("Can't open " + link + ": no web browser was found.");
    LayoutCanvases();
    RoutePointers();
    Navigate();
}

void UISystem::ShowNotice(std::string text, float seconds) {
    notice = std::move(text);
    noticeUntil = Time::UnscaledTime() + seconds;
}

const std::string& UISystem::Notice() const {
    static const std::string none;
    return Time::UnscaledTime() < noticeUntil ? notice : none;
}

void UISystem::DrawNotice() const {
    const std::string& text = Notice();
    if (text.empty()) return;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float size = std::max(16.0f, 0.032f * h), pad = 0.6f * size;
    ImFont* font = UIFonts::ForSize(size);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.75f * w, text.c_str());
    const ImVec2 lo{0.5f * (w - extent.x) - pad, h - 0.1f * h - extent.y - pad};
    const ImVec2 hi{0.5f * (w + extent.x) + pad, h - 0.1f * h + pad};
    // Fades out over its last half second.
    const float alpha = std::clamp((noticeUntil - Time::UnscaledTime()) / 0.5f, 0.0f, 1.0f);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled(lo, hi, UIDrawContext::ToColor({0.05f, 0.06f, 0.09f, 0.92f * alpha}), pad);
    list->AddText(font, size, {lo.x + pad, lo.y + pad},
                  UIDrawContext::ToColor({1.0f, 1.0f, 1.0f, alpha}), text.c_str(), nullptr,
                  0.75f * w);
}

PointerEventData* UISystem::FindPointerData(int id) {
    for (size_t i = 0; i < pointers.size(); ++i)
        if (pointerInUse[i] && pointers[i]->PointerId == id) return pointers[i].get();
    return nullptr;
}

PointerEventData& UISystem::PointerData(int id) {
    if (PointerEventData* d = FindPointerData(id)) return *d;
    size_t slot = 0;
    while (slot < pointers.size() && pointerInUse[slot]) ++slot;
    if (slot == pointers.size()) {
        pointers.push_back(std::make_unique<PointerEventData>());
        pointerInUse.push_back(false);
    }
    PointerEventData& d = *pointers[slot];
    // Reused data keeps its hover list's storage.
    std::vector<Ref<SceneObject>> hovered = std::move(d.Hovered);
    hovered.clear();
    d = PointerEventData{};
    d.Hovered = std::move(hovered);
    d.PointerId = id;
    pointerInUse[slot] = true;
    return d;
}

void UISystem::FreePointerData(int id) {
    for (size_t i = 0; i < pointers.size(); ++i)
        if (pointerInUse[i] && pointers[i]->PointerId == id) pointerInUse[i] = false;
}

void UISystem::RoutePointers() {
    const auto& touches = Input::Touches();
    // A pointer whose touch went away unseen (input replaced, touches reset) is let go.
    for (size_t i = 0; i < pointers.size(); ++i) {
        if (!pointerInUse[i]) continue;
        const int id = pointers[i]->PointerId;
        if (std::none_of(touches.begin(), touches.end(),
                         [id](const Touch& t) { return t.FingerId == id; })) {
            Release(*pointers[i], nullptr, true);
            EnterExit(*pointers[i], nullptr);
            pointerInUse[i] = false;
        }
    }
    // Copies: handlers may change the touches' storage.
    const size_t count = touches.size();
    for (size_t i = 0; i < count && i < Input::Touches().size(); ++i) {
        const Touch t = Input::Touches()[i];
        RouteTouch(t);
    }
    RouteMouseHover();
}

void UISystem::RouteMouseHover() {
    if (!Input::MousePresent()) {
        EnterExit(mouseHover, nullptr);
        return;
    }
    const Vector2 at(Input::MousePosition());
    // A mouse that moves takes over from the keys: the focus ring gives way to the hover.
    if (lastMousePosition.x >= 0.0f && glm::distance(at, lastMousePosition) > 2.0f)
        focusVisible = false;
    lastMousePosition = at;
    mouseHover.Reset();
    mouseHover.Delta = at - mouseHover.Position;
    mouseHover.Position = at;
    Ref<SceneObject> hit = OverDebugPanel(at) ? nullptr : Raycast(at);
    mouseHover.PointerCurrentRaycast = hit;
    EnterExit(mouseHover, hit);
}

void UISystem::RouteTouch(const Touch& t) {
    if (t.Phase == TouchPhase::Began) {
        focusVisible = false;
        // The same finger down again without an end in between: finish the old press first.
        if (PointerEventData* old = FindPointerData(t.FingerId)) {
            Release(*old, nullptr, true);
            EnterExit(*old, nullptr);
            FreePointerData(t.FingerId);
        }
    }
    PointerEventData& d = PointerData(t.FingerId);
    d.Reset();
    d.Delta = t.Phase == TouchPhase::Began ? Vector2(0.0f) : t.Position - d.Position;
    d.Position = t.Position;

    // Held weakly: any handler on the way may destroy the element under the finger.
    Ref<SceneObject> hit = Raycast(t.Position);
    // A press on a debug panel belongs to the panel.
    if (t.Phase == TouchPhase::Began && OverDebugPanel(t.Position)) hit = nullptr;
    d.PointerCurrentRaycast = hit;

    if (t.Phase == TouchPhase::Began) {
        EnterExit(d, hit);
        Press(d, hit);
    }
    if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled) {
        Release(d, hit, t.Phase == TouchPhase::Canceled);
        EnterExit(d, nullptr);
        FreePointerData(t.FingerId);
        return;
    }
    EnterExit(d, hit);
    Drag(d);
}

bool UISystem::OverDebugPanel(const Vector2& point) const {
    ImGuiContext& g = *imgui;
    const ImVec2 p{point.x, static_cast<float>(Screen::Height()) - point.y};
    for (ImGuiWindow* w : g.Windows) {
        // Active: drawn in the last frame (the new frame has not begun yet).
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
        if (w->Rect().Contains(p)) return true;
    }
    return false;
}

void UISystem::Press(PointerEventData& d, const Ref<SceneObject>& hit) {
    d.EligibleForClick = true;
    d.Dragging = false;
    d.UseDragThreshold = true;
    d.PressPosition = d.Position;
    Ref<SceneObject> pressed = ExecuteHierarchy(hit.Get(), d, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit.Get());
    d.ClickCount = 1;
    d.ClickTime = Time::UnscaledTime();
    d.PointerPress = pressed;
    d.RawPointerPress = hit;
    d.PointerDrag = GetEventHandler<IDragHandler>(hit.Get());
    if (d.PointerDrag)
        Execute(d.PointerDrag.Get(), d,
                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void UISystem::Release(PointerEventData& d, const Ref<SceneObject>& hit, bool canceled) {
    Execute(d.PointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit.Get());
    if (!canceled && d.PointerPress && d.PointerPress.Get() == clickHandler && d.EligibleForClick)
        Execute(clickHandler, d, &IPointerClickHandler::OnPointerClick);
    if (d.PointerDrag && d.Dragging) Execute(d.PointerDrag.Get(), d, &IEndDragHandler::OnEndDrag);
    d.Dragging = false;
    d.EligibleForClick = false;
    d.PointerPress = nullptr;
    d.RawPointerPress = nullptr;
    d.PointerDrag = nullptr;
}

void UISystem::Drag(PointerEventData& d) {
    if (!d.PointerDrag || !d.IsPointerMoving()) return;
    if (!d.Dragging) {
        const Vector2 moved = d.Position - d.PressPosition;
        const float threshold = static_cast<float>(PixelDragThreshold);
        if (d.UseDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        Execute(d.PointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag);
        d.Dragging = true;
    }
    // A drag of another object than the pressed one ends the press: it will not click.
    if (d.PointerPress && d.PointerPress != d.PointerDrag) {
        Execute(d.PointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
        d.EligibleForClick = false;
        d.PointerPress = nullptr;
        d.RawPointerPress = nullptr;
    }
    Execute(d.PointerDrag.Get(), d, &IDragHandler::OnDrag);
}

void UISystem::EnterExit(PointerEventData& d, const Ref<SceneObject>& entered) {
    if (!entered || !d.PointerEnter) {
        // The innermost element first, as when moving off it.
        for (size_t i = d.Hovered.size(); i-- > 0;)
            Execute(d.Hovered[i].Get(), d, &IPointerExitHandler::OnPointerExit);
        d.Hovered.clear();
        if (!entered) {
            d.PointerEnter = nullptr;
            return;
        }
    }
    if (d.PointerEnter == entered) return;
    // Each step up is taken before the handler runs: it may destroy the object it runs on.
    const Ref<SceneObject> common = CommonRoot(d.PointerEnter.Get(), entered.Get());
    for (Ref<SceneObject> o = d.PointerEnter; o && o != common;) {
        const Ref<SceneObject> up = ParentObject(*o);
        Execute(o.Get(), d, &IPointerExitHandler::OnPointerExit);
        // Drops the destroyed ones too.
        std::erase_if(d.Hovered, [&o](const Ref<SceneObject>& h) { return h == o; });
        o = up;
    }
    if (!entered) {
        d.PointerEnter = nullptr;
        return;
    }
    d.PointerEnter = entered;
    // Entered from the element outwards; the hover list runs from the outside in.
    const size_t at = d.Hovered.size();
    for (Ref<SceneObject> o = entered; o && o != common;) {
        const Ref<SceneObject> up = ParentObject(*o);
        Execute(o.Get(), d, &IPointerEnterHandler::OnPointerEnter);
        if (o) d.Hovered.emplace(d.Hovered.begin() + static_cast<std::ptrdiff_t>(at), o);
        o = up;
    }
}

// ---------------------------------------------------------------------------------------------
// The immediate-mode frame

void UISystem::OnRender() {
    if (!hooked || RenderSystem::Current() != hooked) Overlay();
}

void UISystem::FeedImGui() {
    ImGuiIO& io = ImGui::GetIO();
    const float h = static_cast<float>(Screen::Height());
    io.DisplaySize = {static_cast<float>(Screen::Width()), h};
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);

    const Touch first = Input::GetTouch(0);
    const bool touchAsMouse = !Input::MousePresent() && Input::TouchCount() > 0;
    if (Input::MousePresent()) {
        const Vector3 m = Input::MousePosition();
        io.MousePos = {m.x, h - m.y};
    } else if (touchAsMouse) {
        io.MousePos = {first.Position.x, h - first.Position.y};
    } else {
        io.MousePos = {-FLT_MAX, -FLT_MAX};
    }
    io.MouseDown[0] =
        Input::GetMouseButton(0) ||
        (touchAsMouse && first.Phase != TouchPhase::Ended && first.Phase != TouchPhase::Canceled);
    io.MouseDown[1] = Input::GetMouseButton(1);
    io.MouseDown[2] = Input::GetMouseButton(2);
    const Vector2 wheel = Input::MouseScrollDelta();
    io.MouseWheel = wheel.y;
    io.MouseWheelH = wheel.x;
    io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    io.KeyAlt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    io.KeySuper = Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
    for (int key : io.KeyMap)
        if (key > 0 && key < KeyCodeCount)
            io.KeysDown[key] = Input::GetKey(static_cast<KeyCode>(key));
    if (!Input::InputString().empty()) io.AddInputCharactersUTF8(Input::InputString().c_str());
}

void UISystem::DrawCanvases() {
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // Canvas shapes keep hard edges: no fringe of extra vertices around every quad.
    list->Flags &= ~(ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AntiAliasedLines);
    UIDrawContext ctx(list, static_cast<float>(Screen::Height()));
    for (const Item& item : items) item.graphic->Draw(ctx, item.alpha);
    DrawFocusRing(ctx);
}

void UISystem::Overlay() {
    if (inFrame) return;
    inFrame = true;
    ImGui::SetCurrentContext(imgui);
    const bool gl = hooked && RenderSystem::Current() == hooked && hooked->HasRenderer();
    if (gl && !glReady) {
        glReady = ImGui_ImplOpenGL3_Init(Window::GlslVersion());
        if (!glReady) Debug::LogError("The user interface can't draw: its GL set-up failed");
    }
    // Headless, with nothing drawn and no panel to run, no one sees the immediate-mode frame:
    // it is left out. One more runs after the last panel went, so its windows are closed.
    World* w = World::CurrentOrNull();
    const bool draws = DrawsLists();
    const bool immediate = draws || glReady || panelsShown || (w && w->HasOnGUI());
    if (immediate) {
        FeedImGui();
        if (glReady) ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
    } else {
        // No panel is there to take the keys or the pointer.
        ImGuiIO& io = ImGui::GetIO();
        io.WantCaptureKeyboard = io.WantCaptureMouse = io.WantTextInput = false;
    }

    LayoutCanvases();
    // A panel opened during the frame shows its focus in the same picture.
    KeepFocusInScope();
    for (Selectable* s : selectables) s->ApplyState();
    if (!immediate) {
        inFrame = false;
        return;
    }
    if (draws) {
        Collect();
        DrawCanvases();
        DrawNotice();
    }

    GUI::BeginFrame();
    if (w) w->DispatchOnGUI();
    GUI::EndFrame();
    // A panel that threw or forgot its End must not bring the whole frame down.
    ImGui::ErrorCheckEndFrameRecover(&LogRecovery, nullptr);

    ImGui::Render();
    if (glReady && gl) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    panelsShown = false;
    for (const ImGuiWindow* window : imgui->Windows) panelsShown = panelsShown || window->Active;
    inFrame = false;
}

// ---------------------------------------------------------------------------------------------
// What the routing knows, for the game

namespace {
int& DragThresholdFallback() {
    static int value = 10;
    return value;
}
}  // namespace

int EventSystem::PixelDragThreshold() {
    UISystem* ui = UISystem::Current();
    return ui ? ui->PixelDragThreshold : DragThresholdFallback();
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    if (UISystem* ui = UISystem::Current()) ui->PixelDragThreshold = pixels;
    DragThresholdFallback() = pixels;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    UISystem* ui = UISystem::Current();
    if (!ui) return false;
    for (const Touch& t : Input::Touches()) {
        if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled) continue;
        if (pointerId != -1 && t.FingerId != pointerId) continue;
        if (ui->Raycast(t.Position)) return true;
    }
    if (pointerId == -1 && Input::MousePresent())
        return ui->Raycast(Vector2(Input::MousePosition())) != nullptr;
    return false;
}

PointerEventData* EventSystem::GetPointerEventData(int pointerId) {
    UISystem* ui = UISystem::Current();
    return ui ? ui->FindPointerData(pointerId) : nullptr;
}

}  // namespace Engine
