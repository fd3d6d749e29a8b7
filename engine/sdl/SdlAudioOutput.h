#pragma once

#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng::sdl {

/// The default SDL audio device, 32-bit float stereo. The device thread pulls from the stream; SetStream swaps it
/// under the device lock. Shared with the engine as its AudioOutput service; the backend closes the device before
/// SDL stops, and a holder left after that keeps a silent output.
class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// False with the reason when there is no device (a machine without sound plays silently).
    bool Open(std::string& error);
    /// Stops the device and lets go of the stream; safe to call twice.
    void Close();

    int SampleRate() const override { return sampleRate_; }
    int Channels() const override { return channels_; }
    bool IsAudible() const override { return device_ != 0; }
    void SetStream(std::shared_ptr<AudioStream> stream) override;

private:
    static void Callback(void* self, std::uint8_t* bytes, int length);

    std::uint32_t device_ = 0;
    int sampleRate_ = 48000;
    int channels_ = 2;
    std::shared_ptr<AudioStream> stream_;  ///< read on the device thread, under its lock
};

}  // namespace eng::sdl
