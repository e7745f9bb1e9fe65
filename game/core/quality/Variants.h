// The nine DNA variant patterns of the processor benchmark's workload.
#pragma once

#include <array>
#include <string>

namespace Game::GlobalComponent {

class Variants {
public:
    // A new array of the patterns, each time.
    static std::array<std::string, 9> variantsCopy();
};

}  // namespace Game::GlobalComponent
