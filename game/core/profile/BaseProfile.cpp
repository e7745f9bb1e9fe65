/*
 * Carries out the non-template half of the profile store, on which the templates in the header
 * rest. A store puts its JSON text into a Scratch, and StoreText writes it under the prefixed key
 * and saves unless a Transaction is alive; a read takes the opposite path through LoadText. Arrays
 * are ordinary entries tied together by a length entry, which is checked before any element is
 * touched. The transaction count and the scratch levels are shared by all calls and have no lock,
 * so profile calls must not overlap on different threads.
 */
#include "game/core/profile/BaseProfile.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/stats/StatsList.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/profile/SystemSettingsList.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/ShopManager.h"
#include "game/economy/WeaponNameList.h"
#include "game/quests/QwestProfileList.h"
#include "game/quests/TrainingManager.h"

using Engine::Prefs;
using Game::GlobalComponent::EnumName;

namespace {

// Number of Transactions alive; Flush saves only at 0.
int transactionDepth = 0;

}  // namespace

std::vector<std::unique_ptr<BaseProfile::Scratch::Buffers>> BaseProfile::Scratch::levels;
size_t BaseProfile::Scratch::depth = 0;

void BaseProfile::Scratch::Grow() {
    // Growing the vector moves only the owning pointers, so the Buffers address an outer Scratch
    // holds stays valid.
    levels.push_back(std::make_unique<Buffers>());
}

BaseProfile::Transaction::Transaction() {
    ++transactionDepth;
}

// The count drops before the save, so it is right again even when saving fails. With two nested
// transactions the inner end goes from 2 to 1 and returns, and the outer one reaches 0 and saves.
// The exception is caught because one leaving a destructor would end the program.
BaseProfile::Transaction::~Transaction() {
    if (--transactionDepth > 0) return;
    try {
        Prefs::Save();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("BaseProfile: saving failed: ") + e.what());
    }
}

bool BaseProfile::LoadText(std::string_view name, Scratch& scratch) {
    const std::string& key = scratch.Key(name);
    // Asking first keeps a missing entry apart from one that holds an empty text, which goes on to
    // the parser.
    if (!Prefs::HasKey(key)) return false;
    scratch.Text() = Prefs::GetString(key);
    return true;
}

void BaseProfile::StoreText(std::string_view name, Scratch& scratch) {
    Prefs::SetString(scratch.Key(name), scratch.Text());
    Flush();
}

void BaseProfile::Flush() {
    if (transactionDepth == 0) Prefs::Save();
}

void BaseProfile::LogLoadError(std::string_view name) {
    Scratch scratch;
    Engine::Debug::LogErrorFormat("BaseProfile: Error loading value with key = {0}",
                                  scratch.Key(name));
}

void BaseProfile::ClearValue(std::string_view name) {
    Scratch scratch;
    Prefs::DeleteKey(scratch.Key(name));
}

bool BaseProfile::HasKey(std::string_view name) {
    Scratch scratch;
    return Prefs::HasKey(scratch.Key(name));
}

void BaseProfile::ClearProfile() {
    Prefs::DeleteAll();
}

std::string BaseProfile::LengthName(std::string_view name) {
    std::string lengthName(name);
    lengthName += ArrayLengthInteline;
    return lengthName;
}

// The view points into the buffer and holds only until the next call with it. Assigning the name
// afresh drops the previous index: "Foo" with 12 gives "Foo12", then with 13 "Foo13". The name
// must not itself view the buffer.
std::string_view BaseProfile::ElementName(std::string& buffer, std::string_view name,
                                          size_t index) {
    buffer.assign(name);
    buffer += std::to_string(index);
    return buffer;
}

std::optional<int32_t> BaseProfile::ReadArrayLength(std::string_view name) {
    std::string lengthName = LengthName(name);
    int32_t n = ResolveValue<int32_t>(lengthName, 0);
    if (n < 0 || n > MaxArrayLength) {
        LogLoadError(lengthName);
        return std::nullopt;
    }
    return n;
}

// Uses the same bound as ReadArrayLength, so 100000 elements pass and 100001 are refused before
// anything is written.
bool BaseProfile::CheckStoredLength(size_t length, std::string_view name) {
    if (length <= static_cast<size_t>(MaxArrayLength)) return true;
    Scratch scratch;
    Engine::Debug::LogErrorFormat("BaseProfile: Array {0} can't hold more than {1} elements",
                                  scratch.Key(name), MaxArrayLength);
    return false;
}

void BaseProfile::ClearArray(std::string_view name) {
    Transaction transaction;
    std::optional<int32_t> n = ReadArrayLength(name);
    // An empty optional does not equal 0, so a rejected length skips the loop but still reaches
    // the store below.
    if (n == 0) return;
    // An untrusted length tells nothing of the elements; the length 0 makes them unreachable.
    std::string elementName(name);
    for (int32_t i = 0; i < n.value_or(0); ++i)
        ClearValue(ElementName(elementName, name, static_cast<size_t>(i)));
    StoreValue<int32_t>(0, LengthName(name));
}

void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    // ClearValue does not flush, so the end of this transaction is what saves the deletions.
    Transaction transaction;
    for (const auto& m : Game::GlobalComponent::KindOf<StatsList>::Members) ClearValue(m.Name);
    for (const auto& m : Game::GlobalComponent::KindOf<WeaponNameList>::Members) ClearValue(m.Name);
    for (const auto& m : Game::GlobalComponent::KindOf<QwestProfileList>::Members)
        ClearValue(m.Name);
    // The same literal key is used by SkipTraining and SetSkipTraining; all three must change
    // together.
    ClearValue("SkipTraining");
    Game::GlobalComponent::Training::TrainingManager::ClearCompletedTrainingsInfo();
    Game::Shop::ShopManager::ClearBI(false);
    Game::Shop::PlayerStoreProfile::ClearLoadout();
    Game::Character::CharacterController::FactionsManager::ClearPlayerRelations();
    Game::Character::PlayerInfoManager::ClearPlayerInfo();
}

float BaseProfile::SoundVolume() {
    const std::string_view name = EnumName(SystemSettingsList::SoundVolume);
    // Read as a double because converting an out-of-range double to float is undefined; 1e39, for
    // one, is finite but must be caught before the cast.
    const double value = ResolveValue<double>(name, 1.0);
    // NaN, an infinity or a number no single holds is no volume: the default is read, and
    // written back as for any value that can't be used.
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
        return static_cast<float>(value);
    StoreValue(1.0, name);
    return 1.0f;
}

void BaseProfile::SetSoundVolume(float value) {
    StoreValue(static_cast<double>(value), EnumName(SystemSettingsList::SoundVolume));
}

float BaseProfile::MusicVolume() {
    const std::string_view name = EnumName(SystemSettingsList::MusicVolume);
    const float value = ResolveValue<float>(name, 1.0f);
    // The value is already a float, so no range check is needed here.
    if (std::isfinite(value)) return value;
    StoreValue(1.0f, name);
    return 1.0f;
}

void BaseProfile::SetMusicVolume(float value) {
    StoreValue(value, EnumName(SystemSettingsList::MusicVolume));
}

bool BaseProfile::SkipTraining() {
    return ResolveValue<bool>("SkipTraining", false);
}

void BaseProfile::SetSkipTraining(bool value) {
    StoreValue(value, "SkipTraining");
}

// The stored kinds whose headers name them for the registry.
OVERCITY_KIND_CODEC(SystemSettingsList)
OVERCITY_KIND_CODEC(StatsList)
OVERCITY_KIND_CODEC(WeaponNameList)
OVERCITY_KIND_CODEC(QwestProfileList)
