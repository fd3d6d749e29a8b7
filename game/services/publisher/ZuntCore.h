#pragma once

#include <string_view>

namespace Ondrava::ZuntPlugins {

/// Starts the publisher's SDK: adds the SDK's included services to its persistent host object, then starts the
/// platform implementation. Once per run; a second call only logs.
class ZuntCore {
public:
    /// The included-services lists, in the data folder's services/ ({"services": ["Type::Name", ...]}); the second
    /// is read only when the first is missing.
    static constexpr std::string_view kIncludedServices = "zuntIncludedServices";
    static constexpr std::string_view kIncludedServicesFallback = "zuntIncludedServices_gp";
    static constexpr std::string_view kHostName = "ZuntPlugins";

    static void Setup();
    static bool IsSetUp();
};

}  // namespace Ondrava::ZuntPlugins
