#pragma once

#include "engine/scene/Component.h"
#include "game/services/remote_config/ERemoteConfigurationInteractionType.h"

#include <string>

namespace Bexfield::Extensions::RemoteConfiguration {

/// Destroys or switches off its object at start, by one feature's state.
class RemoteConfigurationObjectActivator final : public eng::Component {
public:
    std::string featureId;
    ERemoteConfigurationInteractionType interactionType = ERemoteConfigurationInteractionType::DestroyIfFeatureDisabled;

    template <class V>
    void Describe(V& v)
    {
        v("_featureId", featureId);
        v("_interactionType", interactionType);
    }

protected:
    void OnStart() override;
};

}  // namespace Bexfield::Extensions::RemoteConfiguration
