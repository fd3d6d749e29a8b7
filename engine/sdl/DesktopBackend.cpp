/*
 * Joins the SDL window, OpenGL drawing, input and sound behind one object that owns them all. Open
 * must succeed before events are pumped or anything is drawn, since those calls use the window and
 * renderer directly. Attach hooks input into the engine's frame, while PumpEvents collects the
 * events that this hook later applies. Render draws the scene and then the overlay from one
 * SceneView, and Present shows the result.
 */
#include "engine/sdl/DesktopBackend.h"

#include "engine/core/Log.h"
#include "engine/render/SceneView.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/OverlayDrawer.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/VideoPanel.h"

#include <SDL.h>

namespace eng::sdl {

DesktopBackend::DesktopBackend() : input_(std::make_unique<SdlInput>()) {}

DesktopBackend::~DesktopBackend()
{
    // GL objects go before their context, the context before SDL.
    overlay_.reset();
    renderer_.reset();
    // The engine may still hold a share of the output, so dropping this pointer need not destroy
    // it. Closing it explicitly stops the device before SDL_Quit.
    if (audio_) {
        audio_->Close();
        audio_.reset();
    }
    window_.reset();
    if (sdlStarted_) {
        SDL_Quit();
    }
}

bool DesktopBackend::Open(const std::string& title, glm::ivec2 windowSize, std::string& error)
{
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set only after SDL_Init succeeds, so the destructor calls SDL_Quit only for a start that
    // worked. If a later step fails, the destructor also releases what was already built.
    sdlStarted_ = true;
    window_ = std::make_unique<SdlWindow>();
    if (!window_->Open(title, windowSize, error)) {
        window_.reset();
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(window_->GlslVersion(), error)) {
        return false;
    }
    overlay_ = std::make_unique<OverlayDrawer>();
    return overlay_->Init(window_->GlslVersion(), error);
}

std::shared_ptr<AudioOutput> DesktopBackend::OpenAudio()
{
    // A working output is opened once and then shared. A failure is not remembered, so another
    // call tries the device again.
    if (audio_) {
        return audio_;
    }
    auto output = std::make_shared<SdlAudioOutput>();
    std::string error;
    if (!output->Open(error)) {
        log::Warn("[Desktop] Playing without sound: {}", error);
        return nullptr;
    }
    audio_ = std::move(output);
    return audio_;
}

void DesktopBackend::SetVsync(bool on)
{
    // The swap interval belongs to the current GL context, so this takes effect only after Open.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void DesktopBackend::Attach(Engine& engine)
{
    // Set once right away so the size is known before the first input phase; the system below then
    // follows window resizes. It captures this backend and the engine by reference, so both must
    // outlive the frames that run it.
    engine.GetInput().SetScreenSize(DrawableSize());
    engine.AddSystem(FramePhase::Input, [this, &engine] {
        engine.GetInput().SetScreenSize(DrawableSize());
        input_->Apply(engine, VideoPanel::ShowingSdk(engine) != nullptr);
    });
}

bool DesktopBackend::PumpEvents()
{
    // Both sizes are read once, so the whole batch of events is handled with the same pair.
    const glm::ivec2 windowSize = window_->WindowSize();
    const glm::ivec2 drawableSize = window_->DrawableSize();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (input_->Handle(event, windowSize, drawableSize)) {
            // The loop goes on after a close request, so the queue is still emptied.
            open = false;
        }
    }
    return open;
}

void DesktopBackend::Render(Engine& engine)
{
    const glm::ivec2 size = window_->DrawableSize();
    const SceneView view = SceneView::Build(engine);
    renderer_->Draw(view, size);
    overlay_->SetPointer(input_->OverlayPointer(size), input_->TakeOverlayPointerDown());
    overlay_->Draw(engine, view, size);
}

bool DesktopBackend::SaveScreenshot(const std::filesystem::path& path, std::string& error)
{
    glm::ivec2 size{0};
    const std::vector<std::uint8_t> pixels = window_->ReadPixels(size);
    return WritePng(path, size, pixels, error);
}

void DesktopBackend::Present()
{
    window_->Present();
}

double DesktopBackend::Now() const
{
    // The counter's starting point is arbitrary, so only differences between two calls mean
    // anything. 5,000,000 ticks at 1,000,000 per second give 5.0.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

glm::ivec2 DesktopBackend::DrawableSize() const
{
    return window_ ? window_->DrawableSize() : glm::ivec2(0);
}

}  // namespace eng::sdl
