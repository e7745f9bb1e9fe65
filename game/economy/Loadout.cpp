/*
 * Builds the default loadout and converts between weapon slot indices and their text keys. The two
 * key functions share WeaponSlotPrefix, so a key written by one can be read by the other.
 */
#include "game/economy/Loadout.h"

#include <charconv>
#include <string>

#include "game/core/serialization/KindCodec.h"

namespace Game::Shop {

namespace {
// The skin slots' keys, in the order a new loadout lists them.
constexpr std::string_view SkinKeys[] = {"HeadID",          "FaceID",
                                         "BodyID",          "ArmsID",
                                         "ForearmsID",      "HandsID",
                                         "UpperLegsID",     "LowerLegsID",
                                         "FootsID",         "HatID",
                                         "GlassID",         "MaskID",
                                         "LeftBraceletID",  "RightBraceletID",
                                         "LeftHuckleID",    "RightHuckleID",
                                         "LeftPalmID",      "RightPalmID",
                                         "LeftToeID",       "RightToeID",
                                         "ExternalBodyID",  "ExternalForearmsID",
                                         "ExternalFootsID", "Cloak"};
}  // namespace

std::string Loadout::KeyFromWeaponSlot(int slotIndex) {
    return std::string(WeaponSlotPrefix) + std::to_string(slotIndex);
}

// The text after the prefix must be a whole non-negative number. "WeaponSlot12" gives 12;
// "WeaponSlot" has no digits, "WeaponSlot3x" leaves a character unread, "WeaponSlot-1" is negative
// and a number too big for int sets the error, so these four give -1.
int Loadout::WeaponSlotFromKey(std::string_view key) {
    if (!key.starts_with(WeaponSlotPrefix)) return -1;
    const std::string_view digits = key.substr(WeaponSlotPrefix.size());
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0)
        return -1;
    return index;
}

// Only the skin slots are listed up front; Weapons starts with no entries, so a reader must expect
// a weapon key to be absent.
Loadout::Loadout() {
    for (std::string_view key : SkinKeys) Skin.Add(std::string(key), 0);
}

}  // namespace Game::Shop

OVERCITY_KIND_CODEC(Game::Shop::Loadout)
