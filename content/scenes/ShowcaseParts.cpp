/*
 * Gives a showcase its Escape key and its line of help text, each on a scene object of its own.
 * The overload that takes only the text makes a canvas and hands it on to the other, so both lay
 * the line out alike.
 */
#include "content/scenes/ShowcaseParts.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Content::Scenes {

namespace {
class QuitOnEscape : public Engine::Component {
public:
    void Update() override {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Engine::Application::Quit();
    }
};
}  // namespace

void AddQuitOnEscape() {
    Engine::SceneObject::Create("QuitOnEscape")->AddComponent<QuitOnEscape>();
}

void AddControlsHelp(const std::string& text) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Canvas");
    o->AddComponent<Engine::RectTransform>();
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->ReferenceResolution = {1280, 720};
    canvas->MatchWidthOrHeight = 0.5f;
    AddControlsHelp(canvas->GetTransform(), text);
}

void AddControlsHelp(Engine::Transform& canvas, const std::string& text) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Help");
    auto* rt = o->AddComponent<Engine::RectTransform>();
    rt->SetParent(&canvas, false);
    // The pivot is the line's middle, so 40 below the top edge with a height of 50 it covers 15 to
    // 65.
    rt->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {1100.0f, 50.0f});
    auto* help = o->AddComponent<Engine::Text>();
    help->SetText(text);
    help->FontSize = 24;
    help->Alignment = Engine::TextAnchor::MiddleCenter;
    help->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
    // Keeps the text from catching pointer hits meant for what lies under it.
    help->RaycastTarget = false;
}

}  // namespace Content::Scenes
