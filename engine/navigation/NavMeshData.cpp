#include "engine/navigation/NavMeshData.h"

#include <DetourTileCacheBuilder.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

namespace Engine {

namespace {

// The tile cache numbers its tile layers with at most 22 bits, keeping the rest for the salt
// that tells a rebuilt tile from its predecessor.
constexpr int64_t MaxTileLayers = int64_t{1} << 22;
// Its obstacle references keep the obstacle's index in 16 bits.
constexpr int MaxObstacles = 1 << 16;

uint32_t Fnv1a(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

class Writer {
public:
    template <typename T>
    void Put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const std::vector<uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    std::vector<uint8_t> bytes;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data(data), size(size) {}
    template <typename T>
    bool Get(T& v) {
        if (size - pos < sizeof(T)) return false;
        std::memcpy(&v, data + pos, sizeof(T));
        pos += sizeof(T);
        return true;
    }
    bool GetBytes(std::vector<uint8_t>& out, size_t n) {
        if (size - pos < n) return false;
        out.assign(data + pos, data + pos + n);
        pos += n;
        return true;
    }
    size_t Remaining() const { return size - pos; }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

bool Refuse(const std::string& path, const std::string& why, std::string* error) {
    std::string message = "Navigation mesh file '" + path + "' refused: " + why;
    Debug::LogError(message);
    if (error) *error = message;
    return false;
}

}  // namespace

bool NavMeshData::Save(const std::string& path, std::string* error) const {
    Writer w;
    w.Put(FileMagic);
    w.Put(FileVersion);
    w.Put(settings);
    w.Put(bounds);
    w.Put(grid);
    w.Put(static_cast<uint32_t>(tiles.size()));
    for (const auto& t : tiles) {
        w.Put(static_cast<uint32_t>(t.size()));
        w.PutBytes(t);
    }
    w.Put(Fnv1a(w.bytes.data(), w.bytes.size()));

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(w.bytes.data()), w.bytes.size());
    if (!out) {
        std::string message = "Can't write navigation mesh file '" + path + "'";
        Debug::LogError(message);
        if (error) *error = message;
        return false;
    }
    return true;
}

std::shared_ptr<NavMeshData> NavMeshData::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Refuse(path, "it can't be opened", error);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    Reader r(bytes.data(), bytes.size());
    uint32_t magic = 0, version = 0;
    if (!r.Get(magic) || magic != FileMagic) {
        Refuse(path, "it is not a navigation mesh file (bad magic number)", error);
        return nullptr;
    }
    if (!r.Get(version) || version != FileVersion) {
        Refuse(path,
               "it has version " + std::to_string(version) + ", this build reads version " +
                   std::to_string(FileVersion),
               error);
        return nullptr;
    }
    // The checksum covers everything before it, so a flipped byte anywhere is caught here.
    uint32_t stored = 0;
    const size_t body = bytes.size() - sizeof(stored);
    if (bytes.size() >= sizeof(uint32_t) * 3)
        std::memcpy(&stored, bytes.data() + body, sizeof(stored));
    if (bytes.size() < sizeof(uint32_t) * 3 || Fnv1a(bytes.data(), body) != stored) {
        Refuse(path, "it is damaged (checksum mismatch)", error);
        return nullptr;
    }

    auto data = std::make_shared<NavMeshData>();
    uint32_t count = 0;
    if (!r.Get(data->settings) || !r.Get(data->bounds) || !r.Get(data->grid) || !r.Get(count)) {
        Refuse(path, "it is truncated", error);
        return nullptr;
    }
    // A checksum only proves the bytes are as written, not that the writer was sane: the grid
    // is checked before anything is sized or built from it.
    const Grid& g = data->grid;
    const int tileSize = data->settings.tileSize;
    if (!std::isfinite(g.cellSize) || g.cellSize <= 0.0f || !std::isfinite(g.cellHeight) ||
        g.cellHeight <= 0.0f) {
        Refuse(path,
               "its cell size " + std::to_string(g.cellSize) + " x " +
                   std::to_string(g.cellHeight) + " is not a positive size",
               error);
        return nullptr;
    }
    if (!std::isfinite(g.origin.x) || !std::isfinite(g.origin.y) || !std::isfinite(g.origin.z)) {
        Refuse(path, "its grid origin is not a finite point", error);
        return nullptr;
    }
    if (tileSize < 1 || tileSize > 255) {
        Refuse(path, "its tile size " + std::to_string(tileSize) + " is outside 1 to 255 voxels",
               error);
        return nullptr;
    }
    if (data->settings.maxObstacles > MaxObstacles) {
        Refuse(path,
               "its " + std::to_string(data->settings.maxObstacles) +
                   " carving obstacles are more than " + std::to_string(MaxObstacles),
               error);
        return nullptr;
    }
    if (g.tilesX < 1 || g.tilesZ < 1 || g.maxLayersPerTile < 1 ||
        static_cast<int64_t>(g.tilesX) * g.tilesZ * g.maxLayersPerTile > MaxTileLayers) {
        Refuse(path,
               "its grid of " + std::to_string(g.tilesX) + " x " + std::to_string(g.tilesZ) +
                   " tiles with " + std::to_string(g.maxLayersPerTile) +
                   " layers each is out of range",
               error);
        return nullptr;
    }
    // Every tile takes at least its size field, so a larger count can't be true.
    if (count > r.Remaining() / sizeof(uint32_t)) {
        Refuse(path, "it claims " + std::to_string(count) + " tiles, more than it holds", error);
        return nullptr;
    }
    data->tiles.resize(count);
    const size_t headerSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t{3};
    for (auto& t : data->tiles) {
        uint32_t size = 0;
        if (!r.Get(size) || !r.GetBytes(t, size)) {
            Refuse(path, "it is truncated", error);
            return nullptr;
        }
        dtTileCacheLayerHeader header;
        if (size < headerSize) {
            Refuse(path, "a tile is too short", error);
            return nullptr;
        }
        std::memcpy(&header, t.data(), sizeof(header));
        if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION ||
            header.tx < 0 || header.tx >= g.tilesX || header.ty < 0 || header.ty >= g.tilesZ) {
            Refuse(path, "a tile does not belong to its grid", error);
            return nullptr;
        }
        if (header.tlayer < 0 || header.tlayer >= g.maxLayersPerTile) {
            Refuse(path,
                   "a tile's layer index " + std::to_string(header.tlayer) +
                       " is not below the grid's layer count " +
                       std::to_string(g.maxLayersPerTile),
                   error);
            return nullptr;
        }
        // Layers are stored raw: the header, then heights, areas and connections, a byte per
        // cell each.
        const size_t expected = headerSize + size_t{header.width} * header.height * 3;
        if (size != expected) {
            Refuse(path,
                   "a tile of " + std::to_string(header.width) + " x " +
                       std::to_string(header.height) + " cells has " + std::to_string(size) +
                       " bytes instead of " + std::to_string(expected),
                   error);
            return nullptr;
        }
    }
    if (r.Remaining() != sizeof(uint32_t)) {
        Refuse(path, "it has trailing bytes", error);
        return nullptr;
    }
    return data;
}

}  // namespace Engine
