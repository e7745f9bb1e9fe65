// Building blocks of the game's menus: the colour scheme, a canvas at the reference
// resolution, panels that open with an animator flag, cards, labels, buttons, switches and
// sliders, all sized for a thumb at the reference resolution.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Engine {
class Animator;
class AudioMixerGroup;
class AnimatorController;
class Button;
class Canvas;
class CanvasGroup;
class Selectable;
class Slider;
class Toggle;
}  // namespace Engine

namespace Content::UI {

class RoundedBox;

// The one colour scheme of every screen.
namespace Palette {
inline constexpr Engine::Color Ink{0.043f, 0.063f, 0.125f, 1.0f};    // night blue
inline constexpr Engine::Color Dusk{0.106f, 0.165f, 0.271f, 1.0f};   // lighter night
inline constexpr Engine::Color Card{0.078f, 0.102f, 0.149f, 0.95f};  // panels
inline constexpr Engine::Color CardEdge{0.200f, 0.243f, 0.325f, 1.0f};
inline constexpr Engine::Color Accent{0.961f, 0.698f, 0.090f, 1.0f};     // hero amber
inline constexpr Engine::Color AccentInk{0.090f, 0.067f, 0.020f, 1.0f};  // text on amber
inline constexpr Engine::Color Slate{0.157f, 0.200f, 0.282f, 0.96f};     // secondary buttons
inline constexpr Engine::Color Text{0.945f, 0.957f, 0.980f, 1.0f};
inline constexpr Engine::Color SoftText{0.706f, 0.753f, 0.839f, 1.0f};
inline constexpr Engine::Color Track{0.255f, 0.298f, 0.384f, 1.0f};
inline constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.62f};  // behind dialogs
}  // namespace Palette

// Canvas units of the reference resolution (1920 x 1080).
namespace Metrics {
inline constexpr float ButtonHeight = 112.0f;
inline constexpr float ButtonRadius = 22.0f;
inline constexpr float CardRadius = 30.0f;
inline constexpr int TitleSize = 80;
inline constexpr int HeaderSize = 54;
inline constexpr int BodySize = 36;
inline constexpr int ButtonTextSize = 40;
inline constexpr int SmallSize = 26;
}  // namespace Metrics

enum class ButtonKind { Primary, Secondary };

// Where an element sits in its parent: anchors, pivot, anchored position and size.
struct Place {
    Engine::Vector2 AnchorMin{0.5f, 0.5f};
    Engine::Vector2 AnchorMax{0.5f, 0.5f};
    Engine::Vector2 Pivot{0.5f, 0.5f};
    Engine::Vector2 Position{0.0f, 0.0f};
    Engine::Vector2 Size{100.0f, 100.0f};

    // A fixed size at an anchor point of the parent.
    static Place At(Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                    Engine::Vector2 pivot = {0.5f, 0.5f});
    // The parent's rectangle less the insets (left, bottom, right, top).
    static Place Fill(Engine::Vector4 insets = {0.0f, 0.0f, 0.0f, 0.0f});
};

// An object with a rectangle under the parent.
Engine::SceneObject* Node(const std::string& name, Engine::Transform& parent, const Place& place);
// A screen-covering canvas laid out for 1920 x 1080 and scaled by the screen's height.
Engine::Canvas* CreateCanvas(const std::string& name, int sortingOrder);

// The shared controller of menu panels: a bool "Open" and a state for each value.
std::shared_ptr<const Engine::AnimatorController> PanelController();
// A full-screen panel, inactive until opened; it fades in when shown, and the keys and the
// gamepad move through its controls.
Engine::Animator* Panel(const std::string& name, Engine::Transform& parent);

RoundedBox* Box(const std::string& name, Engine::Transform& parent, const Place& place,
                const Engine::Color& color, float radius);
// A raised panel face with a thin edge.
RoundedBox* Card(const std::string& name, Engine::Transform& parent, const Place& place);
Engine::Text* Label(const std::string& name, Engine::Transform& parent, const Place& place,
                    const std::string& text, int size, const Engine::Color& color,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A title with a soft drop shadow.
Engine::Text* Title(const std::string& name, Engine::Transform& parent, const Place& place,
                    const std::string& text, int size, Engine::TextAnchor alignment);
// Shows or hides a title together with its shadow.
void ShowTitle(Engine::Text& title, bool shown);
// The line of a waiting screen ("Loading..."): every one sits in the same place, above the
// loading display's spinner.
Engine::Text* WaitingText(const std::string& name, Engine::Transform& screen,
                          const std::string& text);
Engine::Button* MakeButton(const std::string& name, Engine::Transform& parent, const Place& place,
                           const std::string& text, ButtonKind kind);
// A star slot: a hollow outline, with the earned star filling it in amber; the filled star is
// given (shown; hide it until earned).
Engine::SceneObject* StarSlot(Engine::Transform& parent, const Place& place, float outlineWidth);
// An on/off switch; the face of the on state is its check mark.
Engine::Toggle* MakeSwitch(const std::string& name, Engine::Transform& parent, const Place& place);
// A track with an amber fill and a round handle, 0 to 1.
Engine::Slider* MakeSlider(const std::string& name, Engine::Transform& parent, const Place& place);
// The slider of a settings row, right of the row's label and switch, with its value times the
// scale shown as a whole number at the row's end.
Engine::Slider* RowSlider(const std::string& name, Engine::Transform& row, float valueScale);

// The tints of a pressable face: brighter under the pointer or with the focus, darker pressed,
// faded disabled.
void PressTints(Engine::Selectable& control);
// A group of the main mixer by name, or null when no sound runs.
Engine::AudioMixerGroup* MixerGroup(const char* name);

// Runs the call when the button is clicked, for as long as the owner lives.
void OnClick(Engine::Button& button, Engine::Object& owner, std::function<void()> call);

}  // namespace Content::UI
