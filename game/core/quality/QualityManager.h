// The game's four graphics presets and the values that go with them (platform quality level,
// far clip plane, distance fog, traffic counts), all kept in the profile and read through static
// operations, so menus and the benchmark change them without a manager in the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::GlobalComponent::Quality {

enum class QualityLvls : int {
    Low = 0,
    Mid = 1,
    High = 2,
    Ultra = 3,
};

using UpdateQuality = Engine::Callback<>;

class QualityManager : public Engine::Component {
public:
    static constexpr int LowQualityLevelIndex = 6;
    static constexpr int MidQualityLevelIndex = 7;
    static constexpr int HighQualityLevelIndex = 8;
    static constexpr int UltraQualityLevelIndex = 9;
    static constexpr int LowQualityClipPlane = 50;
    static constexpr int MidQualityClipPlane = 250;
    static constexpr int HighQualityClipPlane = 450;
    static constexpr int UltraQualityClipPlane = 650;
    // The range of the far-clip slider.
    static constexpr int MinFarClipPlane = 100;
    static constexpr int MaxFarClipPlane = 650;
    // The clamp of the stored traffic counts.
    static constexpr int MinCountVehicles = 3;
    static constexpr int MaxCountVehicles = 10;
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;

    // Raised after every preset change.
    static Engine::Event<> updateQuality;

    // Fails with "QualityManager is not initialized" when the scene has none.
    static QualityManager& Instance();

    // The stored values: "QualityLevel" (default 6), "FarClipPlane" (default 50),
    // "MaxCountVehicles" and "MaxCountPedestrians" (default 5, stored clamped to 3..10).
    static int QualityLevel();
    static void SetQualityLevel(int value);
    static int FarClipPlane();
    static void SetFarClipPlane(int value);
    static int CountVehicles();
    static int CountPedestrians();

    // The preset of the stored level; a level outside 6..9 shows as Low.
    static QualityLvls QualityLvl();

    static void ChangeQuality(QualityLvls lvl, bool setNow);
    // 7, 8 and 9 select their presets; every other level selects Low.
    static void ChangeQuality(int level, bool setNow);
    // Stores a preset; with `change` also applies it behind the waiting panel.
    static void SetQuality(int level, int farClip, bool change);
    static void ChangeFog(bool disable);
    // The far clip plane now: camera, stored value and fog.
    void ChangeCameraCliping(float farClip);

    // Level 6 lowers both counts to 3; other levels re-apply the stored counts.
    static void ChangeTrafficDensity(int qualityLevel);
    // Store the count clamped to 3..10, refresh the density slider and hand the unclamped value
    // to the traffic manager when there is one.
    static void SetCountPedestrians(int value);
    static void SetCountVehicles(int value);

    void Awake() override;
    void Start() override;

private:
    static void ApplyNow(int level, int farClip);

    static Engine::Ref<QualityManager> instance;
};

}  // namespace Game::GlobalComponent::Quality
