/*
 * Supplies percent rolls from one generator per engine, so all callers of Of() draw from the same
 * sequence.
 */
#include "game/park/rides/BreakdownRandom.h"

#include "engine/scene/Engine.h"

#include <memory>

BreakdownRandom& BreakdownRandom::Of(eng::Engine& engine)
{
    if (BreakdownRandom* existing = engine.FindService<BreakdownRandom>()) {
        return *existing;
    }
    auto made = std::make_shared<BreakdownRandom>(engine.TickSeed());
    engine.SetService(made);
    return *made;
}

float BreakdownRandom::NextRoll()
{
    float draw = 0.0f;
    if (!queued_.empty()) {
        draw = queued_.front();
        queued_.pop_front();
    } else {
        draw = rng_.NextFloat();
    }
    // A draw of 0.75 becomes 75, which passes a 30 percent chance because it exceeds 70.
    return draw * 100.0f;
}
