#pragma once

#include "game/RunnerArgs.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// The command line of the headless runner:
///   quorvale-headless [--data DIR] [--save-dir DIR] [--seconds S | --frames N] [--seed N] [--script FILE]
///                     [--time-scale X] [--log FILE] [--summary] [--no-sdk] [--clock-offset S]
///                     [--help]
/// --data, --save-dir, --frames and --seed are read as the desktop runner reads them (RunnerOptions).
struct HeadlessOptions : RunnerOptions {
    std::optional<double> seconds;  ///< of unscaled time
    std::string scriptPath;
    float timeScale = 1.0f;
    std::string logPath;
    bool summary = false;
    bool noSdk = false;  ///< run as if the publisher's SDK were absent
    double clockOffset = 0.0;  ///< seconds the wall clock is moved by
};

/// False with a message for arguments that cannot be used.
bool ParseHeadlessArgs(const std::vector<std::string>& args, HeadlessOptions& options, std::string& error);

/// Runs the game from scene 0 with fixed frames, then quits it as a device would (quit hooks, final save).
/// Exit codes: 0 done; 1 a programming error (reported with the frame number); 2 bad arguments or data.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

/// What --help prints (and a refused command line after its error).
const char* HeadlessUsage();

/// ParseHeadlessArgs then RunHeadless, as main() does; --help prints the usage and exits 0.
int HeadlessMain(int argc, char** argv);
