#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/services/idle_earnings/IdleEarningsRewardedVideoView.h"
#include "game/services/idle_earnings/IdleEarningsServiceBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// A station's rewarded-video offer (the truck speed-up): its button, its cooldown and daily limit kept in the
/// stored settings, and the video asked of the publisher's SDK (the game clock keeps running meanwhile).
class IdleEarningsRewardedVideoService final : public IdleEarningsServiceBase {
public:
    /// Answers whether the offer has something to speed up now (the truck is travelling).
    using OfferCheck = std::function<bool()>;

    IdleEarningsRewardedVideoService(const std::vector<eng::Ref<IdleEarningsRewardedVideoView>>& views,
                                     std::shared_ptr<const IdleEarningsConfig> config, std::string resourceId,
                                     eng::Engine& engine, OfferCheck canOffer);

    /// Shows or hides the button of the type. Showing does nothing while the offer is limited or has nothing to
    /// speed up; every call that gets past that sends "RVAppear", hiding too.
    void SetActiveView(IdleEarningRewardedVideoType type, bool isActive);
    /// A button was pressed: asks for a video, unless there is nothing to speed up.
    void ProcessRewardedRequest(IdleEarningsRewardedVideoView& view, IdleEarningRewardedVideoType type);
    /// Within the cooldown of the last use, or at the daily limit. A clock set back never lifts either.
    bool IsLimitedByCooldownOrDailyAmount(IdleEarningRewardedVideoType type);

    std::string GetSaveName(IdleEarningRewardedVideoType type) const;
    std::string GetLastUsageTime(IdleEarningRewardedVideoType type) const;
    void SetLastUsageTime(IdleEarningRewardedVideoType type);
    int GetUsageAmountPerDay(IdleEarningRewardedVideoType type) const;
    void SetUsageAmountPerDay(IdleEarningRewardedVideoType type, int amount);
    /// "IdleEarnings_" + resource id + "_TruckSpeedUp": where the SDK and analytics place this offer.
    std::string Location() const { return "IdleEarnings_" + _resourceId + "_TruckSpeedUp"; }

    eng::Sink<void(IdleEarningRewardedVideoType)> OnRewardedGranted() { return onRewardedGranted_; }

private:
    IdleEarningsRewardedVideoView* ViewOf(IdleEarningRewardedVideoType type) const;
    void Granted(eng::Ref<IdleEarningsRewardedVideoView> view, IdleEarningRewardedVideoType type);

    std::vector<eng::Ref<IdleEarningsRewardedVideoView>> _rewardedVideoViews;
    std::string _resourceId;
    OfferCheck canOffer_;
    eng::Signal<void(IdleEarningRewardedVideoType)> onRewardedGranted_;
    std::vector<eng::ScopedConnection> requests_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
