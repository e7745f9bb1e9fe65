/*
 * Turns the program's arguments into an Options value, or into one message saying what is wrong
 * with them. ParseOptions walks the list once, splits an attached value off a name that starts
 * with two dashes, and matches the name in a chain of branches; a value is checked before it is
 * stored. ParseNumber tells malformed numbers from those that are too large, so that a message can
 * name the limit. The first mistake ends the walk with the options half filled, so a caller looks
 * at the error first.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Overcity {

namespace {
enum class Number { Good, Bad, TooLarge };

// Reads the whole text as one number. from_chars skips no blanks and takes no leading plus, so "
// 5", "+5" and "5x" are all Bad.
template <typename T>
Number ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return Number::Bad;
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    // An out-of-range number is still consumed to its end, so this test can come first: as an int,
    // "99999999999" goes on to the range check, while "99999999999x" stops at the x and is Bad.
    if (res.ptr != end) return Number::Bad;
    if (res.ec == std::errc::result_out_of_range) {
        // Out of range below zero is a negative number, which none of the options takes, and
        // a number too close to zero is too small, not too large.
        const bool tiny =
            text.find("e-") != std::string::npos || text.find("E-") != std::string::npos;
        return text[0] == '-' || tiny ? Number::Bad : Number::TooLarge;
    }
    return res.ec == std::errc() ? Number::Good : Number::Bad;
}

bool EndsWithPng(const std::string& name) {
    // A bare ".png" has no name before the ending and is refused. The check also keeps size() - 4
    // from wrapping around on a shorter text.
    if (name.size() <= 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // tolower needs a value that fits an unsigned char, and a plain char may be negative; hence
    // the lambda's parameter type.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".png";
}

// A headless run counts frames of 1/60 s: at least one, and a count an int holds.
constexpr double MaxSeconds = std::numeric_limits<int>::max() / 60.0;
}  // namespace

std::string UsageText() {
    return "Usage: overcity [options]\n"
           "  --headless          run without a window, sound or GPU\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of play\n"
           "  --scene NAME        start in the named scene instead of the first one\n"
           "  --data-dir DIR      keep saved data in DIR\n"
           "  --content-dir DIR   read the game's content from DIR (e.g. a modded copy)\n"
           "  --seed N            seed of the random source\n"
           "  --screenshot FILE   save the last frame as a PNG picture (FILE ends in .png)\n"
           "  --touch-controls    show the on-screen controls on a desktop too\n"
           "  --help              show this text\n"
           "An option's value may also follow an equals sign: --frames=100.\n";
}

// A repeated option overwrites its earlier value, so the last one wins. --help does not end the
// walk: a mistake after it is still reported.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is "--name value".
        std::string a = args[i];
        std::optional<std::string> attached;
        if (a.rfind("--", 0) == 0) {
            // Only the first equals sign splits: "--data-dir=a=b" gives the value "a=b".
            // "--scene=" gives an empty value, which still counts as attached.
            if (const size_t eq = a.find('='); eq != std::string::npos) {
                attached = a.substr(eq + 1);
                a.resize(eq);
            }
        }
        // Takes the attached value, or else the next argument whatever it looks like: "--seed -5"
        // hands "-5" to the number check. Advancing i makes the loop step over the argument just
        // used.
        auto value = [&](std::string& out) -> bool {
            if (attached) {
                out = *attached;
                return true;
            }
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto flag = [&]() -> bool {
            if (attached) r.error = a + " takes no value";
            return !attached;
        };
        std::string v;
        if (a == "--headless") {
            if (!flag()) return r;
            o.headless = true;
        } else if (a == "--touch-controls") {
            if (!flag()) return r;
            o.touchControls = true;
        } else if (a == "--help" || a == "-h") {
            if (!flag()) return r;
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            const Number parsed = ParseNumber(v, n);
            if (parsed == Number::TooLarge) {
                r.error = "--frames " + v + " is too large: at most " +
                          std::to_string(std::numeric_limits<int>::max());
                return r;
            }
            if (parsed != Number::Good || n <= 0) {
                r.error = "--frames needs a whole number above 0, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            const Number parsed = ParseNumber(v, s);
            if (parsed == Number::TooLarge || (parsed == Number::Good && s > MaxSeconds)) {
                r.error = "--seconds " + v + " is too large: at most " +
                          std::to_string(static_cast<int>(MaxSeconds));
                return r;
            }
            // Not-a-number parses as Good and compares false with any limit, so only isfinite
            // stops it. The tolerance lets a rounded 1/60 through: 0.01666666 * 60 is 0.9999996
            // and passes, 0.016 * 60 is 0.96 and fails.
            if (parsed != Number::Good || !std::isfinite(s) || s * 60.0 < 1.0 - 1e-6) {
                r.error = "--seconds needs a number from 1/60 to " +
                          std::to_string(static_cast<int>(MaxSeconds)) + ", not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            // In Options an empty string means that no scene was asked for, so without this check
            // "--scene=" would quietly start the first scene.
            if (v.empty()) {
                r.error = "--scene needs a scene name";
                return r;
            }
            o.scene = v;
        } else if (a == "--data-dir" || a == "--content-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = a + " needs a folder";
                return r;
            }
            (a == "--data-dir" ? o.dataDir : o.contentDir) = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            const Number parsed = ParseNumber(v, s);
            if (parsed == Number::TooLarge) {
                r.error = "--seed " + v + " is too large: at most " +
                          std::to_string(std::numeric_limits<uint64_t>::max());
                return r;
            }
            // from_chars accepts no minus sign for an unsigned type, so "-1" is Bad instead of
            // wrapping around to a huge seed. Zero is a valid seed.
            if (parsed != Number::Good) {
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
            if (!EndsWithPng(v)) {
                r.error =
                    "--screenshot writes a PNG picture: the name must end in .png, not '" + v + "'";
                return r;
            }
            o.screenshot = v;
        } else {
            // Shows the argument as typed, including an "=value" already cut from a; i still
            // points at it, as no value was fetched.
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
    }
    return r;
}

}  // namespace Overcity
