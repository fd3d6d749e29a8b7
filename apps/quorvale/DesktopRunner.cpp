#include "apps/quorvale/DesktopRunner.h"

#include "apps/quorvale/FramePacer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/DesktopBackend.h"
#include "game/GameApp.h"
#include "game/RunnerArgs.h"

#include <iostream>
#include <memory>

namespace {

// After a stall, at most this many frames are stepped at once (a quarter of a second of game).
constexpr int kMaxCatchUpFrames = 15;

bool ParseWindowSize(const std::string& text, glm::ivec2& size)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    glm::ivec2 parsed{0};
    if (!ParseArgNumber(text.substr(0, x), parsed.x) || !ParseArgNumber(text.substr(x + 1), parsed.y)) {
        return false;
    }
    if (parsed.x < 64 || parsed.y < 64 || parsed.x > 16384 || parsed.y > 16384) {
        return false;
    }
    size = parsed;
    return true;
}

}  // namespace

bool ParseDesktopArgs(const std::vector<std::string>& args, DesktopOptions& options, std::string& error)
{
    auto readOwn = [&](const std::vector<std::string>& all, std::size_t& i, std::string& why) {
        const std::string& arg = all[i];
        if (arg == "--screenshot") {
            return TakeArgValue(all, i, options.screenshotPath, why) ? RunnerArg::Read : RunnerArg::Refused;
        }
        if (arg != "--window") {
            return RunnerArg::Other;
        }
        std::string text;
        if (!TakeArgValue(all, i, text, why)) {
            return RunnerArg::Refused;
        }
        if (!ParseWindowSize(text, options.window)) {
            why = "--window takes WIDTHxHEIGHT in pixels, 64 to 16384 each (540x960)";
            return RunnerArg::Refused;
        }
        return RunnerArg::Read;
    };
    if (!ReadRunnerArgs(args, options, /*minFrames=*/1, readOwn, error)) {
        return false;
    }
    if (options.help) {
        return true;
    }
    if (!options.screenshotPath.empty() && !options.frames) {
        error = "--screenshot needs --frames N: the number of frames to run before it is taken";
        return false;
    }
    return true;
}

int RunDesktop(const DesktopOptions& options)
{
    eng::log::ScopedSink sink(std::make_shared<eng::log::ConsoleSink>());
    const bool screenshot = !options.screenshotPath.empty();

    eng::sdl::DesktopBackend backend;
    std::string error;
    if (!backend.Open("Quorvale Park", options.window, error)) {
        std::cerr << "quorvale: no window: " << error << "\n";
        return kExitNoWindow;
    }
    // A screenshot run steps its frames as fast as it can; a player's run follows the clock.
    backend.SetVsync(!screenshot);

    GameOptions gameOptions;
    options.ApplyTo(gameOptions);
    GameApp app(gameOptions);
    eng::Engine& engine = app.GetEngine();
    // Before the first scene, so that its sounds reach the device from their first frame. A screenshot run stays
    // silent: it steps frames faster than real time.
    if (!screenshot) {
        if (std::shared_ptr<eng::AudioOutput> audio = backend.OpenAudio()) {
            engine.SetService<eng::AudioOutput>(std::move(audio));
        }
    }
    long frame = 0;
    try {
        backend.Attach(engine);  // before the first scene, so that its layout sees the window's size
        if (!app.Boot(error)) {
            std::cerr << error << "\n";
            return 2;
        }
        FramePacer pacer(engine.GetTime().FrameDelta(), kMaxCatchUpFrames);
        double last = backend.Now();
        bool open = true;
        while (open && !engine.QuitRequested()) {
            open = backend.PumpEvents();
            if (!open) {
                break;
            }
            const double now = backend.Now();
            const int due = screenshot ? 1 : pacer.Advance(now - last);
            last = now;
            for (int i = 0; i < due && !engine.QuitRequested(); ++i) {
                const eng::Scene* before = &engine.ActiveScene();
                engine.Step();
                ++frame;
                // A frame that switches scenes ends with the new scene built but not started: no stage and no
                // interface yet, an empty sky. The frame in which it starts is the one shown.
                while (&engine.ActiveScene() != before && !engine.QuitRequested()) {
                    before = &engine.ActiveScene();
                    engine.Step();
                    ++frame;
                }
                if (options.frames && frame >= *options.frames) {
                    open = false;
                    break;
                }
            }
            if (screenshot && open) {
                continue;  // only the last frame is looked at
            }
            backend.Render(engine);
            if (screenshot && !backend.SaveScreenshot(options.screenshotPath, error)) {
                std::cerr << error << "\n";
                app.Quit();
                return 2;
            }
            backend.Present();
        }
        app.Quit();
    } catch (const eng::ProgrammingError& e) {
        std::cerr << "programming error at frame " << frame + 1 << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

const char* DesktopUsage()
{
    return "usage: quorvale [--data DIR] [--save-dir DIR] [--window WxH] [--screenshot FILE --frames N]\n"
           "                [--seed N] [--help]\n"
           "Plays the game in a window: drag with the mouse (or WASD, arrows) to walk, Esc for the quit screen.\n"
           "  --data DIR          the game's data folder (data)\n"
           "  --save-dir DIR      where the save and the settings live (the user's data folder)\n"
           "  --window WxH        the window's size in pixels (540x960)\n"
           "  --screenshot FILE   write a PNG after --frames N frames, then quit\n"
           "  --frames N          quit after N frames\n"
           "  --seed N            seed of the shared random generator\n"
           "  -h, --help          print this and exit\n"
           "Exit codes: 0 done, 1 a programming error, 2 bad arguments or data, 3 no window could open.\n";
}

int DesktopMain(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    DesktopOptions options;
    std::string error;
    if (!ParseDesktopArgs(args, options, error)) {
        std::cerr << "quorvale: " << error << "\n" << DesktopUsage();
        return 2;
    }
    if (options.help) {
        std::cout << DesktopUsage();
        return 0;
    }
    return RunDesktop(options);
}
