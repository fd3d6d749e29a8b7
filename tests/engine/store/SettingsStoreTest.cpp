/*
 * Exercises a keyed store of ints, floats and strings that is loaded from a file and written back
 * by an explicit flush. The fixture keeps the file in a shared in-memory file system, so a restart
 * is modelled by building a second store over the same path. Captured log lines show how loudly a
 * damaged, odd or unwritable file is reported. The last test uses a real temporary folder instead.
 */
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <cmath>
#include <limits>

namespace {

using eng::MemoryFileSystem;
using eng::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStore Store() { return SettingsStore(file, fs); }

    std::shared_ptr<MemoryFileSystem> fs = std::make_shared<MemoryFileSystem>();
    std::filesystem::path file = "/data/quorvale/settings.json";
    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    // Must stay below logs: members are initialised in declaration order, and this one is built
    // from that pointer.
    eng::log::ScopedSink sink{logs};
};

TEST_F(SettingsStoreTest, KeepsIntsFloatsAndTextsAcrossARestart)
{
    {
        SettingsStore settings = Store();
        settings.SetInt("haptics", 0);
        settings.SetInt("big", std::numeric_limits<int>::min());
        settings.SetFloat("speed", 0.1f);
        // JSON has no literal for NaN or infinity, so these two need a form of their own in the
        // file.
        settings.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        settings.SetFloat("minusInf", -std::numeric_limits<float>::infinity());
        settings.SetString("lastLogin", "2024-03-05T14:07:09.123+01:00");
        settings.SetString("gone", "soon");
        settings.DeleteKey("gone");
        ASSERT_TRUE(settings.Flush());
    }
    SettingsStore settings = Store();
    EXPECT_EQ(settings.GetInt("haptics", 1), 0);
    EXPECT_EQ(settings.GetInt("big"), std::numeric_limits<int>::min());
    // Comparing bits catches a loss of even one unit in the last place on the way through the
    // file.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(settings.GetFloat("speed")), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_TRUE(std::isnan(settings.GetFloat("nan")));
    EXPECT_EQ(settings.GetFloat("minusInf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(settings.GetString("lastLogin"), "2024-03-05T14:07:09.123+01:00");
    EXPECT_FALSE(settings.HasKey("gone"));
    // The first store found no file at all, and that must not be reported either.
    EXPECT_EQ(logs->Lines().size(), 0u);
}

TEST_F(SettingsStoreTest, ReadingAnAbsentKeyOrAnotherKindGivesTheDefault)
{
    SettingsStore settings = Store();
    settings.SetFloat("f", 2.5f);
    settings.SetInt("i", 3);
    settings.SetString("s", "7");

    EXPECT_EQ(settings.GetInt("absent", 11), 11);
    // Kinds are not converted: 2.5 is not cut to 2, the text "7" is not parsed, and the int 3 is
    // not widened to 3.0.
    EXPECT_EQ(settings.GetInt("f", 11), 11);
    EXPECT_EQ(settings.GetInt("s", 11), 11);
    EXPECT_EQ(settings.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(settings.GetString("i", "none"), "none");
    // HasKey ignores the kind, so a true result does not promise that GetInt finds a value.
    EXPECT_TRUE(settings.HasKey("f"));
}

TEST_F(SettingsStoreTest, FlushWritesOnlyWhenSomethingChanged)
{
    SettingsStore settings = Store();
    // Taken after construction, so that operations done by then are left out of the comparison.
    int operations = fs->OperationCount();
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(fs->OperationCount(), operations);

    settings.SetInt("haptics", 1);
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_TRUE(settings.Flush());
    EXPECT_FALSE(settings.IsDirty());

    operations = fs->OperationCount();
    settings.SetInt("haptics", 1);  // the same value again
    settings.DeleteKey("absent");
    EXPECT_FALSE(settings.IsDirty());
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(fs->OperationCount(), operations);
}

TEST_F(SettingsStoreTest, AFailedFlushStaysDirtyAndTheNextOneWrites)
{
    SettingsStore settings = Store();
    settings.SetInt("haptics", 0);
    // Armed after the store is built, so that the failure hits the flush.
    fs->FailOperation(1);

    EXPECT_FALSE(settings.Flush());
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 1);

    // No setter runs in between; only the dirty flag kept from the failure makes this call write.
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(Store().GetInt("haptics", 1), 0);
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideAndTheDefaultsAreUsed)
{
    // The cut has to fall inside the encoded text: at 50 bytes or fewer, substr would return it
    // whole and nothing would be damaged.
    const std::string damaged = eng::AtomicFile::Encode(SettingsStore::kFormat, 1, R"({"haptics":0})").substr(0, 50);
    fs->Put(file, damaged);

    SettingsStore settings = Store();
    EXPECT_FALSE(settings.HasKey("haptics"));
    EXPECT_EQ(settings.GetInt("haptics", 1), 1);
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 1);
    EXPECT_EQ(fs->Get(file.string() + ".damaged-1"), damaged);

    settings.SetInt("haptics", 1);
    ASSERT_TRUE(settings.Flush());
    // The default is 0 here, so a result of 1 can only come from the file.
    EXPECT_EQ(Store().GetInt("haptics", 0), 1);
    EXPECT_EQ(fs->Get(file.string() + ".damaged-1"), damaged);
}

TEST_F(SettingsStoreTest, LeavesOutStoredValuesThatAreNoSetting)
{
    // Only "ok" is accepted; the other four entries give one warning each. A bare 2.5 is refused
    // although SetFloat values survive a restart, so floats are kept in some other form.
    fs->Put(file, eng::AtomicFile::Encode(SettingsStore::kFormat, 1,
                                          R"({"ok":1,"double":2.5,"bool":true,"object":{"a":1},"null":null})"));
    SettingsStore settings = Store();
    EXPECT_EQ(settings.GetInt("ok"), 1);
    EXPECT_FALSE(settings.HasKey("double"));
    EXPECT_FALSE(settings.HasKey("bool"));
    EXPECT_FALSE(settings.HasKey("object"));
    EXPECT_FALSE(settings.HasKey("null"));
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 4);
}

}  // namespace

namespace {

TEST(SettingsStoreOnDiskTest, AFolderThatCannotBeWrittenIsNotTriedEveryFrame)
{
    eng::test::TempDir temp;
    // A plain file occupies the folder's name, so nothing can be created below it. The temporary
    // stream closes at the end of this statement, before the store is built.
    std::ofstream(temp / "in-the-way") << "a file where the save folder should be";
    auto logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink capture{logs};
    SettingsStore settings(temp / "in-the-way" / "settings.json");
    settings.SetInt("haptics", 0);
    // Every call must still report failure, yet the log may not grow with the number of frames.
    for (int frame = 0; frame < 600; ++frame) {
        EXPECT_FALSE(settings.Flush());
    }
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 1);
    EXPECT_TRUE(logs->Contains((temp / "in-the-way").string()));
    EXPECT_LE(logs->Lines().size(), 3u) << "one error, and at most a line for each spaced retry";
}

}  // namespace
