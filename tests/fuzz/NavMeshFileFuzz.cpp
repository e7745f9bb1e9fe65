// Navigation mesh files: the loader refuses the input or gives data that the runtime mesh sets
// up (or refuses) and answers queries on without a crash or a hang. The checksum is made right
// first, so that the fuzzer reaches everything behind it.
#include <cstdint>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/fuzz/NavMeshSeal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Engine;
    static const bool quiet = (Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    Fuzz::Seal(bytes);
    auto mesh = NavMeshData::Read(bytes, "fuzz.navmesh");
    if (!mesh) return 0;

    NavigationSystem nav;
    if (!nav.SetData(mesh)) return 0;
    // Queries across the grid the file describes, as agents and game code make them.
    const NavMeshData::Grid& g = mesh->GetGrid();
    const float tileWorld = mesh->Settings().tileSize * g.cellSize;
    const Vector3 far = g.origin + Vector3(g.tilesX * tileWorld, 0.0f, g.tilesZ * tileWorld);
    const Vector3 middle = (g.origin + far) * 0.5f;
    NavMeshHit hit;
    nav.SamplePosition(middle, hit, 20.0f, NavMesh::AllAreas);
    NavMeshPath path;
    nav.CalculatePath(g.origin + Vector3(1.0f, 0.0f, 1.0f), far - Vector3(1.0f, 0.0f, 1.0f),
                      NavMesh::AllAreas, path);
    nav.Raycast(middle, far, hit, NavMesh::AllAreas);
    nav.Step(0.02f);
    return 0;
}
