#pragma once

#include "engine/core/Random.h"

#include <deque>
#include <vector>

namespace eng {
class Engine;
}

/// The generator of the rides' breakdown and fire rolls. It is a generator of its own, not the engine's shared one:
/// the layered stacks re-seed the shared one every physics step, which would make these rolls nearly the same from
/// one frame to the next. One instance serves every ride, seeded once when first used from the engine's tick seed:
/// the wall clock, or in a seeded run the run's seed and time (so a seeded run breaks the same rides at the same
/// moments).
class BreakdownRandom {
public:
    explicit BreakdownRandom(int seed) : rng_(seed) {}

    /// The instance of `engine` (its service), made on first use and seeded from the engine's tick seed.
    static BreakdownRandom& Of(eng::Engine& engine);

    void Seed(int seed) { rng_.Seed(seed); }
    /// A roll of a percent chance: uniform in [0, 1), times 100, as a float. A roll passes a chance when it exceeds
    /// 100 minus the chance, so a chance of 0 never passes and one of 100 passes every roll above 0.
    float NextRoll();
    /// Draws in [0, 1) handed out, in order, before the generator's own (tests use it to roll what they need).
    void QueueDraws(const std::vector<float>& draws) { queued_.insert(queued_.end(), draws.begin(), draws.end()); }

private:
    eng::Random rng_;
    std::deque<float> queued_;
};
