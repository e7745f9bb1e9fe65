/*
 * Skips the consent scene when its flag is already stored, and otherwise waits for a button.
 * Accepting writes two records, one for this scene and one that PrivacyViewController reads in the
 * menu, before the next scene is loaded.
 */
#include "game/core/menu/PrivacyPolicyManager.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/device/PhoneBridge.h"
#include "engine/storage/Prefs.h"
#include "game/core/menu/PrivacyViewController.h"
#include "game/core/profile/BaseProfile.h"

namespace Zorvik::Top::Common::PrivacyPolicy {

// A key that was never written reads as 0 and so as false, as does a stored number other than 1.
bool PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool(std::string_view key) {
    return Engine::Prefs::GetInt(key, 0) == 1;
}

void PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(std::string_view key, bool value) {
    Engine::Prefs::SetInt(key, value ? 1 : 0);
    Engine::Prefs::Save();
}

void PrivacyPolicyManager::Awake() {
    if (PrivacyPolicyPrefs::GetBool(privacyPolicyAcceptedKey)) LoadMainScene();
}

void PrivacyPolicyManager::ShowPrivatePolicyClicked() {
    Engine::Device::OpenURL(policyLink);
}

void PrivacyPolicyManager::AcceptButtonClicked() {
    // The policy just accepted is the current one: the menu's panel must not ask for it again.
    BaseProfile::StoreValue(true, PrivacyViewController::ConfirmedName);
    PrivacyPolicyPrefs::SetBool(privacyPolicyAcceptedKey, true);
    LoadMainScene();
}

void PrivacyPolicyManager::CloseButtonClicked() {
    // Neither path stores an answer, so the scene waits for one again the next time it wakes.
    if (Engine::PhoneBridge::ApiLevel() < BackgroundApiLevel)
        Engine::Application::Quit();
    else
        Engine::PhoneBridge::MoveTaskToBack();
}

void PrivacyPolicyManager::LoadMainScene() {
    Engine::SceneManager::LoadScene(mainSceneName);
}

}  // namespace Zorvik::Top::Common::PrivacyPolicy
