#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

/// Plays a clip once through a temporary source on its own object (a flying resource block's sound). Ending the
/// sound destroys that object, and this controller with it.
class TempSoundController final : public eng::Component {
public:
    std::shared_ptr<const eng::AudioClip> clip;

    template <class V>
    void Describe(V& v)
    {
        v("clip", clip);
    }

    /// Starts `clip` unless a source already runs (or is still on its object).
    void StartSound();
    /// Keeps `newClip`; starts it the same way (with a source already present, the clip is only kept).
    void StartSound(std::shared_ptr<const eng::AudioClip> newClip);
    /// Destroys the object that carries the source.
    void EndSound();

    eng::AudioSource* AudioSource() const { return audioSource_.Get(); }

protected:
    void OnStart() override { StartSound(); }

private:
    eng::Ref<eng::AudioSource> audioSource_;
};
