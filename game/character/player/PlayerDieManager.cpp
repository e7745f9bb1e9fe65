/*
 * Runs what follows the hero's death, from the black screen to the return of the controls.
 * OnPlayerDie accepts one death at a time and starts DeathRoutine, a routine that yields between
 * frames and carries the sequence in order: fade out, clear enemies, resurrect, type and erase the
 * message, show an ad, fade in, report the death. The hero is moved while the screen is dark,
 * through RessurectPlayer, which asks ResurrectionPoint for the place, the fee and whether the
 * weapon is lost. Both that choice and the reported kind of death are worked out from the hero's
 * last damage.
 */
#include "game/character/player/PlayerDieManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/body/DontGoThroughThings.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/registry/EntityManager.h"
#include "game/controls/panels/Controls.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/economy/AdsManager.h"
#include "game/quests/GameEventManager.h"

namespace Game::Character::CharacterController {

using Game::GlobalComponent::Qwest::DethType;

namespace {
// UTF-8 continuation bytes have the top bits 10, so masking with 0xC0 leaves 0x80: 0xA9 passes,
// while 0x41 gives 0x40 and fails. The cast keeps the test independent of whether char is signed.
bool ContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// Where the UTF-8 character after `from` ends; 0 past the end.
size_t NextCharacterEnd(const std::string& text, size_t from) {
    if (from >= text.size()) return 0;
    // For the bytes 41 C3 A9, from 0 gives 1, from 1 gives 3, and from 3 gives 0, which ends the
    // caller's loop.
    size_t end = from + 1;
    while (end < text.size() && ContinuationByte(text[end])) ++end;
    return end;
}
// The text must not be empty, since size() - 1 would wrap around to a huge index.
size_t LastCharacterStart(const std::string& text) {
    size_t start = text.size() - 1;
    while (start > 0 && ContinuationByte(text[start])) --start;
    return start;
}
}  // namespace

Engine::Ref<PlayerDieManager> PlayerDieManager::instance;

// Looks the manager up when none is cached, which covers calls made before Awake. The result is
// null without a world or a manager in it.
PlayerDieManager* PlayerDieManager::Instance() {
    if (!instance)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<PlayerDieManager>();
    return instance.Get();
}

Player* PlayerDieManager::player() {
    PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->Player.Get() : nullptr;
}

void PlayerDieManager::Awake() {
    instance = this;
}

void PlayerDieManager::OnDestroy() {
    // A manager that is no longer the registered one must not clear its successor.
    if (instance.Get() == this) instance.Reset();
}

// The first entry with a matching damage type wins; null means no special ragdoll for it.
Engine::SceneObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == lastDamageType) return changer.ChangedRagdoll.Get();
    return nullptr;
}

void PlayerDieManager::ResetPanel() {
    SetBlackScreenAlpha(0.0f);
    if (Engine::Text* text = Links.DeadMessageText.Get()) text->SetText("");
}

void PlayerDieManager::SetBlackScreenAlpha(float alpha) {
    if (Engine::Image* black = Links.BlackScreen.Get()) black->SetColor({0.0f, 0.0f, 0.0f, alpha});
}

float PlayerDieManager::BlackScreenAlpha() const {
    const Engine::Image* black = Links.BlackScreen.Get();
    return black ? black->GetColor().a : 0.0f;
}

void PlayerDieManager::OnPlayerDie() {
    // The flag stays set until the ad call in DeathRoutine has returned, so repeated calls in
    // between neither raise the event nor start a second routine.
    if (deadEventTriggered) return;
    deadEventTriggered = true;
    ResetPanel();
    PlayerDiedEvent.Invoke(Engine::Time::GetTime());
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->SwitchInOutVehicleButtons(false, false, false);
    FactionsManager& factions = FactionsManager::Instance();
    factions.ChangePlayerRelations(Faction::Police, Relations::Neutral);
    factions.ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    StartRoutine(DeathRoutine());
}

Engine::Routine PlayerDieManager::DeathRoutine() {
    ::MenuPanelManager* menu = Links.MenuManager.Get();
    // Remembered before the dead panel replaces it, because the end of the routine reopens it.
    Engine::Ref<Engine::Animator> previous = menu ? menu->GetCurrentPanel() : nullptr;
    if (menu) menu->OpenPanel(Links.DeadPanel.Get());

    // Frame by frame, so the fade takes as many frames on any machine.
    if (Links.BlackScreen) {
        // With no image the alpha would read 0 for ever, hence the check around the loop. With a
        // level of 1 and a FadeSpeed of 0.25 it takes four frames.
        while (BlackScreenAlpha() < BlackScreenLevel) {
            SetBlackScreenAlpha(BlackScreenAlpha() + FadeSpeed);
            co_await Engine::NextFrame();
        }
    }

    // Must come before the resurrection, which moves the hero away from the position used as the
    // centre.
    if (Player* hero = player())
        Extras::EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(
            hero->GetTransform().Position(), ClearAroundRadius);
    RessurectPlayer();

    Engine::Text* text = Links.DeadMessageText.Get();
    if (text) {
        // A character at a time, so a letter of several bytes shows whole.
        for (size_t end = NextCharacterEnd(DeadMessage, 0); end > 0;
             end = NextCharacterEnd(DeadMessage, end)) {
            text->SetText(DeadMessage.substr(0, end));
            co_await Engine::WaitForSeconds(TextTypingDelay);
        }
    }
    co_await Engine::WaitForSeconds(WaitingTime);
    if (text) {
        std::string shown = text->GetText();
        while (!shown.empty()) {
            // Cuts at the start of the last character, so erasing never leaves half of a
            // multi-byte letter.
            shown.resize(LastCharacterStart(shown));
            text->SetText(shown);
            co_await Engine::WaitForSeconds(TextTypingDelay * 0.5f);
        }
    }

    AdsManager::ShowFullscreenAd();
    deadEventTriggered = false;

    if (Links.BlackScreen) {
        while (BlackScreenAlpha() > 0.0f) {
            // Twice the fade-out's step, clamped so that the last step cannot make the alpha
            // negative.
            SetBlackScreenAlpha(std::max(0.0f, BlackScreenAlpha() - 2.0f * FadeSpeed));
            co_await Engine::NextFrame();
        }
    }

    if (menu) menu->OpenPanel(previous.Get());
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    co_await Engine::WaitForSeconds(DeadEventDelay);

    // Taken before dieInCar is cleared, as DeathKind looks at that flag first.
    const DethType kind = DeathKind();
    dieInCar = false;
    Game::GlobalComponent::Qwest::GameEventManager::Instance().Event->PlayerDeadEvent(kind);
}

// A death in a car outranks the damage type. A missing hero counts as Instant, which falls through
// to None.
DethType PlayerDieManager::DeathKind() const {
    if (dieInCar) return DethType::CarAccident;
    const Player* hero = player();
    switch (hero ? hero->LastDamageType : DamageType::Instant) {
        case DamageType::Water:
            return DethType::Drowing;
        case DamageType::Explosion:
            return DethType::Explosion;
        case DamageType::Collision:
            return DethType::Falling;
        case DamageType::Bullet:
            return DethType::Shooting;
        default:
            return DethType::None;
    }
}

// Water is tested before the killer, so a drowned hero goes to a port free of charge even if the
// police hit him last. A police kill costs the police fee, and anything else costs the hospital
// fee and leaves the weapon.
Engine::SceneObject* PlayerDieManager::ResurrectionPoint(int& cost, bool& loseWeapon) const {
    const Player* hero = player();
    cost = 0;
    loseWeapon = false;
    if (hero && hero->LastDamageType == DamageType::Water) {
        loseWeapon = LostWeaponAfterDead;
        Engine::SceneObject* nearest = nullptr;
        float best = 0.0f;
        const Engine::Vector3 at = hero->GetTransform().Position();
        for (const Engine::Ref<Engine::SceneObject>& port : Ports) {
            Engine::SceneObject* p = port.Get();
            if (!p) continue;
            const float d = Engine::Vec3::SqrMagnitude(p->GetTransform().Position() - at);
            // Squared distances order the ports just as real ones do: 9 beats 16 as 3 beats 4. On
            // a tie the earlier port stays.
            if (!nearest || d < best) {
                nearest = p;
                best = d;
            }
        }
        // A city without ports still has its hospital.
        return nearest ? nearest : HospitalRessurectPoint.Get();
    }
    const HitEntity* killer = hero ? hero->LastHitOwner.Get() : nullptr;
    if (killer && killer->Faction == Faction::Police) {
        loseWeapon = LostWeaponAfterDead;
        cost = PoliceRessurectCost;
        return PoliceRessurectPoint.Get();
    }
    cost = HospitalRessurectCost;
    return HospitalRessurectPoint.Get();
}

void PlayerDieManager::RessurectPlayer() {
    Player* hero = player();
    if (!hero) return;
    hero->Resurrect();
    int cost = 0;
    bool loseWeapon = false;
    // Asked before the hero is moved, because the nearest port is measured from his current
    // position.
    Engine::SceneObject* point = ResurrectionPoint(cost, loseWeapon);
    if (loseWeapon) hero->LostCurrentWeapon();
    if (point) {
        const Engine::Transform& at = point->GetTransform();
        // The guard's previous position jumps along with the hero, so it does not keep the place
        // he left.
        if (auto* guard = hero->GetComponent<::DontGoThroughThings>())
            guard->SetPrevPostion(at.Position());
        hero->GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
        if (Engine::Rigidbody* body = hero->MainRigidbody()) {
            body->SetPosition(at.Position());
            body->SetRotation(at.Rotation());
        }
    }
    // A transformer hero pays nothing. Otherwise 500 less a fee of 200 leaves 300, and a water
    // death subtracts 0.
    if (!hero->IsTransformer)
        if (PlayerInfoManager* info = PlayerInfoManager::Instance())
            info->SetInfoValue(PlayerInfoType::Money,
                               info->GetInfoValue(PlayerInfoType::Money) - cost);
    // Raised last, so listeners find the hero already moved and charged.
    PlayerResurrectEvent.Invoke(Engine::Time::GetTime());
}

}  // namespace Game::Character::CharacterController
