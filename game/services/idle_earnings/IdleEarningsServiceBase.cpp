/*
 * Looks up the settings store on each call instead of caching it, and treats a missing store as a
 * broken precondition, so callers get a reference without checking.
 */
#include "game/services/idle_earnings/IdleEarningsServiceBase.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"
#include "engine/store/SettingsStore.h"

namespace Bexfield::InternalDevelopment::IdleEarnings {

eng::SettingsStore& IdleEarningsServiceBase::Settings() const
{
    eng::SettingsStore* settings = engine_->FindService<eng::SettingsStore>();
    eng::Expects(settings != nullptr, "an idle-earnings service runs without the settings store");
    return *settings;
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
