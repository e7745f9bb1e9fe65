/*
 * Builds the full name of a dictionary kind from the names of its key and value kinds, each
 * followed by the same assembly text inside its own brackets.
 */
#include "game/core/serialization/KindOf.h"

namespace Game::GlobalComponent {

std::string DictionaryKindName(std::string_view keyKind, std::string_view valueKind) {
    constexpr std::string_view assembly =
        ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
    std::string name = "System.Collections.Generic.Dictionary`2[[";
    name += keyKind;
    name += assembly;
    name += ",[";
    name += valueKind;
    name += assembly;
    name += ']';
    return name;
}

}  // namespace Game::GlobalComponent
