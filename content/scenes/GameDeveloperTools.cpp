/*
 * Builds the debug tools as components of one "DeveloperTools" object and hangs their buttons on
 * HUDs that must already be in the scene. AddDeveloperTools finds each HUD among the root objects
 * and hands it to a helper, which makes the buttons and binds their clicks to the components. The
 * object stays inactive until the wiring is done. With NDEBUG defined, all of this shrinks to an
 * empty function.
 */
#include "content/scenes/GameDeveloperTools.h"

#include <functional>

#include "content/scenes/GameMap.h"
#include "content/scenes/GameMap.h"
#include "content/scenes/GamePlayer.h"
#include "content/ui/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "game/character/cheats/CheatManager.h"
#include "game/character/cheats/PlayerKiller.h"
#include "game/character/cheats/PlayerSwitchTest.h"
#include "game/controls/setup/PlayerSetuperWindow.h"
#include "game/core/debug/ClearPrefsButton.h"
#include "game/core/debug/DebugController.h"
#include "game/core/debug/TestsHelper.h"

namespace Content::Scenes {

#ifdef NDEBUG
// The empty body keeps the same signature, so callers need no #ifdef of their own.
void AddDeveloperTools(Engine::Scene&) {}
#else
namespace {
using namespace Content::UI;
using Engine::SceneObject;
using Engine::Transform;

// Compares root objects only, so a nested object of that name is not found. The first match wins,
// and nullptr tells the caller to leave out the buttons for that HUD.
Transform* Root(const Engine::Scene& scene, const std::string& name) {
    for (SceneObject* root : scene.GetRootGameObjects())
        if (root->Name() == name) return &root->GetTransform();
    return nullptr;
}

// Under the pause panel's choices, small, so it is never pressed for one of them.
void AddClearPrefsButton(Transform& hud, ClearPrefsButton& clear) {
    Transform* card = hud.Find("PausePanel/Card");
    // Without the card there is nothing to hang the button on. The ClearPrefsButton component then
    // stays on the tools object with no button bound to it here.
    if (!card) return;
    Engine::Button* button = MakeButton("ClearPrefsButton", *card,
                                        Place::At({0.5f, 0.0f}, {0.0f, 48.0f}, {420.0f, 64.0f}),
                                        "Clear saved data", ButtonKind::Secondary);
    OnClick(*button, clear, [c = &clear] { c->Click(); });
}

// The cheat panel down the left edge, the kill button and key, and the body-switch test's two
// buttons, over the player's HUD.
void AddPlayerTools(Transform& hud, SceneObject& tools) {
    using namespace Game::Character::Cheats;
    SceneObject* panel = Node(
        "CheatPanel", hud, Place::At({0.0f, 0.5f}, {30.0f, 0.0f}, {300.0f, 980.0f}, {0.0f, 0.5f}));
    // The three components go on the shared tools object, not on the panel, so the panel is handed
    // over as a plain pointer.
    auto* cheats = tools.AddComponent<CheatManager>();
    cheats->cheatPanel = panel;
    auto* killer = tools.AddComponent<PlayerKiller>();
    auto* switcher = tools.AddComponent<PlayerSwitchTest>();
    switcher->NewPlayerPref = Engine::Template::Get(HeroInRedTemplate);
    struct Action {
        const char* name;
        const char* caption;
        std::function<void()> call;
    };
    // The lambdas copy the component pointers, not references to these locals, because the clicks
    // come long after this function has returned.
    const Action actions[] = {
        {"AddExperience", "+XP", [cheats] { cheats->AddExperience(); }},
        {"AddHealth", "+HP", [cheats] { cheats->AddHealth(); }},
        {"ResetStamina", "STAMINA", [cheats] { cheats->ResetStamina(); }},
        {"AddMoney", "+$", [cheats] { cheats->AddMoney(); }},
        {"AddGems", "+GEMS", [cheats] { cheats->AddGems(); }},
        {"CompleteTask", "TASK", [cheats] { cheats->CompleteTask(); }},
        {"Teleport", "TELEPORT", [cheats] { cheats->Teleport(); }},
        {"SwitchBody", "BODY", [switcher] { switcher->StartTest(); }},
        {"ResetBody", "HERO", [switcher] { switcher->StopTest(); }},
    };
    // The offset runs down from the panel's top edge: the nine buttons sit at -20, -120 and so on
    // to -820. Each is 88 high with a gap of 12, so the last ends at -908, inside the panel's 980.
    // A tenth would end at -1008 and stick out.
    float y = -20.0f;
    for (const Action& a : actions) {
        Engine::Button* button =
            MakeButton(a.name, panel->GetTransform(),
                       Place::At({0.5f, 1.0f}, {0.0f, y}, {280.0f, 88.0f}, {0.5f, 1.0f}), a.caption,
                       ButtonKind::Secondary);
        OnClick(*button, *cheats, a.call);
        y -= 100.0f;
    }
    Engine::Button* kill =
        MakeButton("KillButton", hud, Place::At({0.0f, 0.0f}, {30.0f, 30.0f}, {200, 88}, {0, 0}),
                   "KILL", ButtonKind::Secondary);
    OnClick(*kill, *killer, [killer] { killer->KillPlayer(); });
    killer->KillButton = &kill->GetSceneObject();
}
}  // namespace

void AddDeveloperTools(Engine::Scene& scene) {
    SceneObject* tools = SceneObject::Create("DeveloperTools");
    // Their parts are in place when they wake.
    tools->SetActive(false);
    tools->AddComponent<DebugController>();
    tools->AddComponent<TestsHelper>();
    tools->AddComponent<Game::Tools::PlayerSetuperWindow>();
    AddMapSnapshotCommand(*tools);
    auto* clear = tools->AddComponent<ClearPrefsButton>();
    if (Transform* hud = Root(scene, "HUD")) AddClearPrefsButton(*hud, *clear);
    if (Transform* hud = Root(scene, "PlayerHUD")) AddPlayerTools(*hud, *tools);
    // Waking comes last, after cheatPanel, NewPlayerPref and KillButton have been set. Anything
    // new that a tool needs on waking belongs above this line.
    tools->SetActive(true);
}
#endif

}  // namespace Content::Scenes
