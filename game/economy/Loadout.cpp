#include "game/economy/Loadout.h"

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

Loadout::Loadout() {
    for (std::string_view key : SkinKeys) Skin.Add(std::string(key), 0);
}

}  // namespace Game::Shop

OVERCITY_KIND_CODEC(Game::Shop::Loadout)
