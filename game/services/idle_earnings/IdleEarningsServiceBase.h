#pragma once

#include "game/services/idle_earnings/IdleEarningsConfig.h"

#include <memory>
#include <utility>

namespace eng {
class Engine;
class SettingsStore;
}  // namespace eng

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// What every service of a station shares: the configuration, the engine it runs in, and a life token. The
/// services' delayed steps hold the token weakly and stop when it has expired, so a station that goes away while a
/// step waits is never touched again.
class IdleEarningsServiceBase {
public:
    IdleEarningsServiceBase(std::shared_ptr<const IdleEarningsConfig> config, eng::Engine& engine)
        : _config(std::move(config)), engine_(&engine)
    {
    }
    virtual ~IdleEarningsServiceBase() = default;
    IdleEarningsServiceBase(const IdleEarningsServiceBase&) = delete;
    IdleEarningsServiceBase& operator=(const IdleEarningsServiceBase&) = delete;

protected:
    const IdleEarningsConfig& Config() const { return *_config; }
    eng::Engine& Engine() const { return *engine_; }
    /// The stored settings; the presenter builds no service without them.
    eng::SettingsStore& Settings() const;
    std::weak_ptr<char> Life() const { return life_; }

    std::shared_ptr<const IdleEarningsConfig> _config;

private:
    eng::Engine* engine_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
