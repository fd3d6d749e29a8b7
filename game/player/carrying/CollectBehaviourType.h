#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// What a collector does with a pick-up it takes: fly it to the counter and credit it, regenerate it through a
/// generator, or move it onto a stack.
enum class CollectBehaviourType : std::uint8_t { Collect = 0, Generate = 1, Stack = 2 };

constexpr std::array<std::pair<CollectBehaviourType, std::string_view>, 3> EnumNames(CollectBehaviourType*)
{
    return {{{CollectBehaviourType::Collect, "Collect"},
             {CollectBehaviourType::Generate, "Generate"},
             {CollectBehaviourType::Stack, "Stack"}}};
}
