// The desktop runner under a virtual display, drawing every frame for a few seconds: a steady frame, drawing
// included, searches nothing. The runner's closing "[Engine]" line counts the searches of its last second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DesktopSteadyFrameTest, DrawnFramesOfThePlayedParkSearchNothing)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup-debian.sh installs it)";
    }
    const fs::path dir = fs::temp_directory_path() / ("quorvale-steady-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    fs::copy(QUORVALE_DATA_DIR, dir / "data", fs::copy_options::recursive);
    std::ofstream(dir / "data" / "scenes" / "index.json") << R"({"scenes": ["Game"]})";
    const std::string command = "cd '" + dir.string() + "' && xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                                QUORVALE_DESKTOP_BINARY +
                                "' --data data --save-dir save --window 540x960 --frames 240 >run.log 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream log;
    log << std::ifstream(dir / "run.log").rdbuf();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.str();

    std::smatch found;
    const std::string text = log.str();
    ASSERT_TRUE(std::regex_search(text, found, std::regex(R"(\[Engine\] 240 frames; (\d+) whole-scene searches in the last (\d+) frames)")))
        << text;
    EXPECT_EQ(found[2].str(), "60");
    EXPECT_EQ(found[1].str(), "0") << text;
}

}  // namespace
