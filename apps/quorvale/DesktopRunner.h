#pragma once

#include "game/RunnerArgs.h"

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

/// The command line of the desktop runner:
///   quorvale [--data DIR] [--save-dir DIR] [--window WxH] [--screenshot FILE --frames N] [--seed N] [--help]
/// --data, --save-dir, --frames (1 or more) and --seed are read as the headless runner reads them (RunnerOptions).
struct DesktopOptions : RunnerOptions {
    glm::ivec2 window{540, 960};  ///< a phone's portrait shape, at a size that fits a desktop screen
    std::string screenshotPath;   ///< written after `frames` frames, then the game quits
};

/// False with a message for arguments that cannot be used.
bool ParseDesktopArgs(const std::vector<std::string>& args, DesktopOptions& options, std::string& error);

/// Exit codes: 0 done; 1 a programming error (reported with the frame number); 2 bad arguments or data;
/// 3 no window could open (no display): play.sh then runs the headless game.
inline constexpr int kExitNoWindow = 3;

/// Opens the window, boots the game as the headless runner does, and runs it in fixed 1/60 s frames until the
/// window closes (or the frames run out), then quits as a device would (quit hooks, final save).
int RunDesktop(const DesktopOptions& options);

/// What --help prints (and a refused command line after its error).
const char* DesktopUsage();

/// ParseDesktopArgs then RunDesktop; --help prints the usage and exits 0.
int DesktopMain(int argc, char** argv);
