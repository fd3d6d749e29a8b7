#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/scene/Component.h"

#include <memory>

namespace eng {
class AudioClip;
}

/// Base of the components that play a clip once on the sound manager's effects source when something happens to
/// the object they sit on.
class PlaySoundOn : public eng::Component {
public:
    const std::shared_ptr<const eng::AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const eng::AudioClip> clip) { clip_ = std::move(clip); }

    /// Plays the clip once on the effects source; nothing without a clip or a sound manager.
    virtual void PlaySoundEffect();

protected:
    PlaySoundOn() = default;
    template <class V>
    void DescribeClip(V& v)
    {
        v("_clip", clip_);
    }

    std::shared_ptr<const eng::AudioClip> clip_;
};
