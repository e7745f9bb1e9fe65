#include "game/economy/HelpfullAdsManager.h"

#include "engine/core/Time.h"

namespace Game::GlobalComponent::HelpfulAds {

Engine::Ref<HelpfullAdsManager> HelpfullAdsManager::instance;

void HelpfullAdsManager::Awake() {
    instance = this;
    // The first offer waits for nothing but a ready advert.
    lastHelpTime = Engine::Time::GetTime() - HelpTimerLength;
}

void HelpfullAdsManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool HelpfullAdsManager::IsReady() const {
    // No rewarded advert is ever ready while the advertising services are not there.
    constexpr bool rewardReady = false;
    return Engine::Time::GetTime() > lastHelpTime + HelpTimerLength && rewardReady;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType, std::function<void(bool)> helpCallback) {
    if (!IsReady()) {
        if (helpCallback) helpCallback(false);
        return;
    }
}

}  // namespace Game::GlobalComponent::HelpfulAds
