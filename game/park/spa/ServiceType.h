/*
 * Defines the spa services with their names and a list to pick from.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// What a spa table offers.
enum class ServiceType : std::int32_t { None = 0, Massage = 1, Sauna = 2, SkinCare = 3 };

// The pointer parameter is unnamed and unused; its type alone selects this overload.
constexpr std::array<std::pair<ServiceType, std::string_view>, 4> EnumNames(ServiceType*)
{
    return {{{ServiceType::None, "None"},
             {ServiceType::Massage, "Massage"},
             {ServiceType::Sauna, "Sauna"},
             {ServiceType::SkinCare, "SkinCare"}}};
}

// None stays first, because GetRandomServiceType() passes 1 to leave it out.
inline constexpr std::array<ServiceType, 4> kServiceTypes = {ServiceType::None, ServiceType::Massage,
                                                             ServiceType::Sauna, ServiceType::SkinCare};
