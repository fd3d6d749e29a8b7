/*
 * Weighted picks split into a check and a search, plus lookup of the one instance kept as an
 * engine service. The search relies on the check having refused empty lists.
 */
#include "game/framework/util/ListExtension.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kWeightSumTolerance = 1e-4;

}  // namespace

ListExtension& ListExtension::Of(eng::Engine& engine)
{
    if (ListExtension* existing = engine.FindService<ListExtension>()) {
        return *existing;
    }
    auto made = std::make_shared<ListExtension>(engine.TickSeed());
    engine.SetService(made);
    return *made;
}

void ListExtension::CheckWeightedInput(std::size_t itemCount, std::span<const float> weights)
{
    eng::Expects(itemCount != 0 && itemCount == weights.size(),
                 "Invalid input: items and weights must have the same number of elements.");
    double sum = 0.0;
    for (float weight : weights) {
        sum += weight;
    }
    // Written so that a weight that is not a number fails too.
    eng::Expects(std::abs(sum - 1.0) <= kWeightSumTolerance, "Weights sum different than one");
}

// Walks the running sum until it passes r: with weights 0.2, 0.3 and 0.5, r = 0.4 fails against
// 0.2 and passes against 0.5, giving index 1. The strict comparison means an item of weight 0 is
// skipped.
std::size_t ListExtension::WeightedIndex(std::span<const float> weights, double r)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (r < sum) {
            return i;
        }
    }
    return weights.size() - 1;  // r beyond a sum just short of 1
}
