// Converts the progress of an older installed version once: money (with a refund for weapons
// owned under the former scheme), experience and upgrade points are kept through exchange rates,
// the rest of the progress is wiped and the new data version recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class SyncStoredData : public Engine::Component {
public:
    // The plain text entry of the preference store (no prefix, no JSON) with the data version.
    static constexpr std::string_view VersionKeyHesh = "VersionKey";
    // Money given back for each weapon owned under the former scheme.
    static constexpr int OldWeaponRefund = 3000;

    bool work = false;
    std::string VersionKey;
    float MoneyExchangeRate = 1.0f;
    float ExpExchangeRate = 1.0f;
    // The outcome shown on the message panel.
    std::string debug;
    Engine::Ref<Engine::SceneObject> Panel;
    int currentMoney = 0;
    int currentSP = 0;
    int currentExp = 0;
    int newMoney = 0;
    int newExp = 0;
    std::vector<std::string> WeaponsNames;

    bool UserHaventActualVersionKey();
    bool HaveDataForSave();
    void ConvertStats();
    void AddVersionKey();
    void ShowMessage();
    void ClearAllPrefs();
    void UpdateData();
    void DisablePanel();

    void Awake() override;
    void Start() override;
    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;
};
