/*
 * Builds menu elements in layers: Node makes an object with a rectangle, Box and Label put a face
 * on it, and the Make functions add the control and its colours. A control sits on the object
 * whose face takes the touches, while the decorations above it have RaycastTarget off so that they
 * don't catch the press. Some parts are found again by object name, so the names are part of how
 * this works.
 */
#include "content/ui/Widgets.h"

#include <cmath>

#include "content/ui/Layout.h"
#include "content/ui/Shapes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Content::UI {

using Engine::Vector2;

// Both anchors are the same point, so the size is the element's own and doesn't stretch with the
// parent.
Place Place::At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    return {anchor, anchor, pivot, position, size};
}

// The anchors span the parent, so the size is what to add to the parent's, and the position is the
// shift of the centre. Insets of 10 left and 30 right give a width of -40 and a shift of -10: in a
// parent 200 wide the element runs from 10 to 170.
Place Place::Fill(Engine::Vector4 insets) {
    return {{0.0f, 0.0f},
            {1.0f, 1.0f},
            {0.5f, 0.5f},
            {0.5f * (insets.x - insets.z), 0.5f * (insets.y - insets.w)},
            {-(insets.x + insets.z), -(insets.y + insets.w)}};
}

Engine::SceneObject* Node(const std::string& name, Engine::Transform& parent, const Place& p) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    auto* rt = o->AddComponent<Engine::RectTransform>();
    rt->SetParent(&parent, false);
    rt->Place(p.AnchorMin, p.AnchorMax, p.Pivot, p.Position, p.Size);
    return o;
}

Engine::Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->AddComponent<Engine::RectTransform>();
    auto* canvas = o->AddComponent<Engine::Canvas>();
    // With the match at 1, a 2400 x 1080 screen gives a canvas 2400 units wide, so elements at the
    // sides should be anchored there and not placed by a width of 1920.
    canvas->ReferenceResolution = {1920.0f, 1080.0f};
    // By height: a wider phone gains room at the sides, and every row keeps its size.
    canvas->MatchWidthOrHeight = 1.0f;
    canvas->SortingOrder = sortingOrder;
    return canvas;
}

// Built on the first call and shared by every panel, so a change here reaches all of them. Both
// transitions have zero duration: the states switch at once, and the visible fade is left to
// PanelFade.
std::shared_ptr<const Engine::AnimatorController> PanelController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        using namespace Engine;
        auto c = std::make_shared<AnimatorController>();
        c->name = "Menu panel";
        c->AddParameter("Open", AnimatorControllerParameterType::Bool);
        AnimatorControllerLayer layer;
        AnimatorState closed, open;
        // Transitions and the default state refer to states by these names, so a renamed state
        // must be renamed there too.
        closed.name = "Closed";
        open.name = "Opened";
        AnimatorStateTransition toOpen, toClosed;
        toOpen.destinationState = "Opened";
        toOpen.conditions.push_back({AnimatorConditionMode::If, "Open", 0.0f});
        toOpen.duration = 0.0f;
        toClosed.destinationState = "Closed";
        toClosed.conditions.push_back({AnimatorConditionMode::IfNot, "Open", 0.0f});
        toClosed.duration = 0.0f;
        // The transitions are copied into the states, and the states into the layer below. They
        // must be complete before each copy, as later changes to the locals would not reach the
        // controller.
        closed.transitions.push_back(toOpen);
        open.transitions.push_back(toClosed);
        layer.stateMachine.states = {closed, open};
        layer.stateMachine.defaultState = "Closed";
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

Engine::Animator* Panel(const std::string& name, Engine::Transform& parent) {
    Engine::SceneObject* o = Node(name, parent, Place::Fill());
    o->AddComponent<Engine::CanvasGroup>();
    o->AddComponent<PanelFade>();
    o->AddComponent<Engine::FocusScope>();
    auto* animator = o->AddComponent<Engine::Animator>();
    animator->SetController(PanelController());
    // Switched off last, when all components are on and the controller is set.
    o->SetActive(false);
    return animator;
}

RoundedBox* Box(const std::string& name, Engine::Transform& parent, const Place& place,
                const Engine::Color& color, float radius) {
    auto* box = Node(name, parent, place)->AddComponent<RoundedBox>();
    box->SetColor(color);
    box->Radius = radius;
    return box;
}

RoundedBox* Card(const std::string& name, Engine::Transform& parent, const Place& place) {
    RoundedBox* card = Box(name, parent, place, Palette::Card, Metrics::CardRadius);
    card->Outline = Palette::CardEdge;
    card->OutlineWidth = 2.0f;
    return card;
}

Engine::Text* Label(const std::string& name, Engine::Transform& parent, const Place& place,
                    const std::string& text, int size, const Engine::Color& color,
                    Engine::TextAnchor alignment) {
    auto* label = Node(name, parent, place)->AddComponent<Engine::Text>();
    label->SetText(text);
    label->FontSize = size;
    label->SetColor(color);
    label->Alignment = alignment;
    // Text never takes the touch, so a press on a button's caption reaches the button's face.
    label->RaycastTarget = false;
    return label;
}

// Makes two labels, the shadow first so that it lies under the text. Only the upper one is
// returned; the shadow is a sibling known by the title's name with " Shadow" added.
Engine::Text* Title(const std::string& name, Engine::Transform& parent, const Place& place,
                    const std::string& text, int size, Engine::TextAnchor alignment) {
    Place shadow = place;
    shadow.Position += Vector2{0.0f, -4.0f};
    Label(name + " Shadow", parent, shadow, text, size, {0.0f, 0.0f, 0.0f, 0.55f}, alignment);
    return Label(name, parent, place, text, size, Palette::Text, alignment);
}

// Finds the shadow among the parent's children by the name Title gave it, so renaming or moving
// either one parts the pair. Without a parent or a shadow, just the title changes.
void ShowTitle(Engine::Text& title, bool shown) {
    title.GetSceneObject().SetActive(shown);
    if (Engine::Transform* parent = title.GetTransform().Parent())
        if (Engine::Transform* shadow = parent->Find(title.Name() + " Shadow"))
            shadow->GetSceneObject().SetActive(shown);
}

Engine::Text* WaitingText(const std::string& name, Engine::Transform& screen,
                          const std::string& text) {
    return Title(name, screen, Place::At({0.5f, 0.5f}, {0.0f, 150.0f}, {1200.0f, 90.0f}), text,
                 Metrics::HeaderSize, Engine::TextAnchor::MiddleCenter);
}

Engine::Button* MakeButton(const std::string& name, Engine::Transform& parent, const Place& place,
                           const std::string& text, ButtonKind kind) {
    const bool primary = kind == ButtonKind::Primary;
    RoundedBox* face =
        Box(name, parent, place, primary ? Palette::Accent : Palette::Slate, Metrics::ButtonRadius);
    if (!primary) {
        face->Outline = Palette::CardEdge;
        face->OutlineWidth = 2.0f;
    }
    // The button shares the object of its face, so the whole rounded box can be pressed, and the
    // caption is a child that fills it.
    auto* button = face->GetSceneObject().AddComponent<Engine::Button>();
    PressTints(*button);
    Label("Label", face->GetTransform(), Place::Fill(), text, Metrics::ButtonTextSize,
          primary ? Palette::AccentInk : Palette::Text);
    return button;
}

// The filled star is a child that covers the slot exactly. Hiding the returned object leaves the
// hollow outline in view, while hiding its parent would remove both.
Engine::SceneObject* StarSlot(Engine::Transform& parent, const Place& place, float outlineWidth) {
    auto* hollow = Node("StarSlot", parent, place)->AddComponent<StarShape>();
    hollow->SetColor(Palette::SoftText);
    hollow->OutlineWidth = outlineWidth;
    hollow->RaycastTarget = false;
    auto* star = Node("Star", hollow->GetTransform(), Place::Fill())->AddComponent<StarShape>();
    star->SetColor(Palette::Accent);
    star->RaycastTarget = false;
    return &star->GetSceneObject();
}

// The off face sits on the root and stays there; the on face lies over it with its knob at the
// other side. Showing or hiding that one child is enough to change the picture, and presses land
// on the root, which carries the toggle.
Engine::Toggle* MakeSwitch(const std::string& name, Engine::Transform& parent, const Place& place) {
    Engine::SceneObject* o = Node(name, parent, place);
    auto* off = o->AddComponent<SwitchFace>();
    off->SetColor(Palette::Track);
    off->Knob = Palette::SoftText;
    auto* on = Node("On", o->GetTransform(), Place::Fill())->AddComponent<SwitchFace>();
    on->SetColor(Palette::Accent);
    on->Knob = Engine::Color::White();
    on->KnobAtRight = true;
    on->RaycastTarget = false;
    auto* toggle = o->AddComponent<Engine::Toggle>();
    toggle->Checkmark = on;
    PressTints(*toggle);
    return toggle;
}

Engine::Slider* MakeSlider(const std::string& name, Engine::Transform& parent, const Place& place) {
    constexpr float knob = 48.0f;
    // This clear box is the touch area: it fills the whole place given, so a finger needn't hit
    // the thin track. It is also the one part here that keeps RaycastTarget on.
    RoundedBox* hit = Box(name, parent, place, Engine::Color::Clear(), 0.0f);
    Engine::Transform& root = hit->GetTransform();
    // Track and handle leave half a knob at each end, so the knob never leaves the slider.
    const Place rail{{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-knob, 14.0f}};
    RoundedBox* track = Box("Track", root, rail, Palette::Track, 7.0f);
    RoundedBox* fill = Box("Fill", track->GetTransform(), Place::Fill(), Palette::Accent, 7.0f);
    fill->RaycastTarget = false;
    track->RaycastTarget = false;
    Engine::SceneObject* area =
        Node("Handle Slide Area", root, Place::Fill({knob * 0.5f, 0, knob * 0.5f, 0}));
    RoundedBox* handle =
        Box("Handle", area->GetTransform(), Place::At({0.0f, 0.5f}, {0.0f, 0.0f}, {knob, knob}),
            Engine::Color::White(), knob * 0.5f);
    handle->RaycastTarget = false;
    auto* slider = hit->GetSceneObject().AddComponent<Engine::Slider>();
    slider->FillRect = &fill->GetRectTransform();
    slider->HandleRect = &handle->GetRectTransform();
    // The tints go to the knob, because the slider's own face is clear and would show no change.
    slider->TargetGraphic = handle;
    // The white handle can't get brighter: at rest it is a little grey.
    slider->Colors.NormalColor = {0.86f, 0.86f, 0.86f, 1.0f};
    slider->Colors.HighlightedColor = Engine::Color::White();
    slider->Colors.PressedColor = {0.72f, 0.72f, 0.72f, 1.0f};
    return slider;
}

namespace {
// Shows a slider's value beside it, scaled and rounded to a whole number.
class SliderValueLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Source;
    Engine::Ref<Engine::Text> Target;
    float Scale = 1.0f;

    // Reads the slider every frame, so the label follows however the value was changed. With
    // either reference empty it does nothing.
    void LateUpdate() override {
        Engine::Slider* s = Source.Get();
        Engine::Text* t = Target.Get();
        if (!s || !t) return;
        const int value = static_cast<int>(std::lround(s->Value() * Scale));
        // The text is set just when the whole number changes. The flag forces the first write,
        // since a value of 0 would otherwise equal the initial one and leave the label blank. At a
        // scale of 100, 0.456 shows as 46.
        if (value != shown || !shownOnce) t->SetText(std::to_string(shown = value));
        shownOnce = true;
    }

private:
    int shown = 0;
    bool shownOnce = false;
};
}  // namespace

// The slider starts 500 units from the row's left and ends 150 before its right, whatever the
// row's width: a row of 1200 gives it 500 to 1050. The value takes the last 120 units, which
// leaves a gap of 30.
Engine::Slider* RowSlider(const std::string& name, Engine::Transform& row, float valueScale) {
    Engine::Slider* slider = MakeSlider(
        name, row, {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {175.0f, 0.0f}, {-650.0f, 72.0f}});
    auto* value = row.GetSceneObject().AddComponent<SliderValueLabel>();
    value->Source = slider;
    value->Scale = valueScale;
    value->Target = Label("Value", row, Place::At({1.0f, 0.5f}, {-60.0f, 0.0f}, {120.0f, 80.0f}),
                          "", Metrics::ButtonTextSize, Palette::Accent);
    return slider;
}

void PressTints(Engine::Selectable& control) {
    // Above 1 the highlight lifts the dark faces too, not only the amber ones.
    control.Colors.NormalColor = {0.88f, 0.88f, 0.88f, 1.0f};
    control.Colors.HighlightedColor = {1.1f, 1.1f, 1.1f, 1.0f};
    control.Colors.PressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
    control.Colors.DisabledColor = {0.62f, 0.62f, 0.62f, 0.7f};
}

// Callers must be ready for null, as there may be no audio system.
Engine::AudioMixerGroup* MixerGroup(const char* name) {
    Engine::AudioSystem* audio = Engine::AudioSystem::Current();
    return audio ? audio->Mixer().FindGroup(name) : nullptr;
}

// The owner is tied to the callback, so the call may hold a plain pointer to it. Anything else it
// captures by pointer must live at least as long.
void OnClick(Engine::Button& button, Engine::Object& owner, std::function<void()> call) {
    button.OnClick.Add(Engine::Callback<>(&owner, std::move(call)));
}

}  // namespace Content::UI
