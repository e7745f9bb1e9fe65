/*
 * Scores the device by loading the shared thread pool with regex work on a fixed text. Init starts
 * a run, and each FixedUpdate then submits a batch of tasks and records how long that loop took,
 * not how long the tasks run. When the timer runs out, EndTesting stops the tasks, turns the
 * average time into Result and raises the event. Tasks do not touch the component: they hold the
 * stop flag jointly with it and read a static sample and static patterns.
 */
#include "game/core/quality/CPUTest.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <regex>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/ThreadPool.h"
#include "game/core/quality/Variants.h"

namespace Game::GlobalComponent {

namespace {
// Letters per sequence section of the sample; with line feeds and headers about 255 KB.
constexpr int ShortSection = 62500;
constexpr int LongSection = 125000;
constexpr int LineLength = 60;

// The linear congruential generator of the classic sequence generator, so that the sample is
// the same everywhere.
class SequenceRandom {
public:
    // Returns a number from 0 up to but not including 1. From seed 42 the first step gives 192407
    // % 139968 = 52439, about 0.375. The largest product stays well inside 32 bits.
    float Next() {
        seed = (seed * 3877 + 29573) % 139968;
        return static_cast<float>(seed) / 139968.0f;
    }

private:
    uint32_t seed = 42;
};

struct Weighted {
    char letter;
    float share;
};

void AppendLines(std::string& out, std::string_view header, int letters, SequenceRandom& random,
                 const std::vector<Weighted>& table) {
    out += header;
    out += '\n';
    for (int i = 0; i < letters; ++i) {
        float r = random.Next();
        // The last letter is the fallback if rounding in the shares leaves r beyond all of them.
        // Otherwise each share is subtracted until r fits: 0.375 in the first table passes G
        // (0.3), and the remaining 0.075 selects C.
        char letter = table.back().letter;
        for (const Weighted& w : table) {
            if (r < w.share) {
                letter = w.letter;
                break;
            }
            r -= w.share;
        }
        out += letter;
        // Breaks after every 60 letters and after the last one, but never twice: 62500 letters
        // give 1041 full lines and one of 40.
        if ((i + 1) % LineLength == 0 || i + 1 == letters) out += '\n';
    }
}

std::string BuildSample() {
    // One generator runs through all three sections, so changing their order or lengths changes
    // the text that follows.
    SequenceRandom random;
    std::string text;
    text.reserve(2 * ShortSection + LongSection + 4 * (LongSection / LineLength) + 128);
    AppendLines(text, ">ONE Homo sapiens alu", ShortSection, random,
                {{'G', 0.3f}, {'C', 0.3f}, {'A', 0.2f}, {'T', 0.2f}});
    AppendLines(text, ">TWO IUB ambiguity codes", ShortSection, random,
                {{'a', 0.27f},
                 {'c', 0.12f},
                 {'g', 0.12f},
                 {'t', 0.27f},
                 {'B', 0.02f},
                 {'D', 0.02f},
                 {'H', 0.02f},
                 {'K', 0.02f},
                 {'M', 0.02f},
                 {'N', 0.02f},
                 {'R', 0.02f},
                 {'S', 0.02f},
                 {'V', 0.02f},
                 {'W', 0.02f},
                 {'Y', 0.02f}});
    AppendLines(text, ">THREE Homo sapiens frequency", LongSection, random,
                {{'a', 0.3029549426680f},
                 {'c', 0.1979883004921f},
                 {'g', 0.1975473066391f},
                 {'t', 0.3015094502008f}});
    return text;
}

// Compiled once and shared: matching only reads a compiled pattern.
const std::regex& CleanupPattern() {
    // The header alternative comes first and takes the whole line with its line feed; the second
    // one removes the remaining line feeds.
    static const std::regex pattern(">.*\n|\n");
    return pattern;
}

struct Replacement {
    std::regex pattern;
    const char* with;
};
// The order matters, since each pattern works on the result of the one before: "tHaN" becomes
// "<4>", which the fourth turns into "|", and the fifth can then join two such bars with the text
// between them into "-".
const std::array<Replacement, 5>& Replacements() {
    static const std::array<Replacement, 5> list = {{
        {std::regex("tHa[Nt]"), "<4>"},
        {std::regex("aND|caN|Ha[DS]|WaS"), "<3>"},
        {std::regex("a[NSt]|BY"), "<2>"},
        {std::regex("<[^>]*>"), "|"},
        {std::regex("\\|[^|][^|]*\\|"), "-"},
    }};
    return list;
}
}  // namespace

const std::string& CPUTest::SampleText() {
    static const std::string sample = BuildSample();
    return sample;
}

std::vector<std::string> CPUTest::Chunks(const std::string& sequence) {
    const size_t pieces = static_cast<size_t>(std::max(1, Engine::SystemInfo::ProcessorCount()));
    // The last piece takes the remainder: 10 characters on 4 processors give 2, 2, 2 and 4. A text
    // shorter than the number of pieces leaves all but the last empty.
    const size_t size = sequence.size() / pieces;
    std::vector<std::string> out;
    out.reserve(pieces);
    for (size_t i = 0; i < pieces; ++i) {
        const size_t from = i * size;
        out.push_back(i + 1 == pieces ? sequence.substr(from) : sequence.substr(from, size));
    }
    return out;
}

// Each count has the index of its variant, so there may be at most nine variants. Matches do not
// overlap.
std::array<int, 9> CPUTest::CountRegexes(const std::string& chunk) {
    std::array<int, 9> counts{};
    const auto variants = Variants::variantsCopy();
    for (size_t i = 0; i < variants.size(); ++i) {
        const std::regex pattern(variants[i]);
        counts[i] = static_cast<int>(std::distance(
            std::sregex_iterator(chunk.begin(), chunk.end(), pattern), std::sregex_iterator()));
    }
    return counts;
}

void CPUTest::Init() {
    s = 0.0f;
    t = 0.0;
    absLeadTime = 0.0;
    maxLeadTime = 0.0;
    minLeadTime = 10000.0;
    timer = DetectingTime;
    isInit = true;
    // A new flag for each run: StopTasks leaves the old one set, and tasks given that one would
    // return at once.
    cancel = std::make_shared<std::atomic<bool>>(false);
}

void CPUTest::StartTask() {
    // The clean-up and the five replacements work on the task's own copy of the text; the
    // sample and the compiled patterns are only read.
    std::shared_ptr<std::atomic<bool>> stop = cancel;
    // The sample is static, so the reference the task captures stays valid after this call
    // returns.
    const std::string& sample = SampleText();
    tasks.push_back(Engine::ThreadPool::Shared().Submit([stop, &sample]() -> size_t {
        if (*stop) return 0;
        std::string text = std::regex_replace(sample, CleanupPattern(), "");
        for (const Replacement& r : Replacements()) {
            // The flag is checked only between replacements, so a stop takes effect once the one
            // in progress is done.
            if (*stop) break;
            text = std::regex_replace(text, r.pattern, r.with);
        }
        return text.size();
    }));
}

void CPUTest::FixedUpdate() {
    if (IsEnd || !isInit) return;
    time = std::chrono::steady_clock::now();
    // The product is cut to a whole number, so a result below 1 submits nothing in this step.
    const int iterations = static_cast<int>(count * point);
    for (int i = 0; i < iterations; ++i) {
        StartTask();
        auto variants = Variants::variantsCopy();
        (void)variants;
    }
    t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - time).count();
    results.push_back(t);
    maxLeadTime = std::max(maxLeadTime, t);
    minLeadTime = std::min(minLeadTime, t);
    absLeadTime =
        std::accumulate(results.begin(), results.end(), 0.0) / static_cast<double>(results.size());
    // Finished tasks are let go, so the list only holds the ones still queued or running.
    TasksInFlight();

    timer -= Engine::Time::FixedDeltaTime();
    if (timer <= 0.0f) {
        isInit = false;
        EndTesting();
    }
}

void CPUTest::StopTasks() {
    // Set before waiting, so queued tasks return at once and running ones leave early; otherwise
    // this would wait for their full work. There is no flag before the first Init.
    if (cancel) *cancel = true;
    for (std::future<size_t>& f : tasks) f.wait();
    tasks.clear();
}

size_t CPUTest::TasksInFlight() {
    std::erase_if(tasks, [](std::future<size_t>& f) {
        // A zero wait only asks for the state and does not block. The text sizes the tasks return
        // are not used.
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    return tasks.size();
}

void CPUTest::EndTesting() {
    StopTasks();
    // An average of 10 ms gives 80, and one above 50 ms gives a negative result.
    Result = static_cast<float>(100.0 - 2.0 * absLeadTime);
    Engine::Debug::Log(Engine::Format("CPUTest result: {0}", Result));
    // Set before the event, so its listeners already see the test as ended.
    IsEnd = true;
    EndTestingEvent.Invoke(Result, this);
    t = s;
}

void CPUTest::OnDestroy() {
    StopTasks();
}

}  // namespace Game::GlobalComponent
