#pragma once

#include "engine/audio/AudioOutput.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace eng::sdl {

class GlRenderer;
class OverlayDrawer;
class SdlAudioOutput;
class SdlInput;
class SdlWindow;

/// The desktop platform in one piece for the runner, which includes no SDL itself: the window and its renderer,
/// input, audio and the real-time clock.
class DesktopBackend {
public:
    DesktopBackend();
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    /// Opens the window and its renderer; false with the reason when there is no display or no usable OpenGL.
    bool Open(const std::string& title, glm::ivec2 windowSize, std::string& error);
    /// Starts sound: the output to install as the engine's AudioOutput service before the first scene loads. Null
    /// (after one warning) on a machine without a sound device: the game then runs the same, silently.
    std::shared_ptr<AudioOutput> OpenAudio();
    /// Off for runs that step frames as fast as they can (screenshots).
    void SetVsync(bool on);

    /// Feeds the engine's input from this backend in every frame's input phase (and keeps its screen size).
    void Attach(Engine& engine);
    /// Handles the window's pending events; false once the window was closed.
    bool PumpEvents();
    /// Draws the engine's current frame: the 3D scene through the main camera, then lines, labels, interface,
    /// and the rewarded-video panel while a video plays.
    void Render(Engine& engine);
    /// Writes what Render drew as a PNG; call after Render and before Present.
    bool SaveScreenshot(const std::filesystem::path& path, std::string& error);
    void Present();

    /// Monotonic seconds.
    double Now() const;
    glm::ivec2 DrawableSize() const;

private:
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<OverlayDrawer> overlay_;
    std::unique_ptr<SdlInput> input_;
    std::shared_ptr<SdlAudioOutput> audio_;  ///< shared with the engine; closed here before SDL stops
    bool sdlStarted_ = false;
};

}  // namespace eng::sdl
