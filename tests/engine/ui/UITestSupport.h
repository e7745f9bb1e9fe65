// A headless world with input and user interface, a canvas covering a 1280 x 720 screen, and
// helpers to place elements and to press with scripted fingers.
#pragma once

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/ScreenSize.h"
#include "support/WorldFixture.h"

namespace Testing {

// Writes every pointer event it gets as "<event> <object> <pointer id>".
struct EventRecorder : Engine::Component,
                       Engine::IPointerEnterHandler,
                       Engine::IPointerExitHandler,
                       Engine::IPointerDownHandler,
                       Engine::IPointerUpHandler,
                       Engine::IPointerClickHandler,
                       Engine::IBeginDragHandler,
                       Engine::IDragHandler,
                       Engine::IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void Note(const char* what, Engine::PointerEventData& e) {
        log->push_back(std::string(what) + " " + Name() + " " + std::to_string(e.PointerId));
    }
    void OnPointerEnter(Engine::PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(Engine::PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(Engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(Engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(Engine::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(Engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(Engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(Engine::PointerEventData& e) override { Note("end", e); }
};

class UITest : public WorldTest {
public:
    // First: the canvas below is laid out for this size.
    RestoreScreenSize screenSize{1280, 720};

    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);
    Engine::UISystem& ui = world.AddSystem<Engine::UISystem>(true);
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    std::vector<std::string> events;

    Engine::Canvas* MakeCanvas(const char* name, int order) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->AddComponent<Engine::RectTransform>();
        auto* c = o->AddComponent<Engine::Canvas>();
        c->SortingOrder = order;
        return c;
    }

    // An element with its lower left corner at (x, y) of the parent's rectangle.
    template <typename T = Engine::Image>
    T* Element(const char* name, Engine::Component& parent, float x, float y, float w, float h) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->SetParent(&parent.GetTransform(), false);
        rt->Place({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
        return o->AddComponent<T>();
    }

    EventRecorder* Record(Engine::Component& element) {
        auto* r = element.GetSceneObject().AddComponent<EventRecorder>();
        r->log = &events;
        return r;
    }

    // A finger down, held for a frame, and up at the same place.
    void Tap(const Engine::Vector2& at, int finger = 0) {
        input.Play(Engine::InputScript().PointerDown(finger, at).AtFrame(1).PointerUp(finger));
        Frames(3);
    }
};

}  // namespace Testing
