/*
 * Runs the game without a window from a command line and turns the outcome into an exit code.
 * HeadlessMain parses the arguments, prints the usage for --help or after a refusal, and otherwise
 * passes the options to RunHeadless. That installs the log sink first, so that later steps report
 * through it, then loads the script, boots the app and attaches the script to the engine. Frames
 * are stepped until the count is reached or a quit is requested, after which the app quits and may
 * print its summary.
 */
#include "apps/headless/HeadlessRunner.h"

#include "apps/headless/InputScript.h"
#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/RunnerArgs.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <fmt/format.h>

#include <cmath>
#include <iostream>
#include <memory>

namespace {

constexpr long kDefaultFrames = 600;  // ten seconds

/// Writes the game's log through spdlog to a file.
class FileLogSink final : public eng::log::Sink {
public:
    // spdlog registers loggers by name and throws on a duplicate, so the object's address goes
    // into the name to keep sinks that live side by side apart. A file that cannot be opened
    // throws too, and RunHeadless catches it.
    explicit FileLogSink(const std::string& path)
        : logger_(spdlog::basic_logger_mt("quorvale-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)), path,
                                          /*truncate=*/true))
    {
        // The pattern prints the bare message because Write adds the level itself. Flushing from
        // debug upward keeps the file current even when a run dies.
        logger_->set_pattern("%v");
        logger_->set_level(spdlog::level::debug);
        logger_->flush_on(spdlog::level::debug);
    }
    // The spdlog registry shares ownership of the logger, so without the drop it would outlive
    // this sink and keep its file open.
    ~FileLogSink() override { spdlog::drop(logger_->name()); }
    void Write(eng::log::Level level, std::string_view line) override
    {
        // The line is passed as an argument, not as the format, so braces inside it are printed as
        // they are.
        logger_->log(ToSpd(level), "[{}] {}", eng::log::LevelName(level), line);
    }

private:
    static spdlog::level::level_enum ToSpd(eng::log::Level level)
    {
        switch (level) {
        case eng::log::Level::Debug: return spdlog::level::debug;
        case eng::log::Level::Info: return spdlog::level::info;
        case eng::log::Level::Warn: return spdlog::level::warn;
        case eng::log::Level::Error: return spdlog::level::err;
        }
        return spdlog::level::info;
    }
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace

bool ParseHeadlessArgs(const std::vector<std::string>& args, HeadlessOptions& options, std::string& error)
{
    // Reads the flags that belong to this runner and answers Other for the rest, which leaves them
    // to ReadRunnerArgs. A refusal can leave options partly filled, so they should not be used
    // after a false return.
    auto readOwn = [&](const std::vector<std::string>& all, std::size_t& i, std::string& why) {
        const std::string& arg = all[i];
        bool read = true;
        if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--no-sdk") {
            options.noSdk = true;
        } else if (arg == "--script") {
            read = TakeArgValue(all, i, options.scriptPath, why);
        } else if (arg == "--log") {
            read = TakeArgValue(all, i, options.logPath, why);
        } else if (arg == "--seconds") {
            // Read into a local first, so that the optional stays empty when the value is refused.
            // A value of 0 still counts as given.
            double seconds = 0;
            read = TakeArgNumber<double>(all, i, 0.0, "--seconds takes a number of seconds, 0 or more", seconds, why);
            if (read) {
                options.seconds = seconds;
            }
        } else if (arg == "--clock-offset") {
            static const std::string message = fmt::format(
                "--clock-offset takes seconds to move the wall clock by, at most {:.0f} either way", kMaxClockOffsetSeconds);
            read = TakeArgNumber<double>(all, i, -kMaxClockOffsetSeconds, message.c_str(), options.clockOffset, why);
            // TakeArgNumber is given just the lower bound, so the upper one is checked here, after
            // the value has been stored.
            if (read && options.clockOffset > kMaxClockOffsetSeconds) {
                why = message;
                read = false;
            }
        } else if (arg == "--time-scale") {
            static const std::string message =
                fmt::format("--time-scale takes a number from 0 to {:g}", static_cast<double>(kMaxTimeScale));
            read = TakeArgNumber<float>(all, i, 0.0f, message.c_str(), options.timeScale, why);
            if (read && options.timeScale > kMaxTimeScale) {
                why = message;
                read = false;
            }
        } else {
            return RunnerArg::Other;
        }
        return read ? RunnerArg::Read : RunnerArg::Refused;
    };
    if (!ReadRunnerArgs(args, options, /*minFrames=*/0, readOwn, error)) {
        return false;
    }
    // Help returns before the conflict check, so --help works even next to both --seconds and
    // --frames.
    if (options.help) {
        return true;
    }
    if (options.seconds && options.frames) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    return true;
}

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err)
{
    std::shared_ptr<eng::log::Sink> sink;
    if (!options.logPath.empty()) {
        try {
            sink = std::make_shared<FileLogSink>(options.logPath);
        } catch (const spdlog::spdlog_ex& e) {
            err << "cannot write the log to " << options.logPath << ": " << e.what() << "\n";
            return 2;
        }
    } else {
        sink = std::make_shared<eng::log::ConsoleSink>();
    }
    eng::log::ScopedSink scopedSink(sink);

    // Declared before the app and so destroyed after it: the systems that Attach registers in the
    // engine keep a pointer to this script.
    InputScript script;
    std::string error;
    if (!options.scriptPath.empty() && !script.Load(options.scriptPath, error)) {
        err << error << "\n";
        return 2;
    }

    GameOptions gameOptions;
    options.ApplyTo(gameOptions);
    gameOptions.timeScale = options.timeScale;
    gameOptions.publisherSdk = !options.noSdk;
    gameOptions.clockOffsetSeconds = options.clockOffset;
    GameApp app(gameOptions);
    eng::Engine& engine = app.GetEngine();
    // Lives outside the try block so that the handler can report it.
    long frame = 0;
    try {
        if (!app.Boot(error)) {
            err << error << "\n";
            return 2;
        }
        script.Attach(engine);
        // --frames is taken as it is, and --seconds is divided by the frame length: 2.5 s at 1/60
        // s gives 150 frames. Rounding keeps a quotient just under 150 from being cut to 149. Zero
        // frames boots the game and quits it at once.
        const long frames = options.frames ? *options.frames
                            : options.seconds
                                ? static_cast<long>(std::llround(*options.seconds / engine.GetTime().FrameDelta()))
                                : kDefaultFrames;
        for (frame = 0; frame < frames && !engine.QuitRequested(); ++frame) {
            engine.Step();
        }
        // Inside the try block, so a programming error raised while quitting is reported as well.
        app.Quit();
    } catch (const eng::ProgrammingError& e) {
        // The counter starts at 0, so an error in the first step, or during Boot, is reported as
        // frame 1.
        err << "programming error at frame " << frame + 1 << ": " << e.what() << "\n";
        return 1;
    }
    if (options.summary) {
        out << app.Summary().dump() << "\n";
    }
    return 0;
}

const char* HeadlessUsage()
{
    // The defaults and limits in this text are typed by hand, so a change to kDefaultFrames, for
    // one, must be repeated here.
    return "usage: quorvale-headless [--data DIR] [--save-dir DIR] [--seconds S | --frames N] [--seed N]\n"
           "                         [--script FILE] [--time-scale X] [--log FILE] [--summary] [--no-sdk]\n"
           "                         [--clock-offset S] [--help]\n"
           "Runs the game without a window, in fixed frames of 1/60 s, then quits it as a device would.\n"
           "  --data DIR        the game's data folder (data)\n"
           "  --save-dir DIR    where the save and the settings live (the user's data folder)\n"
           "  --seconds S       run S seconds (of unscaled time), or --frames N frames (600)\n"
           "  --seed N          seed of the shared random generator\n"
           "  --script FILE     a JSON list of timed inputs (see the README)\n"
           "  --time-scale X    game seconds per real second, 0 to 100 (1)\n"
           "  --log FILE        write the game's log there instead of the console\n"
           "  --summary         print a JSON summary of the run at the end\n"
           "  --no-sdk          run as if the publisher's services were absent\n"
           "  --clock-offset S  the device's clock reads S seconds later (earlier when negative), as after a close\n"
           "  -h, --help        print this and exit\n"
           "Exit codes: 0 done, 1 a programming error, 2 bad arguments or data.\n";
}

int HeadlessMain(int argc, char** argv)
{
    // Skips argv[0], the program's name.
    std::vector<std::string> args(argv + 1, argv + argc);
    HeadlessOptions options;
    std::string error;
    if (!ParseHeadlessArgs(args, options, error)) {
        std::cerr << "quorvale-headless: " << error << "\n" << HeadlessUsage();
        return 2;
    }
    if (options.help) {
        std::cout << HeadlessUsage();
        return 0;
    }
    return RunHeadless(options, std::cout, std::cerr);
}
