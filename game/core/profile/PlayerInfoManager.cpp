/*
 * Holds the player's countable values in memory and mirrors them into BaseProfile. Changes made
 * through SetInfoValue or ChangeInfoValue pass through AfterChange, which decides whether to store
 * now and then calls the listeners. Two of those listeners are the manager's own and feed the
 * lifetime totals from gains in gems and money. They are added when the Game or Menu scene loads
 * and dropped when it unloads, which is also a save point. Awake has to run before the static
 * getters and setters, because they throw without an instance.
 */
#include "game/core/profile/PlayerInfoManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/WeaponController.h"
#include "game/controls/hud/UIGame.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/util/GameException.h"

namespace Game::Character {

namespace {

// InitInfoDictionary makes one item for each entry and ClearPlayerInfo walks the same list. A type
// missing here would have no item, and Item would throw for it.
constexpr PlayerInfoType AllTypes[] = {
    PlayerInfoType::Money,           PlayerInfoType::Gems,
    PlayerInfoType::Experience,      PlayerInfoType::LvL,
    PlayerInfoType::VipLvL,          PlayerInfoType::UpgradePoints,
    PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney,
    PlayerInfoType::TotalSpentMoney, PlayerInfoType::TotalTimeInGame,
};

// Loading and unloading use this same test, so the scenes that add listeners are the ones that
// clear them.
bool SavesPlayerValues(const Engine::Scene& scene) {
    return scene.Name() == "Game" || scene.Name() == "Menu";
}

}  // namespace

Engine::Ref<PlayerInfoManager> PlayerInfoManager::instance;

PlayerInfoManager* PlayerInfoManager::Instance() {
    return instance.Get();
}

PlayerInfoManager& PlayerInfoManager::Required() {
    PlayerInfoManager* m = instance.Get();
    if (!m) throw Game::GameException("PlayerInfoManager is not initialized");
    return *m;
}

// Types absent from this map, such as Gems and UpgradePoints, get a default-constructed InfoItem
// in InitInfoDictionary.
const std::map<PlayerInfoType, InfoItem>& PlayerInfoManager::ItemDefaultValues() {
    static const std::map<PlayerInfoType, InfoItem> defaults = {
        {PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1, 1)},
        {PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1, 1)},
        {PlayerInfoType::Money, InfoItem(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000)},
        {PlayerInfoType::Experience, InfoItem(0, 0, UniversalMaxValue, ExpVipMultipler, 1000)},
        {PlayerInfoType::TotalSpentMoney,
         InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0, 1000)},
    };
    return defaults;
}

const std::vector<PlayerInfoType>& PlayerInfoManager::NotClearedInfo() {
    static const std::vector<PlayerInfoType> kept = {
        PlayerInfoType::AllReceivedGems,
        PlayerInfoType::TotalReceivedMoney,
        PlayerInfoType::TotalSpentMoney,
        PlayerInfoType::TotalTimeInGame,
    };
    return kept;
}

// Money is stored as "MoneyPlayerInfo". Renaming an enum value changes this name, and values
// already stored under the old one are no longer found.
std::string PlayerInfoManager::StoredName(PlayerInfoType type) {
    std::string name(Game::GlobalComponent::EnumName(type));
    name += SavedInfoSubstring;
    return name;
}

int PlayerInfoManager::Money() {
    return Required().GetInfoValue(PlayerInfoType::Money);
}
// Like the other static setters, this takes the full SetInfoValue path, so the change can be
// stored and the listeners run.
void PlayerInfoManager::SetMoney(int v) {
    Required().SetInfoValue(PlayerInfoType::Money, v);
}
int PlayerInfoManager::Gems() {
    return Required().GetInfoValue(PlayerInfoType::Gems);
}
void PlayerInfoManager::SetGems(int v) {
    Required().SetInfoValue(PlayerInfoType::Gems, v);
}
int PlayerInfoManager::AllRecievedGems() {
    return Required().GetInfoValue(PlayerInfoType::AllReceivedGems);
}
void PlayerInfoManager::SetAllRecievedGems(int v) {
    Required().SetInfoValue(PlayerInfoType::AllReceivedGems, v);
}
int PlayerInfoManager::Experience() {
    return Required().GetInfoValue(PlayerInfoType::Experience);
}
void PlayerInfoManager::SetExperience(int v) {
    Required().SetInfoValue(PlayerInfoType::Experience, v);
}
int PlayerInfoManager::Level() {
    return Required().GetInfoValue(PlayerInfoType::LvL);
}
void PlayerInfoManager::SetLevel(int v) {
    Required().SetInfoValue(PlayerInfoType::LvL, v);
}
int PlayerInfoManager::VipLevel() {
    return Required().GetInfoValue(PlayerInfoType::VipLvL);
}
void PlayerInfoManager::SetVipLevel(int v) {
    Required().SetInfoValue(PlayerInfoType::VipLvL, v);
}
int PlayerInfoManager::UpgradePoints() {
    return Required().GetInfoValue(PlayerInfoType::UpgradePoints);
}
void PlayerInfoManager::SetUpgradePoints(int v) {
    Required().SetInfoValue(PlayerInfoType::UpgradePoints, v);
}
int PlayerInfoManager::TotalReceivedMoney() {
    return Required().GetInfoValue(PlayerInfoType::TotalReceivedMoney);
}
void PlayerInfoManager::SetTotalReceivedMoney(int v) {
    Required().SetInfoValue(PlayerInfoType::TotalReceivedMoney, v);
}
int PlayerInfoManager::TotalSpentMoney() {
    return Required().GetInfoValue(PlayerInfoType::TotalSpentMoney);
}
void PlayerInfoManager::SetTotalSpentMoney(int v) {
    Required().SetInfoValue(PlayerInfoType::TotalSpentMoney, v);
}
int PlayerInfoManager::TotalTimeInGame() {
    return Required().GetInfoValue(PlayerInfoType::TotalTimeInGame);
}
void PlayerInfoManager::SetTotalTimeInGame(int v) {
    Required().SetInfoValue(PlayerInfoType::TotalTimeInGame, v);
}

// Throws std::out_of_range for a type without an item, which is the case for all types until
// InitInfoDictionary has run.
InfoItem& PlayerInfoManager::Item(PlayerInfoType type) {
    return InfoItems.at(type);
}
const InfoItem& PlayerInfoManager::Item(PlayerInfoType type) const {
    return InfoItems.at(type);
}

int PlayerInfoManager::GetInfoValue(PlayerInfoType type) const {
    return Item(type).currentValue;
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value) {
    InfoItem& item = Item(type);
    int previous = item.currentValue;
    // The difference is taken in 64 bits: going from -1000000 to 2147000000 is a change of
    // 2148000000, more than an int can hold.
    item.ChangeCurrentValue(static_cast<int64_t>(value) - previous, false, 0);
    AfterChange(type, previous);
}

// The amount is a difference, not a new value. VipLevel() is read from the registered instance
// even when the bonus is not used, so this throws if there is none.
void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler) {
    InfoItem& item = Item(type);
    int previous = item.currentValue;
    item.ChangeCurrentValue(amount, useVipMultipler, VipLevel());
    AfterChange(type, previous);
}

// Raises only the running total. The money itself is not reduced here, so the caller has to do
// that separately.
void PlayerInfoManager::AddSpendMoney(int money) {
    AddToTotal(PlayerInfoType::TotalSpentMoney, money);
}

int PlayerInfoManager::GetMaxValue(PlayerInfoType type) const {
    return Item(type).maxValue;
}

// The bonus grows linearly with the VIP level: level 3 with a multiplier of 10 gives 30, and level
// 0 gives 0.
float PlayerInfoManager::GetVipMult(PlayerInfoType type) const {
    return static_cast<float>(GetInfoValue(PlayerInfoType::VipLvL)) * Item(type).vipMultipler;
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType type,
                                               Engine::Callback<int> listener) {
    // The first listener of a type creates its event. Listeners stay until a Game or Menu scene
    // unloads.
    infoEvents[type].Add(std::move(listener));
}

void PlayerInfoManager::StoreItem(PlayerInfoType type, InfoItem& item) {
    BaseProfile::StoreValue(item.currentValue, StoredName(type));
    // Moves the base from which CallChangeEvents measures the next unsaved gain.
    item.lastSavedValue = item.currentValue;
}

void PlayerInfoManager::AfterChange(PlayerInfoType type, int previousValue) {
    InfoItem& item = Item(type);
    // Compares the value the item really took, after its limits. An unchanged value is not a
    // decrease, yet its listeners are still called below.
    if (item.currentValue < previousValue) StoreItem(type, item);
    CallChangeEvents(type);
}

void PlayerInfoManager::CallChangeEvents(PlayerInfoType type) {
    InfoItem& item = Item(type);
    // With a threshold of 1000 and 5000 last saved, 5900 stays in memory only and 6000 is stored.
    // The subtraction is done in 64 bits so that values far apart cannot overflow.
    if (static_cast<int64_t>(item.currentValue) - item.lastSavedValue >= item.changeToSave)
        StoreItem(type, item);
    auto it = infoEvents.find(type);
    if (it != infoEvents.end()) it->second.Invoke(item.currentValue);
}

void PlayerInfoManager::SaveAllInfoValues() {
    // An object that is not the registered instance must not write its values over the live ones.
    if (instance.Get() != this) return;
    BaseProfile::Transaction transaction;
    for (const auto& [type, item] : InfoItems)
        BaseProfile::StoreValue(item.currentValue, StoredName(type));
}

// Works on the stored entries first and so needs no instance. If there is one, it is reloaded at
// the end; otherwise its old values would be written back by the next save.
void PlayerInfoManager::ClearPlayerInfo() {
    BaseProfile::Transaction transaction;
    const auto& kept = NotClearedInfo();
    for (PlayerInfoType type : AllTypes)
        if (std::find(kept.begin(), kept.end(), type) == kept.end())
            BaseProfile::ClearValue(StoredName(type));
    // Has to follow the loop, which clears the Gems entry. With 300 gems ever received and 40
    // left, the player has 300 after the reset.
    int received = BaseProfile::ResolveValue<int>(StoredName(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(received, StoredName(PlayerInfoType::Gems));
    if (PlayerInfoManager* m = Instance()) m->InitInfoDictionary();
}

void PlayerInfoManager::InitInfoDictionary() {
    // A first run writes every default: one flush for all of them.
    BaseProfile::Transaction transaction;
    const auto& defaults = ItemDefaultValues();
    for (PlayerInfoType type : AllTypes) {
        auto d = defaults.find(type);
        // Replaces an item left from an earlier load, so nothing of its old state survives. The
        // reference points into the map, and the changes below reach the stored item.
        InfoItem& item =
            InfoItems.insert_or_assign(type, d != defaults.end() ? InfoItem(d->second) : InfoItem())
                .first->second;
        // A stored value outside the item's limits is brought back into them.
        const int stored = BaseProfile::ResolveClamped<int32_t>(StoredName(type), item.currentValue,
                                                                item.minValue, item.maxValue);
        // Changes the item directly instead of through SetInfoValue, so loading does not call
        // listeners.
        item.ChangeCurrentValue(static_cast<int64_t>(stored) - item.currentValue, false, 0);
    }
}

void PlayerInfoManager::AddToTotal(PlayerInfoType total, int amount) {
    // Summing in 64 bits keeps a large total from wrapping: 2147000000 + 1000000 is beyond an int
    // and is brought back into its range before it is set.
    SetInfoValue(total, SaturateToInt(static_cast<int64_t>(GetInfoValue(total)) + amount));
}

// The listener's argument is the new value, so the gain is read from the item's last change.
// Receiving 5 gems adds 5 to the total, and spending adds nothing. The write goes to another type,
// so this listener does not trigger itself.
void PlayerInfoManager::SaveRecievedGems(int) {
    int change = Item(PlayerInfoType::Gems).lastValueChange;
    if (change > 0) AddToTotal(PlayerInfoType::AllReceivedGems, change);
}

// Works like SaveRecievedGems for money, except that a change of zero passes too: the total keeps
// its value, but its own listeners are called.
void PlayerInfoManager::AddReceivedMoney(int) {
    int change = Item(PlayerInfoType::Money).lastValueChange;
    if (change >= 0) AddToTotal(PlayerInfoType::TotalReceivedMoney, change);
}

// Awake and OnDestroy both build the callback here, so the one removed names the same object and
// method as the one added.
Engine::Callback<Engine::Scene&, Engine::LoadSceneMode> PlayerInfoManager::SceneLoadedCallback() {
    return Engine::Callback<Engine::Scene&, Engine::LoadSceneMode>::Of(
        this, &PlayerInfoManager::OnSceneLoaded);
}

Engine::Callback<Engine::Scene&> PlayerInfoManager::SceneUnloadedCallback() {
    return Engine::Callback<Engine::Scene&>::Of(this, &PlayerInfoManager::OnSceneUnloaded);
}

// Has to add the manager's own listeners on each load of these scenes, because unloading empties
// every event.
void PlayerInfoManager::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    if (!SavesPlayerValues(scene)) return;
    AddOnValueChangedEvent(PlayerInfoType::Gems,
                           Engine::Callback<int>::Of(this, &PlayerInfoManager::SaveRecievedGems));
    AddOnValueChangedEvent(PlayerInfoType::Money,
                           Engine::Callback<int>::Of(this, &PlayerInfoManager::AddReceivedMoney));
    // In the game the opening of the pause is one more save point.
    if (scene.Name() == "Game")
        if (UIGame* hud = UIGame::Instance())
            hud->OnPausePanelOpen.Add(
                Engine::Callback<>::Of(this, &PlayerInfoManager::SaveAllInfoValues));
}

void PlayerInfoManager::OnSceneUnloaded(Engine::Scene& scene) {
    if (!SavesPlayerValues(scene)) return;
    // Other services register their listeners again in the next scene.
    for (auto& [type, listeners] : infoEvents) listeners.Clear();
    SaveAllInfoValues();
}

// A second manager destroys its scene object and returns before it subscribes or loads anything,
// so the first one keeps its values and callbacks.
void PlayerInfoManager::Awake() {
    if (instance) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    // Set before the values are loaded, so the static functions already find this object from here
    // on.
    instance = this;
    Engine::SceneManager::SceneLoaded().Add(SceneLoadedCallback());
    Engine::SceneManager::SceneUnloaded().Add(SceneUnloadedCallback());
    InitInfoDictionary();
    Engine::DontDestroyOnLoad(&GetSceneObject());
}

void PlayerInfoManager::OnDestroy() {
    // A duplicate destroyed by Awake ends here and leaves the surviving instance registered.
    if (instance.Get() != this) return;
    // The scene events are touched only while a world exists; at shutdown it may already be gone.
    if (Engine::World::CurrentOrNull()) {
        Engine::SceneManager::SceneLoaded().Remove(SceneLoadedCallback());
        Engine::SceneManager::SceneUnloaded().Remove(SceneUnloadedCallback());
    }
    instance.Reset();
}

void PlayerInfoManager::OnApplicationPause(bool paused) {
    // On mobile systems a paused app can be ended without a quit call, so this may be the last
    // chance to save.
    if (paused) SaveAllInfoValues();
}

// Without a player manager or a weapon controller the first step is skipped, and the values are
// saved all the same.
void PlayerInfoManager::OnApplicationQuit() {
    // The gun in the hero's hands gives its cartridge back to its pool, which is stored.
    if (auto* players = CharacterController::PlayerManager::Instance())
        if (Game::Weapons::WeaponController* weapons = players->DefaultWeaponController.Get())
            weapons->Deinitialization();
    SaveAllInfoValues();
}

}  // namespace Game::Character

// The stored kinds whose headers name them for the registry.
OVERCITY_KIND_CODEC(PlayerInfoType)
