// The command line of the overcity program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Overcity {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string scene;
    std::string dataDir;
    std::string contentDir;
    std::optional<uint64_t> seed;
    std::string screenshot;
    bool touchControls = false;
};

struct ParseResult {
    Options options;
    // Empty when the command line is good.
    std::string error;
};

// Options take their value as the next argument or after '=' ("--frames 10", "--frames=10").
ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Overcity
