#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;

namespace eng::sdl {

/// The desktop window with its OpenGL context (3.3 core, or OpenGL ES 3.0 where that is all there is).
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// False with the reason when no window can open (no display, no OpenGL).
    bool Open(const std::string& title, glm::ivec2 size, std::string& error);
    bool IsOpen() const { return window_ != nullptr; }

    /// The size in pixels that the renderer draws (larger than the window's on a high-density screen).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    bool IsEs() const { return es_; }
    /// The version line that starts every shader of this context.
    const char* GlslVersion() const { return es_ ? "#version 300 es\n" : "#version 330 core\n"; }
    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }

    void Present();
    /// The pixels of the frame just drawn, RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels(glm::ivec2& size) const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
};

/// Writes RGBA pixels (top row first) as a PNG file; false with the reason when it cannot.
bool WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace eng::sdl
