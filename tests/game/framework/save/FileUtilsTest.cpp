/*
 * Checks file naming, saving, loading and deleting against real files in a temporary folder. The
 * fixture redirects the XDG_DATA_HOME environment variable before each test and restores it
 * afterwards, because the helpers are static and find their folder through it.
 */
#include "engine/core/Log.h"
#include "game/framework/save/FileUtils.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

namespace {

using EntitySaveSystem::Util::FileUtils;

/// Points the data folder at a fresh temporary folder for the test, and back after.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a string literal pointer.
        char pattern[] = "/tmp/fileutils-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        const char* previous = std::getenv("XDG_DATA_HOME");
        // An unset variable is kept apart from one set to an empty text, so TearDown can unset it
        // again instead of leaving it empty.
        previous_ = previous ? std::optional<std::string>(previous) : std::nullopt;
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
    }
    void TearDown() override
    {
        previous_ ? setenv("XDG_DATA_HOME", previous_->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    std::optional<std::string> previous_;
    eng::log::ScopedSink sink{std::make_shared<eng::log::MemorySink>()};
};

// The number is padded to four digits and goes before the last dot-separated part only: "a.b.txt"
// with 1 gives "a.b0001.txt".
TEST_F(FileUtilsTest, BuildsProgressiveNamesFromTheDotSeparatedParts)
{
    EXPECT_EQ(FileUtils::ProgressiveName("log.txt", 0), "log0000.txt");
    EXPECT_EQ(FileUtils::ProgressiveName("log.txt", 12), "log0012.txt");
    EXPECT_EQ(FileUtils::ProgressiveName("a.b.txt", 1), "a.b0001.txt");
}

// The plain name counts as the first free one, so numbering starts at 0000 with the second save.
// Without the progressive flag the existing file is overwritten.
TEST_F(FileUtilsTest, AProgressiveSaveTakesTheNextFreeNameAndAPlainOneReplaces)
{
    ASSERT_TRUE(FileUtils::SaveToFile("log.txt", std::string_view("first"), true));
    ASSERT_TRUE(FileUtils::SaveToFile("log.txt", std::string_view("second"), true));
    ASSERT_TRUE(FileUtils::SaveToFile("log.txt", std::string_view("third"), true));
    EXPECT_EQ(FileUtils::LoadFile("log.txt"), "first");
    EXPECT_EQ(FileUtils::LoadFile("log0000.txt"), "second");
    EXPECT_EQ(FileUtils::LoadFile("log0001.txt"), "third");

    ASSERT_TRUE(FileUtils::SaveToFile("log.txt", std::vector<std::uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(FileUtils::OpenFile("log.txt"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(FileUtils::GetLocalFilePath("log.txt"), root_ / "quorvale" / "log.txt");
}

TEST_F(FileUtilsTest, AnAbsentFileLoadsEmptyAndCannotBeDeleted)
{
    EXPECT_FALSE(FileUtils::FileExists("absent.txt"));
    EXPECT_EQ(FileUtils::LoadFile("absent.txt"), "");
    EXPECT_TRUE(FileUtils::OpenFile("absent.txt").empty());
    EXPECT_FALSE(FileUtils::DeleteFile("absent.txt"));

    // A file that exists is deleted, which shows that the failure above comes from absence.
    ASSERT_TRUE(FileUtils::SaveToFile("present.txt", std::string_view("x")));
    EXPECT_TRUE(FileUtils::DeleteFile("present.txt"));
    EXPECT_FALSE(FileUtils::FileExists("present.txt"));
}

}  // namespace
