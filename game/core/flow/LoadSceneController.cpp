/*
 * Load shows the advert and schedules DelayLoad by name through CallOperation; DelayLoad then
 * hands the scene to the loader or starts the waiting routine.
 */
#include "game/core/flow/LoadSceneController.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/core/flow/AsyncSceneLoader.h"
#include "game/core/flow/MApplication.h"
#include "game/economy/AdsManager.h"

void LoadSceneController::Load() {
    AdsManager::ShowFullscreenAd();
    Invoke("DelayLoad", Delay);
}

void LoadSceneController::DelayLoad() {
    if (AsyncSceneLoader* loader = Loader.Get()) {
        loader->LoadScene(std::string(Constants::SceneName(SceneToLoad)));
        return;
    }
    // The wait runs in a routine: the game thread keeps drawing frames meanwhile.
    StartRoutine(LoadAfterWait());
}

Engine::Routine LoadSceneController::LoadAfterWait() {
    co_await Engine::WaitForSecondsRealtime(DirectLoadWait);
    // Stored before the load, so the new scene can already read it; None leaves an earlier stored
    // state as it was.
    if (MenuState != Constants::MenuState::None) MApplication::SetMenuState(MenuState);
    Engine::SceneManager::LoadScene(Constants::SceneName(SceneToLoad));
}

bool LoadSceneController::CallOperation(std::string_view name, const Engine::OperationArg&) {
    if (name != "DelayLoad") return false;
    DelayLoad();
    return true;
}
