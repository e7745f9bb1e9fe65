// The player's countable values (money, gems, experience, level, VIP level, upgrade points and
// totals) with their limits, VIP bonuses, save thresholds and value-changed listeners. One
// instance lives across scene loads.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/core/profile/InfoItem.h"
#include "game/core/profile/PlayerInfoType.h"

namespace Game::Character {

class PlayerInfoManager : public Engine::Component {
public:
    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;
    static constexpr int VipLvLmaxValue = 10;
    static constexpr int LevelMaxValue = 50;
    static constexpr std::string_view SavedInfoSubstring = "PlayerInfo";
    static constexpr int MoneyVipMultipler = 10;
    static constexpr int ExpVipMultipler = 20;

    // Null until one has woken.
    static PlayerInfoManager* Instance();
    static const std::map<PlayerInfoType, InfoItem>& ItemDefaultValues();
    // Kept by the progress reset.
    static const std::vector<PlayerInfoType>& NotClearedInfo();
    // The stored name of a value: its type's name + "PlayerInfo".
    static std::string StoredName(PlayerInfoType type);

    std::map<PlayerInfoType, InfoItem> InfoItems;

    // The values of Instance; they raise "PlayerInfoManager is not initialized" without one.
    static int Money();
    static void SetMoney(int value);
    static int Gems();
    static void SetGems(int value);
    static int AllRecievedGems();
    static void SetAllRecievedGems(int value);
    static int Experience();
    static void SetExperience(int value);
    static int Level();
    static void SetLevel(int value);
    static int VipLevel();
    static void SetVipLevel(int value);
    static int UpgradePoints();
    static void SetUpgradePoints(int value);
    static int TotalReceivedMoney();
    static void SetTotalReceivedMoney(int value);
    static int TotalSpentMoney();
    static void SetTotalSpentMoney(int value);
    static int TotalTimeInGame();
    static void SetTotalTimeInGame(int value);

    int GetInfoValue(PlayerInfoType type) const;
    // Sets the value as a change without VIP bonus, clamped, then notifies.
    void SetInfoValue(PlayerInfoType type, int value);
    void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler);
    void AddSpendMoney(int money);
    int GetMaxValue(PlayerInfoType type) const;
    float GetVipMult(PlayerInfoType type) const;
    void AddOnValueChangedEvent(PlayerInfoType type, Engine::Callback<int> listener);

    // Stores every value (only on Instance).
    void SaveAllInfoValues();
    // Part of the progress reset: the earned values go, gems come back as every gem ever
    // received, the totals stay.
    static void ClearPlayerInfo();
    // Fresh items from the defaults, with the stored values (defaults written when missing).
    void InitInfoDictionary();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    InfoItem& Item(PlayerInfoType type);
    const InfoItem& Item(PlayerInfoType type) const;
    static PlayerInfoManager& Required();
    // After a change: a decrease is stored at once (so spending can never be undone by a
    // crash), a gain when it reaches the save threshold; then the listeners.
    void AfterChange(PlayerInfoType type, int previousValue);
    void CallChangeEvents(PlayerInfoType type);
    void StoreItem(PlayerInfoType type, InfoItem& item);

    void AddToTotal(PlayerInfoType total, int amount);
    void SaveRecievedGems(int gems);
    void AddReceivedMoney(int money);
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void OnSceneUnloaded(Engine::Scene& scene);
    Engine::Callback<Engine::Scene&, Engine::LoadSceneMode> SceneLoadedCallback();
    Engine::Callback<Engine::Scene&> SceneUnloadedCallback();

    static Engine::Ref<PlayerInfoManager> instance;
    std::map<PlayerInfoType, Engine::Event<int>> infoEvents;
};

}  // namespace Game::Character
