/*
 * Files and finds the SDK under the PublisherSdk base type, which both functions must share.
 */
#include "engine/device/PublisherSdk.h"

#include "engine/scene/Engine.h"

namespace eng {

PublisherSdk* PublisherSdkOf(Engine& engine)
{
    return engine.FindService<PublisherSdk>();
}

void SetPublisherSdk(Engine& engine, std::shared_ptr<PublisherSdk> sdk)
{
    engine.SetService<PublisherSdk>(std::move(sdk));
}

}  // namespace eng
