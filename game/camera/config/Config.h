// A camera mode's parameter store: named sets of tuning values ("Default", "Aim", ...), all with
// the same keys, and the current values, which glide from the old set to the new one for a short
// transition after each switch. The sets are built in code by each concrete class and may then
// be overridden by a JSON text; a debug window edits them live.
//
// Sections of Config.cpp: reads by key; reads and writes by mode; modes and transitions; loading.
// ConfigText.cpp holds the JSON text, ConfigWindow.cpp the "Live GUI" window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/camera/config/NamedMap.h"
#include "game/camera/config/Param.h"

namespace Game::Character {

class Config : public Engine::Component {
public:
    using ParamSet = NamedMap<std::unique_ptr<Param>>;
    using OnTransitMode = Engine::Callback<const std::string&, float>;
    using OnTransitionStart = Engine::Callback<const std::string&, const std::string&>;

    // [Units: seconds] The transition of a mode whose length nobody gave.
    static constexpr float DefaultTransition = 0.25f;
    static constexpr std::string_view ResourceDirRel = "Config/";

    // Mode name -> (key -> parameter); both in the order they were added, "Default" first.
    NamedMap<ParamSet> Params;
    // [Units: seconds] [Limits: 0 <= value] Mode name -> transition length.
    NamedMap<float> Transitions;
    // The text of the resource the JSON is read from, when it was found.
    std::optional<std::string> ResourceAsset;
    // (new mode, t) once per step while 0 < t < 1.
    Engine::Event<const std::string&, float> TransitCallback;
    // (old mode, new mode) before a switch takes effect.
    Engine::Event<const std::string&, const std::string&> TransitionStartCallback;
    int ModeIndex = 0;
    // [Units: pixels] The debug window: its distance from the top right corner and its size.
    Engine::Vector2 WindowPos{10.0f, 10.0f};
    Engine::Vector2 WindowSize{400.0f, 800.0f};

    // The concrete class's name: it names the configuration text.
    virtual std::string_view ClassName() const { return "Config"; }

    // Current values of the current mode, glided. The key must exist with that kind; asking for
    // anything else throws std::logic_error naming the key.
    float GetFloat(std::string_view key) const;
    Engine::Vector2 GetVector2(std::string_view key) const;
    Engine::Vector3 GetVector3(std::string_view key) const;
    // Whether the current values hold the key.
    bool IsFloat(std::string_view key) const;
    bool IsVector3(std::string_view key) const;
    // The values stored for the current mode (the switch target, not glided).
    bool GetBool(std::string_view key) const;
    const std::string& GetString(std::string_view key) const;
    const std::string& GetSelection(std::string_view key) const;
    Engine::Vector3 GetVector3Direct(std::string_view key) const;
    bool IsBool(std::string_view key) const;
    float GetFloatMin(std::string_view key) const;
    float GetFloatMax(std::string_view key) const;

    // By mode and key, with fallbacks for a missing mode or key: false, -1, the zero vector and
    // null.
    bool GetBool(std::string_view mode, std::string_view key) const;
    float GetFloat(std::string_view mode, std::string_view key) const;
    float GetFloatMin(std::string_view mode, std::string_view key) const;
    float GetFloatMax(std::string_view mode, std::string_view key) const;
    Engine::Vector3 GetVector3(std::string_view mode, std::string_view key) const;
    Engine::Vector2 GetVector2(std::string_view mode, std::string_view key) const;
    const std::string* GetString(std::string_view mode, std::string_view key) const;
    const std::string* GetSelection(std::string_view mode, std::string_view key) const;
    // Setters change the stored set (SetFloat the value only, unclamped) and ignore a missing
    // mode or key; the current values follow only through a transition to that mode.
    void SetBool(std::string_view mode, std::string_view key, bool value);
    void SetFloat(std::string_view mode, std::string_view key, float value);
    void SetVector3(std::string_view mode, std::string_view key, const Engine::Vector3& value);
    void SetVector2(std::string_view mode, std::string_view key, const Engine::Vector2& value);
    void SetString(std::string_view mode, std::string_view key, std::string_view value);
    void SetSelection(std::string_view mode, std::string_view key, int index);
    // The index of the option equal to the text; an unknown text changes nothing.
    void SetSelection(std::string_view mode, std::string_view key, std::string_view text);

    // Switches the mode and starts a transition from the values shown now; false when the mode is
    // unknown or already current.
    bool SetCameraMode(std::string_view mode);
    // Empty until the configuration is loaded.
    const std::string& GetCurrentMode() const { return currentMode; }
    // Progress 0..1 of the running transition; a length of zero (or none) completes at once.
    float GetTransitionTime(std::string_view mode) const;
    // A new mode with copies of the "Default" set and a 0.25 s transition.
    void AddMode(std::string_view name);
    void DeleteMode(std::string_view name);
    // For each key of src: copies its value into dst's parameter, or adds a clone.
    static void CopyParams(const ParamSet& src, ParamSet& dst);

    // The base makes "Default" current and copies it into the current and start values; concrete
    // classes build their sets and read the text first.
    virtual void LoadDefault();
    // The file of the configuration text: ResourceDir() + ClassName() + ".json".
    std::string DefaultConfigPath() const;
    // The resource folder + "/" + ResourceDirRel; empty when no resource folder is set.
    static std::string ResourceDir();
    // Loads the resource "Config/" + ClassName() into ResourceAsset.
    void RefreshResourceAsset();
    // Overrides and adds values from the text of the file at path, or else of the resource. A text
    // that is not JSON or holds numbers that are not finite is refused whole with a warning
    // naming it; entries that do not fit the built-in keys are skipped with a warning.
    void Deserialize(const std::string& path);
    // Applies a configuration text; `source` names it in warnings.
    void DeserializeText(std::string_view text, std::string_view source);
    // Writes the text of the sets to path (a development tool; nothing in the game calls it).
    void Serialize(const std::string& path) const;
    std::string SerializeText() const;

    // The current (glided) values, for the development window and tools.
    const ParamSet& CurrentValues() const { return currParams; }

    void EnableLiveGUI(bool status) { enableLiveGUI = status; }
    bool LiveGUIEnabled() const { return enableLiveGUI; }

    // One step of the transition, once per frame, before the mode reads its values.
    void GameUpdate();
    void Step(float deltaTime);

    // The "Live GUI" window, in debug builds.
    void OnGUI() override;

protected:
    // For concrete classes: start afresh, add each mode's set, then finish: every mode gets a
    // 0.25 s transition, the text is read and the base LoadDefault runs.
    void ClearSets();
    ParamSet& NewMode(std::string_view name);
    void FinishLoad();

private:
    const Param& CurrentParam(std::string_view key, ConfigValue kind) const;
    const Param& StoredParam(std::string_view key, ConfigValue kind) const;
    template <typename T>
    const T* Stored(std::string_view mode, std::string_view key) const;
    template <typename T>
    T* Stored(std::string_view mode, std::string_view key);
    void DrawLiveGUI();

    std::string currentMode;
    float transitionTime = 0.0f;
    ParamSet currParams;
    ParamSet oldParams;
    bool enableLiveGUI = false;
    Engine::Vector2 scrolling{0.0f};
    int modeIndex = 0;
    bool showTransitions = false;
};

}  // namespace Game::Character
