// Writes the binary files of the fuzz corpora: navigation meshes baked by the engine's own
// baker and WAV files of each sample format the reader takes, each with the damaged variants
// found so far. Run once after a change of either file format:
//   fuzz_make_seeds tests/fuzz/corpus
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <DetourTileCacheBuilder.h>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "tests/fuzz/NavMeshSeal.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

template <typename T>
void Put(Bytes& b, size_t at, T value) {
    std::memcpy(b.data() + at, &value, sizeof value);
}

Bytes Seal(Bytes b) {
    Fuzz::Seal(b);
    return b;
}

void NavMeshFiles(const fs::path& dir) {
    fs::create_directories(dir);
    NavMeshBuildSettings s;
    s.voxelSize = 0.5f;
    s.tileSize = 16;
    s.agentRadius = 0.5f;
    const auto floor = NavMeshBuildSource::Box({0, -0.5f, 0}, {14, 1, 14});
    NavMeshBuildVolume water;
    water.bounds = Bounds({0, 0, 0}, {3, 2, 10});
    water.area = 3;
    struct Seed {
        const char* name;
        std::vector<NavMeshBuildSource> sources;
        std::vector<NavMeshBuildVolume> volumes;
    };
    const Seed seeds[] = {
        {"seed-floor-with-block.navmesh",
         {floor, NavMeshBuildSource::Box({0, 1.5f, 0}, {4, 3, 4})},
         {}},
        {"seed-floor-with-water.navmesh", {floor}, {water}},
        // A deck over the floor: two layers in the same tiles.
        {"seed-deck-over-floor.navmesh",
         {floor, NavMeshBuildSource::Box({0, 4.0f, 0}, {6, 0.5f, 14})},
         {}},
    };
    for (const Seed& seed : seeds) {
        std::string error;
        auto data = NavMeshBuilder::BuildNavMeshData(
            s, seed.sources, NavMeshBuilder::CalculateBounds(seed.sources), seed.volumes, &error);
        if (!data || !data->Save((dir / seed.name).string(), &error))
            std::fprintf(stderr, "%s: %s\n", seed.name, error.c_str());
        else
            std::printf("%s\n", (dir / seed.name).c_str());
    }

    // The damaged files: the layout Save writes is magic, version, settings, bounds, grid, the
    // tile count, each tile as its size and bytes, then the checksum.
    using Grid = NavMeshData::Grid;
    const Bytes good = ReadFile(dir / "seed-floor-with-block.navmesh");
    constexpr size_t gridAt = 8 + sizeof(NavMeshBuildSettings) + sizeof(Bounds);
    constexpr size_t tileAt = gridAt + sizeof(Grid) + 8;
    // No tiles at all, so nothing stops a loop over the grid before it ends.
    Bytes b(good.begin(), good.begin() + gridAt + sizeof(Grid));
    Put(b, gridAt + offsetof(Grid, tilesX), 1 << 21);
    Put(b, gridAt + offsetof(Grid, tilesZ), 1 << 21);
    Put(b, gridAt + offsetof(Grid, maxLayersPerTile), 1 << 22);
    b.insert(b.end(), 8, 0);  // the tile count 0 and the checksum
    WriteFile(dir / "case-tile-grid-product-wraps.navmesh", Seal(b));
    b = good;
    Put(b, gridAt + offsetof(Grid, cellSize), 3.8e-6f);
    WriteFile(dir / "case-cell-size-too-fine.navmesh", Seal(b));
    b = good;
    Put(b, tileAt + offsetof(dtTileCacheLayerHeader, bmin), std::nanf(""));
    WriteFile(dir / "case-tile-bounds-not-a-number.navmesh", Seal(b));
    // A corner of empty cells given an area, one of them connected every way, out of the
    // layer too, in the ground layer of the tile at 0, 1 (where the divide by zero showed).
    b = good;
    constexpr size_t header = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t{3};
    const size_t cells = size_t{16} * 16;
    for (size_t at = tileAt; at + header + cells * 3 <= b.size(); at += 4 + header + cells * 3) {
        dtTileCacheLayerHeader h;
        std::memcpy(&h, b.data() + at, sizeof h);
        if (h.tx != 0 || h.ty != 1 || h.tlayer != 0) continue;
        uint8_t* heights = b.data() + at + header;
        for (size_t cell : {0, 1, 16}) heights[cells + cell] = 1;  // areas
        heights[cells * 2] = 0x0f;                                 // connections
        break;
    }
    WriteFile(dir / "case-cell-connections-into-nothing.navmesh", Seal(b));
}

// A WAV file of one format chunk and one data chunk.
Bytes Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples,
          bool listChunk = false) {
    Bytes out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(0);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(format);
    put16(channels);
    put32(rate);
    put32(rate * channels * bits / 8);
    put16(static_cast<uint16_t>(channels * bits / 8));
    put16(bits);
    if (listChunk) {
        tag("LIST");
        put32(10);
        tag("INFO");
        tag("INAM");
        put16(0);
    }
    tag("data");
    put32(static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    if (samples.size() % 2) out.push_back(0);
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

// A short tone in the given sample format.
Bytes Tone(int bits, bool floating, int channels) {
    Bytes out;
    for (int i = 0; i < 24; ++i) {
        const double v = std::sin(i * 0.5) * 0.8;
        for (int c = 0; c < channels; ++c) {
            if (floating) {
                const float f = static_cast<float>(v);
                const auto* p = reinterpret_cast<const uint8_t*>(&f);
                out.insert(out.end(), p, p + 4);
            } else if (bits == 8) {
                out.push_back(static_cast<uint8_t>(128 + v * 127));
            } else {
                const int32_t s = static_cast<int32_t>(v * ((1 << (bits - 1)) - 1));
                for (int k = 0; k < bits / 8; ++k)
                    out.push_back(static_cast<uint8_t>(s >> (8 * k)));
            }
        }
    }
    return out;
}

void WavFiles(const fs::path& dir) {
    fs::create_directories(dir);
    WriteFile(dir / "seed-pcm16-mono.wav", Wav(1, 1, 8000, 16, Tone(16, false, 1)));
    WriteFile(dir / "seed-pcm16-stereo-with-list.wav",
              Wav(1, 2, 22050, 16, Tone(16, false, 2), true));
    WriteFile(dir / "seed-pcm8-mono.wav", Wav(1, 1, 11025, 8, Tone(8, false, 1)));
    WriteFile(dir / "seed-pcm24-stereo.wav", Wav(1, 2, 44100, 24, Tone(24, false, 2)));
    WriteFile(dir / "seed-pcm32-mono.wav", Wav(1, 1, 48000, 32, Tone(32, false, 1)));
    WriteFile(dir / "seed-float32-mono.wav", Wav(3, 1, 48000, 32, Tone(32, true, 1)));
    WriteFile(dir / "seed-alaw-mono.wav", Wav(6, 1, 8000, 8, Tone(8, false, 1)));
    WriteFile(dir / "seed-mulaw-mono.wav", Wav(7, 1, 8000, 8, Tone(8, false, 1)));
    WriteFile(dir / "seed-six-channels.wav", Wav(1, 6, 8000, 16, Tone(16, false, 6)));
    // The sound data claims 3.6 GB in a file of a few bytes.
    Bytes huge = Wav(1, 1, 8000, 16, Tone(16, false, 1));
    Put<uint32_t>(huge, 40, 3600000000u);
    WriteFile(dir / "case-data-chunk-claims-3.6-GB.wav", huge);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    NavMeshFiles(corpus / "NavMeshFile");
    WavFiles(corpus / "WavFile");
    return 0;
}
