// Small behaviours of the menus: panels that fade in, children laid out in a grid or a column,
// and dialogs that make what lies under them unresponsive.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class Selectable;
}  // namespace Engine

namespace Content::UI {

// Fades its canvas group in whenever its object is shown, in real time (menus open paused).
class PanelFade : public Engine::Component {
public:
    float Seconds = 0.18f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed = 0.0f;
};

// Places the active children in rows of Columns cells, centred under the top edge.
class GridLayout : public Engine::Component {
public:
    int Columns = 5;
    Engine::Vector2 CellSize{200.0f, 200.0f};
    Engine::Vector2 Spacing{32.0f, 32.0f};

    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

// Stacks the active children from the top down, each across the full width at its own height.
class VerticalStack : public Engine::Component {
public:
    float Spacing = 16.0f;

    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

// Shows a control as locked while its button can't be pressed: the marks of the unlocked state
// give way to a lock, and the face's texts dim.
class LockedLook : public Engine::Component {
public:
    Engine::Ref<Engine::Selectable> Control;
    Engine::Ref<Engine::SceneObject> UnlockedMarks;
    Engine::Ref<Engine::SceneObject> Lock;
    std::vector<Engine::Ref<Engine::Graphic>> Dimmed;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    bool shownLocked = false;
    bool applied = false;
};

// Fits a dialog to whether its header row is shown: without one the card is lower and the
// message sits in the middle of what is left above the answers, with no empty row over it.
class DialogLayout : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Card;
    Engine::Ref<Engine::SceneObject> Header;
    Engine::Ref<Engine::RectTransform> Message;
    // [Units: canvas units] The card's width; the header row's height; the card's height
    // without it.
    float Width = 1040.0f;
    float HeaderHeight = 140.0f;
    float BodyHeight = 380.0f;
    // [Units: canvas units] From the card's foot to the top of the answer buttons; the margin
    // around the message.
    float AnswersTop = 161.0f;
    float Margin = 40.0f;

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

// While its object is shown, the covered group takes no input (and its back buttons rest).
class ModalScope : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> Covered;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool wasInteractable = true;
    bool covering = false;
};

}  // namespace Content::UI
