/*
 * Declares the kinds of video offer and the button component that asks for one. A click becomes a
 * signal carrying the view and its type, so a listener knows both which offer is wanted and which
 * button to hide.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Bexfield::InternalDevelopment::IdleEarnings {

enum class IdleEarningRewardedVideoType : std::int32_t { TruckSpeed = 0, ResourceAmount = 1 };

// The unnamed pointer only selects the overload for this enum. The names become part of the
// settings keys, so renaming one loses its stored use, and a new enumerator needs an entry and a
// larger array size.
constexpr std::array<std::pair<IdleEarningRewardedVideoType, std::string_view>, 2> EnumNames(
    IdleEarningRewardedVideoType*)
{
    return {{{IdleEarningRewardedVideoType::TruckSpeed, "TruckSpeed"},
             {IdleEarningRewardedVideoType::ResourceAmount, "ResourceAmount"}}};
}

/// A station's offer button on a world-space canvas (over the truck). A tap on the first button below it asks for
/// the offer.
class IdleEarningsRewardedVideoView final : public eng::Component {
public:
    // The service finds the button to show or hide by this value and takes the first view that
    // matches.
    IdleEarningRewardedVideoType rewardedVideoType = IdleEarningRewardedVideoType::TruckSpeed;
    eng::Ref<eng::ui::Canvas> canvas;

    template <class V>
    void Describe(V& v)
    {
        v("rewardedVideoType", rewardedVideoType);
        v("canvas", canvas);
    }

    void OnClick() { onRewardedRequested_.Emit(*this, rewardedVideoType); }

    eng::Sink<void(IdleEarningsRewardedVideoView&, IdleEarningRewardedVideoType)> OnRewardedRequested()
    {
        return onRewardedRequested_;
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { click_.Reset(); }

private:
    eng::Signal<void(IdleEarningsRewardedVideoView&, IdleEarningRewardedVideoType)> onRewardedRequested_;
    eng::ScopedConnection click_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
