#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Overcity {

namespace {
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end;
}
}  // namespace

std::string UsageText() {
    return "Usage: overcity [options]\n"
           "  --headless          run without a window, sound or GPU\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of play\n"
           "  --scene NAME        start in the named scene instead of the first one\n"
           "  --data-dir DIR      keep saved data in DIR\n"
           "  --seed N            seed of the random source\n"
           "  --screenshot FILE   save the last frame as a PNG picture\n"
           "  --help              show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseNumber(v, n) || n <= 0) {
                r.error = "--frames needs a whole number above 0, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            // A headless run counts frames of 1/60 s: at least one, and a count an int holds.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s * 60.0 < 1.0 - 1e-6 ||
                s > std::numeric_limits<int>::max() / 60.0) {
                r.error = "--seconds needs a number from 1/60 to " +
                          std::to_string(std::numeric_limits<int>::max() / 60) + ", not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--scene needs a scene name";
                return r;
            }
            o.scene = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            if (!ParseNumber(v, s)) {
                r.error = "--seed needs a whole number of 0 or more, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = v;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace Overcity
