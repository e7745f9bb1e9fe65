/*
 * Writes a city as JSON text and reads it back. Writing puts the lists out in a fixed order with
 * measurements rounded to centimetres; reading goes through a JsonReader that knows the path of
 * the value at hand, so a refusal can name its field. LoadCity checks the file's size, parses it
 * and passes the tree to ReadCity, which settles format and version before it fills the struct
 * field by field. The helpers in the unnamed namespace hold the shared range checks, and one set
 * of name tables serves both directions, so a kind that is written can be read back.
 */
#include "content/city/CityData.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/json/JsonReader.h"

namespace Content::City {

namespace {
using Engine::JsonReader;
using Engine::JsonValue;
using Engine::Vector2;
using Engine::Vector3;

// Names of the stored kinds, listed once for the writer and the reader.
constexpr const char* PropNames[] = {"bench", "bin", "hydrant", "container", "crane", "bollard"};
// The order must follow the enumerators of PlaceKind, since a kind becomes its name by index and a
// name its kind by position. The words differ from the enumerators: "police" stands for
// PoliceStation and "metro" for MetroEntrance.
constexpr const char* PlaceNames[] = {"hospital", "police", "garage", "metro", "port", "yard"};
// These words reach the scene too: the spawn marks are named from them, so a change here renames
// "Spawn vehicle" as well as the kind in the file.
constexpr const char* SpawnNames[] = {"hero", "pedestrian", "vehicle"};

// Looks the string up in the table and casts its position to the enum: "crane" is at index 4 of
// PropNames, hence PropKind::Crane. The match is exact, case included. N is deduced from the
// array, so a longer table needs no change here.
template <typename Kind, size_t N>
Kind KindFrom(const JsonReader& r, const char* const (&names)[N]) {
    const std::string name = r.As<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<Kind>(i);
    // Reached only when nothing matched. No return follows Fail, so this relies on Fail throwing.
    std::string known;
    for (size_t i = 0; i < N; ++i) known += (i ? ", " : "") + std::string(names[i]);
    r.Fail(r.Path(), "names no kind: '" + name + "' (one of " + known + ")");
}

// Two decimals are a centimetre: enough for a city, and the text stays short and stable.
double Round(float v) {
    // Widened to double before scaling, so the result is the double nearest to two decimals and
    // prints without a tail of float digits: 12.3456 becomes 1234.56, then 1235, then 12.35.
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}
// The second number is the world's z: a Vector2 in this data lies on the ground plane.
JsonValue Pair(const Vector2& v) {
    return JsonValue::array({Round(v.x), Round(v.y)});
}
JsonValue Triple(const Vector3& v) {
    return JsonValue::array({Round(v.x), Round(v.y), Round(v.z)});
}
JsonValue AreaJson(const Area& a) {
    return {{"min", Pair(a.min)}, {"max", Pair(a.max)}};
}

// Both ends of the range are allowed. At the document's root the path is empty, so there the key
// stands alone in the message instead of following a dot.
float Number(const JsonReader& r, const std::string& key, float min, float max) {
    const float v = r.Get<float>(key);
    if (v < min || v > max)
        r.Fail(r.Path().empty() ? key : r.Path() + "." + key,
               "must be " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}
// The whole-number twin of Number. With int bounds the message reads "1 to 64", where floats would
// print as 1.000000 to 64.000000.
int Integer(const JsonReader& r, const std::string& key, int min, int max) {
    const int v = r.Get<int>(key);
    if (v < min || v > max)
        r.Fail(r.Path().empty() ? key : r.Path() + "." + key,
               "must be " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}
// A full turn either way is accepted and the value is kept as it stands, not wrapped: -90 and 270
// both pass and stay different numbers in the data.
float Heading(const JsonReader& r) {
    return Number(r, "heading", -360.0f, 360.0f);
}

// Reads an array of exactly N numbers, 2 for the ground and 3 for space. The length is checked
// before the loop, so At stays within the list, and a longer list is refused rather than cut.
// Sizes come through here as well as positions, and a negative number passes; callers that need
// more test it themselves.
template <int N>
glm::vec<N, float> Coordinates(const JsonReader& r, const std::string& key) {
    const JsonReader list = r.Child(key);
    if (list.Size() != N) list.Fail(list.Path(), "must hold " + std::to_string(N) + " numbers");
    glm::vec<N, float> v{0.0f};
    for (int i = 0; i < N; ++i) {
        const float f = list.At(static_cast<size_t>(i)).As<float>();
        if (std::fabs(f) > MaxCoordinate)
            list.At(static_cast<size_t>(i))
                .Fail(list.At(static_cast<size_t>(i)).Path(),
                      "must be within " + std::to_string(MaxCoordinate) + " of the origin");
        v[i] = f;
    }
    return v;
}

// Equal corners pass, so an area may have no extent. A city without a river can store such an
// area, which the layout takes as no river.
Area ReadArea(const JsonReader& r) {
    Area a{Coordinates<2>(r, "min"), Coordinates<2>(r, "max")};
    if (a.max.x < a.min.x || a.max.y < a.min.y) r.Fail(r.Path() + ".max", "lies below its min");
    return a;
}

// Reads an optional list: a missing key gives an empty vector. The length is checked before
// reserve, so an oversized list is refused before room is made for its entries. Callers name T
// themselves, because it cannot be deduced from a lambda through std::function.
template <typename T>
std::vector<T> List(const JsonReader& r, const std::string& key,
                    const std::function<T(const JsonReader&)>& read) {
    std::vector<T> out;
    if (!r.Has(key)) return out;
    const JsonReader list = r.Child(key);
    if (list.Size() > MaxListLength)
        list.Fail(list.Path(), "holds more than " + std::to_string(MaxListLength) + " entries");
    out.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) out.push_back(read(list.At(i)));
    return out;
}

// A quest point's name becomes the name of its scene object, so an empty one would leave nothing
// to find it by. Duplicates are not looked for.
std::string Name(const JsonReader& r) {
    std::string name = r.Get<std::string>("name");
    if (name.empty() || name.size() > 64) r.Fail(r.Path() + ".name", "must be 1 to 64 characters");
    return name;
}

// Puts one entry on a line. The text begins with a comma, so a list cannot be the first member of
// the document: WriteCity has to write its header fields first. An empty list closes on the same
// line as [].
template <typename T>
void WriteList(std::ostringstream& out, const char* key, const std::vector<T>& items,
               const std::function<JsonValue(const T&)>& write) {
    out << ",\n\"" << key << "\": [";
    for (size_t i = 0; i < items.size(); ++i)
        out << (i ? ",\n  " : "\n  ") << write(items[i]).dump();
    out << (items.empty() ? "]" : "\n]");
}
}  // namespace

SpawnPoint CityData::HeroStart() const {
    for (const SpawnPoint& s : spawns)
        if (s.kind == SpawnKind::Hero) return s;
    // No Hero spawn in the data: the start is the origin with heading 0.
    return {SpawnKind::Hero, Vector3{0.0f}, 0.0f};
}

// The kind must be one of the enumerators, since it indexes the table directly.
const char* PropKindName(PropKind kind) {
    return PropNames[static_cast<int>(kind)];
}
const char* PlaceKindName(PlaceKind kind) {
    return PlaceNames[static_cast<int>(kind)];
}
const char* SpawnKindName(SpawnKind kind) {
    return SpawnNames[static_cast<int>(kind)];
}

// The outer object is put together by hand, which fixes the order of the keys and the line breaks.
// The first key follows the brace; later ones bring their own comma. Rounding can move a number by
// half a centimetre, so a city read back matches the text, not the exact floats it was written
// from.
std::string WriteCity(const CityData& c) {
    std::ostringstream out;
    out << "{\"format\": \"city\", \"version\": " << FormatVersion << ", \"seed\": " << c.seed;
    out << ",\n\"land\": " << AreaJson(c.land).dump();
    // Dumped through JsonValue like the other measurements, so the stream's precision and locale
    // have no say in it.
    out << ",\n\"seaFront\": " << JsonValue(Round(c.seaFront)).dump();
    out << ",\n\"river\": " << AreaJson(c.river).dump();
    out << ",\n\"sectors\": "
        << JsonValue{{"centre", Triple(c.sectors.centre)},
                     {"size", Round(c.sectors.size)},
                     {"lines", c.sectors.lines}}
               .dump();
    WriteList<Street>(out, "streets", c.streets, [](const Street& s) {
        return JsonValue{{"from", Pair(s.from)},
                         {"to", Pair(s.to)},
                         {"lanes", s.lanes},
                         {"width", Round(s.width)},
                         {"bridge", s.bridge}};
    });
    WriteList<Junction>(out, "junctions", c.junctions, [](const Junction& j) {
        return JsonValue{{"at", Pair(j.at)}, {"size", Round(j.size)}, {"lights", j.lights}};
    });
    WriteList<Block>(out, "blocks", c.blocks, [](const Block& b) { return AreaJson(b.area); });
    WriteList<Building>(out, "buildings", c.buildings, [](const Building& b) {
        return JsonValue{{"at", Pair(b.at)},
                         {"size", Pair(b.size)},
                         {"height", Round(b.height)},
                         {"floors", b.floors},
                         {"style", b.style}};
    });
    WriteList<Park>(out, "parks", c.parks, [](const Park& p) { return AreaJson(p.area); });
    WriteList<Tree>(out, "trees", c.trees, [](const Tree& t) {
        return JsonValue{{"at", Pair(t.at)}, {"height", Round(t.height)}};
    });
    WriteList<Lamp>(out, "lamps", c.lamps, [](const Lamp& l) {
        return JsonValue{{"at", Pair(l.at)}, {"heading", Round(l.heading)}};
    });
    WriteList<Prop>(out, "props", c.props, [](const Prop& p) {
        return JsonValue{
            {"kind", PropKindName(p.kind)}, {"at", Pair(p.at)}, {"heading", Round(p.heading)}};
    });
    WriteList<Place>(out, "places", c.places, [](const Place& p) {
        return JsonValue{{"name", p.name},
                         {"kind", PlaceKindName(p.kind)},
                         {"at", Pair(p.at)},
                         {"size", Triple(p.size)},
                         {"heading", Round(p.heading)}};
    });
    WriteList<QuestPoint>(out, "quests", c.quests, [](const QuestPoint& q) {
        return JsonValue{{"name", q.name}, {"at", Triple(q.at)}};
    });
    WriteList<SpawnPoint>(out, "spawns", c.spawns, [](const SpawnPoint& s) {
        return JsonValue{
            {"kind", SpawnKindName(s.kind)}, {"at", Triple(s.at)}, {"heading", Round(s.heading)}};
    });
    WriteList<Area>(out, "openings", c.openings, [](const Area& a) { return AreaJson(a); });
    out << "\n}\n";
    return out.str();
}

// Format and version come first, so a file of another kind is refused for that and not for some
// field further on. Older and newer versions are both refused; nothing is converted.
CityData ReadCity(const JsonValue& json, const std::string& source) {
    const JsonReader r(json, source);
    if (r.Get<std::string>("format") != "city") r.Fail("format", "must be \"city\"");
    if (r.Get<int>("version") != FormatVersion)
        r.Fail("version", "must be " + std::to_string(FormatVersion));
    CityData c;
    c.seed = r.Get<uint64_t>("seed");
    c.land = ReadArea(r.Child("land"));
    c.seaFront = Number(r, "seaFront", -MaxCoordinate, MaxCoordinate);
    c.river = ReadArea(r.Child("river"));
    {
        const JsonReader s = r.Child("sectors");
        c.sectors.centre = Coordinates<3>(s, "centre");
        c.sectors.size = Number(s, "size", 10.0f, 1000.0f);
        c.sectors.lines = Integer(s, "lines", 1, 64);
    }
    c.streets = List<Street>(r, "streets", [](const JsonReader& e) {
        // Lanes and width start at zero and get their values below, once checked.
        Street s{Coordinates<2>(e, "from"), Coordinates<2>(e, "to"), 0, 0.0f,
                 e.Get<bool>("bridge", false)};
        s.lanes = Integer(e, "lanes", 2, 4);
        // The range alone would let 3 through. The scene halves the count for the lanes each way,
        // and 3 / 2 would leave one lane belonging to neither side.
        if (s.lanes != 2 && s.lanes != 4) e.Fail(e.Path() + ".lanes", "must be 2 or 4");
        s.width = Number(e, "width", 4.0f, 40.0f);
        // One coordinate must match exactly: (40, -120) to (40, 80) runs along z and passes, while
        // (40, -120) to (40.01, 80) is refused. The scene turns markings by 0 or 90 degrees and
        // the map paints upright rectangles, so neither could show a slant.
        if (s.from.x != s.to.x && s.from.y != s.to.y)
            e.Fail(e.Path() + ".to", "must run along x or along z from its start");
        return s;
    });
    c.junctions = List<Junction>(r, "junctions", [](const JsonReader& e) {
        return Junction{Coordinates<2>(e, "at"), Number(e, "size", 4.0f, 40.0f),
                        e.Get<bool>("lights", false)};
    });
    c.blocks = List<Block>(r, "blocks", [](const JsonReader& e) { return Block{ReadArea(e)}; });
    c.buildings = List<Building>(r, "buildings", [](const JsonReader& e) {
        Building b;
        b.at = Coordinates<2>(e, "at");
        b.size = Coordinates<2>(e, "size");
        // Coordinates bounds only the magnitude and lets negatives through, so the footprint's own
        // limits are tested here.
        if (b.size.x < 2.0f || b.size.y < 2.0f || b.size.x > 200.0f || b.size.y > 200.0f)
            e.Fail(e.Path() + ".size", "must be 2 to 200 metres each way");
        b.height = Number(e, "height", 3.0f, 200.0f);
        b.floors = Integer(e, "floors", 1, 60);
        // The style indexes the scene's array of StyleCount wall materials; this bound keeps that
        // lookup inside it.
        b.style = Integer(e, "style", 0, StyleCount - 1);
        return b;
    });
    c.parks = List<Park>(r, "parks", [](const JsonReader& e) { return Park{ReadArea(e)}; });
    c.trees = List<Tree>(r, "trees", [](const JsonReader& e) {
        return Tree{Coordinates<2>(e, "at"), Number(e, "height", 2.0f, 20.0f)};
    });
    c.lamps = List<Lamp>(r, "lamps", [](const JsonReader& e) {
        return Lamp{Coordinates<2>(e, "at"), Heading(e)};
    });
    c.props = List<Prop>(r, "props", [](const JsonReader& e) {
        return Prop{KindFrom<PropKind>(e.Child("kind"), PropNames), Coordinates<2>(e, "at"),
                    Heading(e)};
    });
    c.places = List<Place>(r, "places", [](const JsonReader& e) {
        // Braced initialisers are evaluated left to right, so the fields are checked in this order
        // and the first bad one is reported.
        Place p{Name(e), KindFrom<PlaceKind>(e.Child("kind"), PlaceNames), Coordinates<2>(e, "at"),
                Coordinates<3>(e, "size"), Heading(e)};
        for (int i = 0; i < 3; ++i)
            if (p.size[i] < 1.0f || p.size[i] > 2.0f * MaxCoordinate)
                e.Fail(e.Path() + ".size",
                       "must be 1 to " + std::to_string(2.0f * MaxCoordinate) + " metres each way");
        return p;
    });
    c.quests = List<QuestPoint>(r, "quests", [](const JsonReader& e) {
        return QuestPoint{Name(e), Coordinates<3>(e, "at")};
    });
    c.spawns = List<SpawnPoint>(r, "spawns", [](const JsonReader& e) {
        return SpawnPoint{KindFrom<SpawnKind>(e.Child("kind"), SpawnNames), Coordinates<3>(e, "at"),
                          Heading(e)};
    });
    c.openings = List<Area>(r, "openings", [](const JsonReader& e) { return ReadArea(e); });
    return c;
}

// The size is asked of the file system first, so an oversized file is refused before it is read.
// If the size cannot be had, for instance because the file is missing, the error is passed over
// here and LoadFile meets the problem.
CityData LoadCity(const std::string& path) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    // The message turns bytes into megabytes by the same shift that made the limit: 16 << 20 is
    // 16777216 bytes, and >> 20 gives 16 again.
    if (!ec && bytes > MaxFileBytes)
        throw Engine::DataError(path + ": the file is larger than " +
                                std::to_string(MaxFileBytes >> 20) + " MB");
    return ReadCity(Engine::Json::LoadFile(path), path);
}

}  // namespace Content::City
