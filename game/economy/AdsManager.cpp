#include "game/economy/AdsManager.h"

void AdsManager::ShowFullscreenAd() {
    // The advertising controller arrives with the advertising services; until then there is
    // none, and a request without one is ignored.
}
