/*
 * Bakes world geometry into tile cache layers. AddSource flattens the sources into one triangle
 * soup with an area per triangle, and the build sorts those triangles into a grid of tiles. Recast
 * then voxelizes each tile that has triangles, filters and erodes it, applies the area volumes and
 * splits it into layers, which are encoded into the result. Neighbouring tiles share a border of
 * geometry so that their edges agree. A failure in any tile gives up the whole bake, with null and
 * a reason. CalculateBounds uses the same flattening.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/RecastSupport.h"

namespace Engine {

namespace {

// Every source as one world-space triangle soup with an area per triangle.
struct Soup {
    // Three floats per vertex, shared by all sources.
    std::vector<float> verts;
    // Three vertex indices per triangle: triangle t owns entries 3t to 3t + 2.
    std::vector<int> tris;
    // One entry per triangle, so it must grow in step with tris; its size is the triangle count.
    std::vector<unsigned char> areas;

    int AddVertex(const Vector3& v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        // The index of the vertex just added: with nine floats stored it is 9 / 3 - 1 = 2.
        return static_cast<int>(verts.size() / 3) - 1;
    }
    Vector3 Vertex(int i) const { return {verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]}; }
};

// Walkable triangles get the source's area; steep ones and "Not Walkable" sources only block.
unsigned char TriangleArea(const Vector3& a, const Vector3& b, const Vector3& c, int area,
                           float walkableCos) {
    Vector3 n = Vec3::Normalize(Vec3::Cross(b - a, c - a));
    // For a 45 degree limit the cosine is about 0.707: flat ground (n.y = 1) passes, a 60 degree
    // slope (0.5) does not, and neither does a face pointing down. Rejected triangles stay in the
    // soup, so they still block.
    if (area == NavMesh::NotWalkable || n.y <= walkableCos) return RC_NULL_AREA;
    return NavDetail::VoxelArea(area);
}

// Appends the source in world space. The area is decided after the transform, so a rotated box is
// judged by the slope it has in the world.
void AddSource(Soup& soup, const NavMeshBuildSource& s, float walkableCos) {
    auto addTri = [&](int i0, int i1, int i2) {
        soup.tris.insert(soup.tris.end(), {i0, i1, i2});
        soup.areas.push_back(
            TriangleArea(soup.Vertex(i0), soup.Vertex(i1), soup.Vertex(i2), s.area, walkableCos));
    };
    if (s.shape == NavMeshBuildSourceShape::Box) {
        Vector3 h = s.size * 0.5f;
        int base = static_cast<int>(soup.verts.size() / 3);
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
            // The face table below depends on this numbering.
            Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
            soup.AddVertex(Vector3(s.transform * Vector4(local, 1.0f)));
        }
        // Each face as two triangles, wound so the face normal points away from the centre.
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        Vector3 centre = Vector3(s.transform * Vector4(0, 0, 0, 1));
        for (const auto& f : faces) {
            int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
            Vector3 n = Vec3::Cross(soup.Vertex(q[1]) - soup.Vertex(q[0]),
                                    soup.Vertex(q[2]) - soup.Vertex(q[0]));
            // The table's winding is not outward for every face, and a mirroring transform would
            // flip it anyway, so the sign is tested. Swapping the second and fourth corner
            // reverses the winding and keeps the diagonal used for the two triangles.
            if (Vec3::Dot(n, soup.Vertex(q[0]) - centre) < 0.0f) std::swap(q[1], q[3]);
            addTri(q[0], q[1], q[2]);
            addTri(q[0], q[2], q[3]);
        }
        return;
    }
    // Mesh indices count from the source's own first vertex and are shifted by what the soup
    // already holds: after one box, index 2 becomes 10.
    int base = static_cast<int>(soup.verts.size() / 3);
    for (const Vector3& v : s.vertices) soup.AddVertex(Vector3(s.transform * Vector4(v, 1.0f)));
    const int count = static_cast<int>(s.vertices.size());
    // An incomplete triple at the end is ignored, so seven indices give two triangles.
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
        int a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
        // Checked against this source's own count, since a larger index could reach another
        // source's vertices. Only the bad triangle is skipped.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        addTri(base + a, base + b, base + c);
    }
}

// Recast objects must go back through Recast's own free functions. With these deleters the early
// returns of the bake release them too.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// The tile column of an offset from the grid's origin, as -1 before the grid (or for no number)
// and the column count past it: a far-off triangle never overflows a column number.
int Column(float offset, float tileWorld, int count) {
    const float column = std::floor(offset / tileWorld);
    // Written as a negation so that NaN, which fails every comparison, also ends up here.
    if (!(column >= 0.0f)) return -1;
    // Compared before the cast, because converting a float too large for int is undefined. With
    // tiles of 10 units and 4 columns, offset 25 gives 2, -3 gives -1 and 95 gives 4.
    return column >= static_cast<float>(count) ? count : static_cast<int>(column);
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

NavMeshBuildSource NavMeshBuildSource::Box(const Vector3& center, const Vector3& size, int area,
                                           const Quaternion& rotation) {
    NavMeshBuildSource s;
    s.shape = NavMeshBuildSourceShape::Box;
    // The rotation applies first and the translation second, so the box turns about its own
    // centre. The size stays out of the matrix, as AddSource applies it to the corners.
    s.transform = glm::translate(Matrix4x4(1.0f), center) * glm::mat4_cast(rotation);
    s.size = size;
    s.area = area;
    return s;
}

Bounds NavMeshBuilder::CalculateBounds(const std::vector<NavMeshBuildSource>& sources) {
    Soup soup;
    // The slope limit has no influence here, since only the vertices are read.
    for (const auto& s : sources) AddSource(soup, s, 0.0f);
    if (soup.verts.empty()) return {};
    Vector3 lo = soup.Vertex(0), hi = lo;
    for (size_t i = 1; i < soup.verts.size() / 3; ++i) {
        lo = glm::min(lo, soup.Vertex(static_cast<int>(i)));
        hi = glm::max(hi, soup.Vertex(static_cast<int>(i)));
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

std::shared_ptr<NavMeshData> NavMeshBuilder::BuildNavMeshData(
    const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
    const Bounds& bounds, const std::vector<NavMeshBuildVolume>& volumes, std::string* error) {
    // Comes before the divisions by voxel and tile size below, which rely on accepted settings.
    if (std::string problem = settings.Problem(); !problem.empty()) {
        Fail(error, "navigation bake settings refused: " + problem);
        return nullptr;
    }
    Vector3 size = bounds.Size();
    // The negated comparison also refuses NaN. Height only has to be finite: a flat area of zero
    // height can be baked.
    if (!(size.x > 0.0f && size.z > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.z) ||
        !std::isfinite(bounds.center.x) || !std::isfinite(bounds.center.y) ||
        !std::isfinite(bounds.center.z) || !std::isfinite(size.y)) {
        Fail(error, "navigation bake bounds are empty");
        return nullptr;
    }
    // The grid is counted in 64 bits: a large area of fine voxels is refused, never wrapped.
    const double tileSpan = static_cast<double>(settings.tileSize) * settings.voxelSize;
    // A partly filled tile counts as a whole one: with 64 voxels of 0.25 a tile spans 16 units,
    // and an area 40 wide needs 3 columns. The limit is checked while these are still doubles,
    // before they become int.
    const double columnsX = std::max(1.0, std::ceil(size.x / tileSpan));
    const double columnsZ = std::max(1.0, std::ceil(size.z / tileSpan));
    if (columnsX * columnsZ > static_cast<double>(NavMeshData::MaxTileLayers)) {
        Fail(error, "navigation bake area needs more than " +
                        std::to_string(NavMeshData::MaxTileLayers) + " tiles");
        return nullptr;
    }

    auto data = std::make_shared<NavMeshData>();
    data->settings = settings;
    data->bounds = bounds;
    NavMeshData::Grid& g = data->grid;
    g.cellSize = settings.voxelSize;
    g.cellHeight = settings.voxelSize * 0.5f;
    g.origin = bounds.Min();
    // Room below the lowest surface and above the highest one: faces lying exactly on the
    // box's top would be clipped away, and agents need their height of headroom. The half cell
    // puts level ground (usually a whole number of cells up) in the middle of a voxel, which
    // the mesh's heights are then centred on (see AreaFlagsProcess).
    const float floorY = bounds.Min().y - g.cellHeight * 2.5f;
    const float ceilingY = bounds.Max().y + settings.agentHeight;
    // Height and radius round up and climb rounds down, so the voxel agent is never more able than
    // the real one. With voxels of 0.25 (cell height 0.125), height 2 gives 16 cells, climb 0.4
    // gives 3 and radius 0.6 gives 3.
    g.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / g.cellHeight));
    g.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / g.cellHeight));
    g.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / g.cellSize));
    const float tileWorld = settings.tileSize * g.cellSize;
    g.tilesX = static_cast<int>(columnsX);
    g.tilesZ = static_cast<int>(columnsZ);

    Soup soup;
    const float walkableCos = std::cos(settings.agentSlope * Mathf::Deg2Rad);
    for (const auto& s : sources) AddSource(soup, s, walkableCos);

    // Triangles binned by the tiles their footprint (plus the tile border) touches.
    const int border = g.walkableRadius + 3;
    // Erosion near a tile's edge has to see obstacles beyond it, so the border covers the agent's
    // radius plus a few cells. A radius of 3 cells gives 6, or 1.5 units at 0.25.
    const float borderWorld = border * g.cellSize;
    // One triangle list per tile, row by row: tile (x, z) is at z * tilesX + x.
    std::vector<std::vector<int>> binned(static_cast<size_t>(g.tilesX) * g.tilesZ);
    for (size_t t = 0; t < soup.areas.size(); ++t) {
        float minX = Mathf::Infinity, maxX = -Mathf::Infinity;
        float minZ = Mathf::Infinity, maxZ = -Mathf::Infinity;
        for (int k = 0; k < 3; ++k) {
            Vector3 v = soup.Vertex(soup.tris[t * 3 + k]);
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
        }
        // A triangle beside the grid yields an empty range. With 4 columns, one far to the right
        // has x0 = 4 and x1 = 3, and one far to the left x0 = 0 and x1 = -1.
        const int x0 = std::max(Column(minX - borderWorld - g.origin.x, tileWorld, g.tilesX), 0);
        const int x1 =
            std::min(Column(maxX + borderWorld - g.origin.x, tileWorld, g.tilesX), g.tilesX - 1);
        const int z0 = std::max(Column(minZ - borderWorld - g.origin.z, tileWorld, g.tilesZ), 0);
        const int z1 =
            std::min(Column(maxZ + borderWorld - g.origin.z, tileWorld, g.tilesZ), g.tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                binned[static_cast<size_t>(z) * g.tilesX + x].push_back(static_cast<int>(t));
    }

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    NavDetail::RawCompressor compressor;
    // Scratch lists reused from tile to tile; clearing them keeps their memory.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // The border lies on both sides: 64 cells with a border of 6 make 76.
    const int cells = settings.tileSize + border * 2;
    const int nv = static_cast<int>(soup.verts.size() / 3);
    int maxLayers = 1;
    for (int tz = 0; tz < g.tilesZ; ++tz) {
        for (int tx = 0; tx < g.tilesX; ++tx) {
            const auto& bin = binned[static_cast<size_t>(tz) * g.tilesX + tx];
            // A tile without triangles produces no layer, even if a volume covers it.
            if (bin.empty()) continue;
            float bmin[3] = {g.origin.x + tx * tileWorld - borderWorld, floorY,
                             g.origin.z + tz * tileWorld - borderWorld};
            float bmax[3] = {g.origin.x + (tx + 1) * tileWorld + borderWorld, ceilingY,
                             g.origin.z + (tz + 1) * tileWorld + borderWorld};
            std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
            if (!hf || !rcCreateHeightfield(&ctx, *hf, cells, cells, bmin, bmax, g.cellSize,
                                            g.cellHeight)) {
                Fail(error, "out of memory while baking the navigation mesh");
                return nullptr;
            }
            tris.clear();
            areas.clear();
            for (int t : bin) {
                // Only the index triples are copied. They still refer to the shared vertex array,
                // which is why all of it is passed below.
                tris.insert(tris.end(), soup.tris.begin() + t * 3, soup.tris.begin() + t * 3 + 3);
                areas.push_back(soup.areas[t]);
            }
            rcRasterizeTriangles(&ctx, soup.verts.data(), nv, tris.data(), areas.data(),
                                 static_cast<int>(areas.size()), *hf, g.walkableClimb);
            // This filter can make spans walkable, such as a low kerb above walkable ground, while
            // the next two only take walkability away. Run later, it could bring back spans they
            // had rejected.
            rcFilterLowHangingWalkableObstacles(&ctx, g.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, g.walkableHeight, g.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, g.walkableHeight, *hf);

            std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
            if (!chf ||
                !rcBuildCompactHeightfield(&ctx, g.walkableHeight, g.walkableClimb, *hf, *chf) ||
                !rcErodeWalkableArea(&ctx, g.walkableRadius, *chf)) {
                Fail(error, "out of memory while baking the navigation mesh");
                return nullptr;
            }
            // Applied after erosion, so a "Not Walkable" volume cuts out its own box without an
            // extra margin of the agent's radius. Where volumes overlap the later one wins, except
            // on cells already unwalkable, which stay so.
            for (const auto& v : volumes) {
                Vector3 lo = v.bounds.Min(), hi = v.bounds.Max();
                float vmin[3] = {lo.x, lo.y, lo.z}, vmax[3] = {hi.x, hi.y, hi.z};
                rcMarkBoxArea(
                    &ctx, vmin, vmax,
                    v.area == NavMesh::NotWalkable ? RC_NULL_AREA : NavDetail::VoxelArea(v.area),
                    *chf);
            }
            std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(
                rcAllocHeightfieldLayerSet());
            // A layer holds one height per cell, so floors above one another, such as a bridge and
            // the road below, end up in separate layers. The border has served its purpose and is
            // left out of them.
            if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, border, g.walkableHeight, *lset)) {
                Fail(error, "could not split a navigation tile into layers");
                return nullptr;
            }
            maxLayers = std::max(maxLayers, lset->nlayers);
            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                // The tile cache calls its second grid axis y; here it runs along world z.
                header.ty = tz;
                header.tlayer = i;
                std::copy(layer.bmin, layer.bmin + 3, header.bmin);
                std::copy(layer.bmax, layer.bmax + 3, header.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* out = nullptr;
                int outSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights,
                                                         layer.areas, layer.cons, &out,
                                                         &outSize))) {
                    Fail(error, "could not encode a navigation tile layer");
                    return nullptr;
                }
                // The encoded block belongs to Detour's allocator, so it is copied into the result
                // and then released with dtFree.
                data->tiles.emplace_back(out, out + outSize);
                dtFree(out);
            }
        }
    }
    // The largest layer count of any tile, and at least 1 even when no tile had triangles. In that
    // case the bake still succeeds, with an empty tile list.
    g.maxLayersPerTile = maxLayers;
    return data;
}

}  // namespace Engine
