#pragma once

#include "engine/core/Random.h"

namespace eng {
class Engine;
}

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

/// Shuffles and weighted picks over lists, drawing from a generator of their own (not the engine's shared one,
/// so the ride routing and the customer mix never shift the sequences that stacks and pick-ups re-seed).
/// One instance is shared by every caller; its owner seeds it once from the wall clock.
class ListExtension {
public:
    explicit ListExtension(int seed) : rng_(seed) {}

    /// The instance of `engine` (its service), made on first use and seeded from the wall clock.
    static ListExtension& Of(eng::Engine& engine);

    /// In place, Fisher-Yates: for n from the count down to 2, k uniform in [0, n), swap k and n - 1.
    /// A list of fewer than two items draws nothing.
    template <class T>
    void Shuffle(std::vector<T>& list)
    {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = rng_.Range(0, n);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    /// An item drawn with the probability of its weight. Weights are fractions that must sum to 1 (within 1e-4,
    /// since ten authored weights of 0.1 do not add up to exactly 1 in single precision); an empty list, lists of
    /// different lengths or a sum further from 1 are programming errors (eng::ProgrammingError).
    template <class T>
    const T& GetRandomWeightedItem(const std::vector<T>& items, const std::vector<float>& weights)
    {
        CheckWeightedInput(items.size(), weights);
        return items[WeightedIndex(weights, rng_.NextDouble())];
    }

    /// The pick for a given draw r in [0, 1): the first item whose running weight sum (in double precision)
    /// exceeds r, else the last item. Same checks as GetRandomWeightedItem.
    template <class T>
    static const T& PickWeightedItem(const std::vector<T>& items, const std::vector<float>& weights, double r)
    {
        CheckWeightedInput(items.size(), weights);
        return items[WeightedIndex(weights, r)];
    }

    /// True when the list is empty or any member is missing (a null pointer, an empty or destroyed handle).
    template <class T>
    static bool DoesListHaveNullMembers(const std::vector<T>& list)
    {
        return list.empty() || std::any_of(list.begin(), list.end(), [](const T& member) { return !member; });
    }

private:
    static void CheckWeightedInput(std::size_t itemCount, std::span<const float> weights);
    static std::size_t WeightedIndex(std::span<const float> weights, double r);

    eng::Random rng_;
};
