#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// The avatar models the player switches between: on foot, or one of the vehicles.
enum class MultiCharacterType : std::int32_t { None = 0, Main = 1, Golf_Kart = 2, Scooter = 3, RV_Kart = 4 };

constexpr std::array<std::pair<MultiCharacterType, std::string_view>, 5> EnumNames(MultiCharacterType*)
{
    return {{{MultiCharacterType::None, "None"},
             {MultiCharacterType::Main, "Main"},
             {MultiCharacterType::Golf_Kart, "Golf_Kart"},
             {MultiCharacterType::Scooter, "Scooter"},
             {MultiCharacterType::RV_Kart, "RV_Kart"}}};
}
