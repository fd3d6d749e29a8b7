/*
 * Reads one feature flag at start and, depending on the interaction type, destroys the object,
 * switches it off or leaves it alone. The flag is not read again, so a change after start has no
 * effect here.
 */
#include "game/services/remote_config/RemoteConfigurationObjectActivator.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/services/remote_config/RemoteConfigurationController.h"

namespace Bexfield::Extensions::RemoteConfiguration {

void RemoteConfigurationObjectActivator::OnStart()
{
    // An unknown id or a missing controller reads as false, so the two IfFeatureDisabled types
    // then act on the object.
    const bool enabled = RemoteConfigurationController::IsFeatureEnabled(featureId);
    // Without a default case, a value outside the enum does nothing.
    switch (interactionType) {
        case ERemoteConfigurationInteractionType::DestroyIfFeatureDisabled:
            if (!enabled) {
                GetEngine().Destroy(GetGameObject());
            }
            return;
        case ERemoteConfigurationInteractionType::DestroyIfFeatureEnabled:
            if (enabled) {
                GetEngine().Destroy(GetGameObject());
            }
            return;
        case ERemoteConfigurationInteractionType::DisableIfFeatureDisabled:
            if (!enabled) {
                GetGameObject().SetActive(false);
            }
            return;
        case ERemoteConfigurationInteractionType::DisableIfFeatureEnabled:
            if (enabled) {
                GetGameObject().SetActive(false);
            }
            return;
    }
}

}  // namespace Bexfield::Extensions::RemoteConfiguration
