/*
 * Opens a window with an OpenGL context, shows finished frames and copies them back to memory.
 * Open has to succeed before the sizes, Present or ReadPixels are used, since they work on its
 * window and on the current context. ReadPixels returns tightly packed RGBA rows from the top,
 * which is the layout WritePng expects. It reads the back buffer, so it belongs after drawing and
 * before Present.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/sdl/Gl.h"

#include <SDL.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>

namespace eng::sdl {

SdlWindow::~SdlWindow()
{
    // The context goes before the window it was created for.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const std::string& title, glm::ivec2 size, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("no display: {}", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drawing off screen; a player would see nothing, so that counts as no
    // window unless it was asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = fmt::format("no display (only SDL's {} video driver is available)", driver);
        return false;
    }
    struct Attempt {
        int profile;
        int major;
        int minor;
    };
    // Desktop OpenGL is tried first and OpenGL ES second. Each round makes its own window because
    // SDL applies the context attributes when a window is created, so they must be set before that
    // call.
    for (const Attempt attempt :
         {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        // A window that cannot be created ends the search at once; only a failed context leads on
        // to the second attempt.
        if (window_ == nullptr) {
            error = fmt::format("the window cannot open: {}", SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) {
            es_ = attempt.profile == SDL_GL_CONTEXT_PROFILE_ES;
            SDL_GL_MakeCurrent(window_, context_);
            // Present then waits for the display's refresh where the driver supports it; the
            // result is not checked, so opening does not depend on it.
            SDL_GL_SetSwapInterval(1);
            return true;
        }
        error = fmt::format("no OpenGL 3.3 or OpenGL ES 3.0 context: {}", SDL_GetError());
        SDL_DestroyWindow(window_);
        // Back to null so that IsOpen stays false if no attempt works; error then holds the reason
        // from the last one.
        window_ = nullptr;
    }
    return false;
}

glm::ivec2 SdlWindow::DrawableSize() const
{
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::WindowSize() const
{
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void SdlWindow::Present()
{
    SDL_GL_SwapWindow(window_);
}

std::vector<std::uint8_t> SdlWindow::ReadPixels(glm::ivec2& size) const
{
    size = DrawableSize();
    const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.y));
    // Keeps rows unpadded, as rowBytes assumes. With an alignment of 8, a row of 3 pixels (12
    // bytes) would take 16 and the read would overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // The window shows no alpha; blended draws leave partial values in it that would make the picture see-through.
    for (std::size_t i = 3; i < bottomUp.size(); i += 4) {
        bottomUp[i] = 255;
    }
    // OpenGL reads from the bottom row up; images are stored from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // In a picture 3 rows high, row 0 is copied from row 2, row 1 from itself and row 2 from row
    // 0.
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * rowBytes, rowBytes);
    }
    return topDown;
}

bool WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba,
              std::string& error)
{
    // The signs are tested first, because a negative size would turn into a huge number in the
    // cast. A 2 x 3 picture must bring exactly 24 bytes.
    if (size.x <= 0 || size.y <= 0 || rgba.size() != static_cast<std::size_t>(size.x) * size.y * 4) {
        error = fmt::format("{}: nothing to write ({} x {} pixels)", path.string(), size.x, size.y);
        return false;
    }
    if (stbi_write_png(path.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
        error = fmt::format("{}: the file cannot be written", path.string());
        return false;
    }
    return true;
}

}  // namespace eng::sdl
