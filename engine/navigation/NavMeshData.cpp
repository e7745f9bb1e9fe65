/*
 * Turns a baked mesh into one checksummed block of bytes and back. Saving collects the whole file
 * image in memory and writes it in one go. Loading reads the whole file and passes it on to be
 * checked from the outside in: magic number, version, checksum, settings, bounds, grid, then tile
 * after tile. Each stage relies on the ones before it, so their order matters. The first failure
 * is logged and ends the load, and the caller gets either a mesh that passed every check or null.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourTileCacheBuilder.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

namespace {

// Its obstacle references keep the obstacle's index in 16 bits.
constexpr int MaxObstacles = 1 << 16;

// The 32-bit FNV-1a hash. The unsigned product wraps round by design, and an empty input gives the
// starting value. Save and Read must both use this same function, or every file looks damaged.
uint32_t Fnv1a(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

class Writer {
public:
    // Copies the value's bytes as they lie in memory, so byte order and any padding go into the
    // file. Reader::Get must take the same type at the same place. Adding, removing or reordering
    // a field of the settings, the bounds or the grid therefore changes the file layout and needs
    // a new FileVersion.
    template <typename T>
    void Put(const T& v) {
        // A type that owns memory, such as a string, would put a pointer into the file instead of
        // its contents.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const std::vector<uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    std::vector<uint8_t> bytes;
};

// A cursor over bytes it doesn't own; they must outlive it. pos never passes size, so size - pos
// can't wrap, and a failed read leaves both the cursor and the output as they were.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data(data), size(size) {}
    template <typename T>
    bool Get(T& v) {
        // Compares with what is left instead of adding to pos, which a huge length could overflow.
        // With size 10 and pos 8, a 4-byte value is refused because 2 < 4.
        if (size - pos < sizeof(T)) return false;
        // A tile can have an odd length (9 x 9 cells take 243 bytes after the header), so the next
        // field may be unaligned and can't be read through a cast pointer.
        std::memcpy(&v, data + pos, sizeof(T));
        pos += sizeof(T);
        return true;
    }
    bool GetBytes(std::vector<uint8_t>& out, size_t n) {
        // The length comes from the file, so it is held against the bytes left before anything is
        // allocated for it.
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

// Logs the refusal and copies it to error when the caller passed one. The result is false in every
// case; Read and Load ignore it and return null themselves.
bool Refuse(const std::string& path, const std::string& why, std::string* error) {
    std::string message = "Navigation mesh file '" + path + "' refused: " + why;
    Debug::LogError(message);
    if (error) *error = message;
    return false;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Both limits count as inside; NaN and the infinities are outside.
bool Within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// Layers are stored raw: the header, then heights, areas and connections, a byte per cell
// each.
constexpr size_t LayerHeaderSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t{3};

// Empty when the tile layer is one a bake of this grid writes; else what is wrong with it.
// The tile cache trusts a layer's header and cells entirely.
std::string TileProblem(const std::vector<uint8_t>& t, const NavMeshData& data) {
    const NavMeshData::Grid& g = data.GetGrid();
    const int tileSize = data.Settings().tileSize;
    if (t.size() < LayerHeaderSize) return "a tile is too short";
    dtTileCacheLayerHeader h;
    std::memcpy(&h, t.data(), sizeof(h));
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION || h.tx < 0 ||
        h.tx >= g.tilesX || h.ty < 0 || h.ty >= g.tilesZ)
        return "a tile does not belong to its grid";
    if (h.tlayer < 0 || h.tlayer >= g.maxLayersPerTile)
        return "a tile's layer index " + std::to_string(h.tlayer) +
               " is not below the grid's layer count " + std::to_string(g.maxLayersPerTile);
    if (h.width != tileSize || h.height != tileSize)
        return "a tile of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
               " cells is not of the grid's " + std::to_string(tileSize) + " x " +
               std::to_string(tileSize);
    // 64 x 64 cells need 12288 bytes after the header. The size must match exactly, since the cell
    // loops below index the three arrays without further bounds checks.
    const size_t expected = LayerHeaderSize + size_t{h.width} * h.height * 3;
    if (t.size() != expected)
        return "a tile of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
               " cells has " + std::to_string(t.size()) + " bytes instead of " +
               std::to_string(expected);
    // The used part is given by inclusive cell indices, so in a layer 64 cells wide maxx is at
    // most 63.
    if (h.minx > h.maxx || h.maxx >= h.width || h.miny > h.maxy || h.maxy >= h.height ||
        h.hmin > h.hmax)
        return "a tile's used part lies outside it";
    // The layer covers its own square of the grid (give or take a cell of rounding), at a
    // finite height.
    const float tileWorld = tileSize * g.cellSize;
    // The layer's second coordinate runs along world z. With 64 cells of 0.25 m a tile is 16 m
    // wide, so tile 2, 1 starts 32 m along x and 16 m along z from the origin.
    const float x0 = g.origin.x + h.tx * tileWorld, z0 = g.origin.z + h.ty * tileWorld;
    const float slack = g.cellSize;
    if (!Finite({h.bmin[0], h.bmin[1], h.bmin[2]}) || !Finite({h.bmax[0], h.bmax[1], h.bmax[2]}) ||
        h.bmin[1] > h.bmax[1] || std::fabs(h.bmin[0] - x0) > slack ||
        std::fabs(h.bmin[2] - z0) > slack || std::fabs(h.bmax[0] - (x0 + tileWorld)) > slack ||
        std::fabs(h.bmax[2] - (z0 + tileWorld)) > slack)
        return "the tile at " + std::to_string(h.tx) + ", " + std::to_string(h.ty) +
               " has bounds outside its place in the grid";
    // Cells as a bake writes them: an empty one (height 0xff) has no area and no connection; a
    // walkable one has an area of the project's table and connects only to walkable cells of
    // its layer that connect back. The tile cache follows connections without looking, and one
    // into nothing leaves it an outline of no points to divide by.
    const int w = h.width, rows = h.height;
    const uint8_t* heights = t.data() + LayerHeaderSize;
    const uint8_t* areas = heights + w * rows;
    const uint8_t* cons = areas + w * rows;
    // Direction d and its opposite are two apart: 0 is -x, 1 is +y, 2 is +x, 3 is -y. The way back
    // is (d + 2) & 3, so from 3 it is 1.
    constexpr int stepX[4] = {-1, 0, 1, 0}, stepY[4] = {0, 1, 0, -1};
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = x + y * w;
            bool ok = heights[i] == 0xff ? areas[i] == 0 && cons[i] == 0
                                         : areas[i] >= 1 && areas[i] <= NavMesh::MaxAreas;
            // Looks at the low four bits, the links inside the layer. Detour keeps the portals to
            // neighbouring tiles in the upper four.
            for (int d = 0; d < 4 && ok; ++d) {
                if (!(cons[i] & (1 << d))) continue;
                const int nx = x + stepX[d], ny = y + stepY[d];
                // May be out of range here; it is used as an index only after nx and ny have
                // passed. Testing n alone would not do: going left from x = 0, y = 1 in a 64-wide
                // layer gives 63, a valid index at the far end of the row before.
                const int n = nx + ny * w;
                ok = nx >= 0 && nx < w && ny >= 0 && ny < rows && heights[n] != 0xff &&
                     (cons[n] & (1 << ((d + 2) & 3)));
            }
            if (!ok)
                return "the tile at " + std::to_string(h.tx) + ", " + std::to_string(h.ty) +
                       " holds a cell no bake writes (" + std::to_string(x) + ", " +
                       std::to_string(y) + ")";
        }
    }
    return {};
}

}  // namespace

// Reports the first field out of its limits, in the order tested, so a caller sees one problem at
// a time.
std::string NavMeshBuildSettings::Problem() const {
    const auto outside = [](const char* what, float v, float lo, float hi, const char* unit) {
        return Format("its {0} {1} is outside {2} to {3} {4}", what, v, lo, hi, unit);
    };
    if (!Within(agentRadius, 0.0f, 10.0f)) return outside("agent radius", agentRadius, 0, 10, "m");
    // Within accepts its lower limit, but an agent of no height is not allowed, so zero is tested
    // separately.
    if (!Within(agentHeight, 0.0f, 20.0f) || agentHeight == 0.0f)
        return Format("its agent height {0} is not above 0 and at most 20 m", agentHeight);
    if (!Within(agentSlope, 0.0f, 90.0f))
        return outside("agent slope", agentSlope, 0, 90, "degrees");
    if (!Within(agentClimb, 0.0f, 10.0f)) return outside("agent climb", agentClimb, 0, 10, "m");
    if (!Within(voxelSize, MinVoxelSize, MaxVoxelSize))
        return outside("voxel size", voxelSize, MinVoxelSize, MaxVoxelSize, "m");
    if (tileSize < 8 || tileSize > 255)
        return "its tile size " + std::to_string(tileSize) + " is outside 8 to 255 voxels";
    if (!Within(minRegionArea, 0.0f, 10000.0f))
        return outside("smallest island", minRegionArea, 0, 10000, "m²");
    if (maxObstacles < 0 || maxObstacles > MaxObstacles)
        return "its " + std::to_string(maxObstacles) + " carving obstacles are outside 0 to " +
               std::to_string(MaxObstacles);
    return {};
}

// The layout is magic number, version, settings, bounds, grid, tile count, then size and bytes of
// each tile, and the checksum last. Read takes the fields in this same order, so the two must
// change together.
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
    // The hash is computed before Put appends it, so it covers everything ahead of it and not
    // itself.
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
    std::error_code ec;
    // On some platforms a directory opens as a stream and then yields nothing, so it is ruled out
    // by name. The error_code overload keeps that test from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        Refuse(path, "it can't be opened", error);
        return nullptr;
    }
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return Read(bytes, path, error);
}

std::shared_ptr<NavMeshData> NavMeshData::Read(std::span<const uint8_t> bytes,
                                               const std::string& path, std::string* error) {
    Reader r(bytes.data(), bytes.size());
    uint32_t magic = 0, version = 0;
    if (!r.Get(magic) || magic != FileMagic) {
        Refuse(path, "it is not a navigation mesh file (bad magic number)", error);
        return nullptr;
    }
    // Tested before the checksum, so a file of another version is reported as such and not as
    // damaged, even if it keeps its checksum elsewhere.
    if (!r.Get(version) || version != FileVersion) {
        Refuse(path,
               "it has version " + std::to_string(version) + ", this build reads version " +
                   std::to_string(FileVersion),
               error);
        return nullptr;
    }
    // The checksum covers everything before it, so a flipped byte anywhere is caught here.
    uint32_t stored = 0;
    // Can't wrap: two 4-byte fields have been read by now, so there are at least 8 bytes. A file
    // needs 12, though, or the checksum would overlap the version.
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
    // A checksum only proves the bytes are as written, not that the writer was sane: settings
    // and grid are held to what a bake can make before anything is sized or built from them.
    if (std::string problem = data->settings.Problem(); !problem.empty()) {
        Refuse(path, problem, error);
        return nullptr;
    }
    // The bounds need only be finite here; the tiles are placed by the grid, not by them.
    const Vector3 centre = data->bounds.center, extents = data->bounds.extents;
    if (!Finite(centre) || !Finite(extents)) {
        Refuse(path, "its baked area is not finite", error);
        return nullptr;
    }
    const Grid& g = data->grid;
    // Cell height is half the voxel size, so its limits are halved too: 0.025 to 1 m.
    constexpr float minCell = NavMeshBuildSettings::MinVoxelSize;
    constexpr float maxCell = NavMeshBuildSettings::MaxVoxelSize;
    if (!Within(g.cellSize, minCell, maxCell) ||
        !Within(g.cellHeight, minCell * 0.5f, maxCell * 0.5f)) {
        Refuse(path,
               Format("its cell size {0} x {1} is outside {2} to {3} x {4} to {5} m", g.cellSize,
                      g.cellHeight, minCell, maxCell, minCell * 0.5f, maxCell * 0.5f),
               error);
        return nullptr;
    }
    if (!Finite(g.origin)) {
        Refuse(path, "its grid origin is not a finite point", error);
        return nullptr;
    }
    // Each factor is checked before it is multiplied, so no product can wrap round.
    const auto inRange = [](int n) { return n >= 1 && n <= NavMeshData::MaxTileLayers; };
    if (!inRange(g.tilesX) || !inRange(g.tilesZ) || !inRange(g.maxLayersPerTile) ||
        int64_t{g.tilesX} * g.tilesZ > MaxTileLayers ||
        int64_t{g.tilesX} * g.tilesZ * g.maxLayersPerTile > MaxTileLayers) {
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
    for (auto& t : data->tiles) {
        uint32_t size = 0;
        if (!r.Get(size) || !r.GetBytes(t, size)) {
            Refuse(path, "it is truncated", error);
            return nullptr;
        }
        // Uses the settings and grid of data, which have passed their own checks above; tile size
        // and cell size can be relied on there.
        if (std::string problem = TileProblem(t, *data); !problem.empty()) {
            Refuse(path, problem, error);
            return nullptr;
        }
    }
    // Exactly the checksum must be left. The reader spans it too, so fewer bytes mean the last
    // fields ran into it, and more mean something follows the tiles.
    if (r.Remaining() != sizeof(uint32_t)) {
        Refuse(path, "it has trailing bytes", error);
        return nullptr;
    }
    return data;
}

}  // namespace Engine
