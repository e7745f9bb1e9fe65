/*
 * Checks the city's files and builds the city's scene objects in a series of build steps.
 * LoadCityFiles gives back a complete city or null; AddCitySteps then queues a step for the roots
 * and the fixed ground, one for each sector, and a closing one for the stash. The steps share one
 * Build, held alive by their captures, and depend on their order: the first files the entries by
 * sector, the sector steps read those buckets, and the last hands over the sector roots and far
 * views they made. Ground, water, outer walls and sun hang outside the sector roots, so switching
 * a sector off leaves them in place.
 */
#include "content/city/CityScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "content/Content.h"
#include "content/city/CityLayout.h"
#include "content/city/FarCity.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/StandInCity.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/core/stash/StashManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/RoadGraphText.h"

namespace Content::City {

namespace {
using Engine::Color;
using Engine::LayerMask;
using Engine::MaterialPtr;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

// Written by Build::Stash at the end of a city and read through LastCityCounts. Until a city has
// been finished it holds its defaults.
CityCounts lastCounts;

// The lights at the crossings: red, yellow and green each pass [Units: seconds], the lane width
// of the traffic, how far beyond the crossing's square the cars stop and how far behind that
// the light stands [Units: metres].
constexpr float SignalTimes[3] = {20.0f, 3.0f, 20.0f};
// Multiplied by the lanes coming in, this gives the width of a stopping box: two lanes make 6
// metres.
constexpr float TrafficLaneWidth = 3.0f;
// Has to clear the zebra, which lies 0.5 to 3.5 metres beyond the square. The stopping box is one
// metre deep and centred here, so it begins at 4.0.
constexpr float StopBoxBeyondCrossing = 4.5f;
constexpr float SignalBehindStop = 4.0f;

// Stripes across a texture: On for the first share of each of Count periods along U (Across)
// or V, Off for the rest; point-sampled so that their edges stay sharp.
Engine::TexturePtr Stripes(int count, float share, bool across, const Color& on, const Color& off) {
    // Sixteen texels make one period. The zebra's 8 periods take 128 texels, and with a share of
    // 0.55 texels 0 to 8 of each period are on, since 0.55 * 16 is 8.8. The other side needs only
    // 4 texels, as nothing changes along it. The texture is stretched over its piece, so the
    // number of stripes stays the same whatever the piece's length.
    constexpr int Period = 16;
    const int length = count * Period;
    auto texture = std::make_shared<Engine::Texture2D>(across ? length : 4, across ? 4 : length);
    texture->Filter = Engine::FilterMode::Point;
    for (int i = 0; i < length; ++i)
        for (int j = 0; j < 4; ++j) {
            const Color c = (i % Period) < share * Period ? on : off;
            if (across)
                texture->SetPixel(i, j, c);
            else
                texture->SetPixel(j, i, c);
        }
    texture->Apply();
    return texture;
}

// The material's colour is white so that the texture's own colours come through untinted.
MaterialPtr Painted(const Engine::TexturePtr& texture) {
    auto material = Engine::Material::Create("Standard");
    material->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    material->SetMainTexture(texture);
    return material;
}

// The share of each floor's height the window row covers: from afar the wall is its colour and
// the glass's mixed by it.
constexpr float WindowShare = 0.45f;

// One material per look, shared by every piece of that look, so that pieces batch together.
struct Palette {
    MaterialPtr asphalt, pavement, kerb, grass, water, lane, centre, zebra, dashes;
    // Only the colours of these are used: for each building's property block and for the far view.
    MaterialPtr walls[StyleCount];
    MaterialPtr glass, litGlass, roof, rooftop;
    // The buildings' walls with their window rows, each wall's colour and floors its own.
    MaterialPtr facade;
    MaterialPtr post, lampLight, trunk, crown, railing;
    MaterialPtr hospital, cross, police, policeLight, garage, door, metro, sign;
    MaterialPtr containers[4], crane, bollard, bench, bin, hydrant;
    MaterialPtr red, amber, green;
    // The far view's: its meshes carry their colours in their vertices.
    MaterialPtr farView;

    // Some looks are built from earlier ones, so the order matters: the facade reads the colours
    // of glass and litGlass and must come after both.
    Palette() {
        constexpr Color Asphalt{0.27f, 0.28f, 0.30f, 1.0f};
        constexpr Color White{0.92f, 0.92f, 0.88f, 1.0f};
        asphalt = Scenes::Paint(Asphalt);
        pavement = Scenes::Paint({0.63f, 0.61f, 0.57f, 1.0f});
        kerb = Scenes::Paint({0.80f, 0.80f, 0.76f, 1.0f});
        grass = Scenes::Paint({0.33f, 0.54f, 0.27f, 1.0f});
        water = Scenes::Paint({0.16f, 0.37f, 0.56f, 1.0f});
        lane = Scenes::Paint(White);
        centre = Scenes::Paint({0.95f, 0.76f, 0.20f, 1.0f});
        // The gaps have the road's own colour, so the marking pieces blend into the asphalt
        // between their stripes.
        zebra = Painted(Stripes(8, 0.55f, true, White, Asphalt));
        dashes = Painted(Stripes(12, 0.4f, false, White, Asphalt));
        const Color wallColors[StyleCount] = {
            {0.78f, 0.72f, 0.62f, 1.0f}, {0.52f, 0.58f, 0.68f, 1.0f}, {0.82f, 0.52f, 0.40f, 1.0f},
            {0.62f, 0.66f, 0.58f, 1.0f}, {0.70f, 0.70f, 0.72f, 1.0f}, {0.58f, 0.46f, 0.40f, 1.0f}};
        for (int i = 0; i < StyleCount; ++i) walls[i] = Scenes::Paint(wallColors[i]);
        glass = Scenes::Paint({0.17f, 0.23f, 0.32f, 1.0f});
        litGlass = Scenes::Glow({0.98f, 0.86f, 0.55f, 1.0f});
        roof = Scenes::Paint({0.36f, 0.36f, 0.38f, 1.0f});
        rooftop = Scenes::Paint({0.55f, 0.56f, 0.58f, 1.0f});
        facade = Engine::Material::Create("Building/Window Rows");
        facade->SetColor("_WindowColor", glass->GetColor());
        facade->SetColor("_LitWindowColor", litGlass->GetColor());
        // The far view mixes its wall colour by the same constant, which keeps a building's tone
        // alike from near and from afar.
        facade->SetFloat("_WindowShare", WindowShare);
        facade->SetFloat("_FirstFloor", 1.0f);
        facade->SetFloat("_LitEvery", 3.0f);
        post = Scenes::Paint({0.24f, 0.26f, 0.30f, 1.0f});
        lampLight = Scenes::Glow({1.0f, 0.90f, 0.62f, 1.0f});
        trunk = Scenes::Paint({0.40f, 0.28f, 0.18f, 1.0f});
        crown = Scenes::Paint({0.22f, 0.47f, 0.22f, 1.0f});
        railing = Scenes::Paint({0.74f, 0.74f, 0.70f, 1.0f});
        hospital = Scenes::Paint({0.94f, 0.94f, 0.92f, 1.0f});
        cross = Scenes::Glow({0.86f, 0.10f, 0.12f, 1.0f});
        police = Scenes::Paint({0.26f, 0.34f, 0.52f, 1.0f});
        policeLight = Scenes::Glow({0.20f, 0.45f, 1.0f, 1.0f});
        garage = Scenes::Paint({0.55f, 0.55f, 0.52f, 1.0f});
        door = Scenes::Paint({0.18f, 0.18f, 0.20f, 1.0f});
        metro = Scenes::Paint({0.16f, 0.52f, 0.30f, 1.0f});
        sign = Scenes::Glow({0.95f, 0.95f, 0.95f, 1.0f});
        const Color boxes[4] = {{0.72f, 0.22f, 0.16f, 1.0f},
                                {0.18f, 0.38f, 0.62f, 1.0f},
                                {0.86f, 0.62f, 0.18f, 1.0f},
                                {0.28f, 0.52f, 0.36f, 1.0f}};
        for (int i = 0; i < 4; ++i) containers[i] = Scenes::Paint(boxes[i]);
        crane = Scenes::Paint({0.92f, 0.70f, 0.12f, 1.0f});
        bollard = Scenes::Paint({0.15f, 0.15f, 0.16f, 1.0f});
        bench = Scenes::Paint({0.50f, 0.34f, 0.20f, 1.0f});
        bin = Scenes::Paint({0.20f, 0.40f, 0.26f, 1.0f});
        hydrant = Scenes::Paint({0.80f, 0.16f, 0.14f, 1.0f});
        red = Scenes::Glow({1.0f, 0.12f, 0.10f, 1.0f});
        amber = Scenes::Glow({1.0f, 0.78f, 0.10f, 1.0f});
        green = Scenes::Glow({0.15f, 1.0f, 0.35f, 1.0f});
        // White, so that it adds no tint to the vertex colours.
        farView = Scenes::Paint({1.0f, 1.0f, 1.0f, 1.0f});
    }
};

// Boxes gathered into one mesh, each but its underside, its top in a colour of its own.
struct FarMesh {
    // Vertices, normals and colours run in parallel, one entry each for a vertex; triangles holds
    // indices into them, three to a triangle.
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<int> triangles;

    // Appends a copy of the unit cube, scaled to the size and moved to the centre. The indices are
    // shifted by the vertices already present: with 24 there before, the cube's index 5 becomes
    // 29. The centre is in the mesh's own space, so callers subtract the sector's centre first.
    void Box(const Vector3& centre, const Vector3& size, const Color& sides, const Color& top) {
        const Engine::Mesh& cube = *Engine::Mesh::Primitive(Engine::PrimitiveType::Cube);
        const std::vector<Vector3>& v = cube.Vertices();
        const std::vector<Vector3>& n = cube.Normals();
        const std::vector<uint32_t>& t = cube.Indices(0);
        const int base = static_cast<int>(vertices.size());
        for (size_t i = 0; i < v.size(); ++i) {
            vertices.push_back(centre + v[i] * size);
            normals.push_back(n[i]);
            // Telling the top by its normal relies on the cube having separate vertices for each
            // face; with shared corners the roof's colour would run down the walls.
            colors.push_back(n[i].y > 0.5f ? top : sides);
        }
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // The first corner's normal stands for the whole triangle. The underside's triangles
            // are left out, while its vertices stay in the lists unused.
            if (n[t[i]].y < -0.5f) continue;
            for (int k = 0; k < 3; ++k) triangles.push_back(base + static_cast<int>(t[i + k]));
        }
    }
};

int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

// What the steps of one city share.
struct Build {
    std::shared_ptr<const LoadedCity> city;
    Palette paint;
    // A Ref and not a plain pointer, because the object may be gone by the time a later step runs.
    // Fixed, Sector and Stash look first and do nothing without it.
    Engine::Ref<Transform> root;
    std::map<int, Engine::Ref<Transform>> sectorRoots;
    Engine::Ref<Transform> farRoot;
    // Sector number and object of each far view, gathered by FarView and moved out by Stash.
    std::vector<std::pair<int, Engine::Ref<SceneObject>>> farViews;
    // The indices of each list's entries by sector; -1 holds what lies outside the grid.
    struct Bucket {
        std::vector<int> blocks, buildings, streets, junctions, parks, trees, lamps, props, places,
            spawns;
    };
    // Filled by File. Only sectors that hold something have an entry, and a sector without one
    // gets no root at all.
    std::map<int, Bucket> buckets;
    // A tally for LastCityCounts, not an exact census: grouping roots, the sun and the navigation
    // mesh are left out.
    int objects = 0;
    // The streets leaving each junction: their direction, half width and lanes each way.
    struct Way {
        // A unit vector pointing away from the junction, whichever way the street was written.
        Vector2 dir{0.0f};
        float halfWidth = 0.0f;
        int lanes = 1;
    };
    // The key is a street end's exact coordinates, so a street belongs to a junction only where
    // the two positions are equal to the last bit.
    std::map<std::pair<float, float>, std::vector<Way>> waysOut;
    // Alternates lit and dark window rows from building to building.
    uint32_t windowHash = 0;

    // Counts cells from the grid's south-west corner, row by row. With the centre at 0, size 100
    // and 10 lines the corner is at -500, so (30, -120) falls in column 5, row 3 and gives 5 + 3 *
    // 10 = 35. The floor matters just outside the grid: -510 gives -0.1, which a bare cast would
    // turn into column 0 instead of -1.
    int SectorOf(Vector2 p) const {
        const SectorGrid& g = city->data.sectors;
        const float half = 0.5f * g.size * g.lines;
        const int x = static_cast<int>(std::floor((p.x - (g.centre.x - half)) / g.size));
        const int z = static_cast<int>(std::floor((p.y - (g.centre.z - half)) / g.size));
        if (x < 0 || z < 0 || x >= g.lines || z >= g.lines) return -1;
        return x + z * g.lines;
    }
    // The inverse of SectorOf: 35 is column 5, row 3, so on the same grid its centre is (50, 0,
    // -150). The division by lines is a whole-number one on purpose of finding the row. Not meant
    // for -1, which has no cell.
    Vector3 SectorCentre(int sector) const {
        const SectorGrid& g = city->data.sectors;
        const float half = 0.5f * g.size * g.lines;
        return {g.centre.x - half + (sector % g.lines + 0.5f) * g.size, 0.0f,
                g.centre.z - half + (sector / g.lines + 0.5f) * g.size};
    }

    // Files each entry under one sector by a single point, the centre of an area or the middle of
    // a street. Something that reaches over a border therefore belongs wholly to one sector and
    // comes and goes with it. This must run before the sector steps, which read buckets and
    // waysOut.
    void File() {
        const CityData& c = city->data;
        // The member pointer picks the list within the bucket, so one lambda serves all ten kinds.
        // Indexing buckets creates a sector's entry the first time something falls into it.
        auto file = [&](auto& list, auto position, std::vector<int> Bucket::*member) {
            for (size_t i = 0; i < list.size(); ++i)
                (buckets[SectorOf(position(list[i]))].*member).push_back(static_cast<int>(i));
        };
        file(
            c.blocks, [](const Block& b) { return b.area.Centre(); }, &Bucket::blocks);
        file(
            c.buildings, [](const Building& b) { return b.at; }, &Bucket::buildings);
        file(
            c.streets, [](const Street& s) { return 0.5f * (s.from + s.to); }, &Bucket::streets);
        file(
            c.junctions, [](const Junction& j) { return j.at; }, &Bucket::junctions);
        file(
            c.parks, [](const Park& p) { return p.area.Centre(); }, &Bucket::parks);
        file(
            c.trees, [](const Tree& t) { return t.at; }, &Bucket::trees);
        file(
            c.lamps, [](const Lamp& l) { return l.at; }, &Bucket::lamps);
        file(
            c.props, [](const Prop& p) { return p.at; }, &Bucket::props);
        file(
            c.places, [](const Place& p) { return p.at; }, &Bucket::places);
        file(
            c.spawns,
            [](const SpawnPoint& p) {
                return Vector2{p.at.x, p.at.z};
            },
            &Bucket::spawns);
        // Each street is entered at both its ends, with the direction reversed at the far one. A
        // four-lane street 16 metres wide from (0, 0) to (0, 200) gives (0, 1) at its start and
        // (0, -1) at its end, both with a half width of 8 and 2 lanes each way.
        for (const Street& st : c.streets) {
            const Vector2 d = glm::normalize(st.to - st.from);
            const Way w{d, 0.5f * st.width, st.lanes / 2};
            waysOut[{st.from.x, st.from.y}].push_back(w);
            waysOut[{st.to.x, st.to.y}].push_back({-d, w.halfWidth, w.lanes});
        }
    }

    // A box of the look under the parent, at a world position, turned by heading about up.
    SceneObject* Piece(const char* name, Transform& parent, const MaterialPtr& material,
                       const Vector3& at, const Vector3& size, float heading = 0.0f,
                       Engine::PrimitiveType shape = Engine::PrimitiveType::Cube) {
        SceneObject* o = SceneObject::Create(name);
        Transform& t = o->GetTransform();
        t.SetParent(&parent, false);
        // Only the parent's position is taken off, so the parent must be neither turned nor
        // scaled, and it must already stand in its place.
        t.SetLocalPosition(at - parent.Position());
        if (heading != 0.0f) t.SetLocalEulerAngles({0.0f, heading, 0.0f});
        // The size is applied as the object's scale, so a piece should not become a parent: its
        // children would be stretched with it.
        t.SetLocalScale(size);
        // Without a material the object has no shape to show, which is how a building gets an
        // unseen body for its collider.
        if (material) Scenes::AddShape(*o, shape, material);
        ++objects;
        return o;
    }
    SceneObject* SolidPiece(const char* name, Transform& parent, const MaterialPtr& material,
                            const Vector3& at, const Vector3& size, const char* layer,
                            float heading = 0.0f) {
        // The collider is given no size of its own; it follows the object's scale and so fits the
        // visible box.
        SceneObject* o = Piece(name, parent, material, at, size, heading);
        o->SetLayer(Layer(layer));
        o->AddComponent<Engine::BoxCollider>();
        return o;
    }

    // ---- the parts that never switch off: the land, the water, the walls
    void Fixed() {
        Transform* parent = root.Get();
        if (!parent) return;
        SceneObject* fixed = SceneObject::Create("Ground");
        fixed->GetTransform().SetParent(parent, false);
        Transform& t = fixed->GetTransform();
        // Only land and outer walls are taken from the solids here. The pavements, buildings,
        // places and bridge decks are built again by the sector steps, with their looks.
        for (const Solid& s : Solids(city->data)) {
            if (s.kind == SolidKind::Land)
                SolidPiece("Land", t, paint.asphalt, s.centre, s.size, "Terrain");
            if (s.kind != SolidKind::Edge) continue;
            SceneObject* wall = SceneObject::Create("Edge");
            wall->GetTransform().SetParent(&t, false);
            wall->GetTransform().SetPosition(s.centre);
            // The wall's object keeps its scale, and the collider alone carries the size. Nothing
            // is drawn.
            wall->AddComponent<Engine::BoxCollider>()->SetSize(s.size);
            ++objects;
        }
        // A water volume stands at its surface: the sensors take the surface's height from
        // where the volume is, so its box hangs below it.
        for (const Solid& w : WaterVolumes(city->data)) {
            // The centre at -4.6 plus half of 6.8 gives the surface at -1.2.
            const Vector3 surface{w.centre.x, w.centre.y + 0.5f * w.size.y, w.centre.z};
            SceneObject* water = SceneObject::Create("Water");
            water->GetTransform().SetParent(&t, false);
            water->GetTransform().SetPosition(surface);
            water->SetLayer(Layer("Water"));
            auto* volume = water->AddComponent<Engine::BoxCollider>();
            // A trigger, so that bodies can enter the water instead of standing on it.
            volume->SetIsTrigger(true);
            volume->SetSize(w.size);
            // Moves the box down by half its depth, so that it still fills the space from the bed
            // to the surface although its object stands at the top.
            volume->SetCenter({0.0f, -0.5f * w.size.y, 0.0f});
            Piece("Surface", water->GetTransform(), paint.water, w.centre, w.size);
            ++objects;
        }
        // Unseen, inside the land: the wall sensors of a swimmer find the bank to climb.
        for (const Solid& b : Banks(city->data)) {
            SceneObject* bank = SceneObject::Create("Bank");
            bank->GetTransform().SetParent(&t, false);
            bank->GetTransform().SetPosition(b.centre);
            bank->SetLayer(Layer("SimpleStaticObject"));
            bank->AddComponent<Engine::BoxCollider>()->SetSize(b.size);
            ++objects;
        }
        // The sun, as over the stand-in avenue.
        SceneObject* sun = SceneObject::Create("Sun");
        sun->GetTransform().SetParent(parent, false);
        sun->GetTransform().SetEulerAngles({42.0f, -40.0f, 0.0f});
        auto* light = sun->AddComponent<Engine::Light>();
        light->Type = Engine::LightType::Directional;
        light->LightColor = {1.0f, 0.95f, 0.86f, 1.0f};
        light->Intensity = 1.0f;
        SceneObject* quests = SceneObject::Create("QuestPoints");
        quests->GetTransform().SetParent(parent, false);
        for (const QuestPoint& q : city->data.quests) {
            // Takes the name from the data, so that a quest can find its point by name.
            SceneObject* point = SceneObject::Create(q.name);
            point->GetTransform().SetParent(&quests->GetTransform(), false);
            point->GetTransform().SetPosition(q.at);
            ++objects;
        }
        SceneObject* mesh = SceneObject::Create("NavMesh");
        // Kept inactive until its data is set, so that the surface does not start without a mesh.
        // The lights at the crossings are put together in the same way.
        mesh->SetActive(false);
        mesh->GetTransform().SetParent(parent, false);
        mesh->AddComponent<Engine::NavMeshSurface>()->Data = city->navMesh;
        mesh->SetActive(true);
    }

    // ---- one sector's scenery
    void Sector(int sector) {
        // Builds whatever was filed under one sector beneath a root of its own, so the sector can
        // be switched as a whole through that object.
        Transform* parent = root.Get();
        if (!parent) return;
        const Bucket& b = buckets[sector];
        SceneObject* o = SceneObject::Create(SectorRootName(sector));
        o->GetTransform().SetParent(parent, false);
        // The position must be set before any piece is added, since Piece subtracts it. What lies
        // outside the grid has no cell to centre on, so its root stays at the origin.
        o->GetTransform().SetPosition(sector >= 0 ? SectorCentre(sector) : Vector3{0.0f});
        Transform& t = o->GetTransform();
        sectorRoots[sector] = &t;
        const CityData& c = city->data;
        for (int i : b.blocks) BlockPiece(t, c.blocks[i]);
        for (int i : b.parks) {
            const Area& a = c.parks[i].area;
            // Spans 0.15 to 0.17, just above the pavement, so that the two surfaces do not flicker
            // at one height.
            Piece("Lawn", t, paint.grass, {a.Centre().x, KerbHeight + 0.01f, a.Centre().y},
                  {a.Size().x, 0.02f, a.Size().y});
        }
        for (int i : b.buildings) BuildingPiece(t, c.buildings[i]);
        for (int i : b.streets) StreetPiece(t, c.streets[i]);
        for (int i : b.junctions) JunctionPiece(t, c.junctions[i]);
        for (int i : b.lamps) LampPiece(t, c.lamps[i]);
        for (int i : b.trees) TreePiece(t, c.trees[i]);
        for (int i : b.props) PropPiece(t, c.props[i]);
        for (int i : b.places) PlacePiece(t, c.places[i]);
        // Sector -1 gets no far view: it has no centre, and its root is not given to the stash.
        if (sector >= 0) FarView(sector, b);
        // The spawn points, as marks a spawner finds under the sector: "Spawn vehicle" and the
        // like, facing their heading.
        for (int i : b.spawns) {
            const SpawnPoint& p = c.spawns[i];
            SceneObject* mark = SceneObject::Create(std::string("Spawn ") + SpawnKindName(p.kind));
            mark->GetTransform().SetParent(&t, false);
            mark->GetTransform().SetLocalPosition(p.at - t.Position());
            mark->GetTransform().SetLocalEulerAngles({0.0f, p.heading, 0.0f});
            ++objects;
        }
    }

    // ---- one sector's far view: its pavements, lawns and buildings as plain boxes in one mesh
    void FarView(int sector, const Bucket& b) {
        Transform* parent = farRoot.Get();
        if (!parent) return;
        const CityData& c = city->data;
        // The boxes are laid out around the sector's centre, and the finished object is then
        // placed there.
        const Vector3 centre = SectorCentre(sector);
        const Color pavement = paint.pavement->GetColor(), grass = paint.grass->GetColor();
        const Color glass = paint.glass->GetColor(), roof = paint.roof->GetColor();
        FarMesh mesh;
        for (int i : b.blocks) {
            const Area& a = c.blocks[i].area;
            mesh.Box(Vector3{a.Centre().x, 0.5f * KerbHeight, a.Centre().y} - centre,
                     {a.Size().x, KerbHeight, a.Size().y}, pavement, pavement);
        }
        for (int i : b.parks) {
            const Area& a = c.parks[i].area;
            mesh.Box(Vector3{a.Centre().x, KerbHeight + 0.01f, a.Centre().y} - centre,
                     {a.Size().x, 0.02f, a.Size().y}, grass, grass);
        }
        for (int i : b.buildings) {
            const Building& d = c.buildings[i];
            const Color wall = paint.walls[d.style]->GetColor();
            // With wall red 0.78 and glass red 0.17 the mix is 0.78 - 0.45 * 0.61, about 0.51.
            const Color sides = Color::Lerp(wall, glass, WindowShare);
            mesh.Box(Vector3{d.at.x, KerbHeight + 0.5f * d.height, d.at.y} - centre,
                     {d.size.x, d.height, d.size.y}, sides, roof);
        }
        for (int i : b.places) {
            const Place& p = c.places[i];
            // Null for ports and yards, which have no building to show.
            const MaterialPtr* look = p.kind == PlaceKind::Hospital        ? &paint.hospital
                                      : p.kind == PlaceKind::PoliceStation ? &paint.police
                                      : p.kind == PlaceKind::Garage        ? &paint.garage
                                      : p.kind == PlaceKind::MetroEntrance ? &paint.metro
                                                                           : nullptr;
            if (look)
                mesh.Box(PlaceBase(p) + Vector3{0.0f, 0.5f * p.size.y, 0.0f} - centre, p.size,
                         (*look)->GetColor(), roof);
        }
        // A sector with nothing but streets, lamps or the like has no boxes and gets no far view.
        if (mesh.vertices.empty()) return;
        auto shape = std::make_shared<Engine::Mesh>();
        shape->Name = FarViewName(sector);
        shape->SetVertices(mesh.vertices);
        shape->SetNormals(mesh.normals);
        shape->SetColors(mesh.colors);
        shape->SetTriangles(mesh.triangles);
        shape->RecalculateBounds();
        SceneObject* o = SceneObject::Create(shape->Name);
        o->GetTransform().SetParent(parent, false);
        o->GetTransform().SetPosition(centre);
        o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(shape));
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(paint.farView);
        farViews.emplace_back(sector, o);
        ++objects;
    }

    void BlockPiece(Transform& t, const Block& block) {
        const Area& a = block.area;
        const Vector2 m = a.Centre(), s = a.Size();
        // The slab ends 0.3 metres short of the block's edge on each side, and the kerb stones
        // fill that strip. Only the slab has a collider.
        SolidPiece("Pavement", t, paint.pavement, {m.x, 0.5f * KerbHeight, m.y},
                   {s.x - 0.6f, KerbHeight, s.y - 0.6f}, "Terrain");
        // The kerb stones round it.
        Piece("Kerb", t, paint.kerb, {m.x, 0.5f * KerbHeight, a.min.y + 0.15f},
              {s.x, KerbHeight, 0.3f});
        Piece("Kerb", t, paint.kerb, {m.x, 0.5f * KerbHeight, a.max.y - 0.15f},
              {s.x, KerbHeight, 0.3f});
        // Shorter by 0.6 than the block, because the two stones along x already cover the corners.
        Piece("Kerb", t, paint.kerb, {a.min.x + 0.15f, 0.5f * KerbHeight, m.y},
              {0.3f, KerbHeight, s.y - 0.6f});
        Piece("Kerb", t, paint.kerb, {a.max.x - 0.15f, 0.5f * KerbHeight, m.y},
              {0.3f, KerbHeight, s.y - 0.6f});
    }

    void BuildingPiece(Transform& t, const Building& b) {
        const float base = KerbHeight;
        // One unseen box carries the collider for the full height. The walls and roof pieces below
        // are only for show.
        SolidPiece("Building", t, nullptr, {b.at.x, base + 0.5f * b.height, b.at.y},
                   {b.size.x, b.height, b.size.y}, "ComplexStaticObject");
        // The walls up to the cornice, a row of windows round each floor; some buildings have
        // the lights on in every third row.
        windowHash = windowHash * 1664525u + 1013904223u;
        // The sequence advances once for each building, so the same city built in the same order
        // lights the same houses. The top byte is used because the low bits of such a sequence
        // repeat after short periods. Of its 256 values 52 divide by five, so about one building
        // in five is lit.
        const bool lit = (windowHash >> 24) % 5 == 0;
        // A building 10.2 metres high with 3 floors has (10.2 - 1.2) / 3 = 3 metres a storey.
        const float storey = (b.height - 1.2f) / static_cast<float>(b.floors);
        // The walls stop 0.6 below the top, where the roof edge takes over: that piece spans from
        // 0.60 below the height to 0.02 above it.
        const float eave = b.height - 0.6f;
        SceneObject* walls = Piece("Walls", t, paint.facade, {b.at.x, base + 0.5f * eave, b.at.y},
                                   {b.size.x, eave, b.size.y});
        Color wall = paint.walls[b.style]->GetColor();
        // The alpha is not opacity here. It carries the storey's height to the shader, and its
        // sign tells a lit building from a dark one: -3 is lit, 3 is dark.
        wall.a = lit ? -storey : storey;
        Engine::MaterialPropertyBlock look;
        // A property block gives the building its own values while the facade material stays
        // shared; a material for each building would break the batching the palette is there for.
        look.SetColor("_Color", wall);
        walls->GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(look);
        // The roof, its edge standing proud of the walls as a cornice, and a plant room on the
        // bigger roofs.
        Piece("RoofEdge", t, paint.roof, {b.at.x, base + b.height - 0.29f, b.at.y},
              {b.size.x + 0.4f, 0.62f, b.size.y + 0.4f});
        if (b.size.x > 12.0f && b.size.y > 12.0f)
            Piece("RoofUnit", t, paint.rooftop, {b.at.x, base + b.height + 1.0f, b.at.y},
                  {0.3f * b.size.x, 2.0f, 0.3f * b.size.y});
    }

    void StreetPiece(Transform& t, const Street& s) {
        // The exact comparison is enough, because ReadCity lets through only streets whose ends
        // agree in one coordinate.
        const bool alongZ = s.from.x == s.to.x;
        const float heading = alongZ ? 0.0f : 90.0f;
        const float length = alongZ ? s.to.y - s.from.y : s.to.x - s.from.x;
        const Vector2 mid = 0.5f * (s.from + s.to);
        // The markings stop short of the crossings at both ends.
        const float marked = length - s.width - 8.0f;
        // The direction across the road, along which the lines are set off from its middle.
        const Vector2 across = alongZ ? Vector2{1.0f, 0.0f} : Vector2{0.0f, 1.0f};
        auto line = [&](const MaterialPtr& m, float offset, float width) {
            const Vector2 at = mid + across * offset;
            // The mark spans 0.001 to 0.011, a hair above the road, so that it does not flicker
            // against it. Its length lies along its own z, which is why a street along x needs the
            // heading of 90.
            Piece("LaneMark", t, m, {at.x, 0.006f, at.y}, {width, 0.01f, marked}, heading);
        };
        // Four lanes get a double line in the middle and dashes at a quarter of the width on each
        // side: for 16 metres at -4 and 4, the borders between lanes that run the same way. Two
        // lanes need only the dashes in the middle.
        if (s.lanes == 4) {
            line(paint.centre, -0.2f, 0.15f);
            line(paint.centre, 0.2f, 0.15f);
            line(paint.dashes, -0.25f * s.width, 0.15f);
            line(paint.dashes, 0.25f * s.width, 0.15f);
        } else {
            line(paint.dashes, 0.0f, 0.15f);
        }
        if (!s.bridge) return;
        const Area& river = city->data.river;
        const float spanZ = river.Centre().y, span = river.Size().y;
        // The same reach as the Bridge box in Solids, from which the navigation mesh is baked. If
        // one changes without the other, the walkable mesh no longer fits the deck.
        const float half = 0.5f * s.width + 3.0f;
        SolidPiece("BridgeDeck", t, paint.asphalt, {s.from.x, -0.4f, spanZ},
                   {2.0f * half, 0.8f, span}, "Terrain");
        for (float side : {-1.0f, 1.0f}) {
            SolidPiece("Railing", t, paint.railing, {s.from.x + side * (half - 0.2f), 0.55f, spanZ},
                       {0.3f, 1.1f, span}, "SimpleStaticObject");
            Piece("BridgeWalk", t, paint.pavement, {s.from.x + side * (half - 1.5f), 0.075f, spanZ},
                  {2.6f, 0.15f, span});
        }
        // The first pier stands 12 metres from the south bank, then one follows every 24, and none
        // in the last 6. A river 60 metres wide gets piers at 12 and 36. They reach from below the
        // bed at -8.6 to -0.6, inside the deck.
        for (float z = river.min.y + 12.0f; z < river.max.y - 6.0f; z += 24.0f)
            Piece("Pier", t, paint.railing, {s.from.x, -4.6f, z}, {4.0f, 8.0f, 3.0f});
    }

    void JunctionPiece(Transform& t, const Junction& j) {
        // A zebra crossing on each of the four ways out of the square.
        const float h = 0.5f * j.size;
        // The values 0 and 1 stand for north and south, 2 and 3 for east and west. The zebra's
        // middle lies 2 metres beyond the square.
        for (int k = 0; k < 4; ++k) {
            const bool alongZ = k < 2;
            const float sign = k % 2 ? -1.0f : 1.0f;
            const Vector2 at = j.at + (alongZ ? Vector2{0.0f, sign * (h + 2.0f)}
                                              : Vector2{sign * (h + 2.0f), 0.0f});
            // Where the crossing would lie over the river there is nothing to paint it on.
            if (InRiver(at)) continue;
            Piece("Crossing", t, paint.zebra, {at.x, 0.005f, at.y}, {j.size - 1.0f, 0.01f, 3.0f},
                  alongZ ? 0.0f : 90.0f);
        }
        if (!j.lights) return;
        // A light for each way in, on the right-hand corner before the crossing, its red
        // holding the cars at a stopping box across their lanes short of the zebra. The ways
        // along z and along x run in opposite phases.
        const auto ways = waysOut.find({j.at.x, j.at.y});
        // No street ends exactly at this junction, so there are no cars to hold.
        if (ways == waysOut.end()) return;
        // Cars come in on their own street's lanes: the stopping box spans those.
        for (const Way& w : ways->second) Signal(t, j, w, w.lanes);
        // The whole list goes along because the crossing's place depends on how wide the street
        // across is.
        for (const Way& w : ways->second) WalkerSignal(t, j, w, ways->second);
    }

    // The walkers' light over the crossing of a way's street, green while the cars of that
    // street have red and amber with them. On amber and red a zone over the road closes the
    // crossing to walkers who have not yet stepped onto it; those on it walk on, and the cars
    // wait for them.
    void WalkerSignal(Transform& t, const Junction& j, const Way& w, const std::vector<Way>& all) {
        // Walkers cross where the blocks' corners face each other, by the street across.
        float beside = 0.0f;
        // Directions are unit vectors along the axes, so the dot product is 0 for a street across
        // and 1 or -1 for one in line; the limit only has to part the two. The widest street
        // across decides.
        for (const Way& o : all)
            if (std::fabs(glm::dot(o.dir, w.dir)) < 0.1f) beside = std::max(beside, o.halfWidth);
        // Without a street across, the road merely runs on and has no corner for walkers to cross
        // at.
        if (beside <= 0.0f) return;
        const Vector3 out{w.dir.x, 0.0f, w.dir.y};
        const Vector3 across{-out.z, 0.0f, out.x};
        // The middle of the walkers' path over the road. With a street across of half width 8 it
        // lies 8 + 2.6 = 10.6 metres from the junction's centre.
        const Vector3 line = Vector3{j.at.x, 0.0f, j.at.y} + out * (beside + WalkInset);
        SceneObject* o = SceneObject::Create("WalkerLight");
        o->SetActive(false);
        o->GetTransform().SetParent(&t, false);
        o->GetTransform().SetLocalPosition(line - t.Position());
        auto* light = o->AddComponent<Game::Traffic::TrafficLight>();
        // The opposite of the test in Signal, which is what gives walkers green while the cars of
        // the same street have red. Both tests need the x of a way along z to be exactly 0.
        light->RedFirst = w.dir.x != 0.0f;
        Transform& lt = o->GetTransform();
        std::vector<Engine::Ref<SceneObject>> red, green;
        // A head on a post by the kerb at each end, beside the crossing.
        for (float side : {-1.0f, 1.0f}) {
            // The post stands 0.6 metres outside the road's edge and 1.8 farther from the junction
            // than the walkers' line, so it is not in their way.
            const Vector3 post = line + across * (side * (w.halfWidth + 0.6f)) + out * 1.8f;
            Piece("WalkerSignalPost", lt, paint.post, post + Vector3{0.0f, 1.25f, 0.0f},
                  {0.12f, 2.5f, 0.12f});
            const Vector3 head = post + Vector3{0.0f, 2.35f, 0.0f} - across * (side * 0.12f);
            // Both lamps sit in the same spot; the colour that is on decides which of them is
            // seen.
            red.emplace_back(Piece("WalkerLamp", lt, paint.red, head, {0.12f, 0.3f, 0.3f}));
            green.emplace_back(Piece("WalkerLamp", lt, paint.green, head, {0.12f, 0.3f, 0.3f}));
        }
        SceneObject* zone = SceneObject::Create("CrossingClosed");
        zone->GetTransform().SetParent(&lt, false);
        zone->GetTransform().SetPosition(line + Vector3{0.0f, 1.0f, 0.0f});
        zone->SetLayer(Layer(Game::Enemy::PedestrianHumanoidController::PseudoObstaclesLayerName));
        auto* box = zone->AddComponent<Engine::BoxCollider>();
        // Ends 0.2 metres short of each kerb, so that walkers waiting on the pavement are outside
        // it: 15.6 metres on a road of 16. The max keeps the box from vanishing on a very narrow
        // road.
        const float road = std::max(1.0f, 2.0f * w.halfWidth - 0.4f);
        // The long side lies across the street: along x for a way along z, and along z for a way
        // along x.
        box->SetSize(w.dir.x == 0.0f ? Vector3{road, 2.0f, 3.0f} : Vector3{3.0f, 2.0f, road});
        box->SetIsTrigger(true);
        // Listed with the red lamps, the zone appears and goes with them.
        red.emplace_back(zone);
        using Colour = Game::Traffic::TrafficLight::TrafficLightColor;
        const Colour colours[] = {Colour::Red, Colour::Yellow, Colour::Green};
        for (int i = 0; i < 3; ++i) {
            Game::Traffic::TrafficLight::LightObjects entry;
            entry.TrafficLight = colours[i];
            entry.ActiveTime = SignalTimes[i];
            // Amber takes the red list too, so the lamps and the zone stay through both phases.
            entry.Objects = colours[i] == Colour::Green ? green : red;
            light->LightAndObjects.push_back(std::move(entry));
        }
        o->SetActive(true);
        ++objects;
    }

    void Signal(Transform& t, const Junction& j, const Way& w, int lanesIn) {
        // Distances outwards from the centre with a 16 metre square: the square ends at 8, the
        // stopping box is centred at 12.5 and the post stands at 16.5.
        const float h = 0.5f * j.size;
        // For the way to the north this is (0, 0, 1) and the right-hand side below comes out as
        // (-1, 0, 0): a car coming in drives south and has the west on its right.
        const Vector3 out{w.dir.x, 0.0f, w.dir.y};
        // Cars come in against `out`; their right-hand side.
        const Vector3 right{-out.z, 0.0f, out.x};
        const Vector3 centre{j.at.x, 0.0f, j.at.y};
        SceneObject* o = SceneObject::Create("TrafficLight");
        o->SetActive(false);
        o->GetTransform().SetParent(&t, false);
        // By the kerb at the stopping line, behind where a car turning right leaves its lane.
        const Vector3 post = centre + out * (h + StopBoxBeyondCrossing + SignalBehindStop) +
                             right * (w.halfWidth + 1.0f);
        o->GetTransform().SetLocalPosition(post - t.Position());
        auto* light = o->AddComponent<Game::Traffic::TrafficLight>();
        // Ways along z begin with red and ways along x do not, so crossing streets run in opposite
        // phases and the two ends of one street agree.
        light->RedFirst = w.dir.x == 0.0f;
        Transform& lt = o->GetTransform();
        SolidPiece("SignalPost", lt, paint.post, post + Vector3{0.0f, 2.0f, 0.0f},
                   {0.2f, 4.0f, 0.2f}, "SimpleStaticObject");
        Piece("Signal", lt, paint.post, post + Vector3{0.0f, 4.2f, 0.0f}, {0.45f, 1.4f, 0.45f});
        using Colour = Game::Traffic::TrafficLight::TrafficLightColor;
        const Colour colours[] = {Colour::Red, Colour::Yellow, Colour::Green};
        // Must keep the order of the colours above and of SignalTimes, as one index runs through
        // all three.
        const MaterialPtr lamps[] = {paint.red, paint.amber, paint.green};
        for (int i = 0; i < 3; ++i) {
            // The index also sets the lamp's height: red at 4.6, amber at 4.2 and green at 3.8,
            // all within the head, which spans 3.5 to 4.9.
            Game::Traffic::TrafficLight::LightObjects entry;
            entry.TrafficLight = colours[i];
            entry.ActiveTime = SignalTimes[i];
            // The lamps face the coming cars.
            entry.Objects.emplace_back(
                Piece("SignalLamp", lt, lamps[i],
                      post + Vector3{0.0f, 4.6f - 0.4f * static_cast<float>(i), 0.0f} + out * 0.25f,
                      {0.3f, 0.3f, 0.3f}));
            // Only red has a stopping box, so on amber nothing holds the cars here.
            if (colours[i] == Colour::Red) {
                SceneObject* box = SceneObject::Create("StopBox");
                box->GetTransform().SetParent(&lt, false);
                // With two lanes the box is 6 metres wide and its middle lies 3 metres to the
                // right of the road's centre line. It thus covers 0 to 6 on the incoming side and
                // leaves the lanes out of the junction open.
                const float across = TrafficLaneWidth * static_cast<float>(lanesIn);
                box->GetTransform().SetPosition(centre + out * (h + StopBoxBeyondCrossing) +
                                                right * (0.5f * across) +
                                                Vector3{0.0f, 1.0f, 0.0f});
                box->SetLayer(Layer(Game::Traffic::TrafficLight::TrafficObstaclesLayerName));
                auto* collider = box->AddComponent<Engine::BoxCollider>();
                collider->SetSize(w.dir.x == 0.0f ? Vector3{across, 2.0f, 1.0f}
                                                  : Vector3{1.0f, 2.0f, across});
                // Drivers see it; nothing bumps into it.
                collider->SetIsTrigger(true);
                // As one of red's objects the box is there only while red is on.
                entry.Objects.emplace_back(box);
                ++objects;
            }
            light->LightAndObjects.push_back(std::move(entry));
        }
        o->SetActive(true);
        ++objects;
    }

    // Only z is tested, as the river crosses the whole land. The banks themselves count as dry,
    // and a river without extent contains no point.
    bool InRiver(Vector2 p) const {
        const Area& r = city->data.river;
        return r.max.y > r.min.y && p.y > r.min.y && p.y < r.max.y;
    }

    void LampPiece(Transform& t, const Lamp& l) {
        const Vector3 at{l.at.x, KerbHeight, l.at.y};
        SolidPiece("LampPost", t, paint.post, at + Vector3{0.0f, 3.0f, 0.0f}, {0.18f, 6.0f, 0.18f},
                   "SimpleStaticObject");
        // Heading 0 points the arm along +z and 90 along +x, hence the sine for x and the cosine
        // for z. The head hangs 0.9 metres out from the post at 6 metres' height.
        const float a = l.heading * Engine::Mathf::Deg2Rad;
        const Vector3 arm{std::sin(a) * 0.9f, 6.0f, std::cos(a) * 0.9f};
        Piece("LampHead", t, paint.lampLight, at + arm, {0.5f, 0.2f, 0.5f});
    }

    void TreePiece(Transform& t, const Tree& tree) {
        const Vector3 at{tree.at.x, KerbHeight, tree.at.y};
        // The trunk takes the lower half of the height and is the only part with a collider.
        SolidPiece("Trunk", t, paint.trunk, at + Vector3{0.0f, 0.25f * tree.height, 0.0f},
                   {0.35f, 0.5f * tree.height, 0.35f}, "SimpleStaticObject");
        // For a tree of 6 metres the crown is 3.3 across and centred 3 + 0.99 up, so it overlaps
        // the trunk and ends at 5.64, a little under the stated height.
        const float crown = 0.55f * tree.height;
        Piece("Crown", t, paint.crown, at + Vector3{0.0f, 0.5f * tree.height + 0.3f * crown, 0.0f},
              Vector3{crown}, 0.0f, Engine::PrimitiveType::Sphere);
    }

    void PropPiece(Transform& t, const Prop& p) {
        const Vector3 at{p.at.x, KerbHeight, p.at.y};
        switch (p.kind) {
            case PropKind::Bench:
                SolidPiece("Bench", t, paint.bench, at + Vector3{0.0f, 0.25f, 0.0f},
                           {1.8f, 0.5f, 0.6f}, "SimpleStaticObject", p.heading);
                break;
            case PropKind::Bin:
                SolidPiece("Bin", t, paint.bin, at + Vector3{0.0f, 0.45f, 0.0f}, {0.6f, 0.9f, 0.6f},
                           "SimpleStaticObject");
                break;
            case PropKind::Hydrant:
                SolidPiece("Hydrant", t, paint.hydrant, at + Vector3{0.0f, 0.4f, 0.0f},
                           {0.35f, 0.8f, 0.35f}, "SimpleStaticObject");
                break;
            // No collider, unlike the bench, bin and hydrant.
            case PropKind::Bollard:
                Piece("Bollard", t, paint.bollard, at + Vector3{0.0f, 0.3f, 0.0f},
                      {0.4f, 0.6f, 0.4f});
                break;
            case PropKind::Container: {
                // Colour and stack height come from the position, so a container looks the same
                // each time the city is built. At (100, 40) the first sum is 41.4, which gives
                // look 1, and 140 % 3 is 2, which makes the stack 3 high in colours 1, 2 and 3.
                // The fabs keeps the remainder from going negative, which would index outside the
                // array.
                const int look = static_cast<int>(std::fabs(p.at.x * 0.37f + p.at.y * 0.11f)) % 4;
                const int high = 1 + static_cast<int>(std::fabs(p.at.x + p.at.y)) % 3;
                for (int k = 0; k < high; ++k)
                    SolidPiece("Container", t, paint.containers[(look + k) % 4],
                               at + Vector3{0.0f, 1.3f + 2.6f * k, 0.0f}, {12.0f, 2.6f, 2.5f},
                               "SimpleStaticObject", p.heading);
                break;
            }
            case PropKind::Crane:
                // Two legs stand 10 metres apart along x. The beam on top runs along z, from 12
                // metres north of them to 32 metres south.
                for (float s : {-1.0f, 1.0f})
                    SolidPiece("CraneLeg", t, paint.crane, at + Vector3{s * 5.0f, 14.0f, 0.0f},
                               {1.2f, 28.0f, 1.2f}, "SimpleStaticObject");
                Piece("CraneBeam", t, paint.crane, at + Vector3{0.0f, 28.5f, -10.0f},
                      {12.0f, 1.6f, 44.0f});
                break;
        }
    }

    void PlacePiece(Transform& t, const Place& p) {
        const Vector3 base = PlaceBase(p);
        const Vector3 middle = base + Vector3{0.0f, 0.5f * p.size.y, 0.0f};
        // A point at the foot of the south face, 0.2 metres in front of it. Crosses, lights and
        // doors are measured from here, so they stand clear of the wall.
        const Vector3 front = base + Vector3{0.0f, 0.0f, -0.5f * p.size.z - 0.2f};
        switch (p.kind) {
            case PlaceKind::Hospital:
                SolidPiece("Hospital", t, paint.hospital, middle, p.size, "ComplexStaticObject");
                // Two bars of 6 by 2 and 2 by 6 metres around the same point make the cross,
                // centred 4 metres below the roof.
                Piece("HospitalCross", t, paint.cross, front + Vector3{0.0f, p.size.y - 4.0f, 0.0f},
                      {6.0f, 2.0f, 0.3f});
                Piece("HospitalCross", t, paint.cross, front + Vector3{0.0f, p.size.y - 4.0f, 0.0f},
                      {2.0f, 6.0f, 0.3f});
                Piece("RoofEdge", t, paint.roof, base + Vector3{0.0f, p.size.y - 0.29f, 0.0f},
                      {p.size.x + 0.4f, 0.62f, p.size.z + 0.4f});
                break;
            case PlaceKind::PoliceStation:
                SolidPiece("PoliceStation", t, paint.police, middle, p.size, "ComplexStaticObject");
                Piece("PoliceLight", t, paint.policeLight,
                      front + Vector3{0.0f, p.size.y - 2.0f, 0.0f}, {0.6f * p.size.x, 1.0f, 0.3f});
                Piece("RoofEdge", t, paint.roof, base + Vector3{0.0f, p.size.y - 0.29f, 0.0f},
                      {p.size.x + 0.4f, 0.62f, p.size.z + 0.4f});
                break;
            case PlaceKind::Garage:
                SolidPiece("Garage", t, paint.garage, middle, p.size, "ComplexStaticObject");
                Piece("GarageDoor", t, paint.door, front + Vector3{0.0f, 2.5f, 0.0f},
                      {8.0f, 5.0f, 0.3f});
                break;
            case PlaceKind::MetroEntrance:
                SolidPiece("MetroEntrance", t, paint.metro, middle, p.size, "ComplexStaticObject");
                Piece("MetroSign", t, paint.sign, base + Vector3{0.0f, p.size.y + 0.6f, 0.0f},
                      {1.2f, 1.2f, 1.2f});
                break;
            // Open areas without a building, just as Solids gives them no box.
            case PlaceKind::Port:
            case PlaceKind::Yard:
                break;
        }
    }

    // ---- the stash: every sector root, filed by the sector of its place
    void Stash() {
        // Must be the last step: it collects the roots and far views that the sector steps left
        // behind.
        Transform* parent = root.Get();
        if (!parent) return;
        SceneObject* o = SceneObject::Create("Stash");
        o->GetTransform().SetParent(parent, false);
        auto* stash = o->AddComponent<StashManager>();
        stash->RootCity = &parent->GetSceneObject();
        for (auto& [sector, ref] : sectorRoots)
            if (sector >= 0)
                if (Transform* t = ref.Get())
                    stash->ObjectsToManage.emplace_back(&t->GetSceneObject());
        // The views are moved out, so this works once for a Build.
        if (Transform* far = farRoot.Get())
            far->GetSceneObject().AddComponent<FarCity>()->Views = std::move(farViews);
        // The sector count includes the root for things outside the grid, if there is one.
        lastCounts = {static_cast<int>(sectorRoots.size()), objects};
    }
};
}  // namespace

// Gives the manager the values by which Build filed the city. Sector numbers mean the same cells
// on both sides only while size, line count and centre agree.
void SetSectorGrid(SectorManager& grid, const SectorGrid& sectors) {
    grid.SectorSize = sectors.size;
    grid.SectorLineCount = sectors.lines;
    grid.GetTransform().SetPosition(sectors.centre);
}

std::string SectorRootName(int sector) {
    return "Sector " + std::to_string(sector);
}

// Names both the far view's mesh and the object that shows it.
std::string FarViewName(int sector) {
    return "Far " + std::to_string(sector);
}

CityCounts LastCityCounts() {
    return lastCounts;
}

CityFiles ContentCityFiles() {
    return {Content::DataFile(CityFile), Content::DataFile(CityNavMeshFile),
            Content::DataFile(CityVehicleGraphFile), Content::DataFile(CityPedestrianGraphFile)};
}

// All or nothing: a problem in any of the four files is logged and gives null, so a caller never
// receives a city with a part missing.
std::shared_ptr<const LoadedCity> LoadCityFiles(const CityFiles& files) {
    constexpr const char* Fallback = "; the game is set on the stand-in avenue";
    auto city = std::make_shared<LoadedCity>();
    try {
        city->data = LoadCity(files.city);
    } catch (const Engine::DataError& e) {
        Engine::Debug::LogError(std::string(e.what()) + Fallback);
        return nullptr;
    }
    std::string error;
    city->navMesh = Engine::NavMeshData::Load(files.navMesh, &error);
    if (!city->navMesh) {
        Engine::Debug::LogError(files.navMesh + ": " + error + Fallback);
        return nullptr;
    }
    // Both graphs are read only to prove that they can be and that they have points. The result is
    // dropped and just the paths are kept, so whoever drives the traffic reads them again.
    for (const std::string& graph : {files.vehicleGraph, files.pedestrianGraph}) {
        const auto read = Game::Traffic::RoadGraphText::ReadFile(graph);
        if (!read.Ok() || read.Graph.Empty()) {
            Engine::Debug::LogError((read.Ok() ? graph + ": the graph has no points" : read.Error) +
                                    Fallback);
            return nullptr;
        }
    }
    city->vehicleGraph = files.vehicleGraph;
    city->pedestrianGraph = files.pedestrianGraph;
    return city;
}

void AddCitySteps(std::shared_ptr<const LoadedCity> city, const Engine::Color& haze) {
    // Each step's lambda holds a share of this, so it lives until the last of them is released. It
    // also makes the palette once for the whole city.
    auto build = std::make_shared<Build>();
    // The parameter is empty after the move; from here on the city is reached through build.
    build->city = std::move(city);
    Engine::SceneManager::AddBuildStep([build, haze] {
        SceneObject* root = SceneObject::Create("City");
        root->AddComponent<Scenes::CityFog>()->Color = haze;
        build->root = &root->GetTransform();
        // Filing comes in the first step because the sector steps, and the lights at their
        // junctions, depend on it.
        build->File();
        build->Fixed();
        SceneObject* far = SceneObject::Create("FarCity");
        far->GetTransform().SetParent(build->root.Get(), false);
        // Has to be set in this step, since a sector that finds no far root leaves out its far
        // view.
        build->farRoot = &far->GetTransform();
    });
    // Ten lines give 100 sectors and, with -1 for what lies outside the grid, 101 steps.
    const int sectors = build->city->data.sectors.lines * build->city->data.sectors.lines;
    for (int s = -1; s < sectors; ++s)
        Engine::SceneManager::AddBuildStep([build, s] {
            // Asked inside the step and not in the loop around it, because the buckets are still
            // empty while the steps are being queued.
            if (build->buckets.contains(s)) build->Sector(s);
        });
    Engine::SceneManager::AddBuildStep([build] { build->Stash(); });
}

}  // namespace Content::City
