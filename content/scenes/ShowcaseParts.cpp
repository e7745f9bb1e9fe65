#include "content/scenes/ShowcaseParts.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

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

}  // namespace Content::Scenes
