// Offers the player a help (health, time, stamina, a repair, money, ammunition) in return for a
// rewarded advert; so far the offer's gate: a help is offered only when the last answer is
// HelpTimerLength old and a rewarded advert is ready.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Game::GlobalComponent::HelpfulAds {

enum class HelpfullAdsType : int {
    None = 0,
    Heal = 1,
    Time = 2,
    Stamina = 3,
    VehicleRepair = 4,
    Money = 5,
    Ammo = 6,
    FreeMoney = 7,
    FreeGems = 8,
};

class HelpfullAdsManager : public Engine::Component {
public:
    // [Units: seconds of game time] between two offers.
    float HelpTimerLength = 60.0f;

    // The registered manager; null while the scene has none.
    static HelpfullAdsManager* Instance() { return instance.Get(); }

    // Whether an offer may be made now.
    bool IsReady() const;
    // Makes an offer of the help; the callback (may be none) hears whether it was granted.
    virtual void OfferAssistance(HelpfullAdsType helpType, std::function<void(bool)> helpCallback);

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<HelpfullAdsManager> instance;
    // [Units: seconds of game time] when the player last answered an offer.
    float lastHelpTime = 0.0f;
};

}  // namespace Game::GlobalComponent::HelpfulAds
