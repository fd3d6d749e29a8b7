/*
 * Checks which folder is chosen for user data from an override path, an XDG data path and a home
 * path, one set of inputs per row.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFolderTest, FollowsTheOverrideThenXdgThenTheHomeFolder)
{
    struct Row {
        const char* overridePath;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // A relative XDG path is passed over like a missing one; with XDG and home both null the
    // result is relative.
    const Row rows[] = {
        {"/saves", "/xdg", "/home/p", "/saves"},
        {"", "/xdg", "/home/p", "/xdg/quorvale"},
        {"", nullptr, "/home/p", "/home/p/.local/share/quorvale"},
        {"", "", "/home/p", "/home/p/.local/share/quorvale"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/quorvale"},
        {"", nullptr, nullptr, "quorvale"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(eng::UserDataFolderFor(row.overridePath, row.xdgDataHome, row.home),
                  std::filesystem::path(row.expected));
    }
}

}  // namespace
