#pragma once

#include "game/player/interaction/InteractionActorType.h"
#include "game/player/interaction/InteractionType.h"

#include <array>
#include <string_view>

/// The names and values of the two enumerations, in ascending order of value: position n (from 1) of the actor
/// lists holds bit n - 1, position 0 `None`.
struct InteractionManagerUtility {
    static constexpr std::array<std::string_view, 32> interactionTypeNames = [] {
        std::array<std::string_view, 32> names{};
        const auto table = EnumNames(static_cast<InteractionType*>(nullptr));
        for (std::size_t i = 0; i < table.size(); ++i) {
            names[i] = table[i].second;
        }
        return names;
    }();
    static constexpr std::array<InteractionType, 32> interactionTypeValues = [] {
        std::array<InteractionType, 32> values{};
        const auto table = EnumNames(static_cast<InteractionType*>(nullptr));
        for (std::size_t i = 0; i < table.size(); ++i) {
            values[i] = table[i].first;
        }
        return values;
    }();
    static constexpr const std::array<std::string_view, 33>& actorTypeNames = kInteractionActorTypeNames;
    static constexpr const std::array<InteractionActorType, 33>& actorTypeValues = kInteractionActorTypeValues;
};
