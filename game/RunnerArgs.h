#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

struct GameOptions;

/// Reads a whole command-line value as a number: the text must be nothing but the number, and a floating-point
/// value must be finite. Both runners read their numeric options with it.
template <class T>
bool ParseArgNumber(const std::string& text, T& out)
{
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            if (used != text.size() || !std::isfinite(value)) {
                return false;
            }
            out = static_cast<T>(value);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

/// What both runners read from their command line the same way: --data DIR, --save-dir DIR, --frames N, --seed N,
/// and --help (or -h).
struct RunnerOptions {
    std::string dataDir = "data";
    std::string saveDir;         ///< empty: the user's data folder
    std::optional<long> frames;  ///< quit after this many frames
    std::optional<int> seed;
    bool help = false;  ///< print the usage and exit 0, whatever else the command line holds

    /// Hands the data folder, the save folder and the seed to the game.
    void ApplyTo(GameOptions& game) const;
};

/// The value after the option at args[i]: moves i onto it. False with "<option> needs a value" when there is none.
bool TakeArgValue(const std::vector<std::string>& args, std::size_t& i, std::string& out, std::string& error);

/// The value after the option at args[i] as a number (ParseArgNumber) of at least `min`: moves i onto it. False with
/// "<option> needs a value" when there is none, and with `message` when it is no such number.
template <class T>
bool TakeArgNumber(const std::vector<std::string>& args, std::size_t& i, std::optional<T> min, const char* message,
                   T& out, std::string& error)
{
    std::string text;
    if (!TakeArgValue(args, i, text, error)) {
        return false;
    }
    T value{};
    if (!ParseArgNumber(text, value) || (min && value < *min)) {
        error = message;
        return false;
    }
    out = value;
    return true;
}

enum class RunnerArg {
    Read,     ///< read (i is on its last word)
    Refused,  ///< a value that cannot be used (error says why)
    Other,    ///< not an option of this reader
};

/// Reads args[i] when it is one of the options in RunnerOptions. `minFrames` is the smallest --frames the runner
/// can use.
RunnerArg ReadRunnerArg(const std::vector<std::string>& args, std::size_t& i, RunnerOptions& options, long minFrames,
                        std::string& error);

/// A runner's own options: reads args[i] (moving i past its value) or answers Other.
using RunnerArgReader =
    std::function<RunnerArg(const std::vector<std::string>& args, std::size_t& i, std::string& error)>;

/// Reads the whole command line: the shared options into `options`, everything else through `readOwn`. False with
/// a message at the first argument that cannot be used ("unknown argument <arg>" for one nobody reads). With
/// --help or -h anywhere, only `options.help` is set.
bool ReadRunnerArgs(const std::vector<std::string>& args, RunnerOptions& options, long minFrames,
                    const RunnerArgReader& readOwn, std::string& error);
