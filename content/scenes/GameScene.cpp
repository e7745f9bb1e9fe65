#include "content/scenes/Scenes.h"

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Content::Scenes {

namespace {
// Turns its object slowly, so the minimal scene has something that moves.
class Turntable : public Engine::Component {
public:
    float DegreesPerSecond = 30.0f;
    void Update() override {
        GetTransform().Rotate({0.0f, DegreesPerSecond * Engine::Time::DeltaTime(), 0.0f});
    }
};

// Reports once a second of play that the game scene is running.
class SceneHeartbeat : public Engine::Component {
public:
    void Start() override { InvokeRepeating("Beat", 1.0f, 1.0f); }
    bool CallOperation(std::string_view name, const Engine::OperationArg&) override {
        if (name != "Beat") return false;
        Engine::Debug::Log(Engine::Format("Game scene running: {0} s", beats++ + 1));
        return true;
    }

private:
    int beats = 0;
};
}  // namespace

void RegisterGame() {
    Engine::SceneManager::RegisterScene("Game", [](Engine::Scene&) {
        using Engine::SceneObject;
        SceneObject* ground = SceneObject::Create("Ground");
        ground->SetLayer(Engine::LayerMask::NameToLayer("Terrain"));
        ground->GetTransform().SetLocalScale({200.0f, 1.0f, 200.0f});
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});

        SceneObject* plinth = SceneObject::Create("Plinth");
        plinth->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        plinth->AddComponent<Turntable>();

        SceneObject::Create("GameRoot")->AddComponent<SceneHeartbeat>();
    });
}

}  // namespace Content::Scenes
