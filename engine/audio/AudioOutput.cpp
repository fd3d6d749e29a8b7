/*
 * Silences the buffer before the stream mixes, because a stream adds to the samples already there.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>

namespace eng {

void NullAudioOutput::Render(float* samples, int frameCount)
{
    std::fill(samples, samples + static_cast<std::ptrdiff_t>(frameCount) * channels_, 0.0f);
    if (stream_) {
        stream_->Mix(samples, frameCount, channels_, sampleRate_);
    }
}

}  // namespace eng
