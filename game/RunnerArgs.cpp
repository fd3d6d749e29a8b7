/*
 * Turns a runner's command line into RunnerOptions. ReadRunnerArgs walks the words, offers each to
 * ReadRunnerArg and then to the runner's own reader, and stops at the first it cannot use. The
 * readers share the index `i`: each leaves it on the last word it consumed, and the loop steps
 * past that.
 */
#include "game/RunnerArgs.h"

#include "game/GameApp.h"

#include <fmt/format.h>

#include <algorithm>

// The frame limit and the help flag are not passed on; they stay with the runner.
void RunnerOptions::ApplyTo(GameOptions& game) const
{
    game.dataDir = dataDir;
    game.saveDir = saveDir;
    game.seed = seed;
}

bool TakeArgValue(const std::vector<std::string>& args, std::size_t& i, std::string& out, std::string& error)
{
    // On failure `i` stays on the option, which lets the message name it.
    if (i + 1 >= args.size()) {
        error = fmt::format("{} needs a value", args[i]);
        return false;
    }
    out = args[++i];
    return true;
}

RunnerArg ReadRunnerArg(const std::vector<std::string>& args, std::size_t& i, RunnerOptions& options, long minFrames,
                        std::string& error)
{
    const std::string& arg = args[i];
    bool read = false;
    if (arg == "--data") {
        read = TakeArgValue(args, i, options.dataDir, error);
    } else if (arg == "--save-dir") {
        read = TakeArgValue(args, i, options.saveDir, error);
    } else if (arg == "--frames") {
        const std::string message = fmt::format("--frames takes a whole number, {} or more", minFrames);
        long frames = 0;
        // Parsed into a local, so a refused value leaves options.frames as it was. With minFrames
        // 1, "0" and "10x" are both refused with the same message.
        read = TakeArgNumber<long>(args, i, minFrames, message.c_str(), frames, error);
        if (read) {
            options.frames = frames;
        }
    } else if (arg == "--seed") {
        int seed = 0;
        // No minimum is given, so negative seeds such as -3 are accepted.
        read = TakeArgNumber<int>(args, i, std::nullopt, "--seed takes a whole number", seed, error);
        if (read) {
            options.seed = seed;
        }
    } else {
        return RunnerArg::Other;
    }
    return read ? RunnerArg::Read : RunnerArg::Refused;
}

bool ReadRunnerArgs(const std::vector<std::string>& args, RunnerOptions& options, long minFrames,
                    const RunnerArgReader& readOwn, std::string& error)
{
    // A request for the usage wins over everything else on the line, a mistyped option included.
    if (std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; })) {
        options.help = true;
        return true;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        RunnerArg read = ReadRunnerArg(args, i, options, minFrames, error);
        if (read == RunnerArg::Other) {
            read = readOwn(args, i, error);
        }
        // Relies on readers leaving `i` alone when they answer Other; otherwise the message would
        // name the wrong word.
        if (read == RunnerArg::Other) {
            error = fmt::format("unknown argument {}", args[i]);
            return false;
        }
        if (read == RunnerArg::Refused) {
            return false;
        }
    }
    return true;
}
