/*
 * Names the four actions an activator can take and pairs each with its spelling as text.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace Bexfield::Extensions::RemoteConfiguration {

/// What an object activator does to its object, by its feature's state.
enum class ERemoteConfigurationInteractionType : int {
    DestroyIfFeatureDisabled = 0,
    DestroyIfFeatureEnabled = 1,
    DisableIfFeatureDisabled = 2,
    DisableIfFeatureEnabled = 3,
};

// The unnamed pointer is never read; its type alone lets overload resolution pick this table. A
// new enumerator needs its own row and a larger array size.
constexpr std::array<std::pair<ERemoteConfigurationInteractionType, std::string_view>, 4> EnumNames(
    ERemoteConfigurationInteractionType*)
{
    using T = ERemoteConfigurationInteractionType;
    return {{{T::DestroyIfFeatureDisabled, "DestroyIfFeatureDisabled"},
             {T::DestroyIfFeatureEnabled, "DestroyIfFeatureEnabled"},
             {T::DisableIfFeatureDisabled, "DisableIfFeatureDisabled"},
             {T::DisableIfFeatureEnabled, "DisableIfFeatureEnabled"}}};
}

}  // namespace Bexfield::Extensions::RemoteConfiguration
