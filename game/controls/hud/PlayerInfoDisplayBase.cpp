/*
 * Keeps InfoValue in step with the one player value the subclass names and has the subclass redraw
 * after each update: first from Awake, later from the change event.
 */
#include "game/controls/hud/PlayerInfoDisplayBase.h"

#include "engine/core/Debug.h"
#include "game/core/profile/PlayerInfoManager.h"

void PlayerInfoDisplayBase::Awake() {
    auto* info = Game::Character::PlayerInfoManager::Instance();
    if (!info) {
        Engine::Debug::LogError("PlayerInfoManager is not initialized");
        return;
    }
    info->AddOnValueChangedEvent(
        GetInfoType(), Engine::Callback<int>::Of(this, &PlayerInfoDisplayBase::OnValueChanged));
    InfoValue = info->GetInfoValue(GetInfoType());
    Display();
}

void PlayerInfoDisplayBase::OnValueChanged(int newValue) {
    InfoValue = newValue;
    Display();
}
