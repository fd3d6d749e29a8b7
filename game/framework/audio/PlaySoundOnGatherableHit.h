#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/audio/PlaySoundOn.h"
#include "game/player/carrying/GatherableBaseController.h"

#include <glm/vec2.hpp>

namespace eng {
class AudioSource;
class Engine;
}  // namespace eng

class RandomNumberGenerator;

/// The hit sound of a gatherable resource node. The first hit starts a temporary source on its own object at
/// pitch 1 and keeps it; each later hit plays the clip once on that source at a pitch drawn uniformly between
/// `frequency` x and y. The pitch is drawn on every later hit whether or not anything is heard (muted, silent
/// runner), so the generator's sequence is the same in every runner.
class PlaySoundOnGatherableHit final : public PlaySoundOn {
public:
    /// Authored, else the node on this object, taken at creation.
    eng::Ref<GatherableBaseController> gatherable;
    glm::vec2 frequency{1.0f, 1.0f};

    template <class V>
    void Describe(V& v)
    {
        DescribeClip(v);
        v("gatherable", gatherable);
        v("frequency", frequency);
    }

    /// What a hit on the node does (the node's hit event calls it).
    void HandleGatherableHit();
    void PlaySoundEffect() override { HandleGatherableHit(); }

    eng::AudioSource* AudioSource() const { return audioSource_.Get(); }

    /// The range generator shared by the game's pitch draws: an engine service, seeded once from the wall clock
    /// when first asked for.
    static RandomNumberGenerator& SharedGenerator(eng::Engine& engine);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection hit_;
    eng::Ref<eng::AudioSource> audioSource_;
    bool firstHitDone_ = false;
};
