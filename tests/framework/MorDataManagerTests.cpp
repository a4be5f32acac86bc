/*
 * Tests the save store from its key tables to its file and back. Values that are set, or read for
 * the first time, go into tables in memory; Save writes them as JSON wrapped in a binary header,
 * length and end byte, and the first access after Unload loads the file again. The tables are
 * shared by the whole process, so the fixture unloads them around each test. Later tests put
 * failing writes and damaged files in the way and check what is kept, what is logged and that the
 * store still works.
 */
#include "framework/MorDataManager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/MorSaveFile.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "support/TempDataFolder.h"

namespace {

using Morva::MorDataManager;
using Morva::MorSaveFile;

// The length is passed explicitly because the bytes contain zeros; built from the literal alone,
// the string would end at the first of them.
const std::string Header(
    "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
    "\x06\x01\x00\x00\x00",
    22);

// The file of a small store with one value in every table.
const std::string SmallStoreJson =
    R"({"intValues":[2],"intKeys":["number_of_shield"],"boolValues":[true],)"
    R"("boolKeys":["sound_on"],"longValues":[1234567890123],"longKeys":["coin"],)"
    R"("stringValues":["default"],"stringKeys":["current_dude_skin"],"floatValues":[0.5],)"
    R"("floatKeys":["volume"],"intListValues":[{"list":[3,-7]}],"intListKeys":["0"],)"
    R"("stringListValues":[{"list":["cat"]}],"stringListKeys":["unlocked_skin_ids"]})";

// A store without values still writes each member, as an empty list and in the same order as
// above.
const std::string EmptyStoreJson =
    R"({"intValues":[],"intKeys":[],"boolValues":[],"boolKeys":[],"longValues":[],)"
    R"("longKeys":[],"stringValues":[],"stringKeys":[],"floatValues":[],"floatKeys":[],)"
    R"("intListValues":[],"intListKeys":[],"stringListValues":[],"stringListKeys":[]})";

// Leaves the tables as SmallStoreJson describes them. GetBool works as a setter here because a
// getter stores its default for a missing key, and the two lists are filled through the pointers
// the store hands out.
void FillSmallStore() {
    MorDataManager::SetInt("number_of_shield", 2);
    MorDataManager::GetBool("sound_on", true);
    MorDataManager::SetLong("coin", 1234567890123);
    MorDataManager::SetString("current_dude_skin", "default");
    MorDataManager::SetFloat("volume", 0.5f);
    *MorDataManager::GetIntList("0") = {3, -7};
    MorDataManager::GetStringList("unlocked_skin_ids")->push_back("cat");
}

// Collects the errors the store logs.
class LoggedErrors {
public:
    // The callback captures this object, so the destructor removes it before the list goes away.
    // Only messages at Error level are kept, which lets tests count them exactly.
    LoggedErrors() {
        stage::Log::SetQuiet(true);
        id = stage::Log::AddListener([this](stage::LogLevel level, std::string_view message) {
            if (level == stage::LogLevel::Error) {
                errors.emplace_back(message);
            }
        });
    }
    ~LoggedErrors() {
        stage::Log::RemoveListener(id);
        stage::Log::SetQuiet(false);
    }
    std::vector<std::string> errors;

private:
    int id = 0;
};

// While it lives, no file this process writes may grow past a few bytes: every save fails as on a
// full disk, with "File too large".
class DiskFull {
public:
    DiskFull() {
        ::getrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error code; by default the
        // signal would end the process. Only the soft limit is lowered, as an unprivileged process
        // may raise that again up to the hard limit, which the destructor relies on.
        rlimit tiny = before;
        tiny.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~DiskFull() { ::setrlimit(RLIMIT_FSIZE, &before); }
    // The destructor of a copy would lift the limit while the original still lives.
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit before{};
};

class MorDataManagerTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the folder is already in place. The
    // destructor's body likewise runs before the folder is removed.
    MorDataManagerTest() { MorDataManager::Unload(); }
    ~MorDataManagerTest() override { MorDataManager::Unload(); }

    // A file that is missing or can't be read gives an empty string, the same as an empty file.
    std::string SavedBytes() const {
        return stage::ReadWholeFile(MorDataManager::FilePath()).value_or("");
    }
    // Text that can't be unwrapped becomes \"(unreadable)\", which is no JSON, so a comparison
    // fails and shows the cause.
    std::string SavedJson() const {
        std::string whatIsWrong;
        const std::string bytes = SavedBytes();
        return std::string(MorSaveFile::Unwrap(bytes, whatIsWrong).value_or("(unreadable)"));
    }
    // A restart of the game: the tables go, the file stays.
    static void Restart() { MorDataManager::Unload(); }

    TempDataFolder folder;
};

TEST_F(MorDataManagerTest, SavesTheExactBytesAndReadsThemBack) {
    FillSmallStore();
    ASSERT_TRUE(MorDataManager::Save());
    EXPECT_EQ(MorDataManager::FilePath(), folder.File("morva.data"));
    ASSERT_EQ(SmallStoreJson.size(), 377u);  // a two-byte length: 377 = 0x79 | 2 << 7
    // The low seven bits, 0x79, come first with 0x80 added because another byte follows, which
    // gives 0xF9; then comes 0x02.
    EXPECT_EQ(SavedBytes(), Header + "\xF9\x02" + SmallStoreJson + "\x0B");
    EXPECT_EQ(MorDataManager::Dump(), SmallStoreJson);

    Restart();
    // Each default differs from the saved value, so an entry lost on the way would show.
    EXPECT_EQ(MorDataManager::GetInt("number_of_shield", 0), 2);
    EXPECT_TRUE(MorDataManager::GetBool("sound_on", false));
    EXPECT_EQ(MorDataManager::GetLong("coin", 0), 1234567890123);
    EXPECT_EQ(MorDataManager::GetString("current_dude_skin", ""), "default");
    EXPECT_EQ(MorDataManager::GetFloat("volume", 0.0f), 0.5f);
    EXPECT_EQ(*MorDataManager::GetIntList("0"), (std::vector<std::int32_t>{3, -7}));
    EXPECT_EQ(*MorDataManager::GetStringList("unlocked_skin_ids"), std::vector<std::string>{"cat"});
    // The reads found each key in the file, so none of them added an entry.
    EXPECT_EQ(MorDataManager::Dump(), SmallStoreJson);
}

TEST_F(MorDataManagerTest, EmptyStoreWritesEveryMember) {
    ASSERT_TRUE(MorDataManager::Save());
    ASSERT_EQ(EmptyStoreJson.size(), 233u);
    // 233 is 0x69 | 1 << 7, so its two length bytes are 0xE9 and 0x01.
    EXPECT_EQ(SavedBytes(), Header + "\xE9\x01" + EmptyStoreJson + "\x0B");
}

TEST_F(MorDataManagerTest, TablesKeepTheirKeyOrderAcrossARestart) {
    for (const char* key : {"zeta", "alpha", "mid", "Alpha"}) {
        MorDataManager::SetInt(key, 1);
    }
    MorDataManager::SetInt("alpha", 5);  // replacing keeps the place
    const std::string before = MorDataManager::Dump();
    ASSERT_TRUE(MorDataManager::Save());
    Restart();
    EXPECT_EQ(MorDataManager::Dump(), before);
    // The value 5 stands second, where alpha was first inserted: keys keep their order of
    // insertion and are not sorted, and alpha and Alpha are separate.
    EXPECT_NE(before.find(R"("intValues":[1,5,1,1],"intKeys":["zeta","alpha","mid","Alpha"])"),
              std::string::npos);
}

TEST_F(MorDataManagerTest, GettersStoreTheirDefaults) {
    EXPECT_TRUE(MorDataManager::GetBool("sound_on", true));
    EXPECT_EQ(MorDataManager::GetInt("install_version", 3), 3);
    EXPECT_EQ(MorDataManager::GetLong("star", 0), 0);
    EXPECT_EQ(MorDataManager::GetString("current_dude_skin", "default"), "default");
    EXPECT_EQ(MorDataManager::GetFloat("volume", 0.25f), 0.25f);
    EXPECT_TRUE(MorDataManager::GetIntList("0")->empty());
    EXPECT_TRUE(MorDataManager::GetStringList("discovered_ids")->empty());
    // A second read with another default finds the stored one.
    EXPECT_EQ(MorDataManager::GetInt("install_version", 7), 3);
    ASSERT_TRUE(MorDataManager::Save());
    // None of these keys was ever set. They are in the file because reading them stored the
    // defaults, and install_version has the first default, 3, and not the later 7.
    EXPECT_EQ(SavedJson(),
              R"({"intValues":[3],"intKeys":["install_version"],"boolValues":[true],)"
              R"("boolKeys":["sound_on"],"longValues":[0],"longKeys":["star"],)"
              R"("stringValues":["default"],"stringKeys":["current_dude_skin"],)"
              R"("floatValues":[0.25],"floatKeys":["volume"],"intListValues":[{"list":[]}],)"
              R"("intListKeys":["0"],"stringListValues":[{"list":[]}],)"
              R"("stringListKeys":["discovered_ids"]})");
}

TEST_F(MorDataManagerTest, EachTableIsItsOwnKeySpace) {
    MorDataManager::SetInt("coin", 40);
    // The long table has no coin yet, so this read stores 0 there and leaves the 40 in the int
    // table alone.
    EXPECT_EQ(MorDataManager::GetLong("coin", 0), 0);
    MorDataManager::SetLong("coin", 9);
    EXPECT_EQ(MorDataManager::GetInt("coin", 0), 40);
    EXPECT_EQ(MorDataManager::GetString("Coin", "x"), "x");  // keys are case-sensitive
}

TEST_F(MorDataManagerTest, HandedOutListsAreSharedWithTheStore) {
    const Morva::SharedIntList stars = MorDataManager::GetIntList("0");
    stars->push_back(3);
    EXPECT_EQ(MorDataManager::GetIntList("0"), stars);  // the same object, not a copy

    auto links = std::make_shared<std::vector<std::string>>();
    // The store keeps this pointer and not a copy of the list, so the link pushed afterwards is
    // saved too.
    MorDataManager::SetStringList("marketLinks", links);
    links->push_back("market://a");
    ASSERT_TRUE(MorDataManager::Save());
    stars->push_back(2);  // changed after the save: reaches the next one
    ASSERT_TRUE(MorDataManager::Save());

    Restart();
    EXPECT_EQ(*MorDataManager::GetIntList("0"), (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(*MorDataManager::GetStringList("marketLinks"),
              std::vector<std::string>{"market://a"});
    // A list read back from the file is shared the same way.
    MorDataManager::GetIntList("0")->push_back(1);
    EXPECT_EQ(MorDataManager::GetIntList("0")->size(), 3u);
}

TEST_F(MorDataManagerTest, LoadTwiceDoesNotReadTheFileAgain) {
    MorDataManager::SetInt("number_of_speed", 1);
    ASSERT_TRUE(MorDataManager::Save());
    // Puts an empty store on disk behind the manager's back. If Load read the file again,
    // number_of_speed would be gone and the read below would give 0.
    ASSERT_TRUE(
        stage::WriteFileAtomically(MorDataManager::FilePath(), MorSaveFile::Wrap(EmptyStoreJson)));
    MorDataManager::Load();
    MorDataManager::Load();
    EXPECT_EQ(MorDataManager::GetInt("number_of_speed", 0), 1);
}

TEST_F(MorDataManagerTest, ResetDeletesTheFileAndTheTables) {
    MorDataManager::SetInt("number_of_shield", 4);
    ASSERT_TRUE(MorDataManager::Save());
    MorDataManager::Reset();
    EXPECT_FALSE(std::filesystem::exists(MorDataManager::FilePath()));
    // This read stores its default 0 as a new entry, so the tables are reset once more before the
    // save that must be empty.
    EXPECT_EQ(MorDataManager::GetInt("number_of_shield", 0), 0);
    // A save right after leaves a file that holds only what was read since.
    MorDataManager::Reset();
    ASSERT_TRUE(MorDataManager::Save());
    EXPECT_EQ(SavedJson(), EmptyStoreJson);
}

TEST_F(MorDataManagerTest, TextsAndFloatsComeBackExactly) {
    const std::string text = "quote \" backslash \\ slash / tab \t nul-free \x01 é 漢字 🙂";
    // These are the awkward ends of the float range: negative zero, the largest finite value, the
    // smallest normal one and the smallest above zero. 16777217 is 2^24 + 1, which a float can't
    // hold, so the literal is already rounded to 16777216 before it is stored.
    const std::vector<float> floats{0.1f,     -0.0f,       1.0f,    3.4028235e38f, 1.17549435e-38f,
                                    1.4e-45f, 16777217.0f, -2.5e-7f};
    MorDataManager::SetString("text", text);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        MorDataManager::SetFloat("f" + std::to_string(i), floats[i]);
    }
    ASSERT_TRUE(MorDataManager::Save());
    // Floats are written with the few digits that identify them as floats: 0.1 and not
    // 0.10000000149.
    EXPECT_NE(SavedJson().find(R"("floatValues":[0.1,-0.0,1.0,)"), std::string::npos);
    Restart();
    EXPECT_EQ(MorDataManager::GetString("text", ""), text);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // 99 is not among the values, so a missing key can't pass for a match.
        const float read = MorDataManager::GetFloat("f" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, floats[i]) << i;
        // Needed because -0.0 == 0.0 is true, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
}

TEST_F(MorDataManagerTest, ValuesJsonCannotHoldStillLeaveAReadableFile) {
    LoggedErrors logged;
    MorDataManager::SetFloat("broken", std::nanf(""));
    MorDataManager::SetFloat("fine", 2.0f);
    MorDataManager::SetString("bytes", "bad \xFF utf-8");
    ASSERT_TRUE(MorDataManager::Save());
    // Only the NaN is reported, by its key; the invalid UTF-8 byte is replaced without an error.
    ASSERT_EQ(logged.errors.size(), 1u);
    EXPECT_NE(logged.errors[0].find("\"broken\""), std::string::npos);
    Restart();
    // Getting 0 and not the default 1 shows that the key was saved, with 0 in place of the NaN.
    EXPECT_EQ(MorDataManager::GetFloat("broken", 1.0f), 0.0f);
    EXPECT_EQ(MorDataManager::GetFloat("fine", 1.0f), 2.0f);
    // The bytes EF BF BD are U+FFFD, the Unicode replacement character, in UTF-8.
    EXPECT_EQ(MorDataManager::GetString("bytes", ""), "bad \xEF\xBF\xBD utf-8");
    EXPECT_EQ(logged.errors.size(), 1u);  // the file read back without complaint
}

TEST_F(MorDataManagerTest, FailedSaveKeepsTheOldFileAndTheValuesAndSaysWhy) {
    MorDataManager::SetInt("number_of_shield", 1);
    ASSERT_TRUE(MorDataManager::Save());
    const std::string before = SavedBytes();
    std::vector<std::string> reported;
    const int id = MorDataManager::SaveFailed().Subscribe(
        [&reported](const std::string& why) { reported.push_back(why); });
    LoggedErrors logged;
    // From here memory holds 2 and the file 1, so the checks below can tell the two apart.
    MorDataManager::SetInt("number_of_shield", 2);
    {
        // The block ends the limit before the files are read again and before the last Save, which
        // must succeed.
        DiskFull full;
        EXPECT_FALSE(MorDataManager::Save());
    }
    // The callback refers to the local `reported`, so it must not stay subscribed after this test.
    MorDataManager::SaveFailed().Unsubscribe(id);
    EXPECT_FALSE(logged.errors.empty());
    EXPECT_EQ(reported, std::vector<std::string>{"File too large"});
    EXPECT_EQ(MorDataManager::SaveProblem(), "File too large");
    EXPECT_EQ(SavedBytes(), before);
    EXPECT_EQ(MorDataManager::GetInt("number_of_shield", 0), 2);
    ASSERT_TRUE(MorDataManager::Save());
    // A successful save clears the problem left by the failed one.
    EXPECT_EQ(MorDataManager::SaveProblem(), "");
}

TEST_F(MorDataManagerTest, EachSaveKeepsTheFileItReplacesAsThePreviousOne) {
    MorDataManager::SetInt("number_of_shield", 1);
    ASSERT_TRUE(MorDataManager::Save());
    // The first save replaces nothing, so there is no previous file yet.
    EXPECT_FALSE(std::filesystem::exists(MorDataManager::PreviousFilePath()));
    const std::string first = SavedBytes();
    MorDataManager::SetInt("number_of_shield", 2);
    ASSERT_TRUE(MorDataManager::Save());
    EXPECT_EQ(stage::ReadWholeFile(MorDataManager::PreviousFilePath()), first);
}

TEST_F(MorDataManagerTest, ADamagedSaveGoesOnFromThePreviousOne) {
    MorDataManager::SetInt("number_of_shield", 1);
    ASSERT_TRUE(MorDataManager::Save());
    MorDataManager::SetInt("number_of_shield", 2);
    ASSERT_TRUE(MorDataManager::Save());
    ASSERT_TRUE(stage::WriteFileAtomically(MorDataManager::FilePath(), "scribbled over"));
    Restart();
    LoggedErrors logged;
    // The value is 1 and not 2 because the previous file is one save behind: it holds what the
    // second save replaced.
    EXPECT_EQ(MorDataManager::GetInt("number_of_shield", 0), 1);
    ASSERT_EQ(logged.errors.size(), 1u);
    EXPECT_NE(logged.errors[0].find("previous save"), std::string::npos) << logged.errors[0];
    EXPECT_EQ(stage::ReadWholeFile(MorDataManager::FilePath() + ".damaged-1"), "scribbled over");
}

TEST_F(MorDataManagerTest, ADeeplyNestedSaveTextIsDamageNotACrash) {
    // 100000 nested lists would take a recursive reader about as many stack frames. The wrapping
    // is valid, so the text gets as far as the JSON reader and is refused there for its depth.
    const std::string deep =
        "{\"intListValues\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ASSERT_TRUE(stage::WriteFileAtomically(MorDataManager::FilePath(), MorSaveFile::Wrap(deep)));
    LoggedErrors logged;
    EXPECT_EQ(MorDataManager::GetInt("number_of_shield", 0), 0);
    ASSERT_EQ(logged.errors.size(), 1u);
    EXPECT_NE(logged.errors[0].find("nested deeper"), std::string::npos) << logged.errors[0];
}

// Every kind of unreadable file loads into an empty, usable store and is kept aside whole.
struct DamagedFile {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the logged error
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the raw bytes.
void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedSaveFile : public MorDataManagerTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

// The result has 402 bytes: 22 of header, 2 of length, 377 of text and 1 end byte. A cut after 200
// bytes therefore leaves 176 bytes of text, and dropping the last byte removes only the end
// record.
std::string WellFormed() {
    return MorSaveFile::Wrap(SmallStoreJson);
}

// Must stay below Header and SmallStoreJson: globals in one source file are initialized from top
// to bottom, and these entries are built from them. The cases run from the outside in: header,
// length, text and end byte, then the JSON, then its tables. Numbers sit just past a limit where
// they can: 2147483648 is one more than the largest 32-bit int, and 1e39 fits a double but not a
// float.
const DamagedFile DamagedFiles[] = {
    {"Empty", "", "cut off inside its header"},
    {"CutInHeader", Header.substr(0, 9), "cut off inside its header"},
    {"ShortAndForeign", "abc", "header is not that of a save file"},
    {"OtherHeader", std::string("\x00\x02", 2) + WellFormed().substr(2),
     "header is not that of a save file"},
    {"NotAStringRecord", Header.substr(0, 17) + "\x05" + WellFormed().substr(18),
     "header is not that of a save file"},
    {"CutInLength", Header + "\x80\x80", "length of its text is cut off or out of range"},
    {"LengthOfSixBytes", Header + std::string("\x80\x80\x80\x80\x80\x00", 6),
     "length of its text is cut off or out of range"},
    {"NegativeLength", Header + "\xFF\xFF\xFF\xFF\x0F", "out of range"},
    {"CutInText", WellFormed().substr(0, 200), "its text is cut off"},
    {"NoEndRecord", WellFormed().substr(0, WellFormed().size() - 1), "before its end record"},
    {"WrongEndRecord", WellFormed().substr(0, WellFormed().size() - 1) + "\x0A",
     "not followed by exactly the end record"},
    {"BytesAfterTheEnd", WellFormed() + "x", "not followed by exactly the end record"},
    {"NotJson", MorSaveFile::Wrap(R"({"intValues":[1,)"), "its text is not JSON"},
    {"NumberPastADouble", MorSaveFile::Wrap(R"({"floatValues":[1e400],"floatKeys":["a"]})"),
     "its text is not JSON"},
    {"NotUtf8", MorSaveFile::Wrap("{\"stringValues\":[\"\xC3\x28\"],\"stringKeys\":[\"k\"]}"),
     "its text is not JSON"},
    {"NotAnObject", MorSaveFile::Wrap("[]"), "not a JSON object"},
    {"MemberNotAList", MorSaveFile::Wrap(R"({"intKeys":{}})"), "\"intKeys\" is not a list"},
    {"TextAsInt", MorSaveFile::Wrap(R"({"intValues":["1"],"intKeys":["a"]})"),
     "\"intValues\" holds an entry of the wrong kind"},
    {"IntOutOfRange", MorSaveFile::Wrap(R"({"intValues":[2147483648],"intKeys":["a"]})"),
     "\"intValues\" holds an entry of the wrong kind"},
    {"FractionAsLong", MorSaveFile::Wrap(R"({"longValues":[1.5],"longKeys":["a"]})"),
     "\"longValues\" holds an entry of the wrong kind"},
    {"FloatOutOfRange", MorSaveFile::Wrap(R"({"floatValues":[1e39],"floatKeys":["a"]})"),
     "\"floatValues\" holds an entry of the wrong kind"},
    {"ListNotARecord", MorSaveFile::Wrap(R"({"intListValues":[[1]],"intListKeys":["0"]})"),
     "\"intListValues\" holds an entry of the wrong kind"},
    {"KeyRepeated", MorSaveFile::Wrap(R"({"intValues":[1,2],"intKeys":["a","a"]})"),
     "the int table has the key \"a\" twice"},
    {"ListKeyRepeated",
     MorSaveFile::Wrap(
         R"({"stringListValues":[{"list":[]},{"list":[]}],"stringListKeys":["k","k"]})"),
     "the string list table has the key \"k\" twice"},
    {"FewerKeysThanValues", MorSaveFile::Wrap(R"({"boolValues":[true,false],"boolKeys":["a"]})"),
     "the bool table has 1 keys for 2 values"},
};

TEST_P(DamagedSaveFile, LoadsIntoAnEmptyUsableStoreAndKeepsTheFile) {
    const DamagedFile& damaged = GetParam();
    const std::string path = MorDataManager::FilePath();
    // An earlier kept file is never overwritten.
    ASSERT_TRUE(stage::WriteFileAtomically(path + ".damaged-1", "earlier"));
    ASSERT_TRUE(stage::WriteFileAtomically(path, damaged.bytes));

    LoggedErrors logged;
    std::string whatIsWrong;
    // Runs before any getter, as the first read loads the file and moves it aside.
    EXPECT_FALSE(MorDataManager::DumpSaveFile(whatIsWrong));
    EXPECT_NE(whatIsWrong.find(damaged.reason), std::string::npos) << whatIsWrong;
    EXPECT_TRUE(std::filesystem::exists(path));  // the dump leaves the file where it is

    EXPECT_EQ(MorDataManager::GetInt("number_of_shield", 0), 0);
    ASSERT_EQ(logged.errors.size(), 1u);
    EXPECT_NE(logged.errors[0].find(path), std::string::npos) << logged.errors[0];
    EXPECT_NE(logged.errors[0].find(damaged.reason), std::string::npos) << logged.errors[0];
    // The name ending in 1 is taken by the earlier file, so the next free number is used.
    EXPECT_NE(logged.errors[0].find(path + ".damaged-2"), std::string::npos) << logged.errors[0];
    EXPECT_EQ(stage::ReadWholeFile(path + ".damaged-1"), "earlier");
    EXPECT_EQ(stage::ReadWholeFile(path + ".damaged-2"), damaged.bytes);
    // The damaged file was moved and not copied, so its old place is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(path));

    MorDataManager::SetInt("number_of_shield", 3);
    ASSERT_TRUE(MorDataManager::Save());
    Restart();
    EXPECT_EQ(MorDataManager::GetInt("number_of_shield", 0), 3);
    // Still the one error from the first load: the new file was read after the restart without a
    // complaint.
    EXPECT_EQ(logged.errors.size(), 1u);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and requires each to be unique.
INSTANTIATE_TEST_SUITE_P(MorDataManager, DamagedSaveFile, ::testing::ValuesIn(DamagedFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// The values decide how many entries a table has: keys past them are left out, not damage.
TEST_F(MorDataManagerTest, KeysPastTheValuesAreIgnored) {
    const struct {
        const char* name;
        const char* json;
        const char* dump;  // the members of the one table that holds something
    } cases[] = {
        {"long", R"({"longValues":[1],"longKeys":["a","b"]})",
         R"("longValues":[1],"longKeys":["a"])"},
        {"no values", R"({"intKeys":["a"]})", R"("intValues":[],"intKeys":[])"},
        {"int list", R"({"intListValues":[{"list":[4]}],"intListKeys":["0","1"]})",
         R"("intListValues":[{"list":[4]}],"intListKeys":["0"])"},
        {"string list", R"({"stringListValues":[],"stringListKeys":["k"]})",
         R"("stringListValues":[],"stringListKeys":[])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the tables of the case before, so that Dump loads the file written next.
        Restart();
        ASSERT_TRUE(
            stage::WriteFileAtomically(MorDataManager::FilePath(), MorSaveFile::Wrap(c.json)));
        LoggedErrors logged;
        EXPECT_NE(MorDataManager::Dump().find(c.dump), std::string::npos) << MorDataManager::Dump();
        EXPECT_TRUE(logged.errors.empty());
        // A file kept aside would mean that the surplus keys were taken for damage.
        EXPECT_FALSE(std::filesystem::exists(MorDataManager::FilePath() + ".damaged-1"));
    }
}

TEST_F(MorDataManagerTest, AbsentMembersLeaveTheirTablesEmpty) {
    ASSERT_TRUE(stage::WriteFileAtomically(
        MorDataManager::FilePath(),
        MorSaveFile::Wrap(R"({"longValues":[7],"longKeys":["coin"],"unknown":1})")));
    EXPECT_EQ(MorDataManager::GetLong("coin", 0), 7);
    // Looks at the table directly, because GetInt would add an entry for the key it asks for. The
    // unknown member is skipped and does not count as damage.
    EXPECT_EQ(MorDataManager::Cache().intTable.Size(), 0u);
}

TEST_F(MorDataManagerTest, DumpSaveFileReadsWithoutLoading) {
    std::string whatIsWrong;
    // There is no file yet, and the dump then shows an empty store instead of failing.
    EXPECT_EQ(MorDataManager::DumpSaveFile(whatIsWrong), EmptyStoreJson);
    FillSmallStore();
    ASSERT_TRUE(MorDataManager::Save());
    MorDataManager::SetInt("number_of_shield", 9);  // in memory only
    // Shows the shield count 2 from the file and not the 9 in memory.
    EXPECT_EQ(MorDataManager::DumpSaveFile(whatIsWrong), SmallStoreJson);
}

}  // namespace
