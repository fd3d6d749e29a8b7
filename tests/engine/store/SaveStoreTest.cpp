/*
 * Checks that a save file survives damage, failed writes, crashes and power cuts without losing
 * the last good state. Most tests write through one store, disturb the in-memory file system, then
 * load through a new store, so what passes between the two is what the files hold. The states
 * involved are the main file, its .bak from the save before, a .tmp being written and numbered
 * .damaged- copies put aside. Failure and pause steps count file operations from the moment they
 * are set, so reads done beforehand decide which step is hit. The last fixture repeats the basics
 * on a real disk.
 */
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SaveValueJson.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <thread>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using eng::MemoryFileSystem;
using eng::SaveObject;
using eng::SaveStore;
using eng::SaveValue;

// The hand-written JSON payloads below spell this key out, so it has to stay equal to the name in
// them.
constexpr const char* kKey = "save_data";

/// The bits of a value and its kind, so that NaN compares equal to itself and -0.0 unequal to 0.0.
std::string Fingerprint(const SaveValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // NaN is kept as NaN; its sign and payload bits are not kept.
            if constexpr (std::is_same_v<T, float>) {
                // NaN is caught before the bits are taken, since its payload may differ after a
                // load. Other values compare by bits: 0.0f gives float:00000000 and -0.0f gives
                // float:80000000, which == would call equal.
                return std::isnan(v) ? "float:nan" : fmt::format("float:{:08x}", std::bit_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                return std::isnan(v) ? "double:nan" : fmt::format("double:{:016x}", std::bit_cast<std::uint64_t>(v));
            } else if constexpr (std::is_same_v<T, SaveObject>) {
                std::string text = "{";
                for (const auto& [key, member] : v) {
                    // Nested objects are expanded by the same function, so one string covers the
                    // whole tree and a wrong kind at any depth changes it.
                    text += key + "=" + Fingerprint(member) + ";";
                }
                return text + "}";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "bool:true" : "bool:false";
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return fmt::format("int:{}", v);
            } else {
                // Text is the one kind left here; a new kind of value needs a branch of its own
                // above.
                return "text:" + v;
            }
        },
        value.Value());
}

// The coin count is what tells one saved state from another in these tests; everything else in the
// graph is constant.
SaveValue Graph(int coins)
{
    SaveObject bag{{"coins", SaveValue(coins)}, {"speed", SaveValue(1.5f)}};
    return SaveValue(SaveObject{{"player", SaveValue(std::move(bag))}});
}

class SaveStoreTest : public ::testing::Test {
protected:
    // Each call makes a store that remembers nothing of earlier ones and works on whatever fs
    // points to now. Tests that replace fs therefore move the later stores to the new disk too.
    SaveStore Store() { return SaveStore(file, fs); }

    /// What a fresh start of the game would load.
    std::optional<SaveValue> LoadFresh() { return Store().Load(kKey); }

    std::string AsideName(int n) const { return file.string() + ".damaged-" + std::to_string(n); }

    // Shared with the stores, so a test can go on inspecting, damaging or pausing the disk while a
    // store is using it.
    std::shared_ptr<MemoryFileSystem> fs = std::make_shared<MemoryFileSystem>();
    std::filesystem::path file = "/data/quorvale/save.json";
    // Declared before the sink, which is built from it: members are initialised in order of
    // declaration.
    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
};

TEST_F(SaveStoreTest, KeepsEveryKindAndEveryBitAcrossARoundTrip)
{
    const float nanFloat = std::numeric_limits<float>::quiet_NaN();
    const double nanDouble = -std::numeric_limits<double>::quiet_NaN();
    // The whole numbers 2.0f and 2.0 are here because they must not come back as integers, and the
    // smallest and largest values because a rounded decimal text would change their bits. The two
    // bytes after "caf" are one UTF-8 character.
    SaveObject values{
        {"bool", SaveValue(true)},
        {"intMin", SaveValue(std::numeric_limits<std::int32_t>::min())},
        {"intMax", SaveValue(std::numeric_limits<std::int32_t>::max())},
        {"floatTenth", SaveValue(0.1f)},
        {"floatWhole", SaveValue(2.0f)},
        {"floatTiny", SaveValue(std::numeric_limits<float>::denorm_min())},
        {"floatMax", SaveValue(std::numeric_limits<float>::max())},
        {"floatNegativeZero", SaveValue(-0.0f)},
        {"floatNaN", SaveValue(nanFloat)},
        {"floatInf", SaveValue(std::numeric_limits<float>::infinity())},
        {"doubleTenth", SaveValue(0.1)},
        {"doubleWhole", SaveValue(2.0)},
        {"doubleBig", SaveValue(1e300)},
        {"doubleTiny", SaveValue(std::numeric_limits<double>::denorm_min())},
        {"doubleNegativeZero", SaveValue(-0.0)},
        {"doubleNaN", SaveValue(nanDouble)},
        {"doubleMinusInf", SaveValue(-std::numeric_limits<double>::infinity())},
        {"text", SaveValue("caf\xC3\xA9 \"quoted\" \\ \n")},
        {"emptyText", SaveValue("")},
        {"nested", SaveValue(SaveObject{{"deeper", SaveValue(SaveObject{{"x", SaveValue(3)}})}})},
    };
    const SaveValue written(values);
    ASSERT_TRUE(Store().Save(kKey, written));

    std::optional<SaveValue> loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Fingerprint(*loaded), Fingerprint(written));
    // An entry that cannot be read is left out with a warning, so a silent log shows that nothing
    // was dropped on the way.
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 0);
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 0);
}

TEST_F(SaveStoreTest, SavingOneKeyKeepsTheOthers)
{
    ASSERT_TRUE(Store().Save("first", SaveValue(1)));
    // This store has not loaded anything itself, so it must take the first key from the file
    // before it replaces that file.
    ASSERT_TRUE(Store().Save("second", SaveValue(2)));

    // The fixture's usual key was not saved here: a missing key gives nothing, even though the
    // file is sound.
    EXPECT_EQ(LoadFresh(), std::nullopt);
    EXPECT_EQ(Store().Load("first"), SaveValue(1));
    EXPECT_EQ(Store().Load("second"), SaveValue(2));
}

TEST_F(SaveStoreTest, AWriteStoppedAtAnyStepStillLoadsTheLastGoodOrTheNewState)
{
    // Count the steps of one write, then stop a write at each of them in turn, both as a failure the program
    // survives and as a crash after which nothing more happens.
    const int before = fs->OperationCount();
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    const int stepsOfAWrite = fs->OperationCount() - before;
    // Guards the loop below: a count that was too small would leave steps of the write untried.
    ASSERT_GE(stepsOfAWrite, 4);

    // The power cut also loses whatever the folder had not synced: new names, renames and removals.
    enum class Stop { Failure, Kill, PowerCut };
    for (Stop stop : {Stop::Failure, Stop::Kill, Stop::PowerCut}) {
        // The counted write began on an empty disk, while the one stopped below replaces an
        // existing file, so their lengths may differ; one step more than counted is tried.
        for (int step = 1; step <= stepsOfAWrite + 1; ++step) {
            SCOPED_TRACE(fmt::format("stop {}, step {}", static_cast<int>(stop), step));
            // A new disk for each round keeps the files and counters of the previous stop out of
            // this one.
            fs = std::make_shared<MemoryFileSystem>();
            SaveStore game(file, fs);
            ASSERT_TRUE(game.Save(kKey, Graph(10)));  // the last good state
            (void)game.Load(kKey);

            // Once fails a single operation and lets the store carry on or clean up; Crash fails
            // that operation and those after it.
            fs->FailOperation(step, stop == Stop::Failure ? MemoryFileSystem::FailMode::Once
                                                          : MemoryFileSystem::FailMode::Crash);
            const bool written = game.Save(kKey, Graph(20));
            // The next start finds a working disk, so the failure has to be lifted before anything
            // is loaded.
            fs->ClearFailure();
            if (stop == Stop::PowerCut) {
                fs->PowerCut();
            }

            std::optional<SaveValue> loaded = LoadFresh();
            ASSERT_TRUE(loaded);
            // A reported success is a promise that holds even after a power cut, so the old state
            // is not accepted. A reported failure allows both: if just the closing folder sync
            // fails, the new file already has its final name.
            if (written) {
                EXPECT_EQ(*loaded, Graph(20));
            } else {
                EXPECT_TRUE(*loaded == Graph(10) || *loaded == Graph(20));
            }
            // And the store is not stuck: the next write goes through and is what loads.
            ASSERT_TRUE(Store().Save(kKey, Graph(30)));
            EXPECT_EQ(LoadFresh(), Graph(30));
        }
    }
}

TEST_F(SaveStoreTest, AFailedWriteReportsFalseAndLogsAnError)
{
    SaveStore game = Store();
    ASSERT_TRUE(game.Save(kKey, Graph(1)));
    fs->FailOperation(1, MemoryFileSystem::FailMode::Crash);  // the disk is full from now on

    // Two failures in a row must each be reported to the caller and logged; the first does not
    // silence the second.
    EXPECT_FALSE(game.Save(kKey, Graph(2)));
    EXPECT_FALSE(game.Save(kKey, Graph(3)));
    EXPECT_GE(logs->Count(eng::log::Level::Error), 2);

    fs->ClearFailure();
    // The same store object is used again, which shows that a failure does not put it out of
    // action for good.
    EXPECT_TRUE(game.Save(kKey, Graph(4)));
    EXPECT_EQ(LoadFresh(), Graph(4));
}

TEST_F(SaveStoreTest, UsesTheBackupWhenTheFileIsDamagedAndKeepsTheDamagedOneAside)
{
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    ASSERT_TRUE(Store().Save(kKey, Graph(2)));
    // The second save moved the first state to the backup, so Graph(1) is what remains once the
    // main file is damaged.
    std::string damaged = *fs->Get(file);
    damaged[damaged.size() - 6] ^= 0x01;  // one flipped bit near the end of the data
    fs->Put(file, damaged);

    // Loading has a side effect: the damaged file is renamed aside, byte for byte, before the
    // backup's state is returned.
    EXPECT_EQ(LoadFresh(), Graph(1));
    EXPECT_EQ(fs->Get(AsideName(1)), damaged);
    EXPECT_TRUE(logs->Contains("checksum"));
    EXPECT_TRUE(logs->Contains(AsideName(1)));
    EXPECT_TRUE(logs->Contains("in place of the damaged")) << "the log says what happened";
    EXPECT_FALSE(logs->Contains("missing"));

    // Later saves go on normally and never touch what was put aside; a second damaged file gets its own name.
    ASSERT_TRUE(Store().Save(kKey, Graph(3)));
    fs->Put(file, "garbage");
    // Not Graph(2) or Graph(3): when Graph(3) was saved the damaged file had already left the main
    // name, so there was nothing to move to the backup, which still holds Graph(1).
    EXPECT_EQ(LoadFresh(), Graph(1));
    EXPECT_EQ(fs->Get(AsideName(1)), damaged);
    EXPECT_EQ(fs->Get(AsideName(2)), "garbage");
}

TEST_F(SaveStoreTest, RecognisesEveryCutOffLengthOfTheFile)
{
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    const std::string whole = *fs->Get(file);
    // The final newline is optional; every shorter cut must be refused.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        SCOPED_TRACE(length);
        std::string reason;
        EXPECT_FALSE(eng::AtomicFile::Decode(SaveStore::kFormat, std::string_view(whole).substr(0, length), reason));
        // The reason must be filled in on every refusal, or a caller would have nothing to tell
        // about the file.
        EXPECT_FALSE(reason.empty());
    }
}

TEST_F(SaveStoreTest, AnUnusableFileWithoutBackupIsKeptAsideAndLoadsNothing)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Nesting this deep would exhaust the stack of a reader that calls itself for each level
    // without a limit. It is tried both inside a proper header and bare, since the two meet
    // different checks first.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const std::string deepObject = "{\"save_data\":" + deep + "}";
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not ours", "{\"save_data\":{}}"},
        {"cut off", eng::AtomicFile::Encode(SaveStore::kFormat, 1, "{\"save_data\":{}}").substr(0, 60)},
        {"other format", eng::AtomicFile::Encode("quorvale-settings", 1, "{}")},
        {"newer version",
         "{\"format\":\"quorvale-save\",\"version\":2,\"generation\":1,\"length\":2,\"crc32\":\"00000000\",\"data\":{}"
         "}"},
        {"data not an object", eng::AtomicFile::Encode(SaveStore::kFormat, 1, "[1,2,3]")},
        {"data not JSON", eng::AtomicFile::Encode(SaveStore::kFormat, 1, "{\"save_data\":")},
        {"10,000 levels deep", eng::AtomicFile::Encode(SaveStore::kFormat, 1, deepObject)},
        {"10,000 levels deep, no header", deep},
        {"binary", std::string("\x00\xff\xfe\x01", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs = std::make_shared<MemoryFileSystem>();
        // Log and disk start empty for each case, so the counts and the aside number 1 below
        // belong to this case alone.
        logs->Clear();
        fs->Put(file, c.bytes);

        SaveStore game = Store();
        EXPECT_TRUE(game.Exists());
        EXPECT_EQ(game.Load(kKey), std::nullopt);
        EXPECT_EQ(fs->Get(AsideName(1)), c.bytes);
        // Exactly one error per load, however many ways the content is wrong.
        EXPECT_EQ(logs->Count(eng::log::Level::Error), 1);
        // Loading renamed the file away and there is no backup, so for the store nothing exists
        // any more.
        EXPECT_FALSE(game.Exists());

        // The game then starts afresh; the first save does not touch the file put aside.
        ASSERT_TRUE(game.Save(kKey, Graph(5)));
        EXPECT_EQ(LoadFresh(), Graph(5));
        EXPECT_EQ(fs->Get(AsideName(1)), c.bytes);
    }
}

TEST_F(SaveStoreTest, RefusesAHugeFileUnread)
{
    // One byte over the limit. The content is no valid save either, so the log text is what shows
    // that the size was the ground for refusal.
    fs->Put(file, std::string(SaveStore::kMaxFileBytes + 1, ' '));
    EXPECT_EQ(LoadFresh(), std::nullopt);
    EXPECT_TRUE(logs->Contains("larger than"));
    EXPECT_TRUE(fs->Get(AsideName(1)));
}

TEST_F(SaveStoreTest, LeavesOutStoredEntriesOfNoKnownKindAndKeepsTheRest)
{
    // Seven entries are left out: null, big (above the 32-bit maximum of 2147483647), badTag,
    // badFloat, tooBigFloat (beyond the range of a float), list and inner/bad. With the line for
    // the kept copy that makes the 8 warnings below. A whole number under the float tag is fine
    // and reads as 2.0f.
    const std::string payload =
        R"({"save_data":{"good":1,"null":null,"big":12345678901,"badTag":["int",3],"badFloat":["float","x"],)"
        R"("tooBigFloat":["float",1e300],"list":[1,2],"floatAsInt":["float",2],"inner":{"ok":"yes","bad":null}}})";
    const std::string stored = eng::AtomicFile::Encode(SaveStore::kFormat, 1, payload);
    fs->Put(file, stored);

    std::optional<SaveValue> loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    const SaveValue expected(SaveObject{{"good", SaveValue(1)},
                                        {"floatAsInt", SaveValue(2.0f)},
                                        {"inner", SaveValue(SaveObject{{"ok", SaveValue("yes")}})}});
    EXPECT_EQ(*loaded, expected);
    // One line per entry left out, and one for the copy of the file as read, kept before anything replaces it.
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 8);
    EXPECT_TRUE(logs->Contains("save_data/inner/bad"));
    // Unlike a damaged file, one read in part is copied rather than moved: the same bytes are now
    // under both names.
    EXPECT_EQ(fs->Get(AsideName(1)), stored);
    EXPECT_EQ(fs->Get(file), stored);
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 0);
}

TEST_F(SaveStoreTest, RefusesToSaveAValueTooDeepToLoadAgain)
{
    // The number itself adds no object level. With a limit of 4 the loop would wrap it three
    // times, and the object holding the keys of the file would be the fourth level.
    SaveValue deep(3);
    for (int i = 0; i + 1 < SaveStore::kMaxDepth; ++i) {
        deep = SaveValue(SaveObject{{"x", std::move(deep)}});
    }
    ASSERT_TRUE(Store().Save(kKey, deep));  // the deepest that loads again, with the file's own level
    EXPECT_EQ(LoadFresh(), deep);

    // One level more is refused at save time, before the file is touched, so the state saved above
    // still loads.
    EXPECT_FALSE(Store().Save(kKey, SaveValue(SaveObject{{"x", deep}})));
    EXPECT_EQ(LoadFresh(), deep);
}

TEST_F(SaveStoreTest, NeverWritesOverAFileItCouldNeitherReadNorPutAside)
{
    fs->Put(file, "the player's progress, unreadable for now");
    fs->MakeUnreadable(file);
    SaveStore game = Store();
    fs->FailOperation(2);  // reading fails (step 1), and so does putting the file aside (step 2)
    // The store must remember this outcome: the caller sees the same empty result as for a missing
    // file, but here a file is still in the way.
    EXPECT_EQ(game.Load(kKey), std::nullopt);

    fs->FailOperation(1);  // putting it aside fails once more when the save tries again
    // A save first has to clear the main name. As it cannot, it gives up instead of replacing
    // bytes that nobody has read.
    EXPECT_FALSE(game.Save(kKey, Graph(1)));
    EXPECT_EQ(fs->Get(file), "the player's progress, unreadable for now");
    // The unread file must not become the backup either, since that name stands for a state known
    // to be good.
    EXPECT_FALSE(fs->Get(file.string() + ".bak"));

    // The failure set above was spent on the previous save, so the rename now succeeds.
    EXPECT_TRUE(game.Save(kKey, Graph(2)));  // now it can be put aside, and the save goes through
    EXPECT_EQ(fs->Get(AsideName(1)), "the player's progress, unreadable for now");
    EXPECT_EQ(LoadFresh(), Graph(2));
}

TEST_F(SaveStoreTest, FinishesAnInterruptedWriteFoundAtStart)
{
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    ASSERT_TRUE(Store().Save(kKey, Graph(2)));
    // As a crash between the two renames leaves it: the old file moved to the backup, the new one not yet in place.
    const std::string newest = eng::AtomicFile::Encode(SaveStore::kFormat, 99, R"({"save_data":{"player":3}})");
    // The main file with Graph(2) is still in place here, so three whole files compete. Generation
    // 99 is higher than those of the two saves, which makes the temporary file the newest.
    fs->Put(file.string() + ".tmp", newest);

    EXPECT_EQ(LoadFresh(), SaveValue(SaveObject{{"player", SaveValue(3)}}));
    // Loading finishes the write: the temporary file takes the main name with its bytes unchanged,
    // rather than being read and left behind.
    EXPECT_EQ(fs->Get(file), newest);
    EXPECT_FALSE(fs->Get(file.string() + ".tmp"));
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 0);
}

TEST_F(SaveStoreTest, TheChecksumCoversTheHeaderAndFilesOfTheFirstVersionStillLoad)
{
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    ASSERT_TRUE(Store().Save(kKey, Graph(2)));
    // One flipped bit turns the older backup's generation 1 into 3: it must not pass for the newer file.
    std::string backup = *fs->Get(file.string() + ".bak");
    // The quoted name and the colon take 13 characters, so the offset lands on the digit after
    // them.
    const std::size_t digit = backup.find("\"generation\":1,") + 13;
    ASSERT_EQ(backup[digit], '1');
    // The character '1' is 0x31, and flipping this bit gives 0x33, '3'. The main file has
    // generation 2, so a header taken on trust would make the backup win and load Graph(1).
    backup[digit] ^= 0x02;
    fs->Put(file.string() + ".bak", backup);

    EXPECT_EQ(LoadFresh(), Graph(2));
    // The main file was good, yet the backup was examined and put aside as well: a load does not
    // stop at the first usable file.
    EXPECT_EQ(fs->Get(AsideName(1)), backup);
    EXPECT_TRUE(logs->Contains("checksum"));

    // A file written before the header was checked: its checksum covers its data only.
    fs = std::make_shared<MemoryFileSystem>();
    const std::string payload = R"({"save_data":{"player":{"coins":4}}})";
    // The last argument asks for the version 1 layout.
    fs->Put(file, eng::AtomicFile::Encode(SaveStore::kFormat, 7, payload, 1));
    EXPECT_EQ(LoadFresh(), SaveValue(SaveObject{{"player", SaveValue(SaveObject{{"coins", SaveValue(4)}})}}));
    SaveStore game = Store();
    (void)game.Load(kKey);
    ASSERT_TRUE(game.Save(kKey, Graph(5)));
    // The next save continues the numbering from the file that was read, 7 to 8, and moves it to
    // version 2.
    EXPECT_NE(fs->Get(file)->find("\"version\":2,\"generation\":8,"), std::string::npos);
    EXPECT_EQ(LoadFresh(), Graph(5));
}

TEST_F(SaveStoreTest, AFirstWriteStoppedAfterItsTemporaryFileIsWholeLoadsTheNewStateAtTheNextStart)
{
    // The focus-loss save of a run that the device ends: the run had read the file, then wrote once.
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    ASSERT_TRUE(Store().Save(kKey, Graph(2)));
    const int before = fs->OperationCount();
    {
        SaveStore probe = Store();
        (void)probe.Load(kKey);
        // Reads are counted apart, so that the 5 steps checked below are those of the write alone.
        // A store that has loaded does not read again before it writes.
        const int reads = fs->OperationCount() - before;
        ASSERT_TRUE(probe.Save(kKey, Graph(3)));
        ASSERT_EQ(fs->OperationCount() - before - reads, 5) << "folder, temporary file, two renames, folder sync";
    }
    // Steps 3 to 5 of the write come after its temporary file is whole and synced.
    for (int step = 3; step <= 5; ++step) {
        SCOPED_TRACE(step);
        fs = std::make_shared<MemoryFileSystem>();
        ASSERT_TRUE(Store().Save(kKey, Graph(1)));
        ASSERT_TRUE(Store().Save(kKey, Graph(2)));
        {
            SaveStore run = Store();
            (void)run.Load(kKey);
            // Set after the load, so step 1 is the first operation of the save. At step 3 the main
            // file is still in place, at step 4 it has moved to the backup and the main name is
            // empty, and at step 5 both renames are done.
            fs->FailOperation(step, MemoryFileSystem::FailMode::Crash);
            // The save reports failure although its state will load later: false means not
            // confirmed, not undone.
            EXPECT_FALSE(run.Save(kKey, Graph(30)));
        }
        fs->ClearFailure();

        EXPECT_EQ(LoadFresh(), Graph(30));
        EXPECT_FALSE(fs->Get(file.string() + ".tmp")) << "the next start finished the write";
        // The second load reads the finished main file, which shows that the first left the disk
        // in a settled state.
        EXPECT_EQ(LoadFresh(), Graph(30));
    }
}

TEST_F(SaveStoreTest, ADamagedFileThatCannotBeMovedAsideNeverTakesTheGoodStatesName)
{
    // The good states are under the .bak and .tmp names, generations 1 and 2, and the main name
    // holds garbage.
    fs->Put(file.string() + ".bak", eng::AtomicFile::Encode(SaveStore::kFormat, 1, R"({"save_data":1})"));
    fs->Put(file.string() + ".tmp", eng::AtomicFile::Encode(SaveStore::kFormat, 2, R"({"save_data":2})"));
    fs->Put(file, "garbage");
    const std::string backup = *fs->Get(file.string() + ".bak");
    // A good file that ended up under an aside name would be lost to later loads, so every such
    // name is checked for garbage.
    const auto onlyGarbageAside = [&] {
        for (const std::filesystem::path& path : fs->Files()) {
            if (path.string().find(".damaged-") != std::string::npos) {
                EXPECT_EQ(fs->Get(path), "garbage") << path;
            }
        }
    };

    SaveStore game = Store();
    fs->FailOperation(2);  // reading the file is step 1, putting it aside step 2
    EXPECT_EQ(game.Load(kKey), SaveValue(2));
    // Finishing the write with the usual renames would push the garbage from the main name onto
    // the backup. As it could not be moved aside, the temporary file is read but the backup is
    // left as it was.
    EXPECT_EQ(fs->Get(file.string() + ".bak"), backup);
    onlyGarbageAside();

    // Now the garbage can go aside, the state with value 2 becomes the backup and 3 takes the main
    // name.
    ASSERT_TRUE(game.Save(kKey, SaveValue(3)));
    onlyGarbageAside();
    EXPECT_EQ(fs->Get(AsideName(1)), "garbage");
    EXPECT_EQ(LoadFresh(), SaveValue(3));
    std::string error;
    // Taking the main file away exposes what the backup holds.
    fs->Remove(file, error);
    EXPECT_EQ(LoadFresh(), SaveValue(2)) << "the backup is the state the temporary file held";
}

TEST_F(SaveStoreTest, WhenNoFileCanBeUsedOneErrorSaysSoAndWhereTheyAreKept)
{
    fs->Put(file, "garbage");
    fs->Put(file.string() + ".bak", "more garbage");

    EXPECT_EQ(LoadFresh(), std::nullopt);
    // Two files failed, but the outcome is reported once for both, not once per file.
    ASSERT_EQ(logs->Count(eng::log::Level::Error), 1);
    EXPECT_TRUE(logs->Contains("could not be restored"));
    EXPECT_TRUE(logs->Contains(AsideName(1)));
    EXPECT_TRUE(logs->Contains(AsideName(2)));
    // Aside numbers follow the order of reading: the main file first, then the backup.
    EXPECT_EQ(fs->Get(AsideName(1)), "garbage");
    EXPECT_EQ(fs->Get(AsideName(2)), "more garbage");
}

TEST_F(SaveStoreTest, AReaderRefusesAValueAndTheNextOlderFileIsTried)
{
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    ASSERT_TRUE(Store().Save(kKey, SaveValue(7)));  // not the kind this reader keeps under the key
    const std::string refused = *fs->Get(file);
    int offered = 0;
    // The reader decides after the file has passed its own checks. The pointer can be null, so it
    // is tested before the kind is asked for.
    const SaveStore::Check wantsAnObject = [&](SaveValue* value, std::string& reason) {
        ++offered;
        if (value == nullptr || !value->Is<SaveObject>()) {
            reason = "not a graph";
            return SaveStore::Reading::Unusable;
        }
        EXPECT_EQ(*value, Graph(1));
        return SaveStore::Reading::Whole;
    };

    EXPECT_EQ(Store().Read(kKey, wantsAnObject), eng::AtomicFile::LoadStatus::Loaded);
    // Once for the main file holding 7 and once for the backup holding Graph(1); the second answer
    // ends the search.
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(fs->Get(AsideName(1)), refused);
    EXPECT_TRUE(logs->Contains("not a graph"));

    // Read in part: the file stays in place, and a copy of it as read is kept before anything replaces it.
    const SaveStore::Check partly = [](SaveValue*, std::string& reason) {
        reason = "one bag left out";
        return SaveStore::Reading::Partly;
    };
    ASSERT_FALSE(fs->Get(file));  // the refused file is aside: the backup is what is read now
    const std::string partlyRead = *fs->Get(file.string() + ".bak");
    SaveStore game = Store();
    // A value read in part still counts as loaded, so the caller need not treat it as a failure.
    EXPECT_EQ(game.Read(kKey, partly), eng::AtomicFile::LoadStatus::Loaded);
    EXPECT_EQ(fs->Get(AsideName(2)), partlyRead);
    // The partly read file is the backup. The first save finds the main name free and leaves the
    // backup alone; the second moves Graph(2) onto it, and from then on the aside copy is the sole
    // place with the old bytes.
    ASSERT_TRUE(game.Save(kKey, Graph(2)));
    ASSERT_TRUE(game.Save(kKey, Graph(3)));
    EXPECT_EQ(fs->Get(AsideName(2)), partlyRead);
    EXPECT_FALSE(fs->Get(AsideName(3))) << "kept once";
}

TEST_F(SaveStoreTest, APartlyReadFileWhoseCopyCannotBeKeptIsNeverWrittenOver)
{
    ASSERT_TRUE(Store().Save(kKey, Graph(1)));
    const std::string stored = *fs->Get(file);
    SaveStore game = Store();
    // The value can be read and just the copy fails, so the load succeeds while the duty to keep a
    // copy stays open.
    fs->FailOperation(2);  // reading the file is step 1, writing its copy step 2
    EXPECT_EQ(game.Read(kKey,
                        [](SaveValue*, std::string& reason) {
                            reason = "one bag left out";
                            return SaveStore::Reading::Partly;
                        }),
              eng::AtomicFile::LoadStatus::Loaded);
    EXPECT_TRUE(logs->Contains("could not be kept aside"));

    fs->FailOperation(1);  // the copy fails once more when the save tries again
    // Refused until the copy exists: going ahead would start replacing a file from which something
    // was left out.
    EXPECT_FALSE(game.Save(kKey, Graph(2)));
    EXPECT_EQ(fs->Get(file), stored);
    EXPECT_FALSE(fs->Get(file.string() + ".bak"));

    // The failure was used up by the save before, so the copy is written first and then the new
    // state.
    ASSERT_TRUE(game.Save(kKey, Graph(2)));
    EXPECT_EQ(fs->Get(AsideName(1)), stored);
    EXPECT_EQ(LoadFresh(), Graph(2));
}

TEST_F(SaveStoreTest, TheBackgroundWriterWritesTheLatestSnapshotAndNoneOutOfOrder)
{
    SaveStore game(file, fs, SaveStore::Writes::Background);
    // This direct save also gets the reading done, so that the first operation of the next write
    // is the folder and the second its temporary file.
    ASSERT_TRUE(game.Save(kKey, Graph(1)));
    // The coin count is captured by value, so each snapshot keeps its own number whenever it is
    // encoded.
    const auto encoded = [](int coins) {
        return [coins](std::string& out) { return eng::SaveValueJson::Write(Graph(coins), out); };
    };

    fs->PauseAt(2);  // the first write stops inside, at its temporary file
    ASSERT_TRUE(game.SaveInBackground(kKey, encoded(2)));
    // Needed before the next save is queued: if the writer had not started yet, snapshot 3 could
    // replace 2 and the count of writes below would change.
    fs->WaitUntilPaused();
    ASSERT_TRUE(game.SaveInBackground(kKey, encoded(3)));  // a save while a write runs waits...
    ASSERT_TRUE(game.SaveInBackground(kKey, encoded(4)));  // ...and a newer one replaces it
    fs->Resume();
    EXPECT_TRUE(game.WaitForWrites());
    // Snapshot 3 was replaced by 4 while it waited, so it is never written.
    EXPECT_EQ(game.LastWrite().writes, 3) << "the first direct save, the one that was running, and the latest";
    EXPECT_EQ(LoadFresh(), Graph(4));
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 0);

    // Quitting during a write: the store waits until the last snapshot is on the disk.
    fs->PauseAt(2);
    ASSERT_TRUE(game.SaveInBackground(kKey, encoded(5)));
    fs->WaitUntilPaused();
    ASSERT_TRUE(game.SaveInBackground(kKey, encoded(6)));
    // This thread is about to block in the wait, so another has to release the writer. The short
    // sleep makes it likely that the wait has begun by then.
    std::thread resume([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fs->Resume();
    });
    EXPECT_TRUE(game.WaitForWrites());
    // The thread uses the fixture, and destroying a std::thread that was not joined ends the
    // program.
    resume.join();
    EXPECT_EQ(LoadFresh(), Graph(6));
}

TEST_F(SaveStoreTest, AStoreGoingAwayWritesItsLastSnapshotFirst)
{
    auto game = std::make_unique<SaveStore>(file, fs, SaveStore::Writes::Background);
    (void)game->Load(kKey);
    // The load is already done, so the pause falls on the first operation of the background write.
    fs->PauseAt(1);
    ASSERT_TRUE(game->SaveInBackground(kKey, [](std::string& out) { return eng::SaveValueJson::Write(Graph(1), out); }));
    fs->WaitUntilPaused();
    ASSERT_TRUE(game->SaveInBackground(kKey, [](std::string& out) { return eng::SaveValueJson::Write(Graph(2), out); }));
    std::thread resume([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fs->Resume();
    });
    // The destructor has to wait for the running write and then write the queued snapshot;
    // dropping the queue would leave Graph(1) on the disk.
    game.reset();
    resume.join();
    EXPECT_EQ(LoadFresh(), Graph(2));
}

TEST_F(SaveStoreTest, AKillDuringABackgroundWriteLeavesTheLastGoodOrTheNewState)
{
    int stepsOfAWrite = 0;
    {
        SaveStore probe(file, fs);
        ASSERT_TRUE(probe.Save(kKey, Graph(1)));
        // The second save is the one measured: like the write stopped below, it comes from a store
        // that has saved before and replaces an existing file.
        const int before = fs->OperationCount();
        ASSERT_TRUE(probe.Save(kKey, Graph(1)));
        stepsOfAWrite = fs->OperationCount() - before;
    }
    for (bool powerCut : {false, true}) {
        for (int step = 1; step <= stepsOfAWrite; ++step) {
            SCOPED_TRACE(fmt::format("power cut {}, step {}", powerCut, step));
            fs = std::make_shared<MemoryFileSystem>();
            {
                SaveStore game(file, fs, SaveStore::Writes::Background);
                ASSERT_TRUE(game.Save(kKey, Graph(10)));
                // Set while no write is running, so the count begins with the background save.
                fs->FailOperation(step, MemoryFileSystem::FailMode::Crash);  // nothing reaches the disk from here
                ASSERT_TRUE(game.SaveInBackground(
                    kKey, [](std::string& out) { return eng::SaveValueJson::Write(Graph(20), out); }));
                // Handing the snapshot over succeeded; that the write failed becomes known only
                // here and in the record of the last write.
                EXPECT_FALSE(game.WaitForWrites());
                EXPECT_TRUE(game.LastWrite().failed);
            }
            // The store is gone by now. Were the failure lifted while it lived, a late write could
            // reach the disk and hide what the crash left.
            fs->ClearFailure();
            if (powerCut) {
                fs->PowerCut();
            }
            std::optional<SaveValue> loaded = LoadFresh();
            ASSERT_TRUE(loaded);
            // At the last step both renames are done and just the folder sync fails, so the new
            // state may load although the write counts as failed.
            EXPECT_TRUE(*loaded == Graph(10) || *loaded == Graph(20));
        }
    }
}

class SaveStoreOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, not a pointer to a literal: mkdtemp replaces the X characters in place
        // with the name it made.
        char pattern[] = "/tmp/savestore-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    eng::log::ScopedSink sink{std::make_shared<eng::log::MemorySink>()};
};

TEST_F(SaveStoreOnDiskTest, WritesTheFileAndItsBackupAndLeavesNoTemporaryFile)
{
    // The nested folder does not exist yet, so the first save must create it.
    const std::filesystem::path file = folder / "nested" / "save.json";
    SaveStore store(file);
    EXPECT_FALSE(store.Exists());
    ASSERT_TRUE(store.Save(kKey, Graph(1)));
    ASSERT_TRUE(store.Save(kKey, Graph(2)));

    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(folder / "nested" / "save.json.bak"));
    EXPECT_FALSE(std::filesystem::exists(folder / "nested" / "save.json.tmp"));
    EXPECT_EQ(SaveStore(file).Load(kKey), Graph(2));

    // With the main file gone the backup answers, one save older.
    std::filesystem::remove(file);
    EXPECT_EQ(SaveStore(file).Load(kKey), Graph(1));
}

TEST_F(SaveStoreOnDiskTest, AFolderThatCannotBeWrittenGivesOneErrorAndSpacedRetries)
{
    // The stream is a temporary and closes at the end of the statement, so the blocking file
    // exists before the store starts.
    std::ofstream(folder / "in-the-way") << "a file where the save folder should be";
    auto logs = std::make_shared<eng::log::MemorySink>();
    // Outlives the store in the inner scope, so messages from its destruction are caught as well.
    eng::log::ScopedSink capture{logs};
    {
        SaveStore game(folder / "in-the-way" / "save.json", nullptr, SaveStore::Writes::Background);
        EXPECT_EQ(game.Load(kKey), std::nullopt);
        for (int i = 0; i < 30; ++i) {  // a save asked for every frame for half a second
            // True means the snapshot was accepted, even though no write can succeed in this
            // place.
            ASSERT_TRUE(game.SaveInBackground(kKey, [](std::string& out) { return eng::SaveValueJson::Write(Graph(1), out); }));
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        game.ReportWrites();
        // Thirty requests over at least 450 ms may lead to two attempts at most.
        EXPECT_LE(game.LastWrite().writes, 2) << "tried again only after a pause";
        EXPECT_FALSE(game.WaitForWrites());
        EXPECT_TRUE(game.LastWrite().failed);
        EXPECT_FALSE(game.LastWrite().error.empty());
    }
    // Counted after the store has gone, so the attempts made by the wait and at shutdown must not
    // add errors of their own.
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 1);
    EXPECT_TRUE(logs->Contains((folder / "in-the-way").string()));
    EXPECT_TRUE(logs->Contains("Not a directory"));
}

}  // namespace
