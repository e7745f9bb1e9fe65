// The profile store's cost per value: StoreValue (text written and flushed to disk) and
// ResolveValue (read and converted) of an int, a float and a record of five fields.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "tests/game/core/profile/OutfitRecord.h"

namespace {

using Testing::Outfit;

// Fills all five fields, with four weapon entries numbered 100 to 103 and 13 skin entries, so the
// record benchmarks convert maps and lists as well as a plain number.
Outfit MakeOutfit() {
    Outfit o;
    for (int i = 0; i < 4; ++i) o.Weapons["WeaponSlot" + std::to_string(i)] = 100 + i;
    for (const char* key :
         {"HeadID", "FaceID", "BodyID", "ArmsID", "ForearmsID", "HandsID", "UpperLegsID",
          "LowerLegsID", "FootsID", "HatID", "GlassID", "MaskID", "Cloak"})
        o.Skin[key] = 0;
    o.SetIndex = 2;
    o.Active = {11, 0, 0};
    o.Passive = {0, 21, 0, 0, 0};
    return o;
}

// Runs its body once per process; every benchmark calls it before its loop, and they all share one
// store. The directory is wiped first so that values from an earlier run cannot affect the
// timings, and it must exist again before the database is opened in it.
void OpenStore() {
    static bool opened = false;
    if (opened) return;
    Engine::Debug::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / "overcity-bench-profile";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Engine::Prefs::Open((dir / "prefs.db").string());
    opened = true;
}

// Every iteration writes the same key, so after the first one this measures replacing a value, not
// adding one.
template <typename T>
void Store(benchmark::State& state, T value) {
    OpenStore();
    for (auto _ : state) BaseProfile::StoreValue(value, "BenchValue");
}

template <typename T>
void Resolve(benchmark::State& state, T value) {
    OpenStore();
    // The key is shared by all types, so it is written here first; otherwise the loop could read a
    // value that another benchmark left in a different type.
    BaseProfile::StoreValue(value, "BenchValue");
    for (auto _ : state) benchmark::DoNotOptimize(BaseProfile::ResolveValue("BenchValue", value));
}

void StoreInt(benchmark::State& s) {
    // Ten digits and just below the largest 32-bit int, so the text form is as long as a positive
    // int gets.
    Store(s, 2146999999);
}
void StoreFloat(benchmark::State& s) {
    // The suffix makes T a float; a plain 0.7 would measure a double.
    Store(s, 0.7f);
}
void StoreRecord(benchmark::State& s) {
    // The record is built before Store is entered, so its construction is not timed.
    Store(s, MakeOutfit());
}
void ResolveInt(benchmark::State& s) {
    Resolve(s, 2146999999);
}
void ResolveFloat(benchmark::State& s) {
    Resolve(s, 0.7f);
}
void ResolveRecord(benchmark::State& s) {
    Resolve(s, MakeOutfit());
}

BENCHMARK(StoreInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResolveInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResolveFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResolveRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
