#pragma once

#include <string_view>

namespace Bexfield::Extensions::RemoteConfiguration {

/// Keys of the stored settings the remote configuration uses.
struct RemoteConfigurationPrefsStrings {
    /// An integer: the debug group, one bit per feature in list order (the first feature is bit 0).
    static constexpr std::string_view CurrentDebugGroup = "RemoteConfiguration_CurrentDebugGroup";
};

}  // namespace Bexfield::Extensions::RemoteConfiguration
