#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// Where an area stands with the actor it serves; the controller runs one handler per frame for the state it is in.
enum class InteractionState : std::int32_t {
    None = 0,
    Begin = 1,
    TransitionIn = 2,
    Interacting = 3,
    TransitionOut = 4,
    End = 5
};

constexpr std::array<std::pair<InteractionState, std::string_view>, 6> EnumNames(InteractionState*)
{
    return {{{InteractionState::None, "None"},
             {InteractionState::Begin, "Begin"},
             {InteractionState::TransitionIn, "TransitionIn"},
             {InteractionState::Interacting, "Interacting"},
             {InteractionState::TransitionOut, "TransitionOut"},
             {InteractionState::End, "End"}}};
}
