// Generates the city's content files; run by hand from the repository's top folder, and check
// the output in.
#include <iostream>
#include <string>
#include <vector>

#include "tools/citygen/CityGenerator.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CityGen::ParsedArguments parsed = CityGen::ParseArguments(args);
    if (parsed.help) {
        std::cout << CityGen::Usage();
        return 0;
    }
    if (!parsed.settings) {
        std::cerr << "overcity-citygen: " << parsed.error << "\n" << CityGen::Usage();
        return 2;
    }
    std::string error;
    if (!CityGen::WriteCityFiles(*parsed.settings, &error)) {
        std::cerr << "overcity-citygen: " << error << "\n";
        return 1;
    }
    std::cout << "overcity-citygen: wrote the city of seed " << parsed.settings->seed << " into "
              << parsed.settings->outFolder << "\n";
    return 0;
}
