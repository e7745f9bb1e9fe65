#include "content/scenes/GameDeveloperTools.h"

#include "content/ui/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/debug/ClearPrefsButton.h"
#include "game/core/debug/DebugController.h"
#include "game/core/debug/TestsHelper.h"

namespace Content::Scenes {

#ifdef NDEBUG
void AddDeveloperTools(Engine::Scene&) {}
#else
void AddDeveloperTools(Engine::Scene& scene) {
    using namespace Content::UI;
    Engine::SceneObject* tools = Engine::SceneObject::Create("DeveloperTools");
    tools->AddComponent<DebugController>();
    tools->AddComponent<TestsHelper>();
    auto* clear = tools->AddComponent<ClearPrefsButton>();

    // Under the pause panel's choices, small, so it is never pressed for one of them.
    for (Engine::SceneObject* root : scene.GetRootGameObjects()) {
        if (root->Name() != "HUD") continue;
        Engine::Transform* card = root->GetTransform().Find("PausePanel/Card");
        if (!card) break;
        Engine::Button* button = MakeButton("ClearPrefsButton", *card,
                                            Place::At({0.5f, 0.0f}, {0.0f, 48.0f}, {420.0f, 64.0f}),
                                            "Clear saved data", ButtonKind::Secondary);
        OnClick(*button, *clear, [clear] { clear->Click(); });
    }
}
#endif

}  // namespace Content::Scenes
