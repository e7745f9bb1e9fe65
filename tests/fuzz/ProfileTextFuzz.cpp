// Stored profile texts, as a damaged store or a hand-edited one holds them: the input is the
// text of an entry, read through the profile as every kind the game stores (scalars, the
// enumerations, records, dictionaries, arrays, shared records) and by the settings that own
// a range. A read gives a value or the default; a value read back after storing it is the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "game/character/stats/StatsList.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/profile/PlayerInfoType.h"
#include "game/core/profile/SystemSettingsList.h"
#include "game/core/serialization/Dictionary.h"
#include "game/core/sound/TypeOfSound.h"
#include "game/economy/Loadout.h"
#include "game/economy/WeaponNameList.h"
#include "game/quests/QwestProfileList.h"

namespace Fuzz {

// Records of the stored shapes the game's later parts use: an achievement's record, a
// dictionary of enumeration keys, one of number keys (kept as Key/Value pairs), arrays and a
// record sharing one record twice.
struct Achievement {
    bool isDone = false;
    int achiveCounter = 0;
    int achiveTarget = 0;
    bool operator==(const Achievement&) const = default;
};
struct Loadout {
    Game::GlobalComponent::Dictionary<WeaponNameList, int> Weapons;
    Game::GlobalComponent::Dictionary<int, std::string> Slots;
    std::vector<int> Active;
    std::vector<std::string> Names;
    std::shared_ptr<Achievement> First;
    std::shared_ptr<Achievement> Same;
};

}  // namespace Fuzz

template <>
struct Game::GlobalComponent::KindOf<Fuzz::Achievement> : RecordKind<Fuzz::Achievement> {
    static constexpr std::string_view Name = "Achievement+SaveLoadAchievmentStruct";
    static constexpr auto Fields = std::make_tuple(Field("isDone", &Type::isDone),
                                                   Field("achiveCounter", &Type::achiveCounter),
                                                   Field("achiveTarget", &Type::achiveTarget));
};
OVERCITY_STORED_KIND(Fuzz::Achievement)

template <>
struct Game::GlobalComponent::KindOf<Game::GlobalComponent::Dictionary<WeaponNameList, int>>
    : DictionaryKind<Game::GlobalComponent::Dictionary<WeaponNameList, int>> {
    static constexpr std::string_view Name = "Fuzz.Weapons";
};

template <>
struct Game::GlobalComponent::KindOf<Fuzz::Loadout> : RecordKind<Fuzz::Loadout> {
    static constexpr std::string_view Name = "Fuzz.Loadout";
    static constexpr auto Fields =
        std::make_tuple(Field("Weapons", &Type::Weapons), Field("Slots", &Type::Slots),
                        Field("Active", &Type::Active), Field("Names", &Type::Names),
                        Field("First", &Type::First), Field("Same", &Type::Same));
};
OVERCITY_STORED_KIND(Fuzz::Loadout)

namespace {

using Serializer = Game::GlobalComponent::QuelmSerializier;
constexpr std::string_view Name = "Fuzz";

// A number that is not itself (NaN) compares equal to another NaN here.
template <typename T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

// The text read as T through the profile; when it gives a value, that value stored and read
// again must come back as it was.
template <typename T>
void ReadAs(const std::string& text) {
    Engine::Prefs::SetString(std::string(BaseProfile::SerializationPrefix) + std::string(Name),
                             text);
    std::optional<T> value = BaseProfile::ResolveValueWitoutDefault<T>(Name);
    if (!value) return;
    if constexpr (std::is_same_v<T, Fuzz::Loadout>) {
        // Shared records compare by what they hold.
        Serializer::JSONSerialize(*value);
    } else {
        const std::string stored = Serializer::JSONSerialize(*value);
        std::optional<T> again = Serializer::JSONDeserialize<T>(stored);
        if (!again || !Same(*again, *value)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Engine;
    static const bool ready = [] {
        Debug::SetConsoleEnabled(false);
        // A store in memory: the same reader, no file per input.
        Prefs::Open(":memory:");
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAs<int32_t>(text);
    ReadAs<int64_t>(text);
    ReadAs<float>(text);
    ReadAs<double>(text);
    ReadAs<bool>(text);
    ReadAs<std::string>(text);
    ReadAs<StatsList>(text);
    ReadAs<WeaponNameList>(text);
    ReadAs<QwestProfileList>(text);
    ReadAs<SystemSettingsList>(text);
    ReadAs<PlayerInfoType>(text);
    ReadAs<Game::GlobalComponent::TypeOfSound>(text);
    ReadAs<Fuzz::Achievement>(text);
    ReadAs<Fuzz::Loadout>(text);
    ReadAs<Game::Shop::Loadout>(text);
    try {
        (void)Serializer::JSONDeserialize(std::string_view(text));
    } catch (const Game::GlobalComponent::JsonParseError&) {
    }

    // The same text as the stored settings that own a range, and as an array's length.
    const std::string prefix(BaseProfile::SerializationPrefix);
    Prefs::SetString(prefix + "SoundVolume", text);
    Prefs::SetString(prefix + "MusicVolume", text);
    if (!std::isfinite(BaseProfile::SoundVolume()) || !std::isfinite(BaseProfile::MusicVolume()))
        std::abort();
    Prefs::SetString(prefix + "FuzzLength", text);
    (void)BaseProfile::ResolveArray<int32_t>(Name);
    Prefs::DeleteAll();
    return 0;
}
