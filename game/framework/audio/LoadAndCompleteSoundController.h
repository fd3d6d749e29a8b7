#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

/// The sound of an interaction that takes a while: a loop while it runs, then a completion sound when its timer
/// completes (a repair, a host desk, a cleaning).
class LoadAndCompleteSoundController final : public eng::Component {
public:
    std::shared_ptr<const eng::AudioClip> loadSound;
    std::shared_ptr<const eng::AudioClip> completeSound;

    template <class V>
    void Describe(V& v)
    {
        v("loadSound", loadSound);
        v("completeSound", completeSound);
    }

    /// Starts the loop unless one runs.
    void StartSound();
    /// Ends the running loop.
    void EndSound();
    /// Only while a loop runs: ends it, then plays the completion sound once.
    void CompleteSound();

    bool IsLoading() const { return static_cast<bool>(audioSource_); }

private:
    eng::Ref<eng::AudioSource> audioSource_;
};
