/*
 * Checks the build settings in two ways: Validate reports and repairs bad values as data is read,
 * while Problem only describes the first group that fails. Both apply the same limits, so a change
 * to one must be made in the other.
 */
#include "engine/nav/NavBuildSettings.h"

#include "engine/data/ReadContext.h"

#include <fmt/format.h>

namespace eng::nav {

void NavBuildSettings::Validate(data::ReadContext& context)
{
    // A default-made object supplies the fallbacks, so they follow the initialisers in the struct.
    const NavBuildSettings defaults;
    auto positive = [&](std::string_view field, float& value, float fallback) {
        // Written as a negated test so that NaN, which fails every comparison, is caught too.
        if (!(value > 0.0f)) {
            context.Error(field, fmt::format("must be above 0, was {}; using {}", value, fallback));
            value = fallback;
        }
    };
    positive("agentRadius", agentRadius, defaults.agentRadius);
    positive("agentHeight", agentHeight, defaults.agentHeight);
    positive("cellSize", cellSize, defaults.cellSize);
    positive("cellHeight", cellHeight, defaults.cellHeight);
    if (!(stepHeight >= 0.0f)) {
        context.Error("stepHeight",
                      fmt::format("must not be negative, was {}; using {}", stepHeight, defaults.stepHeight));
        stepHeight = defaults.stepHeight;
    }
    // 0 is accepted and 90 is not, so a vertical face never counts as within the limit.
    if (!(maxSlope >= 0.0f && maxSlope < 90.0f)) {
        context.Error("maxSlope",
                      fmt::format("must be in 0..90 degrees, was {}; using {}", maxSlope, defaults.maxSlope));
        maxSlope = defaults.maxSlope;
    }
    // Both ends are allowed: 16 and 1024 pass, 15 and 1025 fall back to the default.
    if (tileSize < 16 || tileSize > 1024) {
        context.Error("tileSize", fmt::format("must be 16..1024 cells, was {}; using {}", tileSize, defaults.tileSize));
        tileSize = defaults.tileSize;
    }
}

const char* NavBuildSettings::Problem() const
{
    if (!(agentRadius > 0.0f) || !(agentHeight > 0.0f) || !(cellSize > 0.0f) || !(cellHeight > 0.0f)) {
        return "agent radius, agent height and cell sizes must be above 0";
    }
    if (!(stepHeight >= 0.0f) || !(maxSlope >= 0.0f && maxSlope < 90.0f)) {
        return "step height must not be negative and the slope limit must be in 0..90 degrees";
    }
    if (tileSize < 16 || tileSize > 1024) {
        return "tile size must be 16..1024 cells";
    }
    // Null, not an empty string, means the settings can be used.
    return nullptr;
}

}  // namespace eng::nav
