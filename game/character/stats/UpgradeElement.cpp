/*
 * Connects one stat's button to the UpgradeManager. A press goes to the manager, which on success
 * moves this element's bar through ShowProgress, and then the button is recoloured. Start shows
 * the stored level, while OnEnable recolours each time, since points or the player level may have
 * changed while the button was hidden.
 */
#include "game/character/stats/UpgradeElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/character/stats/StatsManager.h"
#include "game/core/profile/PlayerInfoManager.h"

namespace Game::Character::Stats {

void UpgradeElement::Start() {
    ShowProgress(StatsManager::GetStat(stat));
}

void UpgradeElement::OnEnable() {
    UpdateButtonImage();
}

void UpgradeElement::ShowProgress(int level) {
    if (Engine::Slider* bar = progressBar.Get()) bar->SetValue(static_cast<float>(level));
}

void UpgradeElement::Upgrade() {
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->Upgrade(*this);
    // Recoloured after the press, which may have spent the last point or brought the stat to a
    // higher gate.
    UpdateButtonImage();
}

void UpgradeElement::UpdateButtonImage() {
    Engine::Image* image = ButtonImage.Get();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!image || !upgrades) return;
    // Without a point to spend a press does nothing either: the button must not look pressable.
    const bool can =
        upgrades->EnoughLevelForStatUping(*this) && PlayerInfoManager::UpgradePoints() > 0;
    image->SetColor(can ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                        : Engine::Color{1.0f, 1.0f, 1.0f, 0.3f});
}

void UpgradeElement::SwitchButton() {
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->SwitchBackground(panel);
}

}  // namespace Game::Character::Stats
