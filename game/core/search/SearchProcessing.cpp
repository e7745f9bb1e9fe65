/*
 * Init prepares the search and wraps its Processing in a periodic updater that FixedUpdate drives.
 * isInit is set only when a process is present, and gates both the passes and the final Release.
 */
#include "game/core/search/SearchProcessing.h"

#include "engine/core/Debug.h"

void SearchProcessing::Init() {
    if (!process) {
        Engine::Debug::LogError("SearchProcessing: no search to run");
        return;
    }
    isInit = true;
    process->Initialize();
    updateProcess.emplace([this] { process->Processing(); }, Period);
}

void SearchProcessing::FixedUpdate() {
    if (isInit && updateProcess) updateProcess->ProceedOnFixedUpdate();
}

void SearchProcessing::OnDestroy() {
    if (isInit && process) process->Release();
}
