/*
 * Checks the stored text format of the serializer in both directions: exact text for writing, and
 * what typed and untyped reads make of good, mismatched and malformed text. The kinds are
 * described by KindOf specialisations that give a stored name and the fields or members, and those
 * that an untyped or polymorphic read must find by name are also registered. A typed read returns
 * an optional that is empty when valid JSON does not fit the kind, an untyped read returns an
 * AnyObject that is null in that case, and text that is not JSON throws from both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/serialization/QuelmSerializier.h"

using namespace Game::GlobalComponent;

// Kinds of these tests. The first two carry the names of the format's own examples; they stay
// out of the registry, as typed reads and writes do not need it.
struct AchievementSave {
    bool isDone = false;
    int achiveCounter = 0;
    int achiveTarget = 0;
    bool operator==(const AchievementSave&) const = default;
};
template <>
struct Game::GlobalComponent::KindOf<AchievementSave> : RecordKind<AchievementSave> {
    // This name goes into the text as "$type" and is compared on reading, so changing it makes
    // existing text of this kind unreadable. The order of Fields below it is the order in which
    // members are written.
    static constexpr std::string_view Name = "Achievement+SaveLoadAchievmentStruct";
    static constexpr auto Fields = std::make_tuple(Field("isDone", &Type::isDone),
                                                   Field("achiveCounter", &Type::achiveCounter),
                                                   Field("achiveTarget", &Type::achiveTarget));
};

// A stored enumeration as the game lists one: each value once, in a table.
#define TESTING_VEHICLE_KINDS(X) X(Car, 0) X(Bike, 3)
// The values have a gap, 0 and then 3, but the text carries the names: Bike is stored as "Bike"
// and not as 3.
enum class VehicleKind { TESTING_VEHICLE_KINDS(OVERCITY_ENUM_VALUE) };
OVERCITY_ENUM_KIND(VehicleKind, "Game.Vehicle.VehicleList", TESTING_VEHICLE_KINDS)

using Garage = Dictionary<VehicleKind, int>;
// Enumeration keys are written as member names, so this dictionary can use the plain object form,
// as in {"Bike":2,"Car":1}.
template <>
struct Game::GlobalComponent::KindOf<Garage> : DictionaryKind<Garage> {
    static constexpr std::string_view Name = "Testing.Garage";
};

// One bit per power, so that combinations stay distinct: Fly with Laser is 1 + 4 = 5. None is 0
// and has a name of its own in the text.
enum class Powers : int { None = 0, Fly = 1, Rope = 2, Laser = 4 };
template <>
struct Game::GlobalComponent::KindOf<Powers> : EnumKind<Powers> {
    static constexpr std::string_view Name = "Testing.Powers";
    // Makes a combined value readable as a list of names joined by commas, so 5 becomes
    // "Fly,Laser" although no member has the value 5.
    static constexpr bool BitSet = true;
    static constexpr std::array Members = {Member{"None", Type::None}, Member{"Fly", Type::Fly},
                                           Member{"Rope", Type::Rope},
                                           Member{"Laser", Type::Laser}};
};
OVERCITY_STORED_KIND(Powers)

constexpr Powers operator|(Powers a, Powers b) {
    // A scoped enumeration has no built-in |, so the values pass through int and back.
    return static_cast<Powers>(static_cast<int>(a) | static_cast<int>(b));
}

struct Slot {
    int id = 0;
    std::string label;
    bool operator==(const Slot&) const = default;
};
template <>
struct Game::GlobalComponent::KindOf<Slot> : RecordKind<Slot> {
    static constexpr std::string_view Name = "Testing.Slot";
    static constexpr auto Fields =
        std::make_tuple(Field("id", &Type::id), Field("label", &Type::label));
};
OVERCITY_STORED_KIND(Slot)

struct Kit {
    // One field for each way of storing a value: text, single, double, 64-bit integer,
    // enumeration, bit set, nested record, list and dictionary. The defaults matter, as the tests
    // set only some of them.
    std::string title;
    float weight = 0;
    double price = 0;
    int64_t serial = 0;
    VehicleKind ride = VehicleKind::Car;
    Powers powers = Powers::None;
    Slot main;
    std::vector<Slot> spares;
    Dictionary<std::string, bool> flags;
    bool operator==(const Kit&) const = default;
};
template <>
struct Game::GlobalComponent::KindOf<Kit> : RecordKind<Kit> {
    static constexpr std::string_view Name = "Testing.Kit";
    // A field left out of this list would be neither written nor read, and the defaulted
    // comparison of Kit would then fail the round trip as soon as that field held something other
    // than its default.
    static constexpr auto Fields = std::make_tuple(
        Field("title", &Type::title), Field("weight", &Type::weight), Field("price", &Type::price),
        Field("serial", &Type::serial), Field("ride", &Type::ride), Field("powers", &Type::powers),
        Field("main", &Type::main), Field("spares", &Type::spares), Field("flags", &Type::flags));
};
OVERCITY_STORED_KIND(Kit)

struct Shape {
    // The virtual destructor makes Shape polymorphic, so the real kind behind a shared_ptr<Shape>
    // can be found at run time and dynamic_cast works in the tests.
    virtual ~Shape() = default;
    std::string name;
    // Lets records form chains and also cycles. A cycle of shared pointers does not free itself,
    // so a test that builds one has to break it.
    std::shared_ptr<Shape> next;
};
struct Circle : Shape {
    float radius = 0;
};
struct Square : Shape {
    int side = 0;
};
template <>
struct Game::GlobalComponent::KindOf<Shape> : RecordKind<Shape> {
    static constexpr std::string_view Name = "Testing.Shape";
    static constexpr auto Fields =
        std::make_tuple(Field("name", &Type::name), Field("next", &Type::next));
};
// Naming Shape as the base brings in its fields after the record's own: radius is written first,
// then name and next.
template <>
struct Game::GlobalComponent::KindOf<Circle> : RecordKind<Circle, Shape> {
    static constexpr std::string_view Name = "Testing.Circle";
    static constexpr auto Fields = std::make_tuple(Field("radius", &Type::radius));
};
template <>
struct Game::GlobalComponent::KindOf<Square> : RecordKind<Square, Shape> {
    static constexpr std::string_view Name = "Testing.Square";
    static constexpr auto Fields = std::make_tuple(Field("side", &Type::side));
};
// A Shape pointer is read by looking up the kind named in "$type", so the derived kinds have to be
// registered as well as the base.
OVERCITY_STORED_KIND(Shape)
OVERCITY_STORED_KIND(Circle)
OVERCITY_STORED_KIND(Square)

struct Drawing {
    // Three places that can hold the same record, which is what the tests for sharing need.
    std::shared_ptr<Shape> first;
    std::shared_ptr<Shape> second;
    std::vector<std::shared_ptr<Shape>> all;
};
template <>
struct Game::GlobalComponent::KindOf<Drawing> : RecordKind<Drawing> {
    static constexpr std::string_view Name = "Testing.Drawing";
    static constexpr auto Fields = std::make_tuple(
        Field("first", &Type::first), Field("second", &Type::second), Field("all", &Type::all));
};
OVERCITY_STORED_KIND(Drawing)

namespace {

using Q = QuelmSerializier;

template <typename T>
std::string Text(const T& value) {
    return Q::JSONSerialize(value);
}

// The name goes into the text as it stands, so spaces and commas count: a single changed character
// would break the comparisons below.
constexpr const char* StringBoolDictionary =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Boolean, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr const char* IntIntDictionary =
    "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

TEST(QuelmSerializierTest, ValuesAreStoredAsCompactTextWithTheirKind) {
    Kit kit;
    kit.title = "a\"b";
    kit.weight = 0.7f;
    kit.price = 2.5;
    // This is -(2^53 + 1), which a double cannot hold. It comes out unchanged only if integers are
    // not passed through a double.
    kit.serial = -9007199254740993;
    kit.ride = VehicleKind::Bike;
    kit.powers = Powers::Fly | Powers::Laser;
    kit.main = {7, "x"};
    kit.spares = {{1, "p"}, {2, "q"}};
    kit.flags["on"] = true;
    kit.flags["off"] = false;
    Dictionary<std::string, bool> quests;
    quests["Intro"] = true;
    quests["$type"] = true;  // a key the object form could not carry
    // Integer keys have no object form here and are written as a list of Key and Value pairs.
    // std::map sorts, so 1 comes before 3 in the text whatever the order above.
    std::map<int, int> counts = {{3, 1}, {1, 2}};

    // A value that is not an object by itself is wrapped in "$content" beside its "$type", while
    // records put "$type" after their own members. Nested values whose kind follows from the field
    // carry none, as "main" in the kit shows. String dictionaries keep insertion order: "Q2" stays
    // before "Q1".
    const std::pair<std::string, std::string> cases[] = {
        {Text(5), R"({"$content":5,"$type":"System.Int32"})"},
        {Text(-7), R"({"$content":-7,"$type":"System.Int32"})"},
        {Text(int64_t{9007199254740993}),
         R"({"$content":9007199254740993,"$type":"System.Int64"})"},
        {Text(true), R"({"$content":true,"$type":"System.Boolean"})"},
        {Text(std::string("abc")), R"({"$content":"abc","$type":"System.String"})"},
        {Text(0.7f), R"({"$content":0.7,"$type":"System.Single"})"},
        {Text(static_cast<double>(0.7f)),
         R"({"$content":0.699999988079071,"$type":"System.Double"})"},
        {Text(1.0f), R"({"$content":1.0,"$type":"System.Single"})"},
        {Text(1e20), R"({"$content":1E+20,"$type":"System.Double"})"},
        {Text(-std::numeric_limits<double>::infinity()),
         R"({"$content":-Infinity,"$type":"System.Double"})"},
        {Text(std::nanf("")), R"({"$content":NaN,"$type":"System.Single"})"},
        {Text(VehicleKind::Bike), R"({"$content":"Bike","$type":"Game.Vehicle.VehicleList"})"},
        {Text(Powers::Fly | Powers::Rope), R"({"$content":"Fly,Rope","$type":"Testing.Powers"})"},
        {Text(Powers::None), R"({"$content":"None","$type":"Testing.Powers"})"},
        {Text(AchievementSave{false, 3, 10}),
         R"({"isDone":false,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})"},
        {Text(kit),
         R"({"title":"a\"b","weight":0.7,"price":2.5,"serial":-9007199254740993,"ride":"Bike",)"
         R"("powers":"Fly,Laser","main":{"id":7,"label":"x"},)"
         R"("spares":[{"id":1,"label":"p"},{"id":2,"label":"q"}],"flags":{"on":true,"off":false},)"
         R"("$type":"Testing.Kit"})"},
        {Text(Dictionary<std::string, bool>{{"Q2", true}, {"Q1", false}}),
         std::string(R"({"Q2":true,"Q1":false,"$type":")") + StringBoolDictionary + "\"}"},
        {Text(Dictionary<std::string, bool>{}),
         std::string(R"({"$type":")") + StringBoolDictionary + "\"}"},
        {Text(counts), std::string(R"({"$content":[{"Key":1,"Value":2},{"Key":3,"Value":1}],)"
                                   R"("$type":")") +
                           IntIntDictionary + "\"}"},
        {Text(quests), std::string(R"({"$content":[{"Key":"Intro","Value":true},)"
                                   R"({"Key":"$type","Value":true}],"$type":")") +
                           StringBoolDictionary + "\"}"},
        {Text(std::vector<int>{1, 2, 3}), R"({"$content":[1,2,3],"$type":"System.Int32[]"})"},
        {Text(Garage{{VehicleKind::Bike, 2}, {VehicleKind::Car, 1}}),
         R"({"Bike":2,"Car":1,"$type":"Testing.Garage"})"},
        {Q::JSONSerialize(AnyObject()), "null"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(QuelmSerializierTest, DerivedRecordsWriteTheirOwnFieldsFirstAndKeepTheirKind) {
    auto circle = std::make_shared<Circle>();
    circle->name = "c";
    circle->radius = 1.5f;
    Drawing drawing;
    // The field is declared as a Shape but holds a Circle. That difference is why the nested
    // object needs its own "$type"; a plain Shape in this place would have none.
    drawing.first = circle;
    EXPECT_EQ(Text(drawing),
              R"({"first":{"radius":1.5,"name":"c","next":null,"$type":"Testing.Circle"},)"
              R"("second":null,"all":[],"$type":"Testing.Drawing"})");

    auto read = Q::JSONDeserialize<Drawing>(Text(drawing));
    ASSERT_TRUE(read && read->first);
    // The field gives back a shared_ptr<Shape>, so a cast is needed to see whether a Circle was
    // built and not just its base part.
    auto* c = dynamic_cast<Circle*>(read->first.get());
    ASSERT_NE(c, nullptr) << "the derived kind is kept";
    EXPECT_EQ(c->radius, 1.5f);
    EXPECT_EQ(c->name, "c");
}

TEST(QuelmSerializierTest, SharedRecordsAreWrittenOnceAndStayShared) {
    auto square = std::make_shared<Square>();
    square->side = 4;
    auto loop = std::make_shared<Shape>();
    loop->name = "loop";
    // Together with square, which is used three times, this covers both reasons for a reference:
    // several holders and a record inside itself.
    loop->next = loop;  // refers to itself
    Drawing drawing;
    drawing.first = square;
    drawing.second = square;
    drawing.all = {loop, square};

    std::string text = Text(drawing);
    // Only records met more than once get an "$id", numbered from 0 in the order written: the
    // square is 0 and the loop is 1. The id stands at the first appearance, so sharing has to be
    // known before that record is written.
    EXPECT_EQ(text,
              R"({"first":{"$id":"0","side":4,"name":"","next":null,"$type":"Testing.Square"},)"
              R"("second":{"$ref":"0"},)"
              R"("all":[{"$id":"1","name":"loop","next":{"$ref":"1"}},{"$ref":"0"}],)"
              R"("$type":"Testing.Drawing"})");
    // Breaks the cycle, which would otherwise keep the record alive after the test. The copy that
    // was read back has the same cycle and is released the same way at the end.
    loop->next.reset();

    auto read = Q::JSONDeserialize<Drawing>(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->all.size(), 2u);
    // Compares pointers, not contents: two equal but separate squares would fail here.
    EXPECT_EQ(read->first, read->second);
    EXPECT_EQ(read->all[1], read->first);
    EXPECT_EQ(read->all[0]->next, read->all[0]) << "a record that refers to itself";
    read->all[0]->next.reset();
}

TEST(QuelmSerializierTest, ValuesReadBackAsTheyWereStored) {
    Kit kit;
    // Six bytes: one that is not UTF-8, a zero, a line feed and the three bytes of the euro sign.
    // The length is given because the zero would otherwise end the literal.
    kit.title = std::string("\xff\0\n\xe2\x82\xac", 6);
    // Neither this value nor the price below comes back exactly with the usual number of digits:
    // the single needs 0.33333334 and the double 0.30000000000000004.
    kit.weight = 1.0f / 3.0f;
    kit.price = 0.1 + 0.2;
    kit.serial = std::numeric_limits<int64_t>::min();
    kit.powers = Powers::Rope | Powers::Laser;
    kit.spares = {{-1, ""}};
    kit.flags["z"] = true;
    kit.flags["a"] = false;
    EXPECT_EQ(Q::JSONDeserialize<Kit>(Text(kit)), kit);
    const Dictionary<int, int> table = {{5, 6}, {1, 2}};
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Q::JSONDeserialize<Dictionary<int, int>>(Text(table))), table);
    // std::vector<bool> hands out proxy objects and not references to bool, so it is tried
    // separately from other lists.
    EXPECT_EQ(Q::JSONDeserialize<std::vector<bool>>(Text(std::vector<bool>{true, false})),
              (std::vector<bool>{true, false}));
    EXPECT_EQ(Q::JSONDeserialize<Powers>(Text(Powers::None)), Powers::None);
    const Garage garage = {{VehicleKind::Bike, 2}, {VehicleKind::Car, 1}};
    EXPECT_EQ(Q::JSONDeserialize<Garage>(Text(garage)), garage);
}

template <typename T>
struct ReadCase {
    const char* text;
    // An empty value means that the text is valid JSON but cannot be read as T; malformed text
    // throws and has its own test.
    std::optional<T> expected;
};

TEST(QuelmSerializierTest, NumbersConvertToTheKindAskedFor) {
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and -5.5 gives
    // -6. A number may come from another numeric kind if the result fits, so 2147483647 is
    // accepted and 2147483648 is not. Booleans and strings are not converted, even when the string
    // looks like a number, and a missing "$type" is allowed.
    const ReadCase<int> ints[] = {
        {R"( { "$content" : 5 , "$type" : "System.Int32" } )", 5},
        {"\n{\"$content\":\t7,\r\n\"$type\":\"System.Int32\"}\n", 7},
        {R"({"$content":2.5,"$type":"System.Double"})", 2},
        {R"({"$content":3.5,"$type":"System.Double"})", 4},
        {R"({"$content":-2.5,"$type":"System.Single"})", -2},
        {R"({"$content":2147483647,"$type":"System.Int64"})", 2147483647},
        {R"({"$content":2147483648,"$type":"System.Int64"})", std::nullopt},
        {R"({"$content":1E+20,"$type":"System.Double"})", std::nullopt},
        {R"({"$content":NaN,"$type":"System.Double"})", std::nullopt},
        {R"({"$content":Infinity,"$type":"System.Single"})", std::nullopt},
        {R"({"$content":6.0,"$type":"System.Int32"})", 6},
        {"5", 5},
        {"-5.5", -6},
        {"null", std::nullopt},
        {R"({"$content":true,"$type":"System.Boolean"})", std::nullopt},
        {R"({"$content":"5","$type":"System.String"})", std::nullopt},
        {R"({"$content":"5","$type":"System.Int32"})", std::nullopt},
        {R"({"$content":5,"$type":"Unknown.Kind"})", std::nullopt},
        {R"({"$content":5,"$type":7})", std::nullopt},
        {R"({"$type":"System.Int32"})", std::nullopt},
        {R"({"$ref":"0"})", std::nullopt},
        {R"({"isDone":false,"$type":"Achievement+SaveLoadAchievmentStruct"})", std::nullopt},
    };
    for (const auto& c : ints) EXPECT_EQ(Q::JSONDeserialize<int>(c.text), c.expected) << c.text;

    // 3.40282346638529E+38 is what the writer produces for the largest single, and as a double it
    // lies slightly above it. It must still read as that single, while 1E+39 is truly out of
    // range.
    const ReadCase<float> floats[] = {
        {R"({"$content":0.7,"$type":"System.Single"})", 0.7f},
        {R"({"$content":5,"$type":"System.Int32"})", 5.0f},
        {R"({"$content":-Infinity,"$type":"System.Single"})",
         -std::numeric_limits<float>::infinity()},
        {R"({"$content":3.40282346638529E+38,"$type":"System.Single"})",
         std::numeric_limits<float>::max()},
        {R"({"$content":1E+39,"$type":"System.Double"})", std::nullopt},
    };
    for (const auto& c : floats) EXPECT_EQ(Q::JSONDeserialize<float>(c.text), c.expected) << c.text;

    // The stored kind decides first: 0.7 becomes the nearest single and is then widened, giving
    // about 0.699999988 and not the double 0.7.
    EXPECT_EQ(Q::JSONDeserialize<double>(R"({"$content":0.7,"$type":"System.Single"})"),
              static_cast<double>(0.7f))
        << "a stored single is that single";
    // NaN is not equal to itself, so a comparison with an expected value would fail.
    EXPECT_TRUE(
        std::isnan(*Q::JSONDeserialize<double>(R"({"$content":NaN,"$type":"System.Double"})")));
}

TEST(QuelmSerializierTest, RecordsEnumerationsAndDictionariesReadOnlyAsTheirOwnKind) {
    EXPECT_EQ(
        Q::JSONDeserialize<AchievementSave>(
            R"({"achiveTarget":10,"isDone":true,"extra":[1],"$type":"Achievement+SaveLoadAchievmentStruct"})"),
        (AchievementSave{true, 0, 10}))
        << "members in any order; missing ones keep their defaults; unknown ones are ignored";
    EXPECT_EQ(Q::JSONDeserialize<AchievementSave>(R"({"isDone":true,"$type":"Testing.Slot"})"),
              std::nullopt);
    // A number is not taken as a boolean, and one member that does not fit makes the whole read
    // come back empty, not a record with a default in that place.
    EXPECT_EQ(Q::JSONDeserialize<AchievementSave>(R"({"isDone":1})"), std::nullopt);
    // A null is not read as an empty string; it counts as a value of the wrong kind.
    EXPECT_EQ(Q::JSONDeserialize<Slot>(R"({"id":1,"label":null,"$type":"Testing.Slot"})"),
              std::nullopt);
    EXPECT_EQ(Q::JSONDeserialize<VehicleKind>(
                  R"({"$content":"Tank","$type":"Game.Vehicle.VehicleList"})"),
              std::nullopt);
    // The names may stand in a different order from the members and have a space after the comma,
    // neither of which the writer produces. In contrast, one unknown name rejects the whole set
    // below.
    EXPECT_EQ(Q::JSONDeserialize<Powers>(R"({"$content":"Laser, Fly","$type":"Testing.Powers"})"),
              Powers::Laser | Powers::Fly);
    EXPECT_EQ(Q::JSONDeserialize<Powers>(R"({"$content":"Fly,Swim","$type":"Testing.Powers"})"),
              std::nullopt);
    EXPECT_EQ((Q::JSONDeserialize<Dictionary<int, int>>(
                  R"({"$content":[{"Key":1,"Value":2},{"Key":1,"Value":3}],"$type":"x"})")),
              std::nullopt)
        << "the kind named is not the one asked for";
    EXPECT_EQ(
        (Q::JSONDeserialize<Dictionary<int, int>>(R"([{"Key":1,"Value":2},{"Key":1,"Value":3}])")),
        std::nullopt)
        << "a repeated key";
    EXPECT_EQ(Q::JSONDeserialize<Drawing>(
                  R"({"first":{"$type":"Testing.Slot","id":1},"$type":"Testing.Drawing"})"),
              std::nullopt)
        << "a registered kind that is no Shape";
    // No record with that id has been read, so the reference leads nowhere and the drawing is
    // refused, not built with a null pointer.
    EXPECT_EQ(Q::JSONDeserialize<Drawing>(R"({"first":{"$ref":"9"},"$type":"Testing.Drawing"})"),
              std::nullopt);
    EXPECT_EQ(Q::JSONDeserialize<Drawing>(
                  R"({"first":{"$id":"1","name":"a"},"second":{"$id":"1","name":"b"}})"),
              std::nullopt)
        << "a repeated $id";
}

TEST(QuelmSerializierTest, TextThatIsNotJsonRaises) {
    // Balanced brackets, so the syntax is correct; what makes the reader refuse it is the depth of
    // 300. The string has to outlive the table, which keeps only a pointer to its characters.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // The integer of twenty nines fits no 64-bit type and raises, whereas 1E+20 is a valid double
    // that merely cannot become an int. A repeated member name raises too, unlike a repeated
    // dictionary key in a list of pairs, which only gives an empty result.
    const char* texts[] = {
        "",
        "   ",
        "{",
        R"({"a":1,})",
        "tru",
        "[1 2]",
        "5 6",
        R"({"a":1,"a":2})",
        "\"abc",
        "01x",
        "NaNx",
        "-",
        "1.",
        ".5",
        "1e",
        "\"\\q\"",
        "\"\\u12\"",
        "+1",
        "99999999999999999999",
        "{'a':1}",
        deep.c_str(),
    };
    for (const char* t : texts) {
        // An empty optional would not do here: callers can tell damaged text from valid text of
        // another kind because only the former throws. The target kind plays no part, so int
        // serves for the typed read.
        EXPECT_THROW(Q::JSONDeserialize<int>(t), JsonParseError) << t;
        EXPECT_THROW(Q::JSONDeserialize(t), JsonParseError) << t;
    }
}

TEST(QuelmSerializierTest, TextsBuildObjectsOfRegisteredKindsOnly) {
    // Only the title is given; the other fields keep their defaults. The caller names no type, so
    // the kind is found from "$type" in the registry.
    AnyObject kit = Q::JSONDeserialize(Text(Kit{"t"}));
    ASSERT_NE(kit.Get<Kit>(), nullptr);
    EXPECT_EQ(kit.Get<Kit>()->title, "t");
    // The object form must write the same text as the typed form, so a value can pass through
    // AnyObject without changing what is stored.
    EXPECT_EQ(Q::JSONSerialize(kit), Text(Kit{"t"}));

    AnyObject number = Q::JSONDeserialize(R"({"$content":2.5,"$type":"System.Double"})");
    EXPECT_EQ(number.Kind()->name, "System.Double");
    // The conversion follows the same rules as a typed read: 2.5 rounds to the even 2, and a
    // number does not turn into a string.
    EXPECT_EQ(number.To<int>(), 2);
    EXPECT_EQ(number.To<std::string>(), std::nullopt);
    EXPECT_EQ(Q::JSONDeserialize("12").To<int64_t>(), 12) << "a bare integer is a 64-bit one";

    // Each text is valid JSON, so nothing is thrown. The reasons differ: an unknown kind, a member
    // of the wrong type, "$content" given for a record, no kind named, an unknown flag, a null,
    // and a list that does not say what its elements are.
    const char* nothing[] = {
        R"({"$content":1,"$type":"No.Such.Kind"})",
        R"({"id":"1","$type":"Testing.Slot"})",
        R"({"$content":1,"$type":"Testing.Slot"})",
        R"({"$content":1})",
        R"({"$content":"Jump","$type":"Testing.Powers"})",
        "null",
        "[1]",
    };
    for (const char* t : nothing) EXPECT_TRUE(Q::JSONDeserialize(t).IsNull()) << t;
}

}  // namespace
