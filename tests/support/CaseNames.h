// Names of parameterised cases as words in the test list, never a dump of the parameter's
// bytes.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace Testing {

// A name gtest takes: letters and digits, each run of anything else one underscore.
inline std::string CaseName(std::string_view words) {
    std::string out;
    for (char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "Empty" : out;
}

// A number for a name: "0_25" for 0.25, "10" for 10.
inline std::string NumberName(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return CaseName(text);
}

}  // namespace Testing
