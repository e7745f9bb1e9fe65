// The command line: the input is the arguments, separated by NUL bytes. Every command line is
// either refused with a message or gives options within what the program can run.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (args.size() == 1 && args[0].empty()) args.clear();
    const Overcity::ParseResult r = Overcity::ParseOptions(args);
    if (!r.error.empty()) return 0;
    const Overcity::Options& o = r.options;
    // A headless run counts frames of 1/60 s in an int.
    const bool sane = (!o.frames || *o.frames > 0) &&
                      (!o.seconds || (std::isfinite(*o.seconds) && *o.seconds * 60.0 > 0.99 &&
                                      *o.seconds * 60.0 <= INT_MAX));
    if (!sane) std::abort();
    return 0;
}
