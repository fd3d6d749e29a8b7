#pragma once

#include <string>

namespace Bexfield::Extensions::RemoteConfiguration {

/// One remotely tunable on/off feature; the authored state is its default.
struct RemoteConfigurationFeature {
    std::string featureId;  ///< the feature's name and the key of its remote value
    bool featureState = false;

    template <class V>
    void Describe(V& v)
    {
        v("featureId", featureId);
        v("featureState", featureState);
    }
};

}  // namespace Bexfield::Extensions::RemoteConfiguration
