/*
 * Exercises the BaseProfile store that sits on Prefs: single values, arrays, transactions,
 * clearing and the progress reset. Entries arrive through StoreValue and StoreArray or, when a
 * test needs text those would not produce, through Put; results are checked both as converted
 * values and as the exact stored text. Calling prefs.Reopen() throws away what was not yet
 * flushed, so a check after it shows what a restarted game would find. The cases run on
 * ProfileTest, except the progress reset, which uses the world fixture because it needs a live
 * PlayerInfoManager on a scene object.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/serialization/Dictionary.h"
#include "support/Restore.h"
#include "tests/game/core/profile/OutfitRecord.h"
#include "tests/game/core/profile/ProfileFixture.h"

using Engine::LogLevel;
using Engine::Prefs;
using Game::GlobalComponent::Dictionary;

namespace {

using Testing::Outfit;

using Testing::ProfileTest;
using ProgressResetTest = Testing::ProfileWorldTest;

// Goes to Prefs directly, so a check neither converts the entry nor writes a default as
// ResolveValue would. The fallback is not JSON, so an absent entry cannot match an expected text
// by accident.
std::string Stored(std::string_view name) {
    return Prefs::GetString(std::string(BaseProfile::SerializationPrefix) + std::string(name),
                            "<missing>");
}

// Takes the name without its prefix, as other BaseProfile calls do, whereas Prefs::HasKey needs
// the full key.
bool Exists(std::string_view name) {
    return BaseProfile::HasKey(name);
}

// Plants the text unparsed under the prefixed key, which lets a test store broken JSON or a kind
// that differs from the one read later. It requests no save, so a test that reopens the store
// afterwards calls Prefs::Save() first.
void Put(std::string_view name, std::string_view text) {
    Prefs::SetString(std::string(BaseProfile::SerializationPrefix) + std::string(name), text);
}

// ResolveValue is a read with a side effect: on a missing entry it returns the default, writes it
// as typed JSON and saves. Callers therefore leave an entry behind just by asking.
TEST_F(ProfileTest, ReadingANeverWrittenValueStoresItsDefaultAndFlushes) {
    EXPECT_EQ(BaseProfile::ResolveValue("Fresh", 5), 5);
    EXPECT_EQ(Stored("Fresh"), R"({"$content":5,"$type":"System.Int32"})");
    EXPECT_FALSE(Prefs::HasKey("Fresh")) << "entries carry the prefix";
    prefs.Reopen();
    EXPECT_EQ(Stored("Fresh"), R"({"$content":5,"$type":"System.Int32"})")
        << "the default reached the disk at once";
}

// One bad entry for the key "Flag". A text is planted as a string, while nullopt selects the
// integer branch, which gives Prefs an entry that is not a string at all.
struct UnreadableCase {
    const char* what;
    std::optional<std::string> text;  // none: an integer entry under the key
};

// Since the default is true, the returned value alone could not tell the default from the number 1
// taken as true. The stored text settles it: an Int32 entry of 1 must have been replaced by a
// Boolean one, so numbers and the string "yes" do not convert to bool.
TEST_F(ProfileTest, AnUnreadableEntryGivesTheDefaultAndIsOverwrittenByIt) {
    const UnreadableCase cases[] = {
        {"not JSON", "not json at all"},
        {"empty text", ""},
        {"unknown kind", R"({"$content":true,"$type":"System.Flag"})"},
        {"null", "null"},
        {"no conversion", R"({"$content":"yes","$type":"System.String"})"},
        {"a number", R"({"$content":1,"$type":"System.Int32"})"},
        {"integer entry", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string key = std::string(BaseProfile::SerializationPrefix) + "Flag";
        if (c.text) {
            Prefs::SetString(key, *c.text);
        } else {
            Prefs::SetInt(key, 1);
        }
        // The same key serves all the cases, and each pass plants its entry over the default that
        // the pass before wrote.
        EXPECT_EQ(BaseProfile::ResolveValue("Flag", true), true) << c.what;
        EXPECT_EQ(Stored("Flag"), R"({"$content":true,"$type":"System.Boolean"})") << c.what;
    }
    // This is where ResolveValue differs from ResolveValueWitoutDefault, which logs an error for
    // an entry it cannot read.
    EXPECT_EQ(log.Count(LogLevel::Error, "BaseProfile"), 0) << "nothing is logged";
}

// Numeric kinds convert into one another on reading, and a successful read does not rewrite the
// entry in the kind asked for. Old saves whose numbers have another kind thus keep both their
// value and their text.
TEST_F(ProfileTest, AReadableEntryIsConvertedAndLeftAsItIs) {
    Put("Volume", R"({"$content":0.5,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::ResolveValue("Volume", 1.0f), 0.5f);
    // Asking for an int drops the fraction, 2.5 to 2, but the entry must still say 2.5 afterwards,
    // or a mere read would lose precision for good.
    Put("Count", R"({"$content":2.5,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::ResolveValue("Count", 0), 2);
    EXPECT_EQ(Stored("Count"), R"({"$content":2.5,"$type":"System.Single"})");
    Put("Name", " { \"$content\" : \"x\\u00e9\" , \"$type\" : \"System.String\" } ");
    EXPECT_EQ(BaseProfile::ResolveValue("Name", "y"), "x\xc3\xa9");
}

// A missing entry reads as an empty text, which cannot be parsed either.
TEST_F(ProfileTest, ReadsWithoutDefaultNeverWriteAndLogWhatCannotBeRead) {
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Absent"), std::nullopt);
    EXPECT_FALSE(Exists("Absent"));
    // The message carries the full key, prefix included, so the texts searched for here depend on
    // the value of SerializationPrefix.
    EXPECT_EQ(log.Count(LogLevel::Error, "BaseProfile: Error loading value with key = v1_3_Absent"),
              1);

    Put("Broken", "{oops");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Broken"), std::nullopt);
    EXPECT_EQ(Stored("Broken"), "{oops") << "nothing is written";
    EXPECT_EQ(log.Count(LogLevel::Error, "BaseProfile: Error loading value with key = v1_3_Broken"),
              1);

    // 2^40 is 1099511627776, far above the int maximum of 2147483647. The int64_t read returns it
    // whole, and the int read reports nothing instead of handing back truncated bits.
    BaseProfile::StoreValue(int64_t{1} << 40, "Big");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int64_t>("Big"), int64_t{1} << 40);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Big"), std::nullopt)
        << "out of range for the kind asked for";
}

// GetValue is the strict way to read: it throws where ResolveValue would write a default and
// ResolveValueWitoutDefault would return nullopt. The text "null" parses as JSON yet holds no
// value, so it raises just like a missing or broken entry.
TEST_F(ProfileTest, GetValueRaisesWhenNothingReadableIsStored) {
    Put("Null", "null");
    Put("Broken", "[");
    for (const char* name : {"Missing", "Null", "Broken"}) {
        EXPECT_THROW(BaseProfile::GetValue<int64_t>(name), NullValueStoredExeption) << name;
    }
    EXPECT_FALSE(Exists("Missing")) << "no default is written";
    BaseProfile::StoreValue(int64_t{-3}, "Stamp");
    EXPECT_EQ(BaseProfile::GetValue<int64_t>("Stamp"), -3);
}

// An empty AnyObject becomes nullopt when an optional is asked for. Text is not parsed into a
// number: the string "9" raises invalid_argument although it looks like one.
TEST_F(ProfileTest, ToConvertsValuesAndOptionals) {
    using Game::GlobalComponent::AnyObject;
    EXPECT_EQ(BaseProfile::To<int>(AnyObject::Of(2.5)), 2);
    EXPECT_EQ(BaseProfile::To<std::optional<int>>(AnyObject::Of(int64_t{9})), 9);
    EXPECT_EQ(BaseProfile::To<std::optional<int>>(AnyObject()), std::nullopt);
    EXPECT_THROW(BaseProfile::To<int>(AnyObject::Of(std::string("9"))), std::invalid_argument);
}

// StoreValue saves by itself, but ClearValue removes the entry from memory alone. Code that needs
// a deletion to last has to cause a later flush, as ClearArray does by writing the length after
// it.
TEST_F(ProfileTest, StoresFlushAtOnceAndClearsWaitForTheNextFlush) {
    BaseProfile::StoreValue(Outfit{{{"WeaponSlot0", 12}}, 2, {{"HeadID", 0}}, {0, 0, 0}, {1}},
                            "Outfit");
    BaseProfile::StoreValue(true, "Kept");
    BaseProfile::ClearValue("Kept");
    EXPECT_FALSE(Exists("Kept"));
    // "Kept" had reached the disk with its StoreValue, so reopening brings the cleared entry back.
    prefs.Reopen();
    EXPECT_TRUE(Exists("Kept")) << "a clear alone is not flushed";
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Outfit>("Outfit"),
              (Outfit{{{"WeaponSlot0", 12}}, 2, {{"HeadID", 0}}, {0, 0, 0}, {1}}));
    // A record has no "$content" wrapper: its fields stand at the top level in the order of its
    // KindOf Fields tuple, with "$type" last. Reordering that tuple would change the stored text.
    EXPECT_EQ(Stored("Outfit"), R"({"Weapons":{"WeaponSlot0":12},"SetIndex":2,"Skin":{"HeadID":0},)"
                                R"("Active":[0,0,0],"Passive":[1],"$type":"Testing.Outfit"})");
}

// Transactions nest, and just the end of the outermost one saves. Until then StoreValue, which
// otherwise flushes at once, changes memory alone.
TEST_F(ProfileTest, ATransactionReachesTheDiskWholeWhenItEnds) {
    {
        BaseProfile::Transaction outer;
        BaseProfile::StoreValue(1, "A");
        {
            // Ends while the outer transaction is still open, so its closing brace must not save.
            BaseProfile::Transaction inner;
            BaseProfile::StoreValue(2, "B");
        }
        // A crash now: nothing of the transaction is on disk.
        prefs.Reopen();
        EXPECT_FALSE(Exists("A"));
        EXPECT_FALSE(Exists("B"));
        // Reopening has dropped the first two values but has not ended the outer transaction, so
        // this store is held back too and reaches the disk when that scope closes.
        BaseProfile::StoreValue(3, "C");
    }
    // The outer transaction has been destroyed by now, so dropping the memory state again must
    // leave the 3 in place.
    prefs.Reopen();
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("C"), 3);
}

// An array called "Names" is spread over "NamesLength", "Names0", "Names1" and so on. The length
// decides how many elements are read, so entries beyond it are ignored.
TEST_F(ProfileTest, ArraysAreALengthAndOneEntryPerElement) {
    BaseProfile::StoreArray(std::vector<std::string>{"a", "b"}, "Names");
    EXPECT_EQ(Stored("NamesLength"), R"({"$content":2,"$type":"System.Int32"})");
    EXPECT_EQ(Stored("Names0"), R"({"$content":"a","$type":"System.String"})");
    EXPECT_EQ(Stored("Names1"), R"({"$content":"b","$type":"System.String"})");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("Names"),
              (std::vector<std::string>{"a", "b"}));

    // Appending needs no existing array: a missing length counts as 0, so the 7 goes to index 0
    // and the length becomes 1. The next append then lands at index 1.
    BaseProfile::StoreLastElementOfArray(7, "Appended");
    EXPECT_EQ(Stored("AppendedLength"), R"({"$content":1,"$type":"System.Int32"})");
    EXPECT_EQ(Stored("Appended0"), R"({"$content":7,"$type":"System.Int32"})");
    BaseProfile::StoreLastElementOfArray(8, "Appended");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Appended"), (std::vector<int>{7, 8}));

    // Reading an array that was never stored also writes a length of 0, in the way ResolveValue
    // writes its default.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Never"), std::nullopt) << "no array, not empty";
    EXPECT_EQ(Stored("NeverLength"), R"({"$content":0,"$type":"System.Int32"})");
    // A stored empty array has the same length entry as one that was never stored, so callers
    // cannot tell the two apart and get nullopt for both.
    BaseProfile::StoreArray(std::vector<int>{}, "Empty");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Empty"), std::nullopt);

    // Clearing deletes the elements but keeps the length entry, set to 0. That final write
    // matters, because deletions are not flushed on their own.
    BaseProfile::ClearArray("Names");
    EXPECT_EQ(Stored("NamesLength"), R"({"$content":0,"$type":"System.Int32"})");
    EXPECT_FALSE(Exists("Names0"));
    EXPECT_FALSE(Exists("Names1"));
    prefs.Reopen();
    EXPECT_FALSE(Exists("Names1")) << "the length write flushed the deletions";
}

// One bad element does not spoil the array or shift its neighbours. The length stays 3, so indexes
// 1 and 2 read as 0.0f and the result is {1.5, 0, 0}, with a logged error for each of the two.
TEST_F(ProfileTest, AMissingOrUnreadableElementIsLoggedAndReadsAsEmpty) {
    BaseProfile::StoreArray(std::vector<float>{1.5f, 2.5f, 3.5f}, "Values");
    BaseProfile::ClearValue("Values1");
    Put("Values2", "garbage");
    EXPECT_EQ(BaseProfile::ResolveArray<float>("Values"), (std::vector<float>{1.5f, 0.0f, 0.0f}));
    EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_Values1"), 1);
    EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_Values2"), 1);
}

// A stored length entry, and whether ResolveArray is expected to accept it.
struct LengthCase {
    const char* text;
    bool trusted;
};

// Stored lengths are outside input: a negative or absurd one must not make a huge array, run a
// long loop or overflow.
TEST_F(ProfileTest, AnUntrustedStoredLengthReadsAsNoArray) {
    // The limit is inclusive: 100001 is refused, while the test of the full array below shows that
    // 100000 still counts as a valid length. The last row, with length 2, checks that an ordinary
    // length passes.
    const LengthCase cases[] = {
        {R"({"$content":-1,"$type":"System.Int32"})", false},
        {R"({"$content":-2147483648,"$type":"System.Int32"})", false},
        {R"({"$content":100001,"$type":"System.Int32"})", false},
        {R"({"$content":2147483647,"$type":"System.Int32"})", false},
        {R"({"$content":2,"$type":"System.Int32"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The elements are planted afresh because the append and the clear of the previous pass
        // changed them. With a refused length, these two real values must not show up in the
        // result.
        BaseProfile::StoreValue(10, "List0");
        BaseProfile::StoreValue(20, "List1");
        Put("ListLength", c.text);
        // The counts below are per case, so messages left from the previous pass have to go.
        log.Clear();
        auto read = BaseProfile::ResolveArray<int>("List");
        EXPECT_EQ(read.has_value(), c.trusted);
        EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_ListLength"),
                  c.trusted ? 0 : 1);

        // With the length 2 the new element takes index 2 and gives {10, 20, 30}. A refused length
        // counts as 0, so 30 overwrites index 0 and the new length of 1 hides whatever is still
        // stored at index 1.
        BaseProfile::StoreLastElementOfArray(30, "List");
        auto appended = BaseProfile::ResolveArray<int>("List");
        const std::vector<int> expected =
            c.trusted ? std::vector<int>{10, 20, 30} : std::vector<int>{30};
        EXPECT_EQ(appended, expected) << "an untrusted length starts the array again";

        // The append has just replaced the length with a valid one, so the bad one is planted
        // again to see that ClearArray copes with it and ends at 0.
        Put("ListLength", c.text);
        BaseProfile::ClearArray("List");
        EXPECT_EQ(Stored("ListLength"), R"({"$content":0,"$type":"System.Int32"})");
    }
}

// Writing and reading share one limit, so an array that could not be read back is refused when it
// is stored, and what was there before stays untouched.
TEST_F(ProfileTest, AnArrayTooLongToReadBackIsNotStored) {
    BaseProfile::StoreArray(std::vector<int>{1}, "Full");
    // Forging the length makes the array look full without writing 100000 elements. The append
    // would need index 100000 and a length of 100001, which a later read would refuse, so nothing
    // changes and an error is logged.
    Put("FullLength", R"({"$content":100000,"$type":"System.Int32"})");
    BaseProfile::StoreLastElementOfArray(2, "Full");
    EXPECT_EQ(Stored("FullLength"), R"({"$content":100000,"$type":"System.Int32"})");
    EXPECT_FALSE(Exists("Full100000"));
    EXPECT_EQ(log.Count(LogLevel::Error, "v1_3_Full"), 1);

    // One element over the limit. The refusal has to come before the length is written, or a
    // reader would find a length with no usable array behind it.
    BaseProfile::StoreArray(std::vector<bool>(BaseProfile::MaxArrayLength + 1), "Huge");
    EXPECT_FALSE(Exists("HugeLength"));
}

// The two volumes look alike but are stored as different kinds, Double for sound and Single for
// music. The kinds are part of the saved format, so changing one alters the text in the store.
TEST_F(ProfileTest, SettingsPropertiesUseTheirKinds) {
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.0f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 1.0f);
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_EQ(Stored("SkipTraining"), R"({"$content":false,"$type":"System.Boolean"})");

    // Widening 0.7f to a double exposes its real value, 0.699999988079071, and narrowing it again
    // gives exactly 0.7f. The music volume stays single, so its shortest text, 0.7, is enough for
    // the same result.
    BaseProfile::SetSoundVolume(0.7f);
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":0.699999988079071,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.7f);
    BaseProfile::SetMusicVolume(0.7f);
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":0.7,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.7f);
    BaseProfile::SetSkipTraining(true);
    EXPECT_TRUE(BaseProfile::SkipTraining());
}

TEST_F(ProfileTest, ClearProfileDeletesEveryEntry) {
    BaseProfile::StoreValue(1, "A");
    // An entry without the profile prefix, planted to show that ClearProfile empties the whole
    // store. The progress reset further down keeps this same entry.
    Prefs::SetInt("PrivacyPolicyAcceptedKey", 1);
    BaseProfile::ClearProfile();
    EXPECT_EQ(Prefs::Count(), 0u);
}

// A read that opens the store may warn that the old file was unreadable; a listener of the log
// that reads the profile then reads its own entry, and the first read still reads its own.
TEST_F(ProfileTest, AReadInsideAListenerOfAnotherReadLeavesTheFirstOneItsOwnEntry) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(prefs.file).parent_path();
    // The store must be closed before its file is replaced. No Prefs::Open follows, so the first
    // read below opens the file itself and finds the garbage.
    Prefs::Close();
    std::ofstream(prefs.file, std::ios::trunc) << "not a store";
    auto dataPath = Testing::Restoring(Engine::Application::PersistentDataPath,
                                       Engine::Application::SetPersistentDataPath);
    Engine::Application::SetPersistentDataPath(dir.string());

    // Starts at a value that is neither default, so a 5 at the end can only come from the
    // listener.
    int inner = 0;
    // The filter on level and text confines the nested read to the warning about the unreadable
    // file; other log entries do not trigger it.
    const int sink = Engine::Debug::AddSink([&inner](const Engine::LogEntry& e) {
        if (e.level == LogLevel::Warning && e.message.find("unreadable") != std::string::npos)
            inner = BaseProfile::ResolveValue<int32_t>("Inner", 5);
    });
    // The sink refers to a local variable and must be gone before that variable is. Declared
    // later, this guard is destroyed first and hands the sink's id to RemoveSink.
    auto removeSink = Testing::Restoring([sink] { return sink; }, Engine::Debug::RemoveSink);
    // Both names have one length: a shared key buffer would be overwritten in place.
    const int outer = BaseProfile::ResolveValue<int32_t>("Outer", 3);

    EXPECT_EQ(inner, 5) << "the listener ran inside the first read";
    EXPECT_EQ(outer, 3);
    // Each default must sit under its own key. Had the nested read disturbed the key of the outer
    // one, the 3 would have been written to the wrong entry.
    EXPECT_EQ(Prefs::GetString("v1_3_Outer"), R"({"$content":3,"$type":"System.Int32"})");
    EXPECT_EQ(Prefs::GetString("v1_3_Inner"), R"({"$content":5,"$type":"System.Int32"})");
}

// One run writes through the profile into the store file and ends at once, as if it were
// killed; the next run reads every value back, with the very same stored text.
TEST_F(ProfileTest, AProfileWrittenByOneRunIsReadBackIdenticallyByTheNext) {
    const Outfit outfit{{{"WeaponSlot0", 5}, {"WeaponSlot1", 9}},
                        3,
                        {{"HeadID", 0}, {"Cloak", 41}},
                        {1, 0, 2},
                        {0, 0, 0, 0, 7}};
    // The explicit length of 22 counts the final zero byte, at which a string built from the
    // pointer alone would stop. Together with the tab, the quotes and the byte FF, which is not
    // valid UTF-8, it tests the escaping of awkward text.
    const std::string text = std::string("tab\t \"quoted\" caf\xc3\xa9 \xff\0", 22);
    // Called once in the child process and once more at the end, so both stores come from the very
    // same calls. Neither 1/3 nor 0.1 + 0.2 is a short decimal, so they read back equal only if
    // enough digits are stored.
    auto write = [&] {
        BaseProfile::StoreValue(2147000000, "MoneyPlayerInfo");
        BaseProfile::StoreValue(std::numeric_limits<int64_t>::min(), "cdStart7");
        BaseProfile::StoreValue(1.0f / 3.0f, "Third");
        BaseProfile::StoreValue(0.1 + 0.2, "Sum");
        BaseProfile::StoreValue(false, "AutoAim");
        BaseProfile::StoreValue(text, "Text");
        BaseProfile::StoreValue(outfit, "Loadout");
        BaseProfile::StoreArray(std::vector<float>{-0.5f, 1e-10f}, "PlayerRelationsValues");
        BaseProfile::StoreLastElementOfArray(std::string("Intro"), "CompletedTrainingsArray");
    };

    // Closed before the fork so that the child does not inherit an open store; each process then
    // opens the file for itself.
    Prefs::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::Open(prefs.file);
        write();
        // _exit skips exit handlers and static destructors, so the file holds just what the stores
        // flushed themselves. It also keeps the child from returning into the test runner and
        // going on with the tests.
        _exit(0);  // no clean shutdown
    }
    int status = 0;
    // The parent must not open the file until the child has finished. The status check then
    // separates a child that failed while writing from values that were lost.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Prefs::Open(prefs.file);
    EXPECT_EQ(BaseProfile::GetValue<int>("MoneyPlayerInfo"), 2147000000);
    EXPECT_EQ(BaseProfile::GetValue<int64_t>("cdStart7"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(BaseProfile::GetValue<float>("Third"), 1.0f / 3.0f);
    EXPECT_EQ(BaseProfile::GetValue<double>("Sum"), 0.1 + 0.2);
    EXPECT_EQ(BaseProfile::GetValue<bool>("AutoAim"), false);
    EXPECT_EQ(BaseProfile::GetValue<std::string>("Text"), text);
    EXPECT_EQ(BaseProfile::GetValue<Outfit>("Loadout"), outfit);
    EXPECT_EQ(BaseProfile::ResolveArray<float>("PlayerRelationsValues"),
              (std::vector<float>{-0.5f, 1e-10f}));
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"),
              std::vector<std::string>{"Intro"});

    // Writing the same values again gives byte for byte the same store.
    std::vector<std::pair<std::string, std::string>> read;
    // The raw texts are collected before ClearProfile deletes them, since they are the reference
    // for the second round of writing.
    for (const char* name :
         {"MoneyPlayerInfo", "cdStart7", "Third", "Sum", "AutoAim", "Text", "Loadout",
          "PlayerRelationsValues0", "PlayerRelationsValues1", "CompletedTrainingsArray0"})
        read.emplace_back(name, Stored(name));
    BaseProfile::ClearProfile();
    write();
    for (const auto& [name, stored] : read) EXPECT_EQ(Stored(name), stored) << name;
}

}  // namespace

namespace {

// A profile entry to plant before the reset: its name without the prefix, and its raw text.
struct Entry {
    const char* name;
    const char* text;
};

// What the reset may leave of an entry: the same text as before, no entry at all, or an array
// length set to 0. The last one exists because ClearArray rewrites the length instead of deleting
// it.
enum class After { Kept, Gone, Emptied };

struct ResetCase {
    const char* name;
    After after;
};

// The reset wipes what the player earned and keeps the device settings and everything else.
TEST_F(ProgressResetTest, KeepsTheDeviceSettingsAndClearsEveryOwnersProgress) {
    // Names that look related can have different fates: BoughtItemsKeys is cleared while
    // BoughtItemsValues0 stays, and the received gems and the play time survive although the money
    // does not.
    const Entry stored[] = {
        // Device settings and other kept entries.
        {"QualityLevel", R"({"$content":8,"$type":"System.Int32"})"},
        {"FarClipPlane", R"({"$content":120,"$type":"System.Int32"})"},
        {"SoundVolume", R"({"$content":0.25,"$type":"System.Double"})"},
        {"MusicVolume", R"({"$content":0.5,"$type":"System.Single"})"},
        {"PerformanceDetected", R"({"$content":true,"$type":"System.Boolean"})"},
        {"MaxCountVehicles", R"({"$content":7,"$type":"System.Int32"})"},
        {"MaxCountPedestrians", R"({"$content":4,"$type":"System.Int32"})"},
        {"AutoAim", R"({"$content":false,"$type":"System.Boolean"})"},
        {"AdsEnabled", R"({"$content":false,"$type":"System.Boolean"})"},
        {"PPConfirmed", R"({"$content":true,"$type":"System.Boolean"})"},
        {"LevelInfo_2_LevelInfo.isAvaiable", R"({"$content":true,"$type":"System.Boolean"})"},
        {"LevelInfo_2_LevelInfo.StarsCount", R"({"$content":3,"$type":"System.Int32"})"},
        {"CollectionsLength", R"({"$content":1,"$type":"System.Int32"})"},
        {"BonusIndex", R"({"$content":2,"$type":"System.Int32"})"},
        {"AllReceivedGemsPlayerInfo", R"({"$content":9,"$type":"System.Int32"})"},
        {"TotalTimeInGamePlayerInfo", R"({"$content":3600,"$type":"System.Int32"})"},
        {"BoughtItemsValues0", R"({"$content":1,"$type":"System.Int32"})"},
        // Progress.
        {"none", R"({"$content":1,"$type":"System.Int32"})"},
        {"Health", R"({"$content":3,"$type":"System.Int32"})"},
        {"Telekinesis", R"({"$content":5,"$type":"System.Int32"})"},
        {"SuperKick", R"({"$content":true,"$type":"System.Boolean"})"},
        {"Fists", R"({"$content":true,"$type":"System.Boolean"})"},
        {"PlasmaBlades", R"({"$content":true,"$type":"System.Boolean"})"},
        {"QwestStatus", R"({"$type":"x"})"},
        {"QwestArrow", R"({"$content":false,"$type":"System.Boolean"})"},
        {"SkipTraining", R"({"$content":true,"$type":"System.Boolean"})"},
        {"CompletedTrainingsArrayLength", R"({"$content":1,"$type":"System.Int32"})"},
        {"CompletedTrainingsArray0", R"({"$content":"Jump","$type":"System.String"})"},
        {"BoughtItemsKeysLength", R"({"$content":1,"$type":"System.Int32"})"},
        {"BoughtItemsKeys0", R"({"$content":40,"$type":"System.Int32"})"},
        {"GemsBoughtItemsKeysLength", R"({"$content":1,"$type":"System.Int32"})"},
        {"GemsBoughtItemsKeys0", R"({"$content":41,"$type":"System.Int32"})"},
        {"MainVehicle", R"({"$content":12,"$type":"System.Int32"})"},
        {"Loadout", R"({"$type":"Game.Shop.Loadout"})"},
        {"PlayerRelationsFactionsLength", R"({"$content":1,"$type":"System.Int32"})"},
        {"PlayerRelationsFactions0", R"({"$content":3,"$type":"System.Int32"})"},
        {"PlayerRelationsValuesLength", R"({"$content":1,"$type":"System.Int32"})"},
        {"PlayerRelationsValues0", R"({"$content":-4.5,"$type":"System.Single"})"},
        {"MoneyPlayerInfo", R"({"$content":5000,"$type":"System.Int32"})"},
        {"ExperiencePlayerInfo", R"({"$content":700,"$type":"System.Int32"})"},
        {"LvLPlayerInfo", R"({"$content":9,"$type":"System.Int32"})"},
    };
    for (const auto& e : stored) Put(e.name, e.text);
    // These two entries have no profile prefix. The reset has to leave them alone, unlike
    // ClearProfile, which removes them with the rest.
    Prefs::SetInt("PrivacyPolicyAcceptedKey", 1);
    Prefs::SetString("VersionKey", "7");
    // Put does not save, so this brings the planted entries to disk and makes the reopened store a
    // fair picture of before and after.
    Prefs::Save();
    // Created after the entries are planted, because the manager loads its values on creation. It
    // then holds 5000 money and level 9 in memory, and the reset must correct those as well as the
    // store.
    auto* info = Engine::SceneObject::Create("PlayerInfo")
                     ->AddComponent<Game::Character::PlayerInfoManager>();

    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    prefs.Reopen();  // all of it reached the disk

    // The money, experience and level entries are absent here because they are neither kept nor
    // gone: the reset writes them anew at their defaults, which the checks at the end cover.
    const ResetCase cases[] = {
        {"QualityLevel", After::Kept},
        {"FarClipPlane", After::Kept},
        {"SoundVolume", After::Kept},
        {"MusicVolume", After::Kept},
        {"PerformanceDetected", After::Kept},
        {"MaxCountVehicles", After::Kept},
        {"MaxCountPedestrians", After::Kept},
        {"AutoAim", After::Kept},
        {"AdsEnabled", After::Kept},
        {"PPConfirmed", After::Kept},
        {"LevelInfo_2_LevelInfo.isAvaiable", After::Kept},
        {"LevelInfo_2_LevelInfo.StarsCount", After::Kept},
        {"CollectionsLength", After::Kept},
        {"BonusIndex", After::Kept},
        {"AllReceivedGemsPlayerInfo", After::Kept},
        {"TotalTimeInGamePlayerInfo", After::Kept},
        {"BoughtItemsValues0", After::Kept},
        {"none", After::Gone},
        {"Health", After::Gone},
        {"Telekinesis", After::Gone},
        {"SuperKick", After::Gone},
        {"Fists", After::Gone},
        {"PlasmaBlades", After::Gone},
        {"QwestStatus", After::Gone},
        {"QwestArrow", After::Gone},
        {"SkipTraining", After::Gone},
        {"CompletedTrainingsArray0", After::Gone},
        {"CompletedTrainingsArrayLength", After::Emptied},
        {"BoughtItemsKeys0", After::Gone},
        {"BoughtItemsKeysLength", After::Emptied},
        {"GemsBoughtItemsKeys0", After::Gone},
        {"GemsBoughtItemsKeysLength", After::Emptied},
        {"MainVehicle", After::Gone},
        {"Loadout", After::Gone},
        {"PlayerRelationsFactions0", After::Gone},
        {"PlayerRelationsFactionsLength", After::Emptied},
        {"PlayerRelationsValues0", After::Gone},
        {"PlayerRelationsValuesLength", After::Emptied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.after) {
            case After::Kept: {
                // Compares contents, since two char pointers would be compared by address. The
                // result is used without a check for the end, so a name marked Kept must also be
                // in the planted list.
                auto it = std::find_if(std::begin(stored), std::end(stored), [&](const Entry& e) {
                    return e.name == std::string(c.name);
                });
                EXPECT_EQ(Stored(c.name), it->text);
                break;
            }
            case After::Gone:
                EXPECT_FALSE(Exists(c.name));
                break;
            case After::Emptied:
                EXPECT_EQ(Stored(c.name), R"({"$content":0,"$type":"System.Int32"})");
                break;
        }
    }
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicyAcceptedKey"), 1);
    EXPECT_EQ(Prefs::GetString("VersionKey"), "7");
    // The player values come back at their defaults, gems as every gem ever received.
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Experience), 0);
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::LvL), 1);
    // No gems entry was planted, so the 9 can only come from AllReceivedGemsPlayerInfo.
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Gems), 9);
    EXPECT_EQ(Stored("MoneyPlayerInfo"), R"({"$content":0,"$type":"System.Int32"})");
    EXPECT_EQ(Stored("GemsPlayerInfo"), R"({"$content":9,"$type":"System.Int32"})");
    // Reads 0.25 and not the default of 1, so the kept entry is still usable through its property
    // and not merely present.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.25f);
}

}  // namespace
