/*
 * Plays sound by letting SDL's device thread pull samples through Callback once Open has started
 * the device. SetStream and Callback share stream_, and SDL holds the device lock around a
 * callback, so the swap under that lock cannot land in the middle of one. The device keeps a raw
 * pointer to this object, which is why the destructor closes it first.
 */
#include "engine/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace eng::sdl {

SdlAudioOutput::~SdlAudioOutput()
{
    Close();
}

void SdlAudioOutput::Close()
{
    // With the device closed first, no callback can be reading stream_ when it is reset below.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }
    stream_.reset();
}

bool SdlAudioOutput::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("no audio: {}", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate_;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(channels_);
    wanted.samples = 1024;  // about 21 ms at 48 kHz
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // SDL may change the frequency but converts format and channel count itself, so Callback can
    // rely on floats and channels_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = fmt::format("no audio device: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Stored while the device is still paused, because Callback reads it without further locking.
    sampleRate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::SetStream(std::shared_ptr<AudioStream> stream)
{
    if (device_ == 0) {
        stream_ = std::move(stream);
        return;
    }
    std::shared_ptr<AudioStream> previous;
    SDL_LockAudioDevice(device_);
    previous = std::exchange(stream_, std::move(stream));
    SDL_UnlockAudioDevice(device_);
    // `previous` is released here, outside the device lock.
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* bytes, int length)
{
    auto& output = *static_cast<SdlAudioOutput*>(self);
    auto* samples = reinterpret_cast<float*>(bytes);
    const int count = length / static_cast<int>(sizeof(float));
    std::fill(samples, samples + count, 0.0f);
    if (output.stream_) {
        // Mix takes frames, not samples: 8192 bytes are 2048 floats, or 1024 stereo frames.
        output.stream_->Mix(samples, count / output.channels_, output.channels_, output.sampleRate_);
    }
}

}  // namespace eng::sdl
