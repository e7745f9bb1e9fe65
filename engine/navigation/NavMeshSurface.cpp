/*
 * Collects collider triangles and modifier volumes, bakes them and hands the result to the world's
 * navigation system. Enabling shows data that is already there, and so does a bake while enabled.
 * Both note in shown whether the system took the mesh, and disabling goes by that flag.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshModifierVolume.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void NavMeshSurface::CollectSources(LayerMask layers, int defaultArea,
                                    std::vector<NavMeshBuildSource>& sources,
                                    std::vector<NavMeshBuildVolume>& volumes) {
    // One source per area. The map is ordered, so sources leave in ascending area whatever order
    // the colliders come in.
    std::map<int, NavMeshBuildSource> byArea;
    PhysicsWorld::ForEachStaticColliderInWorld([&](const Collider& c) {
        if (!layers.Contains(c.GetSceneObject().Layer())) return;
        int area = defaultArea;
        if (const auto* m = c.GetComponentInParent<NavMeshModifier>()) {
            if (m->IgnoreFromBuild) return;
            if (m->OverrideArea) area = m->Area;
        }
        NavMeshBuildSource& s = byArea[area];
        s.area = area;
        c.AppendWorldTriangles(s.vertices, s.indices);
    });
    for (auto& [area, s] : byArea) sources.push_back(std::move(s));

    World* w = World::CurrentOrNull();
    if (!w) return;
    for (const NavMeshModifierVolume* v : w->FindObjectsOfType<NavMeshModifierVolume>()) {
        // The world box around the turned one.
        const Transform& t = v->GetTransform();
        // Starts as a point at the volume's own centre; an empty box at the world origin would
        // stretch all the way from there.
        Bounds b(t.TransformPoint(v->Center), Vector3(0.0f));
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the corner: 5 (binary 101) is +x, -y, +z.
            Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
            b.Encapsulate(t.TransformPoint(v->Center + corner * v->Size));
        }
        volumes.push_back({b, v->Area});
    }
}

bool NavMeshSurface::BuildNavMesh(std::string* error) {
    std::vector<NavMeshBuildSource> sources;
    std::vector<NavMeshBuildVolume> volumes;
    CollectSources(Layers, DefaultArea, sources, volumes);
    std::string why;
    auto data = NavMeshBuilder::BuildNavMeshData(
        Settings, sources, NavMeshBuilder::CalculateBounds(sources), volumes, &why);
    if (!data) {
        Debug::LogError("NavMeshSurface \"" + Name() + "\" could not bake: " + why);
        if (error) *error = why;
        return false;
    }
    // Replaced only after a successful bake, so a failed one leaves the previous mesh in place and
    // showing.
    Data = std::move(data);
    if (IsActiveAndEnabled()) {
        NavigationSystem* nav = NavigationSystem::Current();
        shown = nav && nav->SetData(Data, error);
        return shown;
    }
    return true;
}

void NavMeshSurface::OnEnable() {
    if (!Data) return;
    NavigationSystem* nav = NavigationSystem::Current();
    shown = nav && nav->SetData(Data);
}

void NavMeshSurface::OnDisable() {
    if (!shown) return;
    shown = false;
    NavigationSystem* nav = NavigationSystem::Current();
    // Another surface may have shown its mesh since; clearing then would take that one away.
    if (nav && nav->Data() == Data.get()) nav->Clear();
}

}  // namespace Engine
